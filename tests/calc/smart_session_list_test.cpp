// The smart calculator's session list: every evaluated line at the top;
// emptied when a line with a name finds more lines added than the limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "smart_window_fixture.h"

namespace kv::test {
namespace {

struct SmartSession : SmartWindowFixture {
  void Enter(const std::string& line) {
    smart().smrText1.setText(line);
    Integer key = 13;
    smart().smrText1_KeyPress(key);
  }
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (int i = 0; i < smart().cmdCBO1.ListCount(); ++i) out.push_back(smart().cmdCBO1.List(i));
    return out;
  }
};

TEST(SmartSessionList, NewestLineFirstAndEmptiedOnlyByANamedLineBeyondTheLimit) {
  SmartSession f;
  ASSERT_EQ(f.smart().gcboLine, 300);
  f.Enter("2+3");
  f.Enter("A = 2*3 'six");
  f.Enter("2+3");
  EXPECT_EQ(f.Lines(), (std::vector<std::string>{" = 5     ", "A = 6     'six", " = 5     "}));
  EXPECT_EQ(f.smart().cmdCBO1.Text(), " =  5");
  EXPECT_EQ(f.smart().cmdCBO1.ListIndex(), -1);

  // The rule at a limit of 5, which the window's set-up puts at 300.
  f.smart().gcboLine = 5;
  // Plain lines past the limit keep the list growing.
  for (int k = 4; k <= 7; ++k) f.Enter(std::to_string(k) + "*1");
  EXPECT_EQ(f.Lines(), (std::vector<std::string>{" = 7     ", " = 6     ", " = 5     ", " = 4     ", " = 5     ",
                                                 "A = 6     'six", " = 5     "}));
  // The next line with a name is added, then the list is emptied with the result field.
  f.Enter("B = 7");
  EXPECT_EQ(f.smart().cmdCBO1.ListCount(), 0);
  EXPECT_EQ(f.smart().cmdCBO1.Text(), "");
  f.Enter("1+1");
  EXPECT_EQ(f.Lines(), std::vector<std::string>{" = 2     "});

  // Counting starts again: the 5th line, named, keeps the list; the 6th empties it.
  for (int k = 2; k <= 4; ++k) f.Enter("1+1");
  f.Enter("C = 1");
  EXPECT_EQ(f.Lines(), (std::vector<std::string>{"C = 1     ", " = 2     ", " = 2     ", " = 2     ", " = 2     "}));
  EXPECT_EQ(f.smart().cmdCBO1.Text(), "C = 1");
  f.Enter("D = 2");
  EXPECT_EQ(f.smart().cmdCBO1.ListCount(), 0);
}

// A line chosen from the result box's list is shown in the box: the first
// (the newest) as any other.
TEST(SmartSessionList, AChosenLineIsShownInTheResultBox) {
  SmartSession f;
  f.Enter("2+3");
  f.Enter("A = 2*3 'six");
  const std::vector<std::string> lines = f.Lines();
  ASSERT_EQ(lines, (std::vector<std::string>{"A = 6     'six", " = 5     "}));
  for (int i : {1, 0}) {
    f.smart().cmdCBO1.userSelect(i);
    EXPECT_EQ(f.smart().cmdCBO1.Text(), lines[static_cast<std::size_t>(i)]) << i;
  }
}

}  // namespace
}  // namespace kv::test
