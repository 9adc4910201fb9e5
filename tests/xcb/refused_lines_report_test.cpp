// Lines a constant store refused when its module opened: the report that
// lists them is in view on the real screen, in front of the window's other
// controls, when the window is, and sized to the window as it shows.
#include <filesystem>
#include <string>

#include <QApplication>
#include <QListView>
#include <QScrollBar>

#include <gtest/gtest.h>

#include "platform/services/files.h"
#include "platform/testing/headless.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

// The report frame shows on the screen and nothing of its window covers
// its middle.
void ExpectInView(RealProgram& p, const std::string& window, const std::string& frameName) {
  Form& form = p.windows().form(window);
  ASSERT_TRUE(p.framed(form)) << window;
  QWidget* frame = p.presenter().widgetOf(form.namedControl(frameName));
  ASSERT_TRUE(frame) << window;
  EXPECT_TRUE(frame->isVisible()) << window;
  const QPoint middle = frame->mapToGlobal(frame->rect().center());
  const bool shown = WaitUntil([&] {
    QWidget* at = QApplication::widgetAt(middle);
    return at && (at == frame || frame->isAncestorOf(at));
  });
  EXPECT_TRUE(shown) << window;
}

// With KV_SHOT_DIR set, each report is saved there as the user sees it: a
// line without a value and one with a NUL byte among the refused lines.
TEST(RefusedLinesReport, InViewWhenTheUniversalAndTheSmartCalculatorOpen) {
  RealProgram p([](const std::filesystem::path& documents) {
    std::filesystem::create_directories(documents / "KVLuser");
    for (const char* file : {"UniConstants.txt", "SmartConstants.txt"})
      WriteLines((documents / "KVLuser" / file).string(),
                 {"SIN(30)*2  'sine", "7*6", "A = 5", "B =", std::string("F = 7\0 'x", 9)});
  });
  p.press(p.main(), "cmdfRechner");
  ExpectInView(p, "form4", "FrameList2");
  Shot("refused-lines-universal.png");
  p.press(p.windows().form("form4"), "mnusmartRechner");
  ExpectInView(p, "smallfrm4", "FrameList2");
  Shot("refused-lines-smart.png");
}

// A constant stored with a note that mentions "STARTDAT:" is in the
// constant store when the universal calculator opens again, with the line
// above it and no report, and stays in the store's file when the user
// types the next constant with the keyboard.
TEST(RefusedLinesReport, AConstantThatMentionsTheMarkerIsInTheStoreAfterANewStart) {
  std::filesystem::path store;
  RealProgram p([&](const std::filesystem::path& documents) {
    std::filesystem::create_directories(documents / "KVLuser");
    store = documents / "KVLuser" / "UniConstants.txt";
    WriteLines(store.string(), {"B = 2      'startdat: note", "Q = 3"});
  });
  p.press(p.main(), "cmdfRechner");
  Form& uni = p.windows().form("form4");
  ASSERT_TRUE(p.settled(uni));
  auto* list = qobject_cast<QListView*>(p.presenter().widgetOf(uni.namedControl("KonstList")));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->model()->rowCount(), 2);
  EXPECT_FALSE(p.presenter().widgetOf(uni.namedControl("FrameList2"))->isVisible());
  Shot("startdat-note-universal.png");
  ASSERT_TRUE(ClickOn(p, uni.namedControl("rText2")));
  Type("R = 4");
  Key("Return");
  EXPECT_TRUE(WaitUntil([&] {
    p.presenter().flush();
    return list->model()->rowCount() == 3;
  }));
  const std::string bytes = ReadFileBytes(store.string());
  EXPECT_NE(bytes.find("'startdat: note\r\nQ = 3\r\n"), std::string::npos) << bytes;
  Shot("startdat-note-universal-stored.png");
}

// The universal calculator's report of its constant store's refused lines
// is replaced by the report of a file chosen in "Load constants": the
// user's click on that report's Close leaves the store's refused lines in
// its file, as no report on the screen showed them; the store's own report,
// shown again by the Group button, takes them out at its Close.
TEST(RefusedLinesReport, OnlyTheReportThatShowsTheStoresLinesTakesThemOut) {
  std::filesystem::path store;
  RealProgram p([&](const std::filesystem::path& documents) {
    std::filesystem::create_directories(documents / "KVLuser");
    store = documents / "KVLuser" / "UniConstants.txt";
    WriteLines(store.string(), {"SIN(30)*2  'sine", "7*6", "A = 5"});
    WriteLines((documents / "chosen.txt").string(), {"G = 1", "3#4"});
  });
  auto* dialog = new FakeCommonDialog;
  p.program().services().commonDialog.reset(dialog);
  p.press(p.main(), "cmdfRechner");
  Form& uni = p.windows().form("form4");
  ExpectInView(p, "form4", "FrameList2");
  QWidget* frame = p.presenter().widgetOf(uni.namedControl("FrameList2"));
  auto* report = qobject_cast<QListView*>(p.presenter().widgetOf(uni.namedControl("List2")));
  ASSERT_TRUE(report);
  auto firstRow = [&] { return report->model()->index(0, 0).data().toString().toStdString(); };

  dialog->ChooseFile((store.parent_path().parent_path() / "chosen.txt").string());
  p.press(uni, "mnuKonstanteLaden");
  ASSERT_TRUE(WaitUntil([&] { return firstRow().find("chosen.txt") != std::string::npos; })) << firstRow();
  ASSERT_TRUE(ClickOn(p, uni.namedControl("cmdList2")));
  EXPECT_TRUE(WaitUntil([&] { return !frame->isVisible(); }));
  EXPECT_NE(ReadFileBytes(store.string()).find("\r\n7*6\r\n"), std::string::npos);

  ASSERT_TRUE(ClickOn(p, uni.namedControl("cmdG")));
  ASSERT_TRUE(WaitUntil([&] { return frame->isVisible() && firstRow().find("UniConstants.txt") != std::string::npos; }));
  ASSERT_TRUE(ClickOn(p, uni.namedControl("cmdList2")));
  EXPECT_TRUE(WaitUntil([&] { return !frame->isVisible(); }));
  EXPECT_EQ(ReadFileBytes(store.string()).find("7*6"), std::string::npos);
}

// The universal calculator's report of a file chosen in "Load constants",
// shown for the first time after the window opened without one, takes 0.9
// of the store lists' width as it shows (the design sized it while the lists
// had no width yet) and shows the file's path and the refused lines without
// scrolling sideways.
TEST(RefusedLinesReport, TheUniversalReportOfALoadSpansTheListsAsItShows) {
  std::filesystem::path chosen;
  RealProgram p([&](const std::filesystem::path& documents) {
    chosen = documents / "chosen.txt";
    WriteLines(chosen.string(), {"G = 1", "3#4", "X ="});
  });
  auto* dialog = new FakeCommonDialog;
  p.program().services().commonDialog.reset(dialog);
  p.press(p.main(), "cmdfRechner");
  Form& uni = p.windows().form("form4");
  ASSERT_TRUE(p.settled(uni));
  QWidget* frame = p.presenter().widgetOf(uni.namedControl("FrameList2"));
  EXPECT_FALSE(frame->isVisible());
  dialog->ChooseFile(chosen.string());
  p.press(uni, "mnuKonstanteLaden");
  ExpectInView(p, "form4", "FrameList2");
  QWidget* lists = p.presenter().widgetOf(uni.namedControl("EqList"));
  EXPECT_NEAR(frame->width(), 0.9 * lists->width(), 2);
  EXPECT_LE(frame->geometry().right(), p.presenter().clientOf(uni)->width());
  auto* list = qobject_cast<QListView*>(p.presenter().widgetOf(uni.namedControl("List2")));
  ASSERT_TRUE(list);
  EXPECT_GE(list->width(), frame->width() - 40);
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << "the path or a line is cut off";
  Shot("load-report-universal.png");
}

// The plot window's report of refused constants takes 0.9 of the window's
// width and half its height as the window shows (720 x 567 pixels at
// first), not as it stood while loading, and shows the file's path and the
// refused lines without scrolling.
TEST(RefusedLinesReport, ThePlotWindowsReportSpansTheWindowAsItShows) {
  RealProgram p([](const std::filesystem::path& documents) {
    std::filesystem::create_directories(documents / "KVLuser");
    WriteLines((documents / "KVLuser" / "PlotConstants.txt").string(), {"SIN(30)*2  'sine", "7*6", "A = 5"});
  });
  p.press(p.main(), "cmdFkt");
  Form& plot = p.windows().form("frmPlott");
  ExpectInView(p, "frmPlott", "FrameList1");
  QWidget* frame = p.presenter().widgetOf(plot.namedControl("FrameList1"));
  EXPECT_EQ(frame->width(), 648);
  EXPECT_EQ(frame->height(), 283);
  auto* list = qobject_cast<QListView*>(p.presenter().widgetOf(plot.namedControl("List1")));
  ASSERT_TRUE(list);
  EXPECT_EQ(list->width(), 632);
  EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << "the path or a line is cut off";
  EXPECT_FALSE(list->verticalScrollBar()->isVisible()) << "the lines need scrolling";
  Shot("refused-lines-plot.png");
}

}  // namespace
}  // namespace kv::test
