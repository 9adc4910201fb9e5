// A chosen value-pair or matrix file that holds an item of 2 MB (a line no
// window takes) or a long unreadable item: its message comes up on the real
// screen small enough to lie on it whole, its OK button in reach, and names
// the file. Before, the whole item stood in the box: a minute and a half
// until it came up, taller than the screen, its OK button off it.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include "common/value_pair_files.h"
#include "matrix/matrix_file.h"
#include "matrix/matrix_windows.h"
#include "platform/services/files.h"
#include "platform/testing/headless.h"
#include "plot/frm_plott.h"
#include "real_program.h"
#include "support/test_files.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// What the first message box that comes up shows, then the box answered as
// the user does (Return, unless another key or a click on OK is named).
// With KV_SHOT_DIR set, the box is saved there as a picture first, by its
// window id as the screen shows it.
class BoxWatcher {
 public:
  explicit BoxWatcher(std::string shot, std::string answer = "Return")
      : shot_(std::move(shot)), answer_(std::move(answer)) {
    timer_.setInterval(30);
    QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
    timer_.start();
  }
  bool seen = false;
  QRect frame, ok, screen;
  std::string said;

 private:
  void look() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed()) return;
    timer_.stop();
    // Once the window manager has framed it and given it the keyboard, its
    // place is the one the user sees.
    WaitUntil([&] { return box->windowHandle()->frameMargins().top() > 0; });
    HasKeyboard(*box);
    seen = true;
    frame = box->frameGeometry();
    screen = box->screen()->geometry();
    QAbstractButton* button = box->button(QMessageBox::Ok);
    if (button) ok = QRect(button->mapToGlobal(QPoint(0, 0)), button->size());
    if (auto* label = box->findChild<QLabel*>("qt_msgbox_label"))
      said = label->text().remove(QChar(0x200B)).toStdString();
    if (const char* dir = std::getenv("KV_SHOT_DIR"))
      Tool("import", {"-window", WindowId(*box), QString::fromStdString(std::string(dir) + "/" + shot_ + ".png")});
    if (answer_ == "click" && button)
      RealProgram::click(*button);
    else
      SendKeys({"key", QString::fromStdString(answer_)});
  }
  std::string shot_, answer_;
  QTimer timer_;
};

struct Chosen {
  const char* name;
  std::string content;
  const char* shown;  // what the message quotes of it
  void (*choose)(RealProgram& p);
};

std::string PairsWith(const std::string& item) { return "Value pairs\r\nDATA:\r\n1 1\r\n2 " + item + "\r\n"; }

std::string MatrixWith(const std::string& entry) {
  std::string text;
  for (const std::string& line : MatrixFileLines("h", "s", "t", 1, 1, {entry})) text += line + "\r\n";
  return text;
}

TEST(FileMessage, AHugeOrLongItemIsQuotedShortInABoxThatLiesOnTheScreen) {
  const std::string huge(2 << 20, '7');
  const std::string longItem = std::string(30000, '7') + "x";
  const Chosen files[] = {
      {"pairs-2MB", PairsWith(huge), "2 777", [](RealProgram& p) { p.press(p.windows().form("frmPlott"), "mnuPlotDataSet"); }},
      {"pairs-long-item", PairsWith(longItem), "7777777...",
       [](RealProgram& p) { p.press(p.windows().form("frmPlott"), "mnuPlotDataSet"); }},
      {"matrix-2MB", MatrixWith(huge), "   777",
       [](RealProgram& p) { p.windows().form(FormMatrixInv::kWindow).LoadMatrix(0); }},
      {"matrix-long-item", MatrixWith(longItem), "7777777...",
       [](RealProgram& p) { p.windows().form(FormMatrixInv::kWindow).LoadMatrix(0); }},
  };
  RealProgram p;
  // The file chosen in the open dialog, as the user picks it.
  auto* dialog = new FakeCommonDialog;
  p.program().services().commonDialog.reset(dialog);
  p.press(p.main(), "cmdFkt");
  ASSERT_TRUE(p.framed(p.windows().form("frmPlott")));
  p.windows().form(FormMatrixInv::kWindow).Show();
  ASSERT_TRUE(p.framed(p.windows().form(FormMatrixInv::kWindow)));
  const std::string folder = std::string(std::getenv("HOME")) + "/Documents";
  for (const Chosen& c : files) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + "/" + c.name + ".txt";
    WriteFileBytes(path, c.content);
    dialog->ChooseFile(path);
    BoxWatcher box(std::string(c.name) + "-" + std::to_string(QApplication::primaryScreen()->geometry().width()));
    c.choose(p);
    ASSERT_TRUE(WaitUntil([&] { return box.seen; }));
    EXPECT_TRUE(box.screen.contains(box.frame)) << box.frame.width() << " x " << box.frame.height();
    EXPECT_TRUE(box.screen.contains(box.ok)) << box.ok.x() << ", " << box.ok.y();
    EXPECT_NE(box.said.find(c.shown), std::string::npos) << box.said.substr(0, 200);
    EXPECT_NE(box.said.find(path), std::string::npos) << box.said.substr(0, 200);
    EXPECT_LT(box.said.size(), 400u);
  }
}

// A file whose path is 1,500 characters long: the message names it by the
// path's beginning, "..." and its end, the last folder and the file's name
// whole, on a line the box shows whole, in a box that lies on the screen
// with its OK button in reach.
TEST(FileMessage, AFileWithALongPathIsNamedByItsLastFolderAndName) {
  RealProgram p;
  auto* dialog = new FakeCommonDialog;
  p.program().services().commonDialog.reset(dialog);
  p.press(p.main(), "cmdFkt");
  ASSERT_TRUE(p.framed(p.windows().form("frmPlott")));
  std::string folder = std::string(std::getenv("HOME")) + "/Documents/";
  const std::string end = "Last folder/pairs.txt";
  for (char c = 'a'; c < 'g'; ++c) folder += std::string(200, c) + "/";
  folder += std::string(1500 - folder.size() - end.size() - 1, 'g') + "/";
  const std::string path = folder + end;
  ASSERT_EQ(path.size(), 1500u);
  fs::create_directories(folder + "Last folder");
  WriteFileBytes(path, PairsWith(std::string(30000, '7') + "x"));
  Form& plot = p.windows().form("frmPlott");
  QWidget* window = p.presenter().windowOf(plot);
  // Answered with each key that closes a box, and with a click on OK: the
  // plot window has the keyboard again.
  for (const char* answer : {"Return", "Escape", "space", "click"}) {
    SCOPED_TRACE(answer);
    dialog->ChooseFile(path);
    BoxWatcher box("long-path-" + std::to_string(QApplication::primaryScreen()->geometry().width()), answer);
    p.press(plot, "mnuPlotDataSet");
    ASSERT_TRUE(WaitUntil([&] { return box.seen; }));
    EXPECT_TRUE(box.screen.contains(box.frame)) << box.frame.width() << " x " << box.frame.height();
    EXPECT_TRUE(box.screen.contains(box.ok)) << box.ok.x() << ", " << box.ok.y();
    // The path's line: its beginning up to 375 characters, then its end.
    const std::string shown = "<      " + path.substr(0, 375) + ".../" + end + "      >";
    EXPECT_NE(box.said.find(shown + "\n"), std::string::npos) << box.said;
    EXPECT_EQ(box.said.find("more characters"), std::string::npos) << box.said;
    EXPECT_TRUE(WaitUntil([] { return !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(HasKeyboard(*window));
    EXPECT_FALSE(p.windows().ended());
  }
}

}  // namespace
}  // namespace kv::test
