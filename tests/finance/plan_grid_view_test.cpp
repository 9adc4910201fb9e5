// A run writes its plan into a grid of the longest plan's rows and then cuts
// the grid to the plan: where the vertical bar goes with the rows, the view
// shows from the first column again (and from the first row), as nothing
// else could bring a column back. A plan or table too long or too wide for
// its grid shows from its first row and column too.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <span>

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

// A loan of 10000 at 5 % with a redemption rate typed into the window's
// fields for debt, rate and redemption, its plan grid measured as the
// screen draws it.
template <class W>
W& LoanTyped(W& f, FlexGrid& plan, const std::array<TextBox*, 3>& fields, const char* redemption) {
  f.Show();
  ScreenBars(plan);
  const char* typed[] = {"10000", "5", redemption};
  for (std::size_t k = 0; k < fields.size(); ++k) Loans::Enter(*fields[k], typed[k]);
  return f;
}

Form27& AnnuityTyped(Loans& l, const char* redemption) {
  Form27& f = l.f27();
  return LoanTyped(f, f.Grid2, {&f.Text3, &f.Text4, &f.Text5}, redemption);
}

// An extra payment of 1 in the first year, too small to change the length.
Form27& WithExtraPayment(Form27& f) {
  f.mnuSondertilgung.userClick();
  f.Grid1.userClickCell(1, 1);
  Loans::Enter(f.Text2, "1");
  Loans::Enter(f.Text2, "1");
  return f;
}

struct PlanLength {
  int years;
  const char* redemption;  // percent a year, of a loan of 10000 at 5 %
};

// A plan of constant redemption takes two years at the least; an extra
// payment needs a year with debt left beside the year's redemption.
constexpr PlanLength kConstantLengths[] = {{2, "150"},  {5, "22.2"}, {13, "8"},     {14, "7.4"},
                                           {15, "6.9"}, {34, "3"},   {100, "1.005"}};
// 3 %, the constant redemption's 34 years, makes an annuity of 21.
constexpr PlanLength kAnnuityLengths[] = {{1, "150"},   {5, "20.4"}, {13, "5.95"}, {14, "5.36"},
                                          {15, "4.86"}, {21, "3"},   {34, "1.21"}, {100, "0.0393"}};

// Every cell a run writes becomes the current one, and the view goes with
// it: after the run the plan shows from its first year, the Debt beside it,
// whatever its length, also where it needs a bar in either direction.
TEST(PlanGridView, EveryPlanShowsFromItsFirstYearWithItsDebt) {
  struct Road {
    const char* name;
    std::span<const PlanLength> lengths;
    std::function<FlexGrid&(Loans&, const char* redemption)> run;
  };
  const Road roads[] = {
      {"constant redemption", kConstantLengths,
       [](Loans& l, const char* redemption) -> FlexGrid& {
         Form26& f = l.f26();
         LoanTyped(f, f.Grid1, {&f.Text2, &f.Text3, &f.Text4}, redemption).cmdRun.userClick();
         return f.Grid1;
       }},
      {"annuity", kAnnuityLengths,
       [](Loans& l, const char* redemption) -> FlexGrid& {
         Form27& f = AnnuityTyped(l, redemption);
         f.cmdRun.userClick();
         return f.Grid2;
       }},
      {"annuity shortened by an extra payment", std::span(kAnnuityLengths).subspan(1),
       [](Loans& l, const char* redemption) -> FlexGrid& {
         Form27& f = WithExtraPayment(AnnuityTyped(l, redemption));
         f.Command2.userClick();
         return f.Grid2;
       }},
      {"annuity of lower payments after an extra payment", std::span(kAnnuityLengths).subspan(1),
       [](Loans& l, const char* redemption) -> FlexGrid& {
         Form27& f = WithExtraPayment(AnnuityTyped(l, redemption));
         f.Command1.userClick();
         return f.Grid2;
       }},
  };
  const std::pair<float, float> screens[] = {{15360, 11520}, {28800, 16200}};
  for (const Road& road : roads)
    for (const PlanLength& length : road.lengths)
      for (const auto& [width, height] : screens) {
        SCOPED_TRACE(std::string(road.name) + ", " + std::to_string(length.years) + " years, on a screen " +
                     std::to_string(int(width / 15)) + " wide");
        Loans loans(width, height);
        FlexGrid& g = road.run(loans, length.redemption);
        EXPECT_EQ(loans.messages(), std::vector<std::string>{});
        // The plan's rows and four empty ones.
        EXPECT_EQ(g.Rows(), length.years + 5);
        EXPECT_EQ(g.TextMatrix(length.years, 0), Str(length.years));
        EXPECT_EQ(g.TopRow(), 1);
        EXPECT_EQ(g.LeftCol(), g.FixedCols());
        // The first year's row and the Debt column are in view.
        EXPECT_GE(g.rowTop(1), 0);
        EXPECT_GE(g.columnLeft(1), 0);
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

// A long table of six rates, written year by year and rate by rate, shows
// from its first year and first rate.
TEST_F(FinalCapitalView, ALongRunShowsFromTheFirstRowAndColumn) {
  Form2& w = Open<Form2>("cmdZZ", "Form2");
  ScreenBars(w.Grid1);
  TextBox* const extraRates[] = {&w.TextZ1, &w.TextZ2, &w.TextZ3, &w.TextZ4, &w.Textz5};
  const char* rates[] = {"1", "2", "3", "4", "6"};
  for (const char* years : {"15", "34", "100"}) {
    SCOPED_TRACE(years);
    w.Text1.setText("1000");
    w.Text2.setText(years);
    w.Text3.setText("5");
    for (int k = 0; k < 5; ++k) extraRates[k]->setText(rates[k]);
    w.cmdRun.userClick();
    EXPECT_TRUE(Messages().empty());
    ASSERT_TRUE(w.Grid1.showsVerticalBar());
    EXPECT_EQ(w.Grid1.TopRow(), 1);
    EXPECT_EQ(w.Grid1.LeftCol(), w.Grid1.FixedCols());
  }
}

}  // namespace
}  // namespace kv::test
