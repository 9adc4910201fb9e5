// The run around the bracket routine: comma test, normaliser refusals, a
// failure still marked, and the class faces.
#include <string>
#include <vector>

#include "common/evaluation_state.h"
#include "evaluators_fixture.h"

namespace kv::test {
namespace {

using RunTest = EvaluatorTest;

constexpr Which kAll[] = {Which::Universal, Which::Plot, Which::Smart};

// This refusal is reported by gEvalErrflag alone; gEvalStatus stays 0. A caller that looks only at
// the status would take the returned 0 for a value.
TEST_F(RunTest, CommaBeforeTheFirstCarriageReturnIsRefused) {
  for (Which w : kAll) {
    SCOPED_TRACE(WhichName(w));
    ClearMessages();
    EXPECT_EQ(Eval(w, "2,5 + x"), 0);
    EXPECT_EQ(Messages(), std::vector<std::string>{Msg(5) + " ... (2,5 + x)"});
    EXPECT_EQ(tp->evaluation().gEvalErrflag, -1);
    EXPECT_EQ(tp->evaluation().gEvalStatus, 0);
    // Behind a carriage return a comma is not looked at.
    ClearMessages();
    // The text from the carriage return on adds nothing to the value, which is that of "2+3".
    EXPECT_EQ(Eval(w, "2+3\r,5"), 5);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(tp->evaluation().gEvalErrflag, 0);
  }
}

TEST_F(RunTest, ARefusedTextIsNeverEvaluated) {
  // Every copy stops after the normaliser refused the text, so an error box
  // is never followed by a value computed from it.
  struct Case {
    const char* text;
    size_t messages;
    Integer status;
  };
  // Each text gets one message and sets gEvalErrflag. A missing operator behind a closing bracket
  // also leaves gEvalStatus at -999, which would stop a later run unless it is reset.
  const Case cases[] = {
      {"2++3", 1, 0},
      {"2*-3", 1, 0},
      {"sin()", 1, 0},
      {"(1+2)3", 1, -999},
      {"(1+2)x", 1, -999},
  };
  for (Which w : kAll) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(WhichName(w)) + ": " + c.text);
      ClearMessages();
      Pointers().clear();
      EXPECT_EQ(Eval(w, c.text), 0);
      EXPECT_EQ(Messages().size(), c.messages);
      EXPECT_EQ(tp->evaluation().gEvalErrflag, -1);
      EXPECT_EQ(tp->evaluation().gEvalStatus, c.status);
      // No pointer was set, so the run ended before it reached that step.
      EXPECT_TRUE(Pointers().empty());
    }
  }
}

// The flags set here are the input of the test, hence EvalKeepingFlags. The run returns 0 without
// a message and with gEvalErrflag at 0, so the failure shows only in gEvalStatus.
TEST_F(RunTest, AFailureStillMarkedStopsTheRun) {
  for (Which w : kAll) {
    SCOPED_TRACE(WhichName(w));
    ClearMessages();
    Pointers().clear();
    Ctl("form4", "Zustandanzeigen").setVisible(true);
    tp->evaluation().gEvalStatus = -999;
    tp->evaluation().gEvalErrflag = 0;
    EXPECT_EQ(EvalKeepingFlags(w, "2+3"), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(tp->evaluation().gEvalErrflag, 0);
    // The copies differ in what they tidy up on this early end: Universal hides the display and
    // restores the arrow, Plot restores the arrow only, Smart does neither.
    switch (w) {
      case Which::Universal:
        EXPECT_FALSE(Ctl("form4", "Zustandanzeigen").Visible());
        EXPECT_EQ(Pointers(), std::vector<int>{vbArrow});
        EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
        break;
      case Which::Plot:
        EXPECT_TRUE(Ctl("form4", "Zustandanzeigen").Visible());
        EXPECT_EQ(Pointers(), std::vector<int>{vbArrow});
        EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
        break;
      case Which::Smart:
        // The mark stays for the calculator, which treats the 0 as a failure.
        EXPECT_TRUE(Pointers().empty());
        EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
        // A second run is stopped as well: the mark is not used up by the first one, and whoever
        // starts the next evaluation has to clear it.
        EXPECT_EQ(EvalKeepingFlags(w, "2+3"), 0);
        EXPECT_EQ(tp->evaluation().gEvalStatus, -999);
        break;
    }
  }
}

TEST_F(RunTest, EmptyTexts) {
  for (const char* text : {"", "   "}) {
    EXPECT_EQ(Eval(Which::Smart, text), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(tp->evaluation().gEvalErrflag, 0);
    // The other copies frame it to "00++00", which is refused.
    for (Which w : {Which::Universal, Which::Plot}) {
      ClearMessages();
      EXPECT_EQ(Eval(w, text), 0);
      EXPECT_EQ(Messages(), std::vector<std::string>{"Error! ++     ***errM299"});
      EXPECT_EQ(tp->evaluation().gEvalErrflag, -1);
    }
    // The next text begins with Smart, which expects no messages, so those of the other copies
    // must go.
    ClearMessages();
  }
}

// An error flag from an earlier run is cleared at the start, unlike the -999 in gEvalStatus.
TEST_F(RunTest, FlagsAtTheStartOfARun) {
  for (Which w : kAll) {
    SCOPED_TRACE(WhichName(w));
    tp->evaluation().gEvalErrflag = -1;
    tp->evaluation().gEvalStatus = 0;
    // The exact comparison expects pi as 3.14159265358979, doubled.
    EXPECT_EQ(EvalKeepingFlags(w, " 2 * pi "), 6.28318530717958);
    EXPECT_EQ(tp->evaluation().gEvalErrflag, 0);
  }
}

// The message text is altered before each run, once ahead of setEqtxText and once ahead of
// setEqtxVariText. Both runs must still show the standard wording, so either setter reloads the
// table.
TEST_F(RunTest, EveryAssignmentRefreshesTheTextTables) {
  VT_NILCLS ev(program());
  program().texts().set(Tbl::gTxtEvalMsg, 6, "changed");
  ev.setEqtxText("4/0");
  ev.Result();
  // The division by zero left -999 here, which would stop the second run before its message.
  tp->evaluation().gEvalStatus = 0;
  ev.setEqtxText("4/0");
  program().texts().set(Tbl::gTxtEvalMsg, 6, "changed");
  ev.setEqtxVariText(" 1");
  ev.Result();
  EXPECT_EQ(Messages(), std::vector<std::string>(2, "Error: denominator is zero!\r( 4/0 )"));
}

}  // namespace
}  // namespace kv::test
