// With the presenter attached, a window's image is its real widgets rendered.
#include <cmath>
#include <memory>

#include <QImage>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/model/menu.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"
#include "platform/testing/headless.h"

namespace kv {
namespace {

constexpr Color kTeal = RGB(0, 128, 128);
constexpr Color kOrange = RGB(255, 128, 0);

// A form with one label and, on request, a menu. Its name depends on the same flag and has to
// match the class name it is registered under in the fixture.
class Panel : public Form {
 public:
  Panel(WindowSystem& ws, bool withMenu)
      : Form(ws, withMenu ? "frmMenu" : "frmPlain"), lbl(add<Label>("lbl")) {
    // Positions are in twips, 15 to a pixel: 300 by 200 pixels here, and a label of 100 by 20 at
    // (20, 30).
    Move(600, 600, 300 * 15, 200 * 15);
    setBackColor(kTeal);
    lbl.Move(20 * 15, 30 * 15, 100 * 15, 20 * 15);
    lbl.setBackColor(RGB(0, 0, 200));
    if (withMenu) add<Menu>("mnuFile").setCaption("&File");
  }
  void Form_Load() override { lbl.setCaption("Shown"); }
  Label& lbl;
};

// A Color keeps red in its lowest byte, where QRgb has blue. kOrange is 0x0080FF, which gives red
// 255, green 128, blue 0.
QRgb Rgb(Color c) { return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

class PresentedImageTest : public ::testing::Test {
 protected:
  PresentedImageTest() : headless_(MakeHeadless("/tmp")), ws_(headless_.services) {
    ws_.registerClass("frmPlain", [](WindowSystem& w) { return std::make_unique<Panel>(w, false); });
    ws_.registerClass("frmMenu", [](WindowSystem& w) { return std::make_unique<Panel>(w, true); });
    presenter_ = std::make_unique<Presenter>(ws_);
  }
  ~PresentedImageTest() override { presenter_.reset(); }

  // The order matters: the window system is built on the services and the presenter on the window
  // system, so they are destroyed the other way round.
  HeadlessServices headless_;
  WindowSystem ws_;
  std::unique_ptr<Presenter> presenter_;
};

TEST_F(PresentedImageTest, WindowImageIsTheRenderedClientAreaWithItsWidgets) {
  for (const char* name : {"frmPlain", "frmMenu"}) {
    SCOPED_TRACE(name);
    Panel& f = ws_.form<Panel>(name);
    f.Show();
    presenter_->flush();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(presenter_->windowOf(f)));
    // A change by code just before, not yet applied to the widgets, shows.
    f.lbl.setBackColor(kOrange);
    const QImage img = f.WindowImage().qimage();
    // Taken after WindowImage, with no flush between, so the orange must already be in the first
    // image.
    const QImage whole = presenter_->grab(f);
    ASSERT_EQ(img.size(), QSize(f.pixelWidth(), f.pixelHeight()));
    // The menu bar is above the client area, not part of it.
    const int menu = whole.height() - img.height();
    EXPECT_EQ(img.width(), whole.width());
    EXPECT_EQ(menu > 0, std::string(name) == "frmMenu");
    // Converted because images of different pixel formats do not compare equal.
    EXPECT_EQ(img, whole.copy(0, menu, img.width(), img.height()).convertToFormat(img.format()));
    EXPECT_EQ(img.pixel(5, 5), Rgb(kTeal));
    // 95 right and 10 down inside the label, near its right end; (5, 5) above lies outside it.
    EXPECT_EQ(img.pixel(20 + 95, 30 + 10), Rgb(kOrange));
  }
}

}  // namespace
}  // namespace kv
