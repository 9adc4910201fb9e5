// The universal calculator's colour on every start: chosen once, it shows
// again on each later start, also after a start on which the user only
// opened the calculator, went Back and ended the program from the main
// window (that start showed the next one grey).
#include <gtest/gtest.h>

#include <string>

#include "app/form_h.h"
#include "calc/universal/form4.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"

namespace kv::test {
namespace {

TEST(UniColourEveryStart, TheChosenColourShowsOnEveryLaterStart) {
  TempDir root;
  const std::string documents = root / "Documents", programFolder = root / "Program";
  constexpr Integer kScheme = 5;
  const Color chosen = *UniSchemeColor(kScheme);
  for (int start = 1; start <= 3; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    ProgramOn on(documents, programFolder);
    Program& p = *on.program;
    auto& main = p.windows().form<FormH>("FormH");
    main.cmdfRechner.userClick();
    auto& uni = p.windows().form<form4>("form4");
    ASSERT_TRUE(uni.Visible());
    if (start == 1) {
      for (Integer i = 0; i < kScheme; ++i) uni.cmdWinColor_Click();
      ASSERT_EQ(uni.BackColor(), chosen);
    } else {
      EXPECT_EQ(uni.BackColor(), chosen);
    }
    uni.mnuBack.userClick();
    ASSERT_TRUE(main.Visible());
    main.mnuEnd.userClick();
    ASSERT_TRUE(p.windows().ended());
  }
}

}  // namespace
}  // namespace kv::test
