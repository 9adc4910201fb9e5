// A constant store whose file holds lines its check refuses: opening the
// module drops them from the store, so the report that lists them, with the
// store's path, is in view when the window is.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "plot/frm_plott.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

TEST(RefusedStoreLines, OpeningAModuleShowsWhatItsConstantStoreRefused) {
  struct Shown {
    Form* window;
    Frame* frame;
    ListBox* list;
  };
  const struct {
    const char* module;
    const char* file;
    std::function<Shown(Shell&)> open;
  } modules[] = {
      {"universal calculator", "UniConstants.txt",
       [](Shell& s) {
         s.start().cmdfRechner_Click();
         auto& w = s.p.windows().form<form4>("form4");
         return Shown{&w, &w.FrameList2, &w.List2};
       }},
      {"smart calculator", "SmartConstants.txt",
       [](Shell& s) {
         s.start().cmdfRechner_Click();
         s.p.windows().form<form4>("form4").mnusmartRechner_Click();
         auto& w = s.p.windows().form<smallfrm4>("smallfrm4");
         return Shown{&w, &w.FrameList2, &w.List2};
       }},
      {"plot window", "PlotConstants.txt",
       [](Shell& s) {
         s.start().cmdFkt_Click();
         auto& w = s.p.windows().form<frmPlott>("frmPlott");
         return Shown{&w, &w.FrameList1, &w.List1};
       }},
  };
  for (const auto& m : modules) {
    SCOPED_TRACE(m.module);
    Shell s;
    const std::string store = s.user() + "/" + m.file;
    std::filesystem::create_directories(s.user());
    WriteFileBytes(store, "SIN(30)*2  'sine\r\n7*6\r\nA = 5\r\n");
    const Shown shown = m.open(s);
    EXPECT_TRUE(shown.window->Visible());
    EXPECT_TRUE(shown.frame->Visible());
    const std::vector<std::string> report = ListLines(*shown.list);
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report[0], "<      " + store + "      >");
    for (const char* line : {"SIN(30)*2  'sine", "7*6"})
      EXPECT_NE(std::find(report.begin(), report.end(), line), report.end()) << line;
    EXPECT_EQ(FileBytes(store), "A = 5\r\n");
  }
}

}  // namespace
}  // namespace kv::test
