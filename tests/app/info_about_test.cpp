#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <QApplication>
#include <QColor>
#include <QPoint>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/form_h.h"
#include "app/frm_about_kvl.h"
#include "app/frm_info.h"
#include "platform/model/menu.h"
#include "platform/qt/presenter.h"
#include "platform/qt/qt_services.h"
#include "shell_fixture.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::Shell;

TEST(InfoWindow, LoadsWithItsTextsPlaceColoursAndLayout) {
  Shell shell;
  shell.start();
  auto& info = shell.p.windows().form<frmInfo>("frmInfo");
  EXPECT_FALSE(info.Visible());
  EXPECT_EQ(info.Caption(), "Information");
  EXPECT_EQ(info.infoClosecmd.Caption(), "Close");
  EXPECT_FLOAT_EQ(info.Top(), 700);
  EXPECT_FLOAT_EQ(info.Left(), 300);
  EXPECT_FLOAT_EQ(info.Width(), 11305);
  EXPECT_FLOAT_EQ(info.Height(), 7695);
  EXPECT_EQ(info.BackColor(), RGB(180, 180, 180));
  EXPECT_EQ(info.List1.BackColor(), RGB(255, 255, 255));
  EXPECT_EQ(info.List1.ForeColor(), RGB(0, 0, 0));
  EXPECT_FLOAT_EQ(info.List1.FontSize(), 8);
  EXPECT_FALSE(info.List1.FontBold());
  EXPECT_FLOAT_EQ(info.List1.Width(), 10905);
  EXPECT_FLOAT_EQ(info.List1.Height(), 6495);
  EXPECT_FLOAT_EQ(info.List1.Top(), 700);
  EXPECT_FLOAT_EQ(info.List1.Left(), (info.ScaleWidth() - 10905) / 2);
  EXPECT_FLOAT_EQ(info.infoClosecmd.Top(), 150);
  EXPECT_FLOAT_EQ(info.infoClosecmd.Left(), (11305 - info.infoClosecmd.Width()) * 0.5f);
}

TEST(InfoWindow, ResizeFollowsTheWindowButNotBelowItsLimits) {
  Shell shell;
  shell.start();
  auto& info = shell.p.windows().form<frmInfo>("frmInfo");
  info.Move(4000, 3000, 9000, 6000);  // moved down and resized
  EXPECT_FLOAT_EQ(info.List1.Width(), 8600);
  EXPECT_FLOAT_EQ(info.List1.Height(), 4800);
  EXPECT_FLOAT_EQ(info.List1.Top(), 700);  // stays inside the window
  EXPECT_FLOAT_EQ(info.infoClosecmd.Left(), (9000 - info.infoClosecmd.Width()) * 0.5f);

  const struct { float width, height; } tooSmall[] = {{399, 6000}, {9000, 1199}};
  for (const auto& s : tooSmall) {
    info.Move(4000, 3000, s.width, s.height);
    EXPECT_FLOAT_EQ(info.List1.Width(), 8600) << s.width << " x " << s.height;
    EXPECT_FLOAT_EQ(info.List1.Height(), 4800) << s.width << " x " << s.height;
  }
}

TEST(InfoWindow, TheMainWindowsInfoMenuHidesTheWindowBeforeItsPage) {
  Shell shell;
  FormH& m = shell.start();
  auto& info = shell.p.windows().form<frmInfo>("frmInfo");
  info.List1.AddItem("old line");
  info.Show();
  bool hiddenWhenThePageRan = false;
  m.ShowInfoPagefrmH = [&] {
    hiddenWhenThePageRan = !info.Visible();
    info.List1.Clear();
    info.List1.AddItem("          page");
    info.Show();
  };
  m.mnuInfo.userClick();
  EXPECT_TRUE(hiddenWhenThePageRan);
  EXPECT_TRUE(info.Visible());

  info.infoClosecmd.userClick();  // hides the window, keeps the page
  EXPECT_FALSE(info.Visible());
  ASSERT_EQ(info.List1.ListCount(), 1);
  EXPECT_EQ(info.List1.List(0), "          page");
}

TEST(AboutWindow, TheAboutMenuShowsItInFrontOfTheMainWindow) {
  Shell shell;
  FormH& m = shell.start();
  m.mnuAboutKVL.userClick();
  Form& about = shell.window("frmAboutKvl");
  EXPECT_TRUE(about.Visible());
  EXPECT_EQ(about.Caption(), "AboutKvl");
  const auto& order = shell.p.windows().zOrder();
  ASSERT_GE(order.size(), 2u);
  EXPECT_EQ(order.back(), &about);
  EXPECT_EQ(order.front(), &m);
}

TEST(AboutWindow, AMissingPictureIsReportedOnceAndTheLinesAreStillPrinted) {
  Shell shell;
  FormH& m = shell.start();
  m.mnuAboutKVL.userClick();
  auto& about = shell.p.windows().form<frmAboutKvl>("frmAboutKvl");

  ASSERT_EQ(shell.tp.messageBox().calls.size(), 1u);
  EXPECT_EQ(shell.tp.messageBox().calls[0].prompt, "File or a PDF-reader is missing!");
  EXPECT_EQ(shell.tp.messageBox().calls[0].style, vbOKOnly);
  EXPECT_FLOAT_EQ(about.Width(), 4000);
  EXPECT_FLOAT_EQ(about.Height(), 6800);
  EXPECT_FLOAT_EQ(about.Pic1.Top(), 800);
  EXPECT_FLOAT_EQ(about.Pic1.Height(), 2000);
  EXPECT_FLOAT_EQ(about.Pic1.Width(), 3600);
  EXPECT_FLOAT_EQ(about.Pic1.Left(), (about.ScaleWidth() - 3600) / 2);
  // Four version lines of 8 points below 0.7 x 6800 (headless line height 192).
  const float afterPage = 4760 + 4 * 192;
  EXPECT_FLOAT_EQ(about.CurrentY(), afterPage);

  // Activated again: no second message, the lines at the same places.
  m.Show();
  about.Show();
  EXPECT_EQ(shell.tp.messageBox().calls.size(), 1u);
  EXPECT_FLOAT_EQ(about.CurrentY(), afterPage);
  EXPECT_FLOAT_EQ(about.Width(), 4000);
}

// The missing-picture message comes up while the About window activates:
// it belongs to the About window, so that closing it leaves that window in
// front and active rather than the main window the menu was chosen in.
TEST(AboutWindow, TheMissingPictureMessageBelongsToTheAboutWindow) {
  Shell shell;
  shell.p.services().messageBox = std::make_unique<QtMessageBox>();
  FormH& m = shell.start();
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  presenter.flush();
  QWidget* owner = nullptr;
  bool shown = false;
  auto* poll = new QTimer;
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [&, poll] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      poll->stop();
      poll->deleteLater();
      shown = true;
      owner = box->parentWidget();
      box->button(QMessageBox::Ok)->click();
    }
  });
  poll->start();
  m.mnuAboutKVL.userClick();
  ASSERT_TRUE(shown);
  Form& about = shell.window("frmAboutKvl");
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner, presenter.windowOf(about));
  EXPECT_NE(owner, presenter.windowOf(m));
}

// Qt makes the first line of a list current when it takes the focus; the
// Info window's page must not look as if its first line were chosen.
TEST(InfoWindow, NoLineOfThePageIsDrawnChosen) {
  Shell shell;
  FormH& m = shell.start();
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  m.mnuInfo.userClick();
  auto& info = shell.p.windows().form<frmInfo>("frmInfo");
  ASSERT_TRUE(info.Visible());
  ASSERT_GT(info.List1.ListCount(), 1);
  EXPECT_EQ(info.List1.ListIndex(), -1);
  info.List1.SetFocus();
  presenter.flush();
  QWidget* list = presenter.widgetOf(info.List1);
  ASSERT_NE(list, nullptr);
  list->setFocus();
  QApplication::processEvents();
  const QImage image = list->grab().toImage();
  // The first line's row, right of any text: the list's white.
  const QColor first = image.pixelColor(image.width() - 30, 6);
  EXPECT_EQ(first, QColor(255, 255, 255)) << first.name().toStdString();
}

TEST(AboutWindow, ThePictureIsScaledToTheBaseSquareAndCutByTheBox) {
  Shell shell;
  fs::create_directories(shell.tp.programFolder + "/KVLDoc");
  QImage picture(40, 10, QImage::Format_RGB32);  // far from square
  picture.fill(QColor(255, 0, 0));
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 5; ++y) picture.setPixelColor(x, y, QColor(0, 0, 255));  // upper left quarter blue
  ASSERT_TRUE(picture.save(QString::fromStdString(shell.tp.programFolder + "/KVLDoc/PictForAboutKVL.jpg"), "JPG", 100));

  FormH& m = shell.start();
  m.mnuAboutKVL.userClick();
  auto& about = shell.p.windows().form<frmAboutKvl>("frmAboutKvl");
  EXPECT_TRUE(shell.tp.messageBox().calls.empty());
  // Scaled to 4000 x 4000: the blue quarter covers (0..2000, 0..2000) of the box.
  auto channel = [&](float x, float y, int shift) { return (about.Pic1.Point(x, y) >> shift) & 0xFF; };
  EXPECT_GT(channel(1000, 1000, 16), 200);  // blue
  EXPECT_LT(channel(1000, 1000, 0), 60);
  EXPECT_GT(channel(3000, 1000, 0), 200);  // red
  EXPECT_LT(channel(3000, 1000, 16), 60);
}


// The documents the build made (KVLDoc beside the program), laid beside the
// test program's own.
void LayBuiltDocuments(Shell& shell) {
  const fs::path target = shell.tp.programFolder + "/KVLDoc";
  fs::create_directories(target);
  for (const auto& entry : fs::directory_iterator(KV_DOC_DIR)) fs::copy_file(entry.path(), target / entry.path().filename());
}

std::string Head(const std::string& path, std::size_t n) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(n, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(n));
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

// Every manual item of the Help menus opens its own manual from the
// document folder the build made; without a viewer each says so once. The
// quick start item is one the window design hides; its command is run.
TEST(Manuals, EveryManualMenuOpensItsFileOrSaysItCannot) {
  struct Item {
    const char* window;
    const char* menu;
    const char* file;
    bool shown = true;
  };
  const Item items[] = {
      {"form4", "mnuInfoAlsPDF", "KVLBase_GeneralInfo.pdf"},
      {"form4", "mnuInfoFORerstAnwender", "KVLBase_IntroductionFirstUsers.pdf"},
      {"form4", "mnuQuickStartGuide", "KVLBase_QuickStartGuide_en.pdf", false},
      {"form4", "mnuInputExamples1", "KVL_InputExamples1.pdf"},
      {"form4", "mnuInputExamples2", "KVL_InputExamples2.pdf"},
      {"form4", "mnuKvlFunktionen", "KVL_OperatorsFunctionsEtc.pdf"},
      {"frmPlott", "mnuKvlFunktionen", "KVL_OperatorsFunctionsEtc.pdf"},
      {"smallfrm4", "mnuKvlFunktionen", "KVL_OperatorsFunctionsEtc.pdf"},
  };
  for (const bool viewer : {true, false}) {
    Shell shell;
    LayBuiltDocuments(shell);
    shell.tp.folders().handlerAvailable = viewer;
    shell.start();
    for (const Item& item : items) {
      SCOPED_TRACE(std::string(item.window) + "." + item.menu + (viewer ? "" : ", no viewer"));
      shell.tp.folders().opened.clear();
      shell.tp.messageBox().calls.clear();
      Form& window = shell.window(item.window);
      Menu& menu = window.control<Menu>(item.menu);
      ASSERT_EQ(menu.Visible() && menu.Enabled(), item.shown);
      if (item.shown) menu.userClick();
      else menu.Click();
      const std::string expected = shell.tp.programFolder + "/KVLDoc/" + item.file;
      EXPECT_EQ(shell.tp.folders().opened, std::vector<std::string>{expected});
      EXPECT_EQ(Head(expected, 5), "%PDF-");
      std::vector<std::string> shown;
      for (const auto& call : shell.tp.messageBox().calls) shown.push_back(call.prompt);
      EXPECT_EQ(shown, viewer ? std::vector<std::string>{} : std::vector<std::string>{"File or a PDF-reader is missing!"});
    }
  }
}

// The About window shows the picture the build made: its box on the screen
// carries the picture's colours (an empty box shows its plain ground).
TEST(AboutWindow, ShowsThePictureDeliveredWithTheProgram) {
  Shell shell;
  LayBuiltDocuments(shell);
  FormH& m = shell.start();
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  m.mnuAboutKVL.userClick();
  presenter.flush();
  EXPECT_TRUE(shell.tp.messageBox().calls.empty());
  auto& about = shell.p.windows().form<frmAboutKvl>("frmAboutKvl");
  QWidget* window = presenter.windowOf(about);
  QWidget* box = presenter.widgetOf(about.Pic1);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(box, nullptr);
  QApplication::processEvents();
  const QImage shot = window->grab().toImage();
  const QPoint origin = box->mapTo(window, QPoint(0, 0));
  const QImage picture(QStringLiteral(KV_DOC_DIR "/PictForAboutKVL.jpg"));
  ASSERT_FALSE(picture.isNull());
  // The box shows the picture scaled to 4000 twips square from its upper
  // left corner: sample a grid of the box against the picture.
  const double scale = static_cast<double>(picture.width()) / (4000.0 / 15.0);
  int matching = 0, samples = 0;
  for (int y = 8; y < box->height() - 4; y += 12)
    for (int x = 8; x < box->width() - 4; x += 12) {
      const QColor shown = shot.pixelColor(origin + QPoint(x, y) * shot.devicePixelRatio());
      const QColor wanted = picture.pixelColor(static_cast<int>(x * scale), static_cast<int>(y * scale));
      ++samples;
      if (std::abs(shown.red() - wanted.red()) + std::abs(shown.green() - wanted.green()) +
              std::abs(shown.blue() - wanted.blue()) < 90)
        ++matching;
    }
  ASSERT_GT(samples, 50);
  EXPECT_GT(matching, samples * 8 / 10) << matching << " of " << samples;
}

}  // namespace
}  // namespace kv
