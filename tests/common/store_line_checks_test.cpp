/*
 * Gives single store lines to the constant check and the formula check, and compares the verdict
 * and the error text each leaves in the shared store state. Assigning the line runs the check, so
 * the setter has to come before the verdict is read from PorMResult. The table tests build a new
 * TestProgram for each case, because the text of a refused constant line outlives a later accepted
 * one.
 */
#include "common/store_line_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/store_state.h"
#include "support/test_program.h"

namespace kv {
namespace {

struct Case {
  std::string line;
  // 0 for an accepted line, -1 for a refused one. A checker that has been given no line also
  // reports 0, so the value alone does not prove that a check ran.
  Integer verdict;
};

TEST(StoreLineChecks, ConstantLineIsANameAndOneNumber) {
  const std::vector<Case> cases = {
      {"PI=3.14159", 0},
      {"X = 2.5E-3 'note", 0},
      {"a=-5", 0},
      {"A=2E+10", 0},
      {"MY VAR=1", 0},   // a blank inside a name passes
      {"A.B=1", 0},      // a point in a constant's name passes
      {"A<B=1", 0},
      {"=5", 0},         // an empty name passes
      {"A=", 0},         // and so does an empty value
      {"A@=1 'c", 0},    // these characters only with a comment
      {"A;B=1 'c", 0},
      {"5", -1},
      {"1X=3", -1},
      {"A=3+4", -1},
      {"A=3+4 'note", -1},
      {"A=1.5-2", -1},
      {"A=+E3", -1},
      {"A=2,5", -1},
      {"A=B", -1},
      {"A@=1", -1},
      {"A$=1 'c", -1},
      {"A;B=1", -1},
      {"A\x80=1", -1},
      {"A(=1 'c", -1},
      {"A\xE4=1 'c", -1},  // upper-cased to a capital umlaut
      {"'c A=1", -1},      // the apostrophe lands in the name
      {"A'=1", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line \"" + c.line + "\"");
    test::TestProgram tp;
    clsCheckKfeld check(*tp);
    EXPECT_EQ(check.PorMResult(), 0);
    check.setcheckLine(c.line);
    EXPECT_EQ(check.PorMResult(), c.verdict);
    EXPECT_EQ(tp->stores().gKfeldErrText,
              c.verdict == -1 ? "The following input line is wrong: " + c.line : std::string());
    EXPECT_TRUE(tp.messageBox().calls.empty());
  }
}

TEST(StoreLineChecks, ConstantRefusalKeepsTheLineAsAssignedAndIsNotClearedLater) {
  test::TestProgram tp;
  clsCheckKfeld check(*tp);
  check.setcheckLine("  a = 3 + 4  ");
  EXPECT_EQ(check.PorMResult(), -1);
  const std::string refused = "The following input line is wrong:   a = 3 + 4  ";
  EXPECT_EQ(tp->stores().gKfeldErrText, refused);
  // The same checker goes back to 0 for a good line while the old text stays, so a caller has to
  // look at PorMResult, not at gKfeldErrText, to learn whether the latest line passed.
  check.setcheckLine("B=1");
  EXPECT_EQ(check.PorMResult(), 0);
  EXPECT_EQ(tp->stores().gKfeldErrText, refused);
}

struct FormulaCase {
  std::string line;
  Integer verdict;
  std::string offending;
};

TEST(StoreLineChecks, FormulaLineNamesTheOffendingCharacter) {
  const std::vector<FormulaCase> cases = {
      {"Y=SIN(X)+2", 1, ""},
      {"X^2+1 'curve", 1, ""},
      {"A.B=1 'c", 1, ""},
      {"Y=X!", 1, ""},
      {"=X", 1, ""},
      {"y = a_1 \\ 2", 1, ""},
      {"Y<=1 'c", 1, ""},
      {"2+3 'a=b", 1, ""},  // an "=" in the comment gives no name
      {"A.B=1", -1, "."},
      {"Y=3,5", -1, ","},
      {"1Y=X", -1, "1"},
      {"Y<=1", -1, "<"},
      {"Y@=1", -1, "@"},
      {"Y(=1 'c", -1, "("},
      {"Y=X$", -1, "$"},
      {"Y=X$ 'c", -1, "$"},
      {"X;2", -1, ";"},
  };
  for (const FormulaCase& c : cases) {
    SCOPED_TRACE("line \"" + c.line + "\"");
    test::TestProgram tp;
    // The seeded text shows both outcomes: an accepted line leaves "old" in place, while a refused
    // one replaces it, as "X;2" does with ";".
    tp->stores().gFfeldErrText = "old";
    clscheckFfeld check(*tp);
    EXPECT_EQ(check.PorMResult(), 0);
    check.setchecFLine(c.line);
    EXPECT_EQ(check.PorMResult(), c.verdict);
    EXPECT_EQ(tp->stores().gFfeldErrText, c.verdict == -1 ? c.offending : "old");
  }
}

TEST(StoreLineChecks, AssigningALineRefillsTheTextTables) {
  test::TestProgram tp;
  // The message keeps its usual wording although this entry was overwritten, so the refill has to
  // happen before the refusal text is put together.
  tp->texts().set(Tbl::gTxtMsg, 35, "changed");
  clsCheckKfeld check(*tp);
  check.setcheckLine("5");
  EXPECT_EQ(tp->stores().gKfeldErrText, "The following input line is wrong: 5");
}

}  // namespace
}  // namespace kv
