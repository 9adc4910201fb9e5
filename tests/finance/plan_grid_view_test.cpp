// A run writes its plan into a grid of the longest plan's rows and then cuts
// the grid to the plan: where the vertical bar goes with the rows, the view
// shows from the first column again (and from the first row), as nothing
// else could bring a column back.
#include <gtest/gtest.h>

#include <functional>

#include "compound_fixture.h"
#include "loan_fixture.h"
#include "support/grid_view.h"

namespace kv::test {
namespace {

TEST(PlanGridView, ACutPlanShowsFromItsFirstColumn) {
  struct Road {
    const char* name;
    std::function<FlexGrid&(Loans&)> run;
  };
  const Road roads[] = {
      {"constant redemption",
       [](Loans& l) -> FlexGrid& {
         Form26& f = l.f26();
         f.Show();
         ScreenBars(f.Grid1);
         Loans::Enter(f.Text2, "10000");
         Loans::Enter(f.Text3, "5");
         Loans::Enter(f.Text4, "20");
         f.cmdRun.userClick();
         return f.Grid1;
       }},
      {"annuity",
       [](Loans& l) -> FlexGrid& {
         Form27& f = l.f27();
         f.Show();
         ScreenBars(f.Grid2);
         f.Text3.setText("100000");
         f.Text4.setText("5");
         f.Text5.setText("10");
         f.cmdRun.userClick();
         return f.Grid2;
       }},
      {"annuity with an extra payment",
       [](Loans& l) -> FlexGrid& {
         Form27& f = l.f27();
         f.Show();
         ScreenBars(f.Grid2);
         f.Text3.setText("100000");
         f.Text4.setText("5");
         f.Text5.setText("10");
         f.mnuSondertilgung.userClick();
         f.Grid1.userClickCell(1, 1);
         Loans::Enter(f.Text2, "2");
         Loans::Enter(f.Text2, "20000");
         f.Command2.userClick();
         return f.Grid2;
       }},
  };
  const std::pair<float, float> screens[] = {{15360, 11520}, {28800, 16200}};
  for (const Road& road : roads)
    for (const auto& [width, height] : screens) {
      SCOPED_TRACE(std::string(road.name) + " on a screen " + std::to_string(int(width / 15)) + " wide");
      Loans loans(width, height);
      FlexGrid& g = road.run(loans);
      EXPECT_TRUE(loans.messages().empty());
      ASSERT_LT(g.Rows(), 30);
      EXPECT_EQ(HiddenWithoutABar(g), "");
    }
}

class FinalCapitalView : public CompoundTest {};

TEST_F(FinalCapitalView, AShorterRunShowsFromTheFirstRowAndColumn) {
  Form2& w = Open<Form2>("cmdZZ", "Form2");
  ScreenBars(w.Grid1);
  auto run = [&](const char* years) {
    w.Text1.setText("1000");
    w.Text2.setText(years);
    w.Text3.setText("5");
    w.cmdRun.userClick();
    EXPECT_TRUE(Messages().empty());
  };
  run("60");
  ASSERT_TRUE(w.Grid1.showsVerticalBar());
  // The user scrolls the long plan to its end.
  w.Grid1.userScroll(w.Grid1.Rows() - 1, w.Grid1.Cols() - 1);
  run("5");
  EXPECT_EQ(HiddenWithoutABar(w.Grid1), "");
}

}  // namespace
}  // namespace kv::test
