// Drawing surfaces: scale, lines, points, circles, text, pictures, saving,
// and the persistent image against the overlay.
#include "model_fixture.h"

#include <functional>
#include <limits>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/model/picture_box.h"
#include "support/vb_error.h"

namespace kv::test {
namespace {

constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kRed = RGB(255, 0, 0);
constexpr Color kBlue = RGB(0, 0, 255);
constexpr Color kGreen = RGB(0, 128, 0);
constexpr Color kBlack = RGB(0, 0, 0);

class Canvas : public Form {
 public:
  explicit Canvas(WindowSystem& ws) : Form(ws, "frmCanvas"), pic(add<PictureBox>("pic")) {
    pic.setBorderStyle(0);
    pic.Move(0, 0, 200 * 15, 100 * 15);  // 200 x 100 pixels
    pic.setBackColor(kWhite);
    pic.setForeColor(kBlack);
    pic.Paint = [this] { ++paints; };
  }
  PictureBox& pic;
  int paints = 0;
};

class SurfaceTest : public ModelTest {
 protected:
  SurfaceTest() {
    ws_.registerClass("frmCanvas", [](WindowSystem& ws) { return std::make_unique<Canvas>(ws); });
    c = &ws_.form<Canvas>("frmCanvas");
    pic = &c->pic;
  }
  // The colour the screen shows at a pixel.
  Color shown(int x, int y) {
    const QRgb p = pic->composedImage().qimage().pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
  }
  Color kept(int x, int y) {
    const QRgb p = pic->Image().qimage().pixel(x, y);
    return RGB(qRed(p), qGreen(p), qBlue(p));
  }
  static Image twoColours(int w, int h, Color first, Color second, bool sideBySide) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Color c = (sideBySide ? x < w / 2 : y < h / 2) ? first : second;
        img.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
      }
    return Image(img);
  }
  Canvas* c;
  PictureBox* pic;
};

TEST_F(SurfaceTest, UserScaleMapsOntoThePixels) {
  EXPECT_EQ(pic->ScaleWidth(), 3000);
  pic->Scale(-10, 5, 10, -5);  // x to the right, y upward
  EXPECT_EQ(pic->ScaleMode(), vbUser);
  EXPECT_EQ(pic->ScaleWidth(), 20);
  EXPECT_EQ(pic->ScaleHeight(), -10);
  struct Case {
    Single x, y;
    int px, py;
  };
  const Case cases[] = {{0, 0, 100, 50}, {-10, 5, 0, 0}, {5, -2.5f, 150, 75}, {-9.9f, -4.9f, 1, 99}};
  for (const Case& k : cases) {
    pic->PSet(k.x, k.y, kRed);
    EXPECT_EQ(shown(k.px, k.py), kRed) << k.x << "," << k.y;
    EXPECT_EQ(pic->Point(k.x, k.y), static_cast<long>(kRed));
  }
  EXPECT_EQ(pic->Point(10, -5), -1);  // the far corner lies just outside
  EXPECT_EQ(pic->Point(-11, 0), -1);
  // A zero range cannot be a scale.
  EXPECT_EQ(VbErrorOf([&] { pic->Scale(1, 0, 1, 10); }), kErrInvalidCall);
  EXPECT_EQ(VbErrorOf([&] { pic->Scale(0, 3, 10, 3); }), kErrInvalidCall);
  EXPECT_EQ(VbErrorOf([&] { pic->setScaleWidth(0); }), kErrInvalidPropertyValue);
  pic->Scale();
  EXPECT_EQ(pic->ScaleMode(), vbTwips);
  EXPECT_EQ(pic->ScaleHeight(), 1500);
  // In user scale a resize keeps the coordinates and stretches the mapping;
  // the box's Resize runs only when its size changes.
  int resizes = 0;
  pic->Resize = [&] { ++resizes; };
  pic->Scale(0, 0, 100, 100);
  pic->Move(0, 0, 200 * 15, 100 * 15);
  pic->Move(15, 15);
  EXPECT_EQ(resizes, 0);
  pic->setWidth(400 * 15);
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(pic->ScaleWidth(), 100);
  EXPECT_EQ(pic->toPixelX(50), 200);
}

TEST_F(SurfaceTest, LinesBoxesAndPenWidth) {
  pic->setAutoRedraw(true);
  pic->setScaleMode(vbPixels);
  pic->Line(0, 10, 199, 10, kRed);
  for (int x : {0, 100, 199}) EXPECT_EQ(shown(x, 10), kRed) << x;
  EXPECT_EQ(shown(100, 9), kWhite);
  EXPECT_EQ(shown(100, 11), kWhite);
  EXPECT_EQ(pic->CurrentX(), 199);
  pic->LineTo(199, 30, kRed);  // Line -(x, y) goes on from the current point
  EXPECT_EQ(shown(199, 20), kRed);

  pic->Line(20, 20, 60, 60, kBlue, LineKind::Box);
  for (auto [x, y] : {std::pair{20, 20}, {60, 60}, {40, 20}, {20, 40}}) EXPECT_EQ(shown(x, y), kBlue);
  EXPECT_EQ(shown(40, 40), kWhite);  // FillStyle is transparent
  pic->setFillStyle(vbFSSolid);
  pic->setFillColor(kGreen);
  pic->Line(20, 20, 60, 60, kBlue, LineKind::Box);
  EXPECT_EQ(shown(40, 40), kGreen);
  pic->Line(70, 20, 90, 40, kRed, LineKind::FilledBox);  // BF fills with the line colour
  EXPECT_EQ(shown(80, 30), kRed);
  EXPECT_EQ(shown(90, 40), kRed);
  EXPECT_EQ(shown(91, 41), kWhite);

  pic->setDrawWidth(5);
  pic->Line(100, 80, 180, 80, kBlue);
  for (int y = 78; y <= 82; ++y) EXPECT_EQ(shown(140, y), kBlue) << y;
  EXPECT_EQ(shown(140, 84), kWhite);
  EXPECT_EQ(VbErrorOf([&] { pic->setDrawWidth(0); }), kErrInvalidPropertyValue);
}

TEST_F(SurfaceTest, CirclesAreFilledWithAnOutline) {
  pic->setScaleMode(vbPixels);
  pic->setFillStyle(vbFSSolid);
  pic->setFillColor(kGreen);
  pic->Circle(100, 50, 30, kRed);
  EXPECT_EQ(shown(100, 50), kGreen);
  EXPECT_EQ(shown(130, 50), kRed);
  EXPECT_EQ(shown(70, 50), kRed);
  EXPECT_EQ(shown(100, 20), kRed);
  EXPECT_EQ(shown(135, 50), kWhite);
  // The radius counts in horizontal units, so a circle stays round in a
  // scale whose units differ in x and y.
  pic->Cls();
  pic->Scale(0, 0, 20, 100);  // 10 pixels an x unit, 1 a y unit
  pic->setFillStyle(vbFSTransparent);
  pic->Circle(10, 50, 2, kBlue);
  EXPECT_EQ(shown(120, 50), kBlue);
  EXPECT_EQ(shown(100, 70), kBlue);
  EXPECT_EQ(shown(100, 50), kWhite);
}

TEST_F(SurfaceTest, PrintUsesThePrintPositionForeColourAndMetrics) {
  pic->setScaleMode(vbPixels);
  pic->setForeColor(kBlue);
  pic->setCurrentX(20);
  pic->setCurrentY(30);
  // FixedTextMetrics: 82.5 twips a character, 198 a line; 15 twips a pixel.
  EXPECT_EQ(pic->TextWidth("Hello"), 27.5f);
  EXPECT_EQ(pic->TextHeight("Hello"), 13.2f);
  EXPECT_EQ(pic->TextHeight("a\r\nb"), 26.4f);
  pic->Print("HHHH", false);
  EXPECT_EQ(pic->CurrentX(), 20 + 22);
  EXPECT_EQ(pic->CurrentY(), 30);
  pic->Print("H");
  EXPECT_EQ(pic->CurrentX(), 0);
  EXPECT_EQ(pic->CurrentY(), 30 + 13.2f);
  int inside = 0, outside = 0;
  const QImage img = pic->composedImage().qimage();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      // Smoothed text: ink is a pixel near the fore colour.
      const QRgb v = img.pixel(x, y);
      if (qRed(v) + qGreen(v) + (255 - qBlue(v)) >= 100) continue;
      const bool inBox = x >= 20 && x < 70 && y >= 28 && y < 46;
      ++(inBox ? inside : outside);
    }
  EXPECT_GT(inside, 10);
  EXPECT_EQ(outside, 0);
}

TEST_F(SurfaceTest, PrintedTextIsSmoothedAsTheWidgetsDrawIt) {
  // Unsmoothed small text spaced its letters unevenly ("m athem atics").
  pic->setScaleMode(vbPixels);
  pic->setForeColor(kBlue);
  pic->setCurrentX(5);
  pic->setCurrentY(5);
  pic->Print("mathematics");
  int ink = 0, blended = 0;
  const QImage img = pic->composedImage().qimage();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb v = img.pixel(x, y);
      if (v == qRgb(255, 255, 255)) continue;
      ++(v == qRgb(0, 0, 255) ? ink : blended);
    }
  EXPECT_GT(ink + blended, 20);
  EXPECT_GT(blended, 0);
}

TEST_F(SurfaceTest, CoordinatesTheSurfaceCannotTakeOverflow) {
  EXPECT_EQ(VbErrorOf([&] { pic->PSet(1e12f, 0); }), kErrOverflow);
  EXPECT_EQ(VbErrorOf([&] { pic->Line(0, 0, 0, -1e12f); }), kErrOverflow);
  pic->Scale(0, 1, 1, 0);
  EXPECT_EQ(VbErrorOf([&] { pic->PSet(0.5f, 1e16f); }), kErrOverflow);
  // Far outside but within range: the visible part is drawn, clipped.
  pic->setScaleMode(vbPixels);
  pic->Line(-1e7f, 50, 1e7f, 50, kRed);
  EXPECT_EQ(shown(0, 50), kRed);
  EXPECT_EQ(shown(199, 50), kRed);
  pic->Line(-5e6f, -5e6f, 5e6f, 5e6f, kBlue);
  EXPECT_EQ(shown(60, 60), kBlue);
}

TEST_F(SurfaceTest, PaintPictureStretchesAndMirrors) {
  pic->setScaleMode(vbPixels);
  const Image across = twoColours(2, 1, kRed, kBlue, true);
  pic->PaintPicture(across, 10, 10, 20, 10);
  EXPECT_EQ(shown(12, 15), kRed);
  EXPECT_EQ(shown(27, 15), kBlue);
  EXPECT_EQ(shown(31, 15), kWhite);
  // A negative width runs left from x, mirrored.
  pic->PaintPicture(across, 60, 10, -20, 10);
  EXPECT_EQ(shown(42, 15), kBlue);
  EXPECT_EQ(shown(57, 15), kRed);
  // A negative height runs up from y, mirrored.
  const Image down = twoColours(1, 2, kRed, kBlue, false);
  pic->PaintPicture(down, 100, 60, 10, -40);
  EXPECT_EQ(shown(105, 25), kBlue);
  EXPECT_EQ(shown(105, 55), kRed);
  // Without a size the picture keeps its own.
  pic->PaintPicture(across, 150, 80);
  EXPECT_EQ(shown(150, 80), kRed);
  EXPECT_EQ(shown(151, 80), kBlue);
  EXPECT_EQ(shown(152, 80), kWhite);
}

TEST_F(SurfaceTest, AKeptScaledPictureDrawsThePixelsOfPaintPicture) {
  // Pictures with a different colour in every pixel show any difference in
  // the sampling; the canvas is 200 x 100 pixels.
  auto noise = [](int w, int h, unsigned seed) {
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        seed = seed * 1103515245u + 12345u;
        img.setPixel(x, y, 0xFF000000u | (seed >> 8));
      }
    return Image(img);
  };
  const Image small = noise(37, 23, 1), large = noise(613, 401, 2);
  struct Case {
    const char* what;
    const Image& picture;
    Single x, y, width, height;
  };
  const std::vector<Case> cases = {
      {"enlarged inside", small, 10, 10, 91, 57},
      {"reduced inside", large, 3, 7, 150, 80},
      {"its own size", small, 150, 60, Surface::kNoSize, Surface::kNoSize},
      {"fractional place and size", large, 10.4f, 20.6f, 33.3f, 17.7f},
      {"past the left and top edges", large, -41, -13, 120, 70},
      {"past the right and bottom edges", small, 170, 80, 75, 44},
      {"larger than the canvas on every side", large, -60, -30, 330, 170},
      {"mirrored across", small, 120, 10, -90, 40},
      {"mirrored up, past the top", large, 20, 30, 70, -55},
      {"mirrored both ways, past the left", large, 30, 90, -80, -60},
      {"outside the canvas", small, 250, 20, 30, 30},
  };
  for (const bool kept : {true, false}) {
    for (const Case& c : cases) {
      pic->setAutoRedraw(true);
      pic->Cls();
      pic->setScaleMode(vbPixels);
      pic->setAutoRedraw(kept);
      pic->PaintPicture(c.picture, c.x, c.y, c.width, c.height);
      const QImage direct = pic->composedImage().qimage();
      const QImage persistentDirect = pic->Image().qimage();

      pic->setAutoRedraw(true);
      pic->Cls();
      pic->setAutoRedraw(kept);
      const auto target = pic->pictureTarget(c.picture.widthPixels(), c.picture.heightPixels(), c.x, c.y, c.width,
                                             c.height);
      ASSERT_TRUE(target) << c.what;
      // Made once, drawn twice: what a later redraw shows.
      const Image scaled = Surface::ScaledPicture(c.picture, *target);
      pic->PaintScaledPicture(scaled, *target);
      pic->PaintScaledPicture(scaled, *target);
      EXPECT_EQ(pic->composedImage().qimage(), direct) << c.what << (kept ? ", persistent" : ", overlay");
      EXPECT_EQ(pic->Image().qimage(), persistentDirect) << c.what << (kept ? ", persistent" : ", overlay");
    }
  }
  // Less than half a pixel draws nothing either way.
  EXPECT_FALSE(pic->pictureTarget(37, 23, 10, 10, 0.4f, 20));
}

TEST_F(SurfaceTest, ImageSavesAsBmpAndLoadsBack) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string path = dir.path().toStdString() + "/Graph.bmp";
  pic->setAutoRedraw(true);
  pic->setScaleMode(vbPixels);
  pic->Line(0, 50, 199, 50, kRed);
  pic->PSet(5, 90, kBlue);
  SavePicture(pic->Image(), path);
  QFile file(QString::fromStdString(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.read(2), QByteArray("BM"));
  file.close();
  const Image back = LoadPicture(path);
  ASSERT_EQ(back.widthPixels(), 200);
  ASSERT_EQ(back.heightPixels(), 100);
  EXPECT_EQ(back.qimage().pixel(5, 90), qRgb(0, 0, 255));
  EXPECT_EQ(back.qimage().pixel(100, 50), qRgb(255, 0, 0));
  EXPECT_EQ(back.qimage().pixel(150, 10), qRgb(255, 255, 255));

  EXPECT_EQ(VbErrorOf([&] { SavePicture(pic->Image(), dir.path().toStdString() + "/none/x.bmp"); }), kErrPathNotFound);
  EXPECT_EQ(VbErrorOf([&] { LoadPicture(dir.path().toStdString() + "/missing.bmp"); }), kErrFileNotFound);
  QFile text(dir.path() + "/notes.bmp");
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("no picture");
  text.close();
  EXPECT_EQ(VbErrorOf([&] { LoadPicture(dir.path().toStdString() + "/notes.bmp"); }), 481);
  EXPECT_TRUE(LoadPicture("").isNull());
}

// A damaged header that declares a picture far larger than any screen (here
// 2 x 16,514,817 pixels in 60 bytes) is refused as no picture at once,
// instead of taking the memory and time for it; a screen-sized one loads.
TEST_F(SurfaceTest, APictureLargerThanAnyScreenIsRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray damaged = QByteArray::fromBase64("Qk1GAAAAAAAAADYAAAAoAAAAAgAAAAH/+wABABgAAAAAABAAAAATCwAAEwsAAAAAAAAAAAAA/////wAA");
  QFile file(dir.path() + "/damaged.bmp");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(damaged);
  file.close();
  EXPECT_EQ(VbErrorOf([&] { LoadPicture(dir.path().toStdString() + "/damaged.bmp"); }), 481);

  const std::string screen = dir.path().toStdString() + "/screen.bmp";
  QImage big(3840, 2160, QImage::Format_RGB32);
  big.fill(Qt::white);
  ASSERT_TRUE(big.save(QString::fromStdString(screen), "BMP"));
  EXPECT_EQ(LoadPicture(screen).widthPixels(), 3840);
}

// Little-endian words of a picture header.
void Word(QByteArray& b, quint32 v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A 24-bit bitmap with a 40-byte info header declaring width x height (a
// negative height: rows stored top down), followed by the given pixel bytes.
QByteArray Bitmap(qint32 width, qint32 height, const QByteArray& pixels) {
  QByteArray b("BM");
  Word(b, 54 + static_cast<quint32>(pixels.size()), 4);
  Word(b, 0, 4);
  Word(b, 54, 4);
  for (quint32 v : {40u, static_cast<quint32>(width), static_cast<quint32>(height)}) Word(b, v, 4);
  Word(b, 1, 2);
  Word(b, 24, 2);
  for (int i = 0; i < 6; ++i) Word(b, 0, 4);
  return b + pixels;
}

// A GIF whose logical screen is screenWidth x screenHeight holding one frame
// of 1 x 1 pixel.
QByteArray Gif(quint32 screenWidth, quint32 screenHeight) {
  QByteArray b("GIF89a");
  Word(b, screenWidth, 2);
  Word(b, screenHeight, 2);
  b.append("\x80\x00\x00\xff\x00\x00\x00\x00\x00", 9);
  b.append(",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02" "D\x01\x00;", 16);
  return b;
}

// An icon whose one directory entry says 16 x 16 and holds the picture given.
QByteArray Icon(const QByteArray& picture) {
  QByteArray b;
  for (quint32 v : {0u, 1u, 1u}) Word(b, v, 2);
  b.append("\x10\x10\x00\x00", 4);
  Word(b, 1, 2);
  Word(b, 32, 2);
  Word(b, static_cast<quint32>(picture.size()), 4);
  Word(b, 22, 4);
  return b + picture;
}

QByteArray Png(int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// The bytes as the file "picture.bin" in dir; its path.
std::string WrittenPicture(const QTemporaryDir& dir, const QByteArray& bytes) {
  const QString path = dir.path() + "/picture.bin";
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  file.close();
  return path.toStdString();
}

// Headers whose size the picture reader does not give, or gives smaller than
// the image it then draws into: a bitmap stored top down (in 56 bytes, here
// 20 million pixels), a GIF's logical screen, the PNG inside an icon. Each
// declares more than a picture may have and is refused as no picture before
// anything is read; one that declares no size at all is refused too.
TEST_F(SurfaceTest, AHeaderDeclaringAnAbsurdSizeIsRefusedWhateverItsFormat) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const struct {
    const char* what;
    QByteArray bytes;
  } cases[] = {
      {"top-down bitmap of 4000 x 5000 in 56 bytes", Bitmap(4000, -5000, "ab")},
      {"top-down bitmap 20000 wide", Bitmap(20000, -1, QByteArray(60000, '\x40'))},
      {"bitmap of the most negative height", Bitmap(3, std::numeric_limits<qint32>::min(), "ab")},
      {"bitmap of height 0", Bitmap(3, 0, "ab")},
      {"bitmap header cut short", Bitmap(3, -2, "").left(24)},
      {"GIF screen 20000 x 20", Gif(20000, 20)},
      {"GIF screen 5000 x 4000", Gif(5000, 4000)},
      {"icon holding a PNG of 20000 x 2", Icon(Png(20000, 2))},
  };
  for (const auto& c : cases) {
    const std::string path = WrittenPicture(dir, c.bytes);
    EXPECT_EQ(VbErrorOf([&] { LoadPicture(path); }), 481) << c.what;
  }
}

// Pictures of those kinds that declare a sound size load as they are: a
// bitmap stored top down (as other programs write them) keeps its first row
// at the top.
TEST_F(SurfaceTest, SoundPicturesOfThoseKindsLoad) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Two rows of 3 pixels, each padded to 12 bytes: red on top, then blue.
  QByteArray rows;
  for (const char* pixel : {"\x00\x00\xff", "\xff\x00\x00"}) {
    for (int i = 0; i < 3; ++i) rows.append(pixel, 3);
    rows.append(3, '\0');
  }
  const struct {
    const char* what;
    QByteArray bytes;
    int width, height;
    QRgb top, bottom;  // the first pixel of the top and of the bottom row
  } cases[] = {
      {"top-down bitmap", Bitmap(3, -2, rows), 3, 2, qRgb(255, 0, 0), qRgb(0, 0, 255)},
      {"GIF", Gif(1, 1), 1, 1, qRgb(255, 0, 0), qRgb(255, 0, 0)},
      {"icon holding a PNG", Icon(Png(16, 16)), 16, 16, qRgb(0, 0, 255), qRgb(0, 0, 255)},
  };
  for (const auto& c : cases) {
    const std::string path = WrittenPicture(dir, c.bytes);
    const Image image = LoadPicture(path);
    ASSERT_EQ(image.widthPixels(), c.width) << c.what;
    ASSERT_EQ(image.heightPixels(), c.height) << c.what;
    EXPECT_EQ(image.qimage().pixel(0, 0), c.top) << c.what;
    EXPECT_EQ(image.qimage().pixel(0, c.height - 1), c.bottom) << c.what;
  }
}

TEST_F(SurfaceTest, JpegAndGifPicturesLoad) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage red(30, 20, QImage::Format_RGB32);
  red.fill(qRgb(255, 0, 0));
  ASSERT_TRUE(red.save(dir.path() + "/About.jpg", "JPG"));
  // A 1 x 1 GIF whose single pixel is red.
  const char gif[] = "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\x00"
                     "!\xf9\x04\x00\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02" "D\x01\x00;";
  QFile g(dir.path() + "/dot.gif");
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.write(gif, sizeof gif - 1);
  g.close();

  const Image jpg = LoadPicture(dir.path().toStdString() + "/About.jpg");
  EXPECT_EQ(jpg.widthPixels(), 30);
  EXPECT_EQ(jpg.heightPixels(), 20);
  EXPECT_GT(qRed(jpg.qimage().pixel(15, 10)), 240);
  EXPECT_LT(qGreen(jpg.qimage().pixel(15, 10)), 20);
  const Image dot = LoadPicture(dir.path().toStdString() + "/dot.gif");
  ASSERT_EQ(dot.widthPixels(), 1);
  EXPECT_EQ(dot.qimage().pixel(0, 0), qRgb(255, 0, 0));
  // AutoSize fits the picture box to its picture.
  pic->setAutoSize(true);
  pic->setPicture(jpg);
  EXPECT_EQ(pic->Width(), 30 * 15);
  EXPECT_EQ(pic->Height(), 20 * 15);
}

TEST_F(SurfaceTest, PersistentImageAgainstOverlay) {
  pic->setScaleMode(vbPixels);
  pic->setPicture(twoColours(4, 4, kGreen, kGreen, true));  // background picture
  pic->setAutoRedraw(true);
  pic->PSet(10, 10, kRed);
  pic->setAutoRedraw(false);
  pic->PSet(20, 20, kBlue);
  EXPECT_EQ(kept(10, 10), kRed);
  EXPECT_EQ(kept(20, 20), kWhite);  // the overlay is not part of the image
  EXPECT_EQ(kept(1, 1), kGreen);
  EXPECT_EQ(shown(20, 20), kBlue);
  EXPECT_EQ(pic->Point(20, 20), static_cast<long>(kBlue));

  // Cls without AutoRedraw removes only the overlay.
  pic->Cls();
  EXPECT_EQ(shown(20, 20), kWhite);
  EXPECT_EQ(shown(10, 10), kRed);
  // A repaint loses the overlay and asks the Paint handler to draw again.
  pic->PSet(20, 20, kBlue);
  const int paintsBefore = c->paints;
  pic->userPaint();
  EXPECT_EQ(c->paints, paintsBefore + 1);
  EXPECT_EQ(shown(20, 20), kWhite);
  // Cls with AutoRedraw removes the drawing but keeps the background picture.
  pic->setAutoRedraw(true);
  pic->Cls();
  EXPECT_EQ(shown(10, 10), kWhite);
  EXPECT_EQ(shown(1, 1), kGreen);
  EXPECT_EQ(pic->CurrentX(), 0);
  // With AutoRedraw a repaint does not run Paint.
  pic->userPaint();
  EXPECT_EQ(c->paints, paintsBefore + 1);
}

TEST_F(SurfaceTest, AResizeKeepsWhatEverySizeSinceKept) {
  // The images follow the size when next used; the result must be that of
  // following every size at once.
  pic->setScaleMode(vbPixels);
  pic->setAutoRedraw(true);
  pic->PSet(150, 80, kRed);
  pic->PSet(10, 10, kBlue);
  pic->setWidth(400 * 15);  // grown and back: all kept
  pic->setWidth(200 * 15);
  EXPECT_EQ(kept(150, 80), kRed);
  pic->setHeight(50 * 15);  // shrunk and back: the cut part shows the back colour
  pic->setWidth(100 * 15);
  pic->setHeight(100 * 15);
  pic->setWidth(200 * 15);
  EXPECT_EQ(kept(150, 80), kWhite);
  EXPECT_EQ(kept(10, 10), kBlue);
  EXPECT_EQ(pic->Image().qimage().size(), QSize(200, 100));
  // Grown, the new part takes the back colour of the moment it shows.
  pic->setWidth(300 * 15);
  pic->setBackColor(kGreen);
  EXPECT_EQ(kept(250, 50), kGreen);
  // A Cls after a resize clears the new size.
  pic->PSet(20, 20, kRed);
  pic->setWidth(250 * 15);
  pic->Cls();
  EXPECT_EQ(kept(20, 20), kGreen);
  EXPECT_EQ(kept(240, 90), kGreen);
  EXPECT_EQ(pic->Image().qimage().size(), QSize(250, 100));
}

TEST_F(SurfaceTest, ACanvasClearedAgainShowsOnlyTheBackColourWhateverHappenedBetween) {
  // A layout clears a canvas that is blank already and that clearing is
  // skipped; anything that changed the pixels or the size since must not
  // let a Cls leave them.
  struct Case {
    const char* what;
    std::function<void(PictureBox&)> between;
    Color back;
    QSize size;
  };
  const Image picture = twoColours(4, 4, kGreen, kGreen, true);
  const std::vector<Case> cases = {
      {"nothing", [](PictureBox&) {}, kWhite, {200, 100}},
      {"grown and back", [](PictureBox& p) { p.setWidth(400 * 15); p.setWidth(200 * 15); }, kWhite, {200, 100}},
      {"shrunk and back", [](PictureBox& p) { p.setHeight(20 * 15); p.setHeight(100 * 15); }, kWhite, {200, 100}},
      {"another size", [](PictureBox& p) { p.setWidth(260 * 15); }, kWhite, {260, 100}},
      {"a dot", [](PictureBox& p) { p.PSet(10, 10, kRed); }, kWhite, {200, 100}},
      {"a line", [](PictureBox& p) { p.Line(0, 0, 199, 99, kBlue); }, kWhite, {200, 100}},
      {"a circle", [](PictureBox& p) { p.Circle(50, 50, 20, kRed); }, kWhite, {200, 100}},
      {"text", [](PictureBox& p) { p.Print("Korvilon"); }, kWhite, {200, 100}},
      {"a picture painted", [&](PictureBox& p) { p.PaintPicture(picture, 0, 0, 50, 50); }, kWhite, {200, 100}},
      {"a dot without AutoRedraw",
       [](PictureBox& p) {
         p.setAutoRedraw(false);
         p.PSet(30, 30, kRed);
         p.setAutoRedraw(true);
       },
       kWhite, {200, 100}},
      {"a dot, then grown and back",
       [](PictureBox& p) {
         p.PSet(150, 80, kRed);
         p.setWidth(400 * 15);
         p.setWidth(200 * 15);
       },
       kWhite, {200, 100}},
      {"another back colour", [](PictureBox& p) { p.setBackColor(kGreen); }, kGreen, {200, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pic->Move(0, 0, 200 * 15, 100 * 15);
    pic->setBackColor(kWhite);
    pic->setScaleMode(vbPixels);
    pic->setAutoRedraw(true);
    pic->PSet(5, 5, kBlack);
    pic->Cls();
    c.between(*pic);
    pic->Cls();
    const QImage shownImage = pic->composedImage().qimage();
    ASSERT_EQ(shownImage.size(), c.size);
    int others = 0;
    for (int y = 0; y < shownImage.height(); ++y)
      for (int x = 0; x < shownImage.width(); ++x)
        if ((shownImage.pixel(x, y) & 0xFFFFFF) != (qRgb(c.back & 0xFF, (c.back >> 8) & 0xFF, c.back >> 16) & 0xFFFFFF))
          ++others;
    EXPECT_EQ(others, 0);
    EXPECT_EQ(pic->CurrentX(), 0);
  }
}

TEST_F(SurfaceTest, ACanvasClearedToItsBackColourMakesNoImagesUntilDrawnOn) {
  // A window laid out at the start clears its canvas at every size it
  // passes: cleared to the back colour alone, the canvas stays plain (no
  // window-sized images); what stands on it after a Cls is kept.
  struct Case {
    const char* what;
    std::function<void(PictureBox&)> before;
    bool plain;
    Color at10;  // what pixel (10, 10) shows after the Cls
  };
  const Image picture = twoColours(20, 20, kGreen, kGreen, true);
  const std::vector<Case> cases = {
      {"AutoRedraw, a dot drawn", [](PictureBox& p) { p.PSet(10, 10, kRed); }, true, kWhite},
      {"without AutoRedraw, nothing drawn", [](PictureBox& p) { p.setAutoRedraw(false); }, true, kWhite},
      {"without AutoRedraw, a dot on the overlay (the images it made stay)",
       [](PictureBox& p) {
         p.setAutoRedraw(false);
         p.PSet(10, 10, kRed);
       },
       false, kWhite},
      {"without AutoRedraw, a kept dot",
       [](PictureBox& p) {
         p.PSet(10, 10, kRed);
         p.setAutoRedraw(false);
       },
       false, kRed},
      {"a background picture", [&](PictureBox& p) { p.setPicture(picture); }, false, kGreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pic->Cls();
    pic->setPicture(Image());
    pic->setBackColor(kWhite);
    pic->setScaleMode(vbPixels);
    pic->setAutoRedraw(true);
    pic->Cls();
    c.before(*pic);
    for (int width : {300, 120, 200}) {
      pic->setWidth(static_cast<Single>(width * 15));
      pic->Cls();
    }
    EXPECT_EQ(pic->plain(), c.plain);
    const QImage shownImage = pic->composedImage().qimage();
    ASSERT_EQ(shownImage.size(), QSize(200, 100));
    EXPECT_EQ(shown(10, 10), c.at10);
    // Drawn on again, the canvas shows the new dot on the same ground.
    pic->setAutoRedraw(true);
    pic->PSet(100, 50, kBlue);
    EXPECT_FALSE(pic->plain());
    EXPECT_EQ(shown(100, 50), kBlue);
    EXPECT_EQ(shown(10, 10), c.at10);
    EXPECT_EQ(shown(150, 90), kWhite);
  }
}

TEST_F(SurfaceTest, ARepeatedDotIsDrawnAgainOnceAnythingElseChangedThePixels) {
  // A curve sets the same pixel many times and only the first dot is
  // drawn; whatever changed the images since must not hide a later dot.
  pic->setScaleMode(vbPixels);
  pic->setDrawWidth(3);
  pic->setAutoRedraw(true);
  const std::function<void()> between[] = {
      [&] { pic->Line(0, 30, 199, 30, kBlue); },             // drawn over
      [&] { pic->Cls(); },                                 // cleared
      [&] { pic->setBackColor(kGreen); },                  // cleared in a new colour
      [&] { pic->setAutoRedraw(false); },                  // the next dot goes to the overlay
  };
  for (const auto& change : between) {
    pic->PSet(40, 30, kRed);
    pic->PSet(40, 30, kRed);
    EXPECT_EQ(shown(40, 30), kRed);
    change();
    pic->PSet(40, 30, kRed);
    EXPECT_EQ(shown(40, 30), kRed);
  }
  // On the overlay: a repaint loses it, and the same dot appears again.
  pic->setBackColor(kWhite);
  pic->PSet(40, 30, kRed);
  EXPECT_EQ(shown(40, 30), kRed);
  pic->userPaint();
  EXPECT_EQ(shown(40, 30), kWhite);
  pic->PSet(40, 30, kRed);
  EXPECT_EQ(shown(40, 30), kRed);
  // Another colour on the same pixel is drawn.
  pic->PSet(40, 30, kBlue);
  EXPECT_EQ(shown(40, 30), kBlue);
}

TEST_F(SurfaceTest, WindowSurfaceUsesTheInnerAreaAndClearsOnBackColour) {
  c->Move(0, 0, 3000 + 120, 3000 + 405);  // inner 3000 x 3000 twips
  EXPECT_EQ(c->pixelWidth(), 200);
  EXPECT_EQ(c->pixelHeight(), 200);
  c->setAutoRedraw(true);
  c->Line(0, 0, 2985, 0, kRed);
  EXPECT_EQ(c->Point(1500, 0), static_cast<long>(kRed));
  c->setBackColor(kWhite);  // a new back colour clears the surface
  EXPECT_EQ(c->Point(1500, 0), static_cast<long>(kWhite));
  c->setFontSize(12);
  EXPECT_EQ(c->TextWidth("ab"), 240);
}

}  // namespace
}  // namespace kv::test
