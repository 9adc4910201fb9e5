// The formula and constant roads: what a confirmed line leaves in the result
// field, the session list, the two stores, the last result and the messages.
#include <gtest/gtest.h>

#include "common/navigation_state.h"
#include "common/settings_state.h"
#include "universal_fixture.h"

namespace kv::test {
namespace {

struct RoadFixture : UniversalFixture {
  RoadFixture() {
    p.navigation().gLastResult = -42;
    tp.messageBox().onShow = [this](const ScriptedMessageBox::Call&) { shownWithMessage.push_back(w.cmdCBO1.Text()); };
  }
  form4& w = uni();
  std::vector<std::string> shownWithMessage;  // the result field while each message is up
};

TEST(UniversalRoad, SuccessfulLinesShowListAndStoreTheirResults) {
  struct Case {
    const char* line;
    Integer places;
    const char* field;
    const char* listed;
    const char* constant;  // top of the constant store, "" when none
    double last;
  };
  const Case cases[] = {
      {"3+4", 4, " =  7", "Res=  7  ", "", 7},
      {"A = 3+4 'sum", 4, "A = 7  ", "A = 7  'sum", "A = 7     'sum", 7},
      // A comment is no number: its points are not counted.
      {"1+1 'v1.2.3", 4, " =  2", "Res=  2  'v1.2.3", "", 2},
      {"2/3", 2, " =  .67", "Res=  .666666666666667  ", "", 2.0 / 3},
      {"2*(1+2)!", 4, " =  12", "Res=  12  ", "", 12},
      {"X = 3*ARCSIN(0.5)", 4, "X = 1.5708  ", "X = 1.5707963267949  ", "X = 1.5707963267949     ", 1.5707963267948966},
      {"LG(1000)+LN(1)", 4, " =  3", "Res=  3  ", "", 3},
      // Numbers too small for a Double read as 0, as 1E-300*1E-300 gives.
      {"1E-999", 4, " =  0", "Res=  0  ", "", 0},
      {"5+1E-400", 4, " =  5", "Res=  5  ", "", 5},
      {"1E-300*1E-300", 4, " =  0", "Res=  0  ", "", 0},
  };
  for (const Case& c : cases) {
    RoadFixture f;
    f.p.settings().gDecimalPlaces = c.places;
    f.w.RaiseBogenmassClick();
    f.Enter(c.line);
    SCOPED_TRACE(c.line);
    EXPECT_TRUE(f.messages().empty()) << f.messages().front();
    EXPECT_EQ(f.w.cmdCBO1.Text(), c.field);
    ASSERT_GE(f.w.cmdCBO1.ListCount(), 1);
    EXPECT_EQ(f.w.cmdCBO1.List(0), c.listed);
    EXPECT_EQ(f.Items(f.w.EqList), std::vector<std::string>{c.line});
    EXPECT_EQ(f.Bytes(f.equations()), f.Crlf({c.line}));
    const std::vector<std::string> constants =
        *c.constant ? std::vector<std::string>{c.constant} : std::vector<std::string>{};
    EXPECT_EQ(f.Items(f.w.KonstList), constants);
    EXPECT_EQ(f.Bytes(f.constants()), f.Crlf(constants));
    EXPECT_NEAR(f.p.navigation().gLastResult, c.last, 1e-12);
  }
}

// Every refusal ends the request with one message, an empty result field, no
// result line, no named result and the last result unchanged; only the
// equation store keeps the line.
TEST(UniversalRoad, RefusedLinesLeaveOneMessageAndNoResult) {
  struct Case {
    const char* line;
    const char* message;  // a part of the one message
  };
  // 2++3 is the evaluator's own syntax message; the others must not add it.
  const Case cases[] = {
      {"Z = ARTANH(1)", ""},
      {"LN(0)+SIN(1)", ""},
      {"1/0", ""},
      {"2++3", ""},
      {"2.5!", " 2.5"},
      {"171!", "170"},
      {"2E400", "400"},
      {"5!3", " *** !3 ***"},
      {"5!A+1", " *** !A ***"},
      {"Q = (2.5)!", " :  2.5 ? "},
      {"(0-3)!", "-3)!"},
      {"(171)!", " 171)!"},
      {"(40000)!", "(ErrUni003)"},
  };
  for (const Case& c : cases) {
    RoadFixture f;
    f.w.cmdCBO1.setText("old");
    f.Enter(c.line);
    SCOPED_TRACE(c.line);
    ASSERT_EQ(f.messages().size(), 1u) << (f.messages().empty() ? "" : f.messages()[1]);
    EXPECT_NE(f.messages()[0].find(c.message), std::string::npos) << f.messages()[0];
    if (std::string(c.line) != "2++3") {
      EXPECT_EQ(f.messages()[0].find("errM299"), std::string::npos);
    }
    EXPECT_EQ(f.w.cmdCBO1.Text(), "");
    EXPECT_EQ(f.shownWithMessage, std::vector<std::string>{""});  // "old" never stands beside the message
    EXPECT_EQ(f.w.cmdCBO1.ListCount(), 0);
    EXPECT_EQ(f.w.KonstList.ListCount(), 0);
    EXPECT_EQ(f.Bytes(f.constants()), "");
    EXPECT_DOUBLE_EQ(f.p.navigation().gLastResult, -42);
    EXPECT_EQ(f.Items(f.w.EqList), std::vector<std::string>{c.line});
  }
}

TEST(UniversalRoad, InputChecksStopBeforeAnythingIsStored) {
  struct Case {
    const char* line;
    int message;  // gTxtMsg element
  };
  const Case cases[] = {{"   ", 29}, {"pi = 3", 16}, {"PI=3", 16}, {"e = 5", 10}};
  for (const Case& c : cases) {
    RoadFixture f;
    f.Enter("2+3");
    ASSERT_EQ(f.w.cmdCBO1.Text(), " =  5");
    f.Enter(c.line);
    SCOPED_TRACE(c.line);
    EXPECT_EQ(f.messages(), std::vector<std::string>{f.txt(Tbl::gTxtMsg, c.message)});
    EXPECT_EQ(f.w.EqList.ListCount(), 1);
    // An empty line is no new request: the last result stays.
    EXPECT_EQ(f.w.cmdCBO1.Text(), std::string(c.line) == "   " ? " =  5" : "");
    if (std::string(c.line) != "   ") {
      EXPECT_EQ(f.shownWithMessage, std::vector<std::string>{""});
    }
  }
}

// Pasted signs, no-break spaces and control bytes would end an operand
// silently in the evaluator: both lines refuse them, naming the character.
TEST(UniversalRoad, UnknownCharactersAreRefusedBeforeAnythingIsStored) {
  const std::string lines[] = {
      "2\xD7" "3", "6\xF7" "2", "3\xB2", "2\xA0+\xA0" "3", std::string("2+\0" "3", 4), "\xFF\xFE\xFD", "A = 2\xD7" "3",
  };
  for (const std::string& line : lines) {
    for (bool constantLine : {false, true}) {
      RoadFixture f;
      f.w.cmdCBO1.setText("old");
      if (constantLine) f.Define(line.starts_with("A =") ? line : "C = " + line);
      else f.Enter(line);
      SCOPED_TRACE(line + (constantLine ? " (constant line)" : ""));
      ASSERT_EQ(f.messages().size(), 1u);
      EXPECT_EQ(f.messages()[0].substr(0, 12), " Error! *** ");
      EXPECT_NE(f.messages()[0].find(" *** is not allowed!"), std::string::npos);
      if (!constantLine) {
        EXPECT_EQ(f.w.cmdCBO1.Text(), "");
      }
      EXPECT_EQ(f.w.cmdCBO1.ListCount(), 0);
      EXPECT_EQ(f.w.EqList.ListCount(), 0);
      EXPECT_EQ(f.w.KonstList.ListCount(), 0);
      EXPECT_EQ(f.Bytes(f.constants()), "");
      EXPECT_DOUBLE_EQ(f.p.navigation().gLastResult, -42);
    }
  }
  RoadFixture f;
  f.Enter("2\xD7" "3");
  EXPECT_EQ(f.messages()[0], " Error! *** \xD7 *** is not allowed!");
}

// An "=" in a comment makes no assignment: the line is the same calculation
// as the one without the comment, and replaces it.
TEST(UniversalRoad, EquationStoreKeepsOneLinePerExpressionOrName) {
  struct Case {
    std::vector<std::string> entered;
    std::vector<std::string> kept;  // the list and the file, newest first
  };
  const Case cases[] = {
      {{"3+4", "a=2", "B = 1 'x=5", "3 + 4", "A = 5"}, {"A = 5", "3 + 4", "B = 1 'x=5"}},
      {{"2+3 'a=1", "2+3"}, {"2+3"}},
      {{"2+3", "2+3 'a=1"}, {"2+3 'a=1"}},
      {{"1+1 'q=2", "A = 1+1 'q=2"}, {"A = 1+1 'q=2", "1+1 'q=2"}},
  };
  for (const Case& c : cases) {
    RoadFixture f;
    for (const std::string& line : c.entered) f.Enter(line);
    SCOPED_TRACE(c.entered.front() + " ... " + c.entered.back());
    EXPECT_TRUE(f.messages().empty());
    EXPECT_EQ(f.Items(f.w.EqList), c.kept);
    EXPECT_EQ(f.Bytes(f.equations()), f.Crlf(c.kept));
  }
  // Nor does it name a result: the constant list stays empty.
  RoadFixture f;
  f.Enter("2+3 'a=1");
  EXPECT_EQ(f.w.cmdCBO1.Text(), " =  5");
  EXPECT_EQ(f.w.KonstList.ListCount(), 0);
}

TEST(UniversalRoad, NamedResultsReplaceTheirNameAndResIsNotStored) {
  RoadFixture f;
  f.Enter("R = 2");
  f.Enter("S = R*3");
  f.Enter("r = 4");
  f.Enter("RES=5");
  f.Enter("Res = 6");
  EXPECT_TRUE(f.messages().empty());
  EXPECT_EQ(f.Items(f.w.KonstList),
            (std::vector<std::string>{"Res = 6     ", "r = 4", "S = 6"}));
  EXPECT_EQ(f.Bytes(f.constants()), f.Crlf(f.Items(f.w.KonstList)));
}

TEST(UniversalRoad, SessionListEmptiesAfterItsLimit) {
  RoadFixture f;
  for (int i = 0; i < 499; ++i) f.Enter("1+1");
  EXPECT_EQ(f.w.cmdCBO1.ListCount(), 499);
  f.Enter("1+2");
  EXPECT_EQ(f.w.cmdCBO1.ListCount(), 0);
  EXPECT_EQ(f.w.cmdCBO1.Text(), " =  3");
  f.w.Form_DblClick();
  EXPECT_EQ(f.w.pSessionListLimit, 0);
  f.Enter("1+3");
  EXPECT_EQ(f.w.pSessionListLimit, 499);
  EXPECT_EQ(f.w.cmdCBO1.ListCount(), 1);
}

TEST(UniversalConstantLine, DefinitionsAreEvaluatedAndStored) {
  struct Case {
    const char* line;
    const char* stored;
    double last;
  };
  const Case cases[] = {
      {"r = 2", "r = 2     ", 2},
      {"R = 2.5*2 'radius", "R = 5     'radius", 5},
      {"K = 5! 'five", "K = 120     'five", 120},
      {"X = (2+1)!", "X = 6     ", 6},
      {"B = 3*ARCSIN(0.5)", "B = 1.5707963267949     ", 1.5707963267948966},
      {"T = 1E-999", "T = 0     ", 0},
  };
  for (const Case& c : cases) {
    RoadFixture f;
    f.w.RaiseBogenmassClick();
    f.w.cmdCBO1.setText("kept");
    f.Define(c.line);
    SCOPED_TRACE(c.line);
    EXPECT_TRUE(f.messages().empty());
    EXPECT_EQ(f.Items(f.w.KonstList), std::vector<std::string>{c.stored});
    EXPECT_EQ(f.Bytes(f.constants()), f.Crlf({c.stored}));
    EXPECT_NEAR(f.p.navigation().gLastResult, c.last, 1e-12);
    EXPECT_EQ(f.w.cmdCBO1.Text(), "kept");
    EXPECT_EQ(f.w.cmdCBO1.ListCount(), 0);
  }
}

TEST(UniversalConstantLine, ConstantsBuildOnConstantsAndRefusalsStoreNothing) {
  RoadFixture f;
  f.Define("R = 2");
  f.Define("D = 2*R");
  f.Enter("D*R");
  EXPECT_EQ(f.w.cmdCBO1.Text(), " =  8");
  f.clearMessages();
  for (const char* line : {"E = 3", "pi=3", "Z = ARTANH(1)", "W = 1/0"}) f.Define(line);
  EXPECT_EQ(f.messages().size(), 4u);
  EXPECT_EQ(f.Items(f.w.KonstList), (std::vector<std::string>{"D = 4     ", "R = 2"}));
}

// A line longer than the calculator can work on is refused by its length,
// naming it and the limit, before anything is stored; one at the limit is
// evaluated. (Beyond 32,760 characters the line once ran empty into the
// evaluator and was reported as "++".)
TEST(UniversalRoad, ALineTooLongIsRefusedByItsLengthAndOneAtTheLimitEvaluated) {
  for (const bool constant : {false, true}) {
    SCOPED_TRACE(constant ? "constant line" : "formula line");
    const std::string name = constant ? "B=" : "";
    for (const std::size_t length : {std::size_t{32761}, std::size_t{32701}}) {
      RoadFixture f;
      const std::string line = f.SumLine(name, length);
      constant ? f.Define(line) : f.Enter(line);
      EXPECT_EQ(f.messages(), std::vector<std::string>{f.LineTooLongMessage(length)});
      EXPECT_EQ(f.w.EqList.ListCount(), 0);
      EXPECT_EQ(f.w.KonstList.ListCount(), 0);
      EXPECT_EQ(f.w.cmdCBO1.ListCount(), 0);
      EXPECT_EQ((constant ? f.w.rText2 : f.w.rText1).Text(), line);  // to be shortened
    }
    RoadFixture f;
    const std::string line = f.SumLine(name, 32700);
    constant ? f.Define(line) : f.Enter(line);
    EXPECT_TRUE(f.messages().empty()) << f.messages().front().substr(0, 80);
    EXPECT_DOUBLE_EQ(f.p.navigation().gLastResult, 10 + (32700 - name.size() - 2) / 2);
  }
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// Run puts the calculator behind the smart calculator and the two edit
// windows and raises those three in this order; a line that is evaluated
// then takes the focus, and with it the front, back to its own window.
TEST(UniversalRoad, RunRaisesTheSmartCalculatorAndTheEditWindows) {
  const struct {
    const char* line;
    std::vector<std::string> order;  // back to front
  } cases[] = {
      {"   ", {"form4", "smallfrm4", "frmUniEdit1", "frmUniEdit2"}},
      {"1+1", {"smallfrm4", "frmUniEdit1", "frmUniEdit2", "form4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    RoadFixture f;
    WindowSystem& ws = f.p.windows();
    for (const char* name : {"form4", "frmUniEdit2", "frmUniEdit1", "smallfrm4"}) ws.form(name).Show();
    f.w.ZOrder(vbBringToFront);
    f.w.rText1.setText(c.line);
    f.w.cmdRun.userClick();
    std::vector<std::string> order;
    for (const Form* form : ws.zOrder()) order.push_back(form->ClassName());
    EXPECT_EQ(order, c.order);
  }
}

}  // namespace
}  // namespace kv::test
