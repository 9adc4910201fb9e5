// The slots' pictures are read and scaled again only when their file, size
// or place changed: what a redraw shows is what reading every picture again
// shows, and a replaced file shows its new picture at the next press.
#include "paint_fixture.h"
#include "support/temp_dir.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include <QBuffer>
#include <QFile>

namespace kv::test {
namespace {

constexpr Color kMagenta = RGB(255, 0, 255);

// A picture with a different colour in every pixel, so that any other
// sampling shows.
std::string NoisePicture(const std::string& path, int w, int h, unsigned seed) {
  QImage img(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1103515245u + 12345u;
      img.setPixel(x, y, 0xFF000000u | (seed >> 8));
    }
  SavePicture(Image(img), path);
  return path;
}

timespec ModifiedTime(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mtim;
}

void SetModifiedTime(const std::string& path, timespec t) {
  const timespec times[2] = {t, t};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The files' change times must lie two seconds back before a read of them
// is kept.
void LetFilesSettle() { std::this_thread::sleep_for(std::chrono::milliseconds(2100)); }

std::string ColourPicture(const std::string& path, Color c) {
  QImage img(40, 20, QImage::Format_RGB32);
  img.fill(QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
  SavePicture(Image(img), path);
  return path;
}

// Picture files written once for the suite and left to settle.
class PaintPictureCache : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TempDir;
    const int sizes[7][2] = {{97, 61}, {40, 20}, {301, 157}, {13, 37}, {64, 64}, {211, 90}, {5, 3}};
    for (int n = 0; n <= 6; ++n) {
      noise_[n] = NoisePicture(*folder_ / ("n" + std::to_string(n) + ".bmp"), sizes[n][0], sizes[n][1],
                               static_cast<unsigned>(n + 1));
      plain_[n] = ColourPicture(*folder_ / ("c" + std::to_string(n) + ".bmp"), n == 0 ? kMagenta : n % 2 ? kRed : kBlue);
    }
    LetFilesSettle();
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static inline TempDir* folder_ = nullptr;
  static inline std::string noise_[7], plain_[7];
};

void ChoosePictureToMove(Form3& f, int n) {
  f.mnuBildVerschieben.userOpen();
  f.mnuBildNVerschieben[n]->userClick();
}

void ChoosePictureToResize(Form3& f, int n, bool proportional) {
  f.mnuBildgrößeÄndern.userOpen();
  (proportional ? f.mnuProportional : f.mnuBeliebig).userOpen();
  (proportional ? f.mnupBildaendern : f.mnuBildaendern)[n]->userClick();
}

TEST_F(PaintPictureCache, RedrawsShowThePixelsOfReadingEveryPictureAgain) {
  PaintWindow kept, fresh;
  fresh.w->Pictures().setEnabled(false);
  for (PaintWindow* p : {&kept, &fresh})
    for (int n = 0; n <= 6; ++n) p->LoadPictureInto(n, noise_[n]);
  auto same = [&](const std::string& step) {
    EXPECT_EQ(kept.w->Malen.composedImage().qimage(), fresh.w->Malen.composedImage().qimage()) << step;
    EXPECT_EQ(kept.w->Malen.Image().qimage(), fresh.w->Malen.Image().qimage()) << step;
  };
  same("loaded");
  // A step first chooses its picture (unless it is pressed again), then
  // presses at (x, y).
  enum Choice { Again, Move, Free, Proportional, Freeze };
  struct Step {
    const char* what;
    Choice choice;
    int picture;
    Single x, y;
  };
  const std::vector<Step> steps = {
      {"move picture 2", Move, 2, 3015, 2010},
      {"move it again", Again, 2, 6015, 4500},
      {"to the bottom left corner", Again, 2, 15, 7995},
      {"free resize of picture 5, mirrored", Free, 5, 1005, 600},
      {"proportional resize of picture 3, larger than the canvas", Proportional, 3, 11985, 300},
      {"move picture 3, wider than the canvas, past its left edge", Move, 3, 3000, 1500},
      {"and further left", Again, 3, 1500, 1500},
      {"proportional resize of picture 3 back", Proportional, 3, 7500, 300},
      {"free resize of picture 6 to a sliver", Free, 6, 6225, 3300},
      {"move picture 4 with the others unchanged", Move, 4, 9000, 6000},
      {"freeze into the painting", Freeze, 0, 0, 0},
  };
  auto act = [](PaintWindow& p, const Step& s) {
    if (s.choice == Freeze) {
      p.w->mnuActionaus.userClick();
      return;
    }
    if (s.choice == Move) ChoosePictureToMove(*p.w, s.picture);
    if (s.choice == Free || s.choice == Proportional) ChoosePictureToResize(*p.w, s.picture, s.choice == Proportional);
    p.Press(vbRightButton, s.x, s.y);
  };
  for (const Step& s : steps) {
    act(kept, s);
    act(fresh, s);
    same(s.what);
  }
  // Only the slots whose size changed were read again.
  EXPECT_LT(kept.w->Pictures().reads() * 3, fresh.w->Pictures().reads());
}

TEST_F(PaintPictureCache, APressReadsOnlyPictureFilesThatChanged) {
  PaintWindow p;
  const std::string* files = plain_;
  for (int n = 0; n <= 6; ++n) p.LoadPictureInto(n, files[n]);
  PictureCache& cache = p.w->Pictures();
  ChoosePictureToMove(*p.w, 1);
  p.Press(vbRightButton, 3000, 6000);
  const long reads = cache.reads();
  p.Press(vbRightButton, 4500, 6000);
  p.Press(vbRightButton, 6000, 6000);
  EXPECT_EQ(cache.reads(), reads);  // moved and redrawn, nothing read
  EXPECT_EQ(p.Shown(7000, 6500), kRed);

  // Picture 3 rewritten in place: the same length and modification time,
  // another colour. Its change time tells it.
  const PictureRect r3 = p.w->BildRect(3);
  ASSERT_EQ(p.Shown(r3.left + 1000, r3.top + 500), kRed);
  const timespec before = ModifiedTime(files[3]);
  const std::uintmax_t length = std::filesystem::file_size(files[3]);
  {
    QImage img(40, 20, QImage::Format_RGB888);
    img.fill(QColor(0, 255, 0));
    QFile file(QString::fromStdString(files[3]));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));  // in place: the inode stays
    QBuffer bytes;
    ASSERT_TRUE(img.save(&bytes, "BMP"));
    ASSERT_EQ(static_cast<std::uintmax_t>(bytes.data().size()), length);
    file.write(bytes.data());
  }
  SetModifiedTime(files[3], before);
  p.Press(vbRightButton, 6000, 6000);
  EXPECT_EQ(p.Shown(r3.left + 1000, r3.top + 500), kGreen);
  EXPECT_EQ(cache.reads(), reads + 1);

  // Picture 4 replaced by another file renamed over it, with the old
  // length and modification time.
  const PictureRect r4 = p.w->BildRect(4);
  ASSERT_EQ(p.Shown(r4.left + 1000, r4.top + 500), kBlue);
  const timespec before4 = ModifiedTime(files[4]);
  const std::string other = p.Picture("other.bmp", 40, 20, kYellow);
  std::filesystem::rename(other, files[4]);
  SetModifiedTime(files[4], before4);
  p.Press(vbRightButton, 6000, 6000);
  EXPECT_EQ(p.Shown(r4.left + 1000, r4.top + 500), kYellow);

  // Written just now, both are read at every press until they are older
  // than the file system's clock could tell apart.
  const long fresh = cache.reads();
  p.Press(vbRightButton, 6000, 6000);
  EXPECT_EQ(cache.reads(), fresh + 2);
  LetFilesSettle();
  p.Press(vbRightButton, 6000, 6000);
  p.Press(vbRightButton, 6000, 6000);
  EXPECT_EQ(cache.reads(), fresh + 4);

  // A deleted file draws nothing, as before.
  std::filesystem::remove(files[4]);
  p.Press(vbRightButton, 6000, 6000);
  EXPECT_EQ(p.Shown(r4.left + 1000, r4.top + 500), kMagenta);  // the full picture beneath
  EXPECT_TRUE(p.tp.messageBox().calls.empty());
}

}  // namespace
}  // namespace kv::test
