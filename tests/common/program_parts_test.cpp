/*
 * Checks the values that freshly made state structs hold, and that programs do not share them. The
 * first test builds the structs directly, without a program. The other two change one TestProgram
 * and then create a second beside it, which must still show the starting values, both in its
 * settings and stores and in a part requested by type.
 */
#include <gtest/gtest.h>

#include "common/evaluation_state.h"
#include "common/layout_state.h"
#include "common/navigation_state.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "common/store_state.h"
#include "support/test_program.h"

namespace kv {
namespace {

TEST(ProgramParts, StartsInDegreesWithFourPlaces) {
  const SettingsState s;
  EXPECT_EQ(s.gDEGflag, -1);
  EXPECT_EQ(s.gRADflag, 0);
  EXPECT_EQ(s.gDecimalPlaces, 4);
  // The first-run values of the other settings come from the start-up.
  EXPECT_EQ(NavigationState{}.gFirstStartflag, 0);
  EXPECT_EQ(SmartHandOverState{}.gSmartInitflag, 0);
  EXPECT_EQ(s.gSmartAngleMode, 0);
  EXPECT_EQ(s.gGrupeOrdNum, 0);
  const LayoutState layout;
  EXPECT_EQ(layout.gBaseWidth, 11900.0f);
  EXPECT_EQ(layout.gBaseHeight, 9000.0f);
  EXPECT_EQ(layout.gListRefWidth, 12000);
  EXPECT_EQ(layout.gWinBackColor, 0xB4B4B4u);
  EXPECT_EQ(layout.gBoxBackColor, 0xFFFFFFu);
  // The temporary lives to the end of the full expression, long enough for the check on its
  // member.
  EXPECT_TRUE(EvaluationState{}.gEqLeftText.empty());
  EXPECT_TRUE(StoreState{}.gValueTable.empty());
}

TEST(ProgramParts, EachProgramHasItsOwn) {
  test::TestProgram first;
  first->settings().gDEGflag = 0;
  first->settings().gRADflag = -1;
  first->settings().gDecimalPlaces = 9;
  first->stores().gUniEqTape.push_back("A = 1");

  // Created while the first is still alive and changed, so a value held in common would show here.
  test::TestProgram second;
  EXPECT_EQ(second->settings().gDEGflag, -1);
  EXPECT_EQ(second->settings().gRADflag, 0);
  EXPECT_EQ(second->settings().gDecimalPlaces, 4);
  EXPECT_TRUE(second->stores().gUniEqTape.empty());
}

struct ModulePart {
  // The initializer marks a fresh part: 7 means newly created, 3 means the one changed below.
  int value = 7;
  std::vector<std::string> lines;
};

TEST(ProgramParts, ModulePartsAreCreatedOnceAndKeptPerProgram) {
  test::TestProgram first;
  ModulePart& a = first->part<ModulePart>();
  EXPECT_EQ(a.value, 7);
  a.value = 3;
  a.lines.push_back("x");
  // Equal addresses prove that the second request returns the same object; equal values alone
  // could come from a copy.
  EXPECT_EQ(&first->part<ModulePart>(), &a);
  EXPECT_EQ(first->part<ModulePart>().value, 3);

  test::TestProgram second;
  EXPECT_EQ(second->part<ModulePart>().value, 7);
  EXPECT_TRUE(second->part<ModulePart>().lines.empty());
}

}  // namespace
}  // namespace kv
