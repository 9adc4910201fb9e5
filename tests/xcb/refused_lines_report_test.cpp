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
#include "real_program.h"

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

TEST(RefusedLinesReport, InViewWhenTheUniversalAndTheSmartCalculatorOpen) {
  RealProgram p([](const std::filesystem::path& documents) {
    std::filesystem::create_directories(documents / "KVLuser");
    for (const char* file : {"UniConstants.txt", "SmartConstants.txt"})
      WriteLines((documents / "KVLuser" / file).string(), {"SIN(30)*2  'sine", "7*6", "A = 5"});
  });
  p.press(p.main(), "cmdfRechner");
  ExpectInView(p, "form4", "FrameList2");
  p.press(p.windows().form("form4"), "mnusmartRechner");
  ExpectInView(p, "smallfrm4", "FrameList2");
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
}

}  // namespace
}  // namespace kv::test
