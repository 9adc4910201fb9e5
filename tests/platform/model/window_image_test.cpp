// A window's image with its controls, composed headless or asked of the
// presenter, and PrintForm sending it to the printer.
#include "model_fixture.h"

#include <cmath>
#include <optional>

#include <QImage>

#include "platform/model/combo_box.h"
#include "platform/model/command_button.h"
#include "platform/model/flex_grid.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/picture_box.h"
#include "platform/model/text_box.h"
#include "platform/model/window_image.h"
#include "platform/model/window_observer.h"
#include "support/vb_error.h"

namespace kv::test {
namespace {

// In Sheet, magenta goes to a hidden label and green to a standard button, so finding either
// colour in its image means that something showed which must not. The other colours let one pixel
// tell which control painted it.
constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kRed = RGB(255, 0, 0);
constexpr Color kGreen = RGB(0, 255, 0);
constexpr Color kBlue = RGB(0, 0, 255);
constexpr Color kYellow = RGB(255, 255, 0);
constexpr Color kMagenta = RGB(255, 0, 255);
constexpr Color kCyan = RGB(0, 255, 255);
constexpr Color kDarkRed = RGB(128, 0, 0);
constexpr Color kOrange = RGB(255, 128, 0);
constexpr Color kLilac = RGB(200, 200, 255);

// Geometry given in pixels of 15 twips.
constexpr Single P(int pixels) { return pixels * 15.0f; }

// A borderless 300 x 200 pixel window with one control of each kind that
// shows text or colour.
class Sheet : public Form {
 public:
  explicit Sheet(WindowSystem& ws)
      : Form(ws, "frmSheet"), lbl(add<Label>("lbl")), lblHidden(add<Label>("lblHidden")),
        cmdGraphic(add<CommandButton>("cmdGraphic")), cmdPlain(add<CommandButton>("cmdPlain")),
        fra(add<Frame>("fra")), txtInFrame(add<TextBox>("txtInFrame")), lst(add<ListBox>("lst")),
        grid(add<FlexGrid>("grid")), pic(add<PictureBox>("pic")) {
    // Without a border the image is exactly 300 x 200 pixels and a control's place in the form is
    // its place in the image, so the probes need no offset for a title bar.
    setBorderStyle(vbBSNone);
    Move(0, 0, P(300), P(200));
    setBackColor(kWhite);
    lbl.Move(P(10), P(10), P(120), P(20));
    lbl.setBackColor(kYellow);
    lbl.setForeColor(kBlue);
    lblHidden.Move(P(10), P(35), P(120), P(20));
    lblHidden.setBackColor(kMagenta);
    // No other control covers this area, so the label's magenta would show if hidden controls were
    // drawn.
    lblHidden.setVisible(false);
    cmdGraphic.Move(P(150), P(10), P(80), P(30));
    // Style 1 makes the button graphical, the kind that paints its back colour; cmdPlain keeps the
    // default style for contrast.
    cmdGraphic.setStyle(1);
    cmdGraphic.setBackColor(kRed);
    cmdPlain.Move(P(150), P(50), P(80), P(30));
    cmdPlain.setBackColor(kGreen);  // a standard button does not show it
    fra.Move(P(10), P(60), P(120), P(80));
    fra.setBackColor(kLilac);
    // From here on the text box's position counts from the frame's corner: 10, 30 in the frame is
    // pixel 20, 90 in the window. Its 200 pixels would reach column 219, but the frame ends at
    // column 129.
    txtInFrame.setContainer(&fra);
    txtInFrame.Move(P(10), P(30), P(200), P(20));  // runs past the frame's right edge
    txtInFrame.setBackColor(kCyan);
    txtInFrame.setForeColor(kDarkRed);
    lst.Move(P(150), P(90), P(100), P(56));
    grid.Move(P(10), P(150), P(200), P(45));
    pic.Move(P(255), P(150), P(40), P(40));
    pic.setBackColor(kWhite);
  }
  void Form_Load() override {
    // The ink test needs more than ten pixels near the pure fore colour from this caption, and as
    // many from the text box's digits, so text with fewer or thinner strokes could miss that
    // limit.
    lbl.setCaption("HHHH");
    cmdPlain.setCaption("Go");
    fra.setCaption("Box");
    txtInFrame.setText("8888");
    for (const char* item : {"a", "b", "c"}) lst.AddItem(item);
    // Indexes start at 0, so "b" is selected and "a" stays above it as the unselected row to
    // compare with.
    lst.setListIndex(1);
    grid.setRows(2);
    grid.setCols(2);
    // The cell colour goes to the current cell, so the row and column are chosen first, and the
    // grid needs two of each for index 1 to exist. The cell must stay current, because the test
    // finds its place through CellLeft and CellTop.
    grid.setRow(1);
    grid.setCol(1);
    grid.setCellBackColor(kOrange);
  }

  // C++ initialises members in the order of their declaration, whatever the order in the
  // constructor's list, so moving one of these lines changes the order in which the controls are
  // added.
  Label& lbl;
  Label& lblHidden;
  CommandButton& cmdGraphic;
  CommandButton& cmdPlain;
  Frame& fra;
  TextBox& txtInFrame;
  ListBox& lst;
  FlexGrid& grid;
  PictureBox& pic;
};

// Rebuilds the pixel through RGB, because QRgb has another byte order and carries alpha; the
// result can then be compared with the constants by ==. The point must lie within the image.
Color At(const Image& img, int x, int y) {
  const QRgb p = img.qimage().pixel(x, y);
  return RGB(qRed(p), qGreen(p), qBlue(p));
}

// Pixels of a colour inside and outside a rectangle.
std::pair<int, int> CountColour(const Image& img, const QRect& inside, Color c) {
  // Matches are exact, so smoothed edges do not count. An empty rectangle contains no point: every
  // match then lands in the second number, and a result of 0, 0 proves the colour absent from the
  // whole image.
  int in = 0, out = 0;
  for (int y = 0; y < img.heightPixels(); ++y)
    for (int x = 0; x < img.widthPixels(); ++x)
      if (At(img, x, y) == c) ++(inside.contains(x, y) ? in : out);
  return {in, out};
}

// Text is drawn smoothed: a pixel counts as ink when it lies near the fore
// colour (its edge pixels blend into the back colour and do not count).
std::pair<int, int> CountInk(const Image& img, const QRect& inside, Color c) {
  auto part = [](Color v, int shift) { return static_cast<int>((v >> shift) & 0xFF); };
  int in = 0, out = 0;
  for (int y = 0; y < img.heightPixels(); ++y)
    for (int x = 0; x < img.widthPixels(); ++x) {
      const Color v = At(img, x, y);
      // The distance is the sum of the three channel differences. Blue and the label's yellow are
      // 765 apart, so a pixel counts while less than about 13% of the back colour is mixed in.
      // Black is 255 from blue and 128 from dark red, so black text is not taken for either.
      const int distance = std::abs(part(v, 0) - part(c, 0)) + std::abs(part(v, 8) - part(c, 8)) +
                           std::abs(part(v, 16) - part(c, 16));
      if (distance < 100) ++(inside.contains(x, y) ? in : out);
    }
  return {in, out};
}

// Divides by a fixed 15, so it holds only on a screen of 15 twips per pixel. For a control in a
// container, dx and dy add the container's corner. QRect's right and bottom are the last pixels
// inside: the frame at 10, 60 of 120 x 80 gives 129 and 139.
QRect PixelRect(const Control& c, int dx = 0, int dy = 0) {
  return QRect(std::lround(c.Left() / 15) + dx, std::lround(c.Top() / 15) + dy, std::lround(c.Width() / 15),
               std::lround(c.Height() / 15));
}

// A printer that keeps a copy of every picture, which FakePrinter only points at.
class KeepingPrinter : public FakePrinter {
 public:
  std::vector<Image> images;
  bool failEndDoc = false;
  void PaintPicture(const Image& picture, float x, float y, float width, float height) override {
    // The base class records the picture first, so images and the recorded pictures grow together,
    // in the same order.
    FakePrinter::PaintPicture(picture, x, y, width, height);
    images.push_back(picture);
  }
  void EndDoc() override {
    // Throwing before the base class runs leaves the document unfinished, so PrintForm has a
    // half-made page to get rid of.
    if (failEndDoc) throw VbError(kErrPrinter);
    FakePrinter::EndDoc();
  }
};

// A borderless window with a drop-down and a simple combo box, one above the other.
class ComboSheet : public Form {
 public:
  explicit ComboSheet(WindowSystem& ws)
      : Form(ws, "frmComboSheet"), drop(add<ComboBox>("drop")), simple(add<ComboBox>("simple")) {
    setBorderStyle(vbBSNone);
    Move(0, 0, P(200), P(80));
    setBackColor(kWhite);
    // Cyan differs from both the white window and the button face, so the edge of the button can
    // be found by colour.
    for (ComboBox* c : {&drop, &simple}) c->setBackColor(kCyan);
    drop.Move(P(10), P(10), P(150), P(21));
    simple.Move(P(10), P(45), P(150), P(21));
    simple.setStyle(vbComboSimple);
  }
  ComboBox& drop;
  ComboBox& simple;
};

class WindowImageTest : public ModelTest {
 protected:
  WindowImageTest() {
    // The names must match those passed to form, and the type asked for there must be the one the
    // factory makes.
    ws_.registerClass("frmSheet", [](WindowSystem& ws) { return std::make_unique<Sheet>(ws); });
    ws_.registerClass("frmComboSheet", [](WindowSystem& ws) { return std::make_unique<ComboSheet>(ws); });
  }
  Sheet& sheet() { return ws_.form<Sheet>("frmSheet"); }
  KeepingPrinter& keepingPrinter() {
    auto p = std::make_unique<KeepingPrinter>();
    // The reference is taken before the move, which leaves p null. The services then own the
    // printer, so the reference holds only until another printer is put in its place or the
    // service is reset.
    KeepingPrinter& ref = *p;
    headless_.services.printer = std::move(p);
    return ref;
  }
};

TEST_F(WindowImageTest, EachVisibleControlShowsItsColourAndTextAtItsPlace) {
  Sheet& f = sheet();
  f.Show();
  const Image img = f.WindowImage();
  ASSERT_EQ(img.widthPixels(), 300);
  ASSERT_EQ(img.heightPixels(), 200);

  // The list probes step down by this height: half a row reaches the middle of the first item, one
  // and a half the middle of the selected one.
  const int rowPx = static_cast<int>(std::lround(f.lst.itemHeight() / 15));
  const QRect list = PixelRect(f.lst);
  const QRect frame = PixelRect(f.fra);
  // The current cell (1, 1) carries the colour.
  const QPoint cell(std::lround((f.grid.Left() + f.grid.CellLeft() + f.grid.CellWidth() / 2) / 15),
                    std::lround((f.grid.Top() + f.grid.CellTop() + f.grid.CellHeight() / 2) / 15));
  struct Probe {
    const char* what;
    QPoint at;
    Color expected;
  };
  // The points avoid texts and edges. The frame's top right corner is 129, 60, so the clipping
  // probe reads 134, 100: window white there, but cyan if the text box were drawn at its full
  // width. The probe inside the frame reads 120, 100 in the same box.
  const Probe probes[] = {
      {"label back beside its text", PixelRect(f.lbl).topRight() + QPoint(-5, 10), kYellow},
      {"graphical button's back colour", PixelRect(f.cmdGraphic).center(), kRed},
      {"standard button shows the button face", PixelRect(f.cmdPlain).topLeft() + QPoint(5, 5),
       ResolveColor(vbButtonFace)},
      {"frame back", frame.bottomLeft() + QPoint(5, -5), kLilac},
      {"text box placed inside its frame", frame.topLeft() + QPoint(110, 30 + 10), kCyan},
      {"text box clipped at the frame's edge", frame.topRight() + QPoint(5, 30 + 10), kWhite},
      {"list item above the selection", QPoint(list.right() - 10, list.top() + 2 + rowPx / 2), ResolveColor(vbWindowBackground)},
      {"selected list item", QPoint(list.right() - 10, list.top() + 2 + rowPx + rowPx / 2), ResolveColor(vbHighlight)},
      {"grid cell back colour", cell, kOrange},
      {"window back colour", QPoint(280, 5), kWhite},
  };
  for (const Probe& p : probes) EXPECT_EQ(At(img, p.at.x(), p.at.y()), p.expected) << p.what;

  // Texts in their fore colours, only where their controls are.
  const auto [labelIn, labelOut] = CountInk(img, PixelRect(f.lbl), kBlue);
  EXPECT_GT(labelIn, 10);
  EXPECT_EQ(labelOut, 0);
  // The text box's rectangle is moved into window coordinates and cut to the frame, leaving
  // columns 20 to 129 and rows 90 to 109. Ink drawn past the frame's edge would therefore count as
  // outside.
  const auto [textIn, textOut] = CountInk(img, PixelRect(f.txtInFrame, frame.left(), frame.top()).intersected(frame), kDarkRed);
  EXPECT_GT(textIn, 10);
  EXPECT_EQ(textOut, 0);
  // Hidden controls and a standard button's own back colour do not show.
  EXPECT_EQ(CountColour(img, QRect(), kMagenta), std::make_pair(0, 0));
  EXPECT_EQ(CountColour(img, QRect(), kGreen), std::make_pair(0, 0));
}

// A drop-down combo box shows its button, 16 pixels wide, at its right edge
// with the arrow in it; a simple one shows none.
TEST_F(WindowImageTest, ADropDownComboShowsItsButtonAtTheRightEdge) {
  ComboSheet& f = ws_.form<ComboSheet>("frmComboSheet");
  f.Show();
  const Image img = f.WindowImage();
  const Color face = ResolveColor(vbButtonFace);
  // The box starts at column 10 and is 150 wide, so right() is 159. The button takes columns 142
  // to 157, the loop checks its plain face from 143 to 156, and column 141 still belongs to the
  // field.
  const QRect drop = PixelRect(f.drop);
  const int y = drop.top() + 4;  // above the arrow
  // The button spans the 16 columns from 17 to 2 left of the right edge, its
  // bevel in the outer ones.
  EXPECT_EQ(At(img, drop.right() - 18, y), kCyan);
  EXPECT_NE(At(img, drop.right() - 17, y), kCyan);
  for (int x = drop.right() - 16; x <= drop.right() - 3; ++x) EXPECT_EQ(At(img, x, y), face) << x;
  int arrow = 0;
  for (int py = drop.top() + 3; py <= drop.bottom() - 3; ++py)
    for (int x = drop.right() - 16; x <= drop.right() - 3; ++x) arrow += At(img, x, py) == RGB(0, 0, 0);
  // The arrow is four rows of black pixels, 7, 5, 3 and 1 wide, 16 in all. The count takes pure
  // black within the bevel, so a smoothed or shifted arrow would change it.
  EXPECT_EQ(arrow, 7 + 5 + 3 + 1);
  const QRect simple = PixelRect(f.simple);
  for (int x = simple.right() - 16; x <= simple.right() - 3; ++x)
    EXPECT_EQ(At(img, x, simple.top() + 4), kCyan) << x;
}

TEST_F(WindowImageTest, DrawingsOfTheWindowAndItsPictureBoxesShowUnderTheControls) {
  Sheet& f = sheet();
  f.Show();
  // With AutoRedraw on, the drawing is kept and survives a repaint; with it off, as for the green
  // box below, it lies in an overlay that the next repaint drops. The image has to show both.
  f.setAutoRedraw(true);
  f.Line(0, 0, P(140), P(45), kRed, LineKind::FilledBox);  // behind the label
  f.setAutoRedraw(false);
  f.Line(P(255), P(50), P(295), P(80), kGreen, LineKind::FilledBox);  // overlay only
  f.pic.Line(P(5), P(5), P(20), P(20), kBlue, LineKind::FilledBox);
  const QRect pic = PixelRect(f.pic);

  const Image img = f.WindowImage();
  // Both red points lie in the box but outside the label, one near each end, so the whole box must
  // have been drawn and not just a part that the label leaves free.
  EXPECT_EQ(At(img, 5, 5), kRed);
  EXPECT_EQ(At(img, 135, 40), kRed);
  EXPECT_EQ(At(img, 120, 20), kYellow);  // the label covers the drawing
  EXPECT_EQ(At(img, 275, 65), kGreen);
  // Inside the picture box's 2-pixel border.
  EXPECT_EQ(At(img, pic.left() + 2 + 10, pic.top() + 2 + 10), kBlue);
  // The blue box ends at 20 pixels within the picture box, so a point at 30 shows the back colour.
  EXPECT_EQ(At(img, pic.left() + 2 + 30, pic.top() + 2 + 30), kWhite);
  // A repaint drops the overlay, and so does the image.
  f.userPaint();
  EXPECT_EQ(At(f.WindowImage(), 275, 65), kWhite);
}

TEST_F(WindowImageTest, PixelsAreTwipsOverTheScreensTwipsPerPixelWhateverTheScale) {
  for (float tpp : {15.0f, 12.0f}) {
    SCOPED_TRACE(tpp);
    // At 12 twips per pixel the 4500 x 3000 twips of the window become 375 x 250 pixels, against
    // 300 x 200 at 15. The density is set before the form is asked for.
    fakes().screen->twipsPerPixelX = tpp;
    fakes().screen->twipsPerPixelY = tpp;
    Sheet& f = sheet();
    f.Scale(0, 0, 1, 1);
    const Image img = f.WindowImage();
    EXPECT_EQ(img.widthPixels(), std::lround(P(300) / tpp));
    EXPECT_EQ(img.heightPixels(), std::lround(P(200) / tpp));
    // A point 75 twips inside the label's right edge, past its text: 1875, 300 in twips, which is
    // pixel 125, 20 at 15 twips and 156, 25 at 12.
    const Single x = f.lbl.Left() + f.lbl.Width() - 75, y = f.lbl.Top() + f.lbl.Height() / 2;
    EXPECT_EQ(At(img, std::lround(x / tpp), std::lround(y / tpp)), kYellow);
    f.Unload();
  }
}

TEST_F(WindowImageTest, APresentersRenderingWinsOverTheComposedImage) {
  struct Renderer : IWindowObserver {
    // A default Image is null, which stands for "no rendering" and makes WindowImage compose one
    // itself.
    Image answer;
    int asked = 0;
    Image renderWindow(const Form&) override {
      ++asked;
      return answer;
    }
  } renderer;
  ws_.setObserver(&renderer);
  Sheet& f = sheet();
  // A null answer: composed from the model.
  EXPECT_EQ(f.WindowImage().qimage(), ComposeWindowImage(f).qimage());
  QImage real(7, 5, QImage::Format_RGB32);
  // A new QImage has undefined pixels, so it is filled before it is compared. Its size of 7 x 5
  // cannot be mistaken for a composed window.
  real.fill(Qt::black);
  renderer.answer = Image(real);
  EXPECT_EQ(f.WindowImage().qimage(), real);
  // One question for each of the two WindowImage calls; composing directly does not ask the
  // observer.
  EXPECT_EQ(renderer.asked, 2);
  // The renderer is a local that dies before the window system does, so its pointer must not stay
  // behind.
  ws_.setObserver(nullptr);
}

// The screen's grid and the composed image place cell texts alike.
TEST(GridCellAlignment, GeneralPutsNumbersRightAndTextLeft) {
  const struct {
    Integer alignment;
    const char* text;
    Qt::Alignment want;
  } cases[] = {
      {flexAlignGeneral, " -12.5 ", Qt::AlignRight | Qt::AlignVCenter},
      {flexAlignGeneral, "1.5E+20", Qt::AlignRight | Qt::AlignVCenter},
      {flexAlignGeneral, "2e-7", Qt::AlignRight | Qt::AlignVCenter},
      {flexAlignGeneral, "E5", Qt::AlignLeft | Qt::AlignVCenter},
      {flexAlignGeneral, "12 a", Qt::AlignLeft | Qt::AlignVCenter},
      {flexAlignGeneral, "", Qt::AlignLeft | Qt::AlignVCenter},
      {flexAlignCenterCenter, "abc", Qt::AlignHCenter | Qt::AlignVCenter},
      {flexAlignRightBottom, "1", Qt::AlignRight | Qt::AlignBottom},
      {flexAlignLeftTop, "1", Qt::AlignLeft | Qt::AlignTop},
  };
  // Under general alignment the whole text must be a number: spaces around it and an exponent are
  // accepted, but an exponent without digits before it, trailing letters or an empty text go left.
  // A fixed alignment ignores the content, so "1" can stand at the left.
  for (const auto& c : cases) EXPECT_EQ(GridCellAlignment(c.alignment, c.text), c.want) << c.text;
}

TEST_F(WindowImageTest, PrintFormPrintsTheWindowImageAtTheTopLeftAtItsSizeInTwips) {
  KeepingPrinter& printer = keepingPrinter();
  Sheet& f = sheet();
  f.Scale(0, 0, 1, 1);  // the printed size stays in twips
  f.PrintForm();
  // Asserted rather than expected, because the lines below index into the list.
  ASSERT_EQ(printer.documents.size(), 1u);
  EXPECT_FALSE(printer.documents[0].killed);
  ASSERT_EQ(printer.documents[0].pictures.size(), 1u);
  const FakePrinter::Picture& pic = printer.documents[0].pictures[0];
  EXPECT_EQ(pic.x, 0);
  EXPECT_EQ(pic.y, 0);
  EXPECT_EQ(pic.width, P(300));
  EXPECT_EQ(pic.height, P(200));
  ASSERT_EQ(printer.images.size(), 1u);
  EXPECT_EQ(printer.images[0].qimage(), f.WindowImage().qimage());
  // Two blank images would also be equal; this pixel of the label shows that the form was really
  // drawn.
  EXPECT_EQ(At(printer.images[0], 120, 20), kYellow);
}

TEST_F(WindowImageTest, PrintFormWithoutAPrinterRaises482AndLeavesNoPage) {
  enum class Fault { NoService, Unavailable, EndDocFails };
  struct Case {
    Fault fault;
    std::size_t killedDocuments;  // the half-made page is thrown away
  };
  for (const Case& c : {Case{Fault::NoService, 0}, Case{Fault::Unavailable, 0}, Case{Fault::EndDocFails, 1}}) {
    const Fault fault = c.fault;
    SCOPED_TRACE(static_cast<int>(fault));
    KeepingPrinter* printer = nullptr;
    if (fault == Fault::NoService) {
      headless_.services.printer.reset();
    } else {
      // A new printer for each round, so documents from an earlier fault do not count in this one.
      printer = &keepingPrinter();
      printer->available = fault != Fault::Unavailable;
      printer->failEndDoc = fault == Fault::EndDocFails;
    }
    Sheet& f = sheet();
    EXPECT_EQ(VbErrorOf([&] { f.PrintForm(); }), kErrPrinter);
    if (printer) {
      // Nothing may stay pending after the error, whichever fault it was. An unavailable printer
      // gets no document at all, while a failing EndDoc leaves one, marked as killed.
      EXPECT_TRUE(printer->pending.empty());
      ASSERT_EQ(printer->documents.size(), c.killedDocuments);
      for (const auto& doc : printer->documents) EXPECT_TRUE(doc.killed);
    }
  }
}

}  // namespace
}  // namespace kv::test
