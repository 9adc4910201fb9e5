/*
 * Checks the starting values of ProgramState, which holds settings, layout, texts and stores in
 * one struct, and that each program owns a separate one. A default-made struct is read directly
 * first; then a changed program is compared with a second one created after it, through state()
 * and through a part requested by type.
 */
#include "common/program_state.h"

#include <gtest/gtest.h>

#include "support/test_program.h"

namespace kv {
namespace {

TEST(ProgramState, StartsInDegreesWithFourPlaces) {
  const ProgramState s;
  EXPECT_EQ(s.gDEGflag, -1);
  EXPECT_EQ(s.gRADflag, 0);
  EXPECT_EQ(s.gDecimalPlaces, 4);
  // The first-run values of the other settings come from the start-up.
  EXPECT_EQ(s.gFirstStartflag, 0);
  EXPECT_EQ(s.gSmartInitflag, 0);
  EXPECT_EQ(s.gSmartAngleMode, 0);
  EXPECT_EQ(s.gGrupeOrdNum, 0);
  // The sizes are whole numbers a float holds exactly, so comparing with == is sound.
  EXPECT_EQ(s.gBaseWidth, 11900.0f);
  EXPECT_EQ(s.gBaseHeight, 9000.0f);
  EXPECT_EQ(s.gListRefWidth, 12000);
  EXPECT_EQ(s.gWinBackColor, 0xB4B4B4u);
  EXPECT_EQ(s.gBoxBackColor, 0xFFFFFFu);
  EXPECT_TRUE(s.gEqLeftText.empty());
  EXPECT_TRUE(s.gValueTable.empty());
}

TEST(ProgramState, EachProgramHasItsOwn) {
  test::TestProgram first;
  first->state().gDEGflag = 0;
  first->state().gRADflag = -1;
  first->state().gDecimalPlaces = 9;
  first->state().gUniEqTape.push_back("A = 1");

  test::TestProgram second;
  EXPECT_EQ(second->state().gDEGflag, -1);
  EXPECT_EQ(second->state().gRADflag, 0);
  EXPECT_EQ(second->state().gDecimalPlaces, 4);
  EXPECT_TRUE(second->state().gUniEqTape.empty());
}

// The unnamed namespace keeps this type local to the file, so a type of the same name elsewhere
// does not clash with it.
struct ModulePart {
  int value = 7;
  std::vector<std::string> lines;
};

TEST(ProgramState, ModulePartsAreCreatedOnceAndKeptPerProgram) {
  test::TestProgram first;
  // Held by reference, so the writes below go into the program's own part and not into a copy.
  ModulePart& a = first->part<ModulePart>();
  EXPECT_EQ(a.value, 7);
  a.value = 3;
  a.lines.push_back("x");
  EXPECT_EQ(&first->part<ModulePart>(), &a);
  EXPECT_EQ(first->part<ModulePart>().value, 3);

  test::TestProgram second;
  EXPECT_EQ(second->part<ModulePart>().value, 7);
  EXPECT_TRUE(second->part<ModulePart>().lines.empty());
}

}  // namespace
}  // namespace kv
