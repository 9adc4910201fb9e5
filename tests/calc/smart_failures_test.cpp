// The smart calculator after refusals and failed evaluations: one message,
// no value shown, listed or stored, and the last result kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/navigation_state.h"
#include "smart_window_fixture.h"

namespace kv::test {
namespace {

struct SmartRoad : SmartWindowFixture {
  SmartRoad() {
    Write(constants(), Crlf({"M = -2", "K = 5"}));
    smart().ListLGSVab.Clear();
    smart().ReloadConstListSmart();
  }
  void Enter(const std::string& line) {
    smart().smrText1.setText(line);
    Integer key = 13;
    smart().smrText1_KeyPress(key);
  }
  void EnterConstant(const std::string& line) {
    smart().smrText2.setText(line);
    Integer key = 13;
    smart().smrText2_KeyPress(key);
  }
};

std::string Repeated(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

TEST(SmartFailures, FailedLineShowsItsMessageOnlyAndStoresNoValue) {
  const std::string lines[] = {
      "4/0", "A = 4/0", "ARTANH(1)", "LN(0)+SIN(1)", "B = COT(0)",
      "5!3",              // a "!" followed by a digit
      "171!", "2E400",    // refused by a preparation step
      "(1/0)!+1",         // a bracket before "!" that fails
      "(0.5)!", "(200)!",  // brackets whose value takes no factorial
      "M!", "Z!",         // a refused and an undefined factorial operand
      "E = 2", "PI = 3",  // names that cannot be assigned
      "M = 1..5", "H =",  // a value the evaluator would read as 1, no value (it would read as 0)
      "ZZ*2",             // an undefined constant
      "2\xD7" "3", "6\xF7" "2", "3\xB2", "2\xA0+\xA0" "3", std::string("2+\0" "3", 4), "\xFF\xFE\xFD",
      Repeated("1+", 16380) + "1",    // too long for the evaluators
      Repeated("LG(2)+", 3000) + "1",  // grows too long when its logarithms are rewritten
  };
  for (const std::string& line : lines) {
    SmartRoad f;
    NavigationState& st = f.p.navigation();
    f.Enter("2+3");
    ASSERT_EQ(f.smart().cmdCBO1.Text(), " =  5");
    ASSERT_TRUE(f.messages().empty());
    const std::string constantFile = SmartWindowFixture::Bytes(f.constants());
    const int sessionLines = f.smart().cmdCBO1.ListCount();
    st.gLastResult = 77;

    std::vector<std::string> shownWithMessage;  // the result field while the message is up
    f.tp.messageBox().onShow = [&](const ScriptedMessageBox::Call&) {
      shownWithMessage.push_back(f.smart().cmdCBO1.Text());
    };
    f.Enter(line);
    SCOPED_TRACE(line.size() > 40 ? line.substr(0, 40) + "..." : line);
    EXPECT_EQ(f.messages().size(), 1u);
    EXPECT_EQ(f.smart().cmdCBO1.Text(), "");
    EXPECT_EQ(shownWithMessage, std::vector<std::string>{""});
    EXPECT_EQ(f.smart().cmdCBO1.ListCount(), sessionLines);
    EXPECT_EQ(SmartWindowFixture::Items(f.smart().ListLGSVab), (std::vector<std::string>{"M = -2", "K = 5"}));
    EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), constantFile);
    EXPECT_EQ(st.gLastResult, 77);
    EXPECT_EQ(f.smart().gzWert, 5);
  }
}

TEST(SmartFailures, MessagesNameTheRefusal) {
  const struct {
    std::string line;
    std::string message;
  } cases[] = {
      {"5!3", "Input error!  *** !3 *** 3"},
      {"171!", "You are above the limit of 170 for factorials! "},
      {"M!", "Factorial only for positive numbers!  ( -2)"},
      {"2\xD7" "3", " Error! *** \xD7 *** is not allowed!"},
      {"(0.5)!+1", " Factorial only with positive integer ( .5)!"},
      {"2*1..5", " Error! One dot too much. *** .. ***"},
      {"H = 'no value", " Calculation input missing! "},
  };
  for (const auto& c : cases) {
    SmartRoad f;
    f.Enter(c.line);
    ASSERT_EQ(f.messages().size(), 1u) << c.line;
    EXPECT_EQ(f.messages()[0], c.message) << c.line;
  }
}

// E notation too small for a Double reads as 0, as 1E-300*1E-300 gives; only
// a number too large is refused as an overflow.
TEST(SmartFailures, OnlyANumberTooLargeIsAnOverflow) {
  const struct {
    const char* line;
    const char* shown;
  } cases[] = {{"1E-999", " =  0"}, {"5+1E-400", " =  5"}, {"C = 2E-308*1E308", "C = 2"}};
  for (const auto& c : cases) {
    SmartRoad f;
    f.Enter(c.line);
    SCOPED_TRACE(c.line);
    EXPECT_TRUE(f.messages().empty()) << f.messages().front();
    EXPECT_EQ(f.smart().cmdCBO1.Text(), c.shown);
  }
  SmartRoad f;
  f.Enter("1E999");
  EXPECT_EQ(f.messages(), std::vector<std::string>{"Data overflow! See: 999"});
}

TEST(SmartFailures, FailedConstantLineStoresNothing) {
  for (const std::string line :
       {"C = 4/0", "C = 5!2", "C = LN(0)", "C = 2\xF7" "3", "C = (1/0)!", "C = 172!", "C = 2E+"}) {
    SmartRoad f;
    f.p.navigation().gLastResult = 77;
    f.EnterConstant(line);
    SCOPED_TRACE(line);
    EXPECT_EQ(f.messages().size(), 1u);
    EXPECT_EQ(SmartWindowFixture::Items(f.smart().ListLGSVab), (std::vector<std::string>{"M = -2", "K = 5"}));
    EXPECT_EQ(SmartWindowFixture::Bytes(f.constants()), SmartWindowFixture::Crlf({"M = -2", "K = 5"}));
    EXPECT_EQ(f.p.navigation().gLastResult, 77);
  }
  SmartRoad f;
  f.EnterConstant("C = 3!");
  EXPECT_TRUE(f.messages().empty());
  EXPECT_EQ(SmartWindowFixture::Items(f.smart().ListLGSVab).front().substr(0, 7), "C = 6  ");
}

TEST(SmartFailures, GoodLinesAfterAFailureAreShownAndStoredAgain) {
  SmartRoad f;
  f.Enter("ZZ*2");
  f.Enter("(1+2)!");
  EXPECT_EQ(f.smart().cmdCBO1.Text(), " =  6");
  f.Enter("A = 4/0");
  f.Enter("A = K*2");
  EXPECT_EQ(f.smart().cmdCBO1.Text(), "A = 10");
  EXPECT_EQ(SmartWindowFixture::Items(f.smart().ListLGSVab).front().substr(0, 7), "A = 10 ");
  EXPECT_EQ(f.p.navigation().gLastResult, 10);
  EXPECT_EQ(f.messages().size(), 2u);
}

// Both input lines refuse a line longer than the calculator can work on by
// its length, naming it and the limit, and store nothing; a line at the
// limit is evaluated.
TEST(SmartFailures, ALineTooLongIsRefusedByItsLengthAndOneAtTheLimitEvaluated) {
  for (const bool constant : {false, true}) {
    SCOPED_TRACE(constant ? "constant line" : "formula line");
    const std::string name = constant ? "C=" : "";
    for (const std::size_t length : {std::size_t{32761}, std::size_t{32701}}) {
      SmartRoad f;
      const std::string line = f.SumLine(name, length);
      constant ? f.EnterConstant(line) : f.Enter(line);
      EXPECT_EQ(f.messages(), std::vector<std::string>{f.LineTooLongMessage(length)});
      EXPECT_EQ(f.smart().FormelsammlungLGS.ListCount(), 0);
      EXPECT_EQ(SmartWindowFixture::Items(f.smart().ListLGSVab), (std::vector<std::string>{"M = -2", "K = 5"}));
      EXPECT_EQ(f.smart().cmdCBO1.ListCount(), 0);
    }
    SmartRoad f;
    const std::string line = f.SumLine(name, 32700);
    constant ? f.EnterConstant(line) : f.Enter(line);
    EXPECT_TRUE(f.messages().empty()) << f.messages().front().substr(0, 80);
    EXPECT_DOUBLE_EQ(f.p.navigation().gLastResult, 10 + (32700 - name.size() - 2) / 2);
  }
}

}  // namespace
}  // namespace kv::test
