// Lines a constant store refused when its module opened are gone from the
// store: the report that lists them is in view on the real screen, in front
// of the window's other controls, when the window is.
#include <filesystem>
#include <string>

#include <QApplication>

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

}  // namespace
}  // namespace kv::test
