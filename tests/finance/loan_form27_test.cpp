// The annuity loan window: load, the plain plan, the extra-payment panel and
// its editor, the two runs with extra payments, the report and the colours.
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "loan_fixture.h"
#include "platform/services/files.h"

namespace kv {
namespace {

using test::GridRow;
using test::Loans;
using Row = std::vector<std::string>;

void Fields(Form27& f, const char* debt, const char* rate, const char* redemption, const char* monthly) {
  f.Text3.setText(debt);
  f.Text4.setText(rate);
  f.Text5.setText(redemption);
  f.Text6.setText(monthly);
}

// Extra payments typed through the panel's editor, year then amount.
void TypeExtras(Form27& f, const std::vector<std::pair<const char*, const char*>>& rows) {
  f.mnuSondertilgung.userClick();
  f.Grid1.userClickCell(1, 1);
  for (const auto& [year, amount] : rows) {
    Loans::Enter(f.Text2, year);
    Loans::Enter(f.Text2, amount);
  }
}

// The window shown with a debt of 100000 at 5 % and 10 % redemption, and
// these extra payments typed into the panel.
Form27& ShownWithExtras(Loans& loans, const std::vector<std::pair<const char*, const char*>>& rows) {
  Form27& f = loans.f27();
  f.Show();
  Fields(f, "100000", "5", "10", "");
  TypeExtras(f, rows);
  return f;
}

TEST(LoanForm27, LoadSetsBaseSizeGridsAndDecimalPlaces) {
  Loans loans;
  loans.p.settings().gDecimalPlaces = 5;
  Form27& f = loans.f27();
  EXPECT_EQ(f.pLoadHeight, 8500);
  EXPECT_EQ(f.pLoadWidth, 12100);
  EXPECT_EQ(loans.p.settings().gDecimalPlaces, 0);
  EXPECT_EQ(f.Caption(), "Amortisation by annuities");
  EXPECT_EQ(f.Grid2.Rows(), 505);
  EXPECT_EQ(f.Grid1.Rows(), 100);
  EXPECT_EQ(f.Grid1.ColWidth(0), 5);
  EXPECT_EQ(GridRow(f.Grid1, 0), (Row{"", "Year of extra payment:", "Amount:"}));
  EXPECT_EQ(f.Grid2.TextMatrix(0, 6), "Sum: int.+redempt.");
  EXPECT_FALSE(f.Frame2.Visible());
  EXPECT_EQ(f.mnuSondertilgung.Caption(), "Ex&traRepayment");
  EXPECT_FALSE(f.mnuBeende.Visible());
  f.Show();
  EXPECT_EQ(f.Command1.Caption(), "Calculate\rshorten payment");
  EXPECT_EQ(f.L31.Caption(), "Initial Rep. [%]");
  EXPECT_GE(f.Height(), 9000);
  EXPECT_EQ(f.ActiveControl(), &f.Text3);
}

// Both loan windows' menu bars: their own print and save items (Alt+S
// saves), then the finance frame's menus, which have no decimal places item.
TEST(LoanForm27, BothLoanWindowsMenuBarsReadAsTheirTexts) {
  const std::vector<std::string> frame{"Sm&artCalculator", "Info", "&Back", "&Exit KVL"};
  Loans loans;
  const struct {
    Form& window;
    std::vector<std::string> own;
  } windows[] = {{loans.f26(), {"&PrintWindow", "&Save"}},
                 {loans.f27(), {"&PrintWindow", "&Save", "Ex&traRepayment"}}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.window.ClassName());
    w.window.Show();
    std::vector<std::string> bar;
    for (const Menu* m : w.window.topMenus())
      if (m->Visible()) bar.push_back(m->Caption());
    std::vector<std::string> expected = w.own;
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(bar, expected);
  }
}

TEST(LoanForm27, CompactArrangementOnNarrowScreens) {
  const struct {
    float screenWidth;
    Integer H0, W0;
    double frameShare;
    bool narrow;
  } cases[] = {{28800, 8500, 12100, 0.175 + 0.0181, false}, {12199, 7200, 10115, 0.175 + 0.0241, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screenWidth);
    Loans loans(c.screenWidth);
    Form27& f = loans.f27();
    f.Show();
    EXPECT_EQ(f.pLoadHeight, c.H0);
    EXPECT_EQ(f.pLoadWidth, c.W0);
    EXPECT_FLOAT_EQ(f.Frame1.Height(), static_cast<Single>(c.H0 * c.frameShare));
    const Single gap = static_cast<Single>(c.H0 * 0.006);
    if (c.narrow) {
      // The two buttons and the gap between them span cmdRun's height less one gap.
      EXPECT_FLOAT_EQ(f.Command1.Width(), f.cmdRun.Width() * 2);
      EXPECT_NEAR(f.Command1.Height() + gap + f.Command2.Height(), f.cmdRun.Height() - gap, 0.01);
      EXPECT_FLOAT_EQ(f.cmdRun.Height(), static_cast<Single>(c.H0 * 0.1326));
      EXPECT_FLOAT_EQ(f.Text5.Left(), f.L31.Left());
      for (CommandButton* b : {&f.cmdRun, &f.Command1, &f.Command2}) {
        EXPECT_EQ(b->FontSize(), 8) << b->Name();
        EXPECT_FALSE(b->FontBold()) << b->Name();
      }
    } else {
      EXPECT_FLOAT_EQ(f.Command1.Width(), f.cmdRun.Width() + static_cast<Single>(c.W0 * 0.0088));
      EXPECT_FLOAT_EQ(f.Command1.Height(), static_cast<Single>(c.H0 * 0.0543));
      EXPECT_FLOAT_EQ(f.cmdRun.Height(), static_cast<Single>(c.H0 * 0.1145));
    }
    EXPECT_NEAR(f.Command2.Top(), f.Command1.Top() + f.Command1.Height() + gap, 0.01);
    // A plain plan's summary is bold only on a wide screen.
    Fields(f, "100000", "5", "10", "");
    f.cmdRun_Click();
    EXPECT_EQ(f.Text1.FontBold(), !c.narrow);
    EXPECT_EQ(f.Text1.ForeColor(), kLoanBlue);
  }
}

TEST(LoanWindows, KeepTheirMinimumSizeAndCentreTheirPanels) {
  Loans loans;
  Form26& f26 = loans.f26();
  Form27& f27 = loans.f27();
  const struct {
    Form* window;
    Frame* input;
    Frame* plan;
  } windows[] = {{&f26, &f26.Frame1, &f26.Frame2}, {&f27, &f27.Frame1, &f27.Grid2Frame}};
  for (const auto& w : windows) {
    SCOPED_TRACE(w.window->ClassName());
    w.window->Show();
    w.window->userMoveResize(100, 100, 8000, 6000);
    EXPECT_EQ(w.window->Width(), 12000);
    EXPECT_EQ(w.window->Height(), 9000);
    const Single inputWidth = w.input->Width();
    w.window->userMoveResize(100, 100, 16000, 11000);
    EXPECT_EQ(w.window->Width(), 16000);
    EXPECT_EQ(w.window->Height(), 11000);
    EXPECT_EQ(w.input->Width(), inputWidth);
    EXPECT_FLOAT_EQ(w.input->Left(), (w.window->ScaleWidth() - inputWidth) / 2);
    EXPECT_EQ(w.plan->Left(), w.input->Left());
  }
}

TEST(LoanForm27, PlainPlanWorkedExample) {
  Loans loans;
  Form27& f = loans.f27();
  Fields(f, "100000", "5", "10", "");
  f.cmdRun.userClick();
  EXPECT_TRUE(loans.messages().empty());
  EXPECT_EQ(GridRow(f.Grid2, 9), (Row{" 9", " 4509", " 75", " 4509", " 4584", " 1250", " 124584"}));
  EXPECT_EQ(f.Grid2.Rows(), 14);
  EXPECT_EQ(f.gNjahr, 9);
  EXPECT_EQ(f.PlanTitle(), "Amortisation by annuities");
  EXPECT_EQ(f.Text1.Text(), "Sum interest payment:  24584" + std::string(15, ' ') +
                                "Sum redemption & interest:  124584" + std::string(15, ' ') + "Duration:  9 years");
  EXPECT_TRUE(f.Text1.FontBold());
  for (Long c = 0; c < 7; ++c) EXPECT_EQ(test::CellBack(f.Grid2, 5, c), kAnnuityCountedColor) << c;
  EXPECT_EQ(test::CellBack(f.Grid2, 4, 0), 0u);
}

TEST(LoanForm27, PlainPlanRefusals) {
  static const std::string kBeyondDouble = "1" + std::string(400, '0');
  const struct {
    const char *debt, *rate, *redemption, *monthly;
    std::string message;
  } cases[] = {
      {"1000", "5", "", "", "Enter redemption rate or monthly payment!"},
      {"1000", "5", "", "1000", "Duration of repayment is less than 1 year.\n\rNo further calculation."},
      {"100", "5", "", "1000", "Debt is less than repayment"},
      {"1000", "5", "", "4", "Monthly payment is too less (negative redemption rate)!"},
      {"12a", "5", "10", "", "Error at input of debt amount!   ***   12a   ***"},
      {"", "5", "10", "", "Debt cannot be zero or less than zero!"},
      {"1000", "0", "0.001", "", "Duration of repayment more than 500 years!"},
      // A number that cannot be held: its field's message instead of a fault that ends the program.
      {kBeyondDouble.c_str(), "5", "10", "", "Error at input of debt amount!   ***   " + kBeyondDouble + "   ***"},
      {"1000", "5", "", kBeyondDouble.c_str(), "Error at input of monthly repayment!   ***   " + kBeyondDouble + "   ***"},
  };
  for (const auto& c : cases) {
    Loans loans;
    Form27& f = loans.f27();
    Fields(f, c.debt, c.rate, c.redemption, c.monthly);
    f.Text1.setText("previous");
    f.cmdRun_Click();
    const auto msgs = loans.messages();
    ASSERT_EQ(msgs.size(), 1u) << c.debt << "/" << c.monthly;
    EXPECT_EQ(msgs[0], c.message);
    // No summary of earlier inputs stands beside the refused ones.
    EXPECT_EQ(f.Text1.Text(), "");
    EXPECT_EQ(f.gNjahr, 0);
    EXPECT_EQ(loans.p.settings().gDecimalPlaces, 0);
  }
}

// A run refused after a plan stood in the grid empties the plan but keeps
// the column headings, in both loan windows and each of their runs.
TEST(LoanWindows, ARefusedRunKeepsTheColumnHeadings) {
  const Row headings{"Year", "Debt", "Interest", "Redemption", "Payment(per year)", "Payment(per month)",
                     "Sum: int.+redempt."};
  {
    Loans loans;
    Form26& f = loans.f26();
    f.Show();
    f.Text2.setText("100000");
    f.Text3.setText("5");
    f.Text4.setText("10");
    f.cmdRun.userClick();
    ASSERT_NE(f.Grid1.TextMatrix(1, 0), "");
    f.Text2.setText("12a");
    f.cmdRun.userClick();
    EXPECT_EQ(loans.messages().size(), 1u);
    EXPECT_EQ(GridRow(f.Grid1, 0), headings);
    EXPECT_EQ(f.Grid1.TextMatrix(1, 0), "");
  }
  // Form27: the plain run, then the two extra-payment runs.
  const struct {
    std::vector<std::pair<const char*, const char*>> extras;
    const char* debt;
    int button;  // 0 Run!, 1 reduce payment, 2 shorten duration
  } cases[] = {{{}, "12a", 0}, {{{"5", "1"}, {"3", "1"}}, "100000", 1}, {{{"5", "1"}, {"3", "1"}}, "100000", 2}};
  for (const auto& c : cases) {
    Loans loans;
    Form27& f = ShownWithExtras(loans, c.extras);
    f.cmdRun.userClick();
    ASSERT_NE(f.Grid2.TextMatrix(1, 0), "");
    loans.clearMessages();
    f.Text3.setText(c.debt);
    (c.button == 0 ? f.cmdRun : c.button == 1 ? f.Command1 : f.Command2).userClick();
    EXPECT_FALSE(loans.messages().empty()) << c.button;
    EXPECT_EQ(GridRow(f.Grid2, 0), headings) << c.button;
    EXPECT_EQ(f.Grid2.TextMatrix(1, 0), "") << c.button;
  }
}

TEST(LoanForm27, MonthlyPaymentWinsAndEmptiesTheRateOnReturn) {
  Loans loans;
  Form27& f = loans.f27();
  f.Show();
  Loans::Enter(f.Text5, "10");
  Loans::Enter(f.Text6, "1250");
  EXPECT_EQ(f.Text5.Text(), "");
  EXPECT_EQ(f.ActiveControl(), &f.cmdRun);
  Fields(f, "100000", "5", "xyz", "1250");
  f.cmdRun_Click();
  EXPECT_TRUE(loans.messages().empty());
  EXPECT_EQ(f.Text5.Text(), " 10");
  EXPECT_EQ(f.gNjahr, 9);
}

TEST(LoanForm27, EditorWritesCellsAndMovesOn) {
  Loans loans;
  Form27& f = loans.f27();
  f.Show();
  f.mnuSondertilgung.userClick();
  EXPECT_TRUE(f.Frame2.Visible());
  EXPECT_FALSE(f.Text2.Visible());
  f.Grid1.userClickCell(1, 2);
  EXPECT_TRUE(f.Text2.Visible());
  Loans::Enter(f.Text2, "1,5");
  EXPECT_EQ(f.Grid1.TextMatrix(1, 2), "1.5");
  EXPECT_EQ(f.gZ, 2);
  EXPECT_EQ(f.gSp, 1);
  Loans::Enter(f.Text2, "-500");
  ASSERT_EQ(loans.messages().size(), 1u);
  EXPECT_EQ(loans.messages()[0], "Input error at extra payment   ***   -500   ***");
  EXPECT_EQ(f.Grid1.TextMatrix(2, 1), "-500");
  EXPECT_EQ(f.gZ, 2);
  // The last cell keeps the editor on it.
  f.Grid1.userScroll(90, 1);
  f.Grid1.userClickCell(99, 2);
  Loans::Enter(f.Text2, "7");
  EXPECT_EQ(f.Grid1.TextMatrix(99, 2), "7");
  EXPECT_EQ(f.gZ, 99);
  EXPECT_EQ(f.gSp, 2);
  f.Label1.userClick();
  EXPECT_FALSE(f.Frame2.Visible());
}

// An amount typed into the panel's editor is in its cell before Return: the
// runs with extra payments take it only when it is one number, never the
// number it begins with ("1..5" is not 1, "." is not 0).
TEST(LoanForm27, ExtraAmountLeftWithoutReturnIsOneNumberOrRefused) {
  const struct {
    const char* amount;
    bool taken;
  } cases[] = {{"1..5", false}, {"1.2.3", false}, {".", false}, {"3..", false}, {"1000", true}, {"1000.", true}};
  for (const auto& c : cases)
    for (int button = 1; button <= 2; ++button) {
      SCOPED_TRACE(std::string(c.amount) + (button == 1 ? " reduce payment" : " shorten duration"));
      Loans loans;
      Form27& f = ShownWithExtras(loans, {});
      f.Grid1.userClickCell(1, 1);
      Loans::Enter(f.Text2, "3");
      f.Text2.setText(c.amount);
      loans.clearMessages();
      (button == 1 ? f.Command1 : f.Command2).userClick();
      if (c.taken) {
        EXPECT_EQ(loans.messages(), std::vector<std::string>{});
        EXPECT_EQ(f.Grid2.TextMatrix(3, 6), " 46000");  // the total paid by year 3 holds the 1000
      } else {
        EXPECT_EQ(loans.messages(),
                  std::vector<std::string>{"Input error!    Amount: :  <      " + std::string(c.amount) + "      > "});
        EXPECT_EQ(f.Grid2.TextMatrix(1, 0), "");
      }
    }
}

TEST(LoanWindows, SmartCalculatorOpensUnderTheWindowsOwnKey) {
  Loans loans;
  const std::pair<FinanceWindow*, const char*> cases[] = {{&loans.f26(), "SmartAbz"}, {&loans.f27(), "SmartAnnu"}};
  for (const auto& [window, key] : cases) {
    window->Show();
    loans.p.smartHandOver().gSmartHostKey = "";
    window->mnuRechner2.userClick();
    EXPECT_EQ(loans.p.smartHandOver().gSmartHostKey, key);
    EXPECT_TRUE(loans.p.windows().form("smallfrm4").Visible());
    loans.p.windows().form("smallfrm4").Hide();
  }
}

TEST(LoanForm27, PanelGridStandsBelowTheBorderedCloseBar) {
  Loans loans;
  Form27& f = loans.f27();
  // "Close" on one 8.25-point line of 198 twips, two border pixels above and
  // below: 18 pixels of 15 twips.
  EXPECT_EQ(f.Label1.Height(), 270);
  EXPECT_EQ(f.Grid1.Top(), f.Label1.Top() + f.Label1.Height() + static_cast<Single>(f.pLoadHeight * 0.006));
  EXPECT_EQ(f.Grid1.Left(), f.Label1.Left());
}

// The extra-payment panel opens with every empty cell it shows in the
// panel's colour, those of the first row too, and a filled cell white: at
// the first opening and after extra payments were typed and it was closed.
TEST(LoanForm27, ThePanelOpensWithItsEmptyCellsInItsColour) {
  Loans loans;
  Form27& f = loans.f27();
  f.Show();
  FlexGrid& g = f.Grid1;
  const float tx = loans.p.windows().twipsPerPixelX(), ty = loans.p.windows().twipsPerPixelY();
  auto name = [](QColor c) { return c.name().toStdString(); };
  auto colourOf = [](Color c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
  // The colour drawn in each data cell that shows whole, beside its centred text.
  auto check = [&](const std::set<std::pair<Long, Long>>& filled) {
    ASSERT_TRUE(f.Frame2.Visible());
    ASSERT_FALSE(f.Text2.Visible());
    const QImage image = f.WindowImage().qimage();
    const Single gridX = f.Frame2.Left() + g.Left(), gridY = f.Frame2.Top() + g.Top();
    int seen = 0;
    for (Long r = 1; r < g.Rows(); ++r) {
      const Single top = g.rowTop(r);
      if (top < 0 || top + g.RowHeight(r) > g.Height() - g.borderTwips()) continue;
      for (Long c = 1; c <= 2; ++c) {
        const int x = static_cast<int>((gridX + g.columnLeft(c)) / tx) + 4;
        const int y = static_cast<int>((gridY + top + g.RowHeight(r) / 2) / ty);
        const Color expected = filled.count({r, c}) > 0 ? RGB(255, 255, 255) : f.Frame2.BackColor();
        EXPECT_EQ(name(QColor(image.pixel(x, y))), name(colourOf(expected))) << "cell " << r << "," << c;
        ++seen;
      }
    }
    EXPECT_GE(seen, 6);
  };
  f.mnuSondertilgung.userClick();
  check({});
  f.Grid1.userClickCell(1, 1);
  Loans::Enter(f.Text2, "3");
  Loans::Enter(f.Text2, "5000");
  f.Grid1.userClickCell(3, 2);  // clicked, left empty
  f.Label1.userClick();
  f.mnuSondertilgung.userClick();
  check({{1, 1}, {1, 2}});
}

TEST(LoanForm27, EditorTakesTheTextOfTheCellItMovesTo) {
  Loans loans;
  Form27& f = ShownWithExtras(loans, {{"3", "5000"}, {"5", "2000"}});
  // Correcting a year: Return moves to the row's amount, which stays.
  f.Grid1.userClickCell(1, 1);
  EXPECT_EQ(f.Text2.Text(), "3");
  Loans::Enter(f.Text2, "4");
  EXPECT_EQ(f.Grid1.TextMatrix(1, 1), "4");
  EXPECT_EQ(f.Text2.Text(), "5000");
  EXPECT_EQ(f.Grid1.TextMatrix(1, 2), "5000");
  // Return on the amount moves to the next row's year, which stays as well.
  f.Text2.userKey(vbKeyReturn, 0, vbKeyReturn);
  EXPECT_EQ(f.Text2.Text(), "5");
  EXPECT_EQ(f.Grid1.TextMatrix(2, 1), "5");
  EXPECT_EQ(f.Grid1.TextMatrix(2, 2), "2000");
  // A click on an empty cell empties the editor, also after a refused entry.
  Loans::Enter(f.Text2, "x");
  f.Grid1.userClickCell(4, 2);
  EXPECT_EQ(f.Text2.Text(), "");
  EXPECT_EQ(f.Grid1.TextMatrix(4, 2), "");
  EXPECT_EQ(loans.messages().size(), 1u);
}

// The extra-payment grid keeps its keys as every grid with a cell editor
// does: Tab and Shift+Tab confirm the entry and go to the next or previous
// cell (Shift+Tab on the first cell stays), in the editor and on the grid,
// and never type into the loan's fields; the editor arriving over a cell
// shows its text selected, and a key on the grid goes in after the text.
TEST(LoanForm27, TabAndShiftTabGoFromCellToCellInTheExtraPaymentGrid) {
  Loans loans;
  Form27& f = loans.f27();
  f.Show();
  Fields(f, "100000", "5", "2", "");
  f.cmdRun.userClick();
  const std::string debt = f.Text3.Text();
  loans.clearMessages();
  f.mnuSondertilgung.userClick();
  auto at = [&] { return std::make_pair(f.Grid1.Row(), f.Grid1.Col()); };
  auto tab = [&](Control& c, bool back = false) { c.userKey(vbKeyTab, back ? vbShiftMask : 0, vbKeyTab); };
  // The panel opens on the first cell: a click on a heading keeps it there.
  f.Grid1.userClickCell(0, 2);
  EXPECT_EQ(at(), std::make_pair(Long{1}, Long{1}));
  f.Grid1.userClickCell(1, 1);
  f.Text2.userType("3");
  tab(f.Text2);
  f.Text2.userType("5000");
  EXPECT_EQ(at(), std::make_pair(Long{1}, Long{2}));
  tab(f.Text2, true);
  EXPECT_EQ(at(), std::make_pair(Long{1}, Long{1}));
  EXPECT_EQ(f.Text2.SelLength(), 1);
  f.Text2.userType("4");
  tab(f.Text2, true);
  EXPECT_EQ(at(), std::make_pair(Long{1}, Long{1}));
  f.Text2.userType("1");
  tab(f.Text2);
  tab(f.Text2);
  EXPECT_EQ(at(), std::make_pair(Long{2}, Long{1}));
  // On the grid, its editor left: Tab goes on, a key goes after the text.
  f.Grid1.SetFocus();
  tab(f.Grid1, true);
  EXPECT_EQ(at(), std::make_pair(Long{1}, Long{2}));
  EXPECT_TRUE(f.Text2.hasFocus());
  f.Grid1.SetFocus();
  f.Grid1.userKey('0', 0, '0');
  EXPECT_TRUE(f.Text2.hasFocus());
  EXPECT_EQ((GridRow(f.Grid1, 1)), (Row{"", "41", "50000"}));
  EXPECT_EQ(f.Text3.Text(), debt);
  EXPECT_EQ(loans.messages(), std::vector<std::string>{});
  // The grid scrolled away from the cell being typed: the editor goes, the
  // keys stay with the grid and bring it back over its cell.
  f.Grid1.userScroll(60, 1);
  EXPECT_FALSE(f.Text2.Visible());
  EXPECT_TRUE(f.Grid1.hasFocus());
  f.Grid1.userKey('0', 0, '0');
  EXPECT_EQ(f.Grid1.TextMatrix(1, 2), "500000");
  EXPECT_EQ(f.Grid1.TopRow(), 1);
  EXPECT_EQ(f.Text3.Text(), debt);
  // A refused entry keeps the editor with it and its message, as Return does.
  f.Text2.userType("x");
  tab(f.Text2);
  EXPECT_EQ(at(), std::make_pair(Long{1}, Long{2}));
  EXPECT_EQ(loans.messages(), std::vector<std::string>{"Input error at extra payment   ***   500000x   ***"});
}

TEST(LoanForm27, RowsSharingAYearAllApply) {
  Loans loans;
  Form27& f = ShownWithExtras(loans, {{"3", "5000"}, {"5", "2000"}, {"5", "3000"}, {"8", "1000"}});
  f.Command1.userClick();
  EXPECT_TRUE(loans.messages().empty());
  // Redemption of the years with extra payments: the year's own plus the amounts.
  EXPECT_EQ(f.Grid2.TextMatrix(3, 3), " 16025");
  EXPECT_EQ(f.Grid2.TextMatrix(5, 3), " 14799");
  EXPECT_EQ(f.Grid2.TextMatrix(8, 3), " 11064");
  EXPECT_EQ(test::CellBack(f.Grid2, 8, 3), kAnnuityExtraColor);
  EXPECT_EQ(f.gNjahr, 9);
  EXPECT_EQ(f.Grid2.TextMatrix(9, 6), " 124344");
}

TEST(LoanForm27, ShortenDurationWithAnExtraPayment) {
  Loans loans;
  Form27& f = ShownWithExtras(loans, {{"2", "20000"}});
  f.Command2.userClick();
  EXPECT_TRUE(loans.messages().empty());
  EXPECT_EQ(f.Grid2.TextMatrix(2, 3), " 30500");
  EXPECT_LT(f.gNjahr, 9);
  EXPECT_EQ(f.PlanTitle(), "Amortisation by annuities: shorten duration");
  EXPECT_EQ(f.Label2FrameGrid2.Caption(), std::string(10, ' ') + "Duration is shortened");
  EXPECT_EQ(test::CellBack(f.Grid2, 2, 0), kAnnuityExtraColor);
  EXPECT_EQ(test::CellBack(f.Grid2, 2, 3), kAnnuityExtraColor);
  EXPECT_EQ(test::CellBack(f.Grid2, 1, 3), 0u);
  EXPECT_EQ(f.Grid2.Rows(), f.gNjahr + 5);
  EXPECT_EQ(f.Text1.Text().find("Sum interest payment: "), 0u);
}

TEST(LoanForm27, ExtraPaymentMessages) {
  static const std::string kBeyondDouble = "1" + std::string(400, '0');
  const struct {
    std::vector<std::pair<const char*, const char*>> rows;
    bool shorten;
    std::vector<std::string> messages;
  } cases[] = {
      {{}, true, {"Missing input for extra payment!"}},
      {{{"1", "1"}, {"2", "90000"}}, true, {"Debt is less than extra paymentThe  2.te payment = 90000."}},
      {{{"2", "90000"}}, false, {"Debt is less than extra payment"}},
      {{{"2", "79500"}}, false, {"You are out of debts!"}},
      {{{"5", "1"}, {"3", "1"}}, true, {"Enter years of extra payment in ascending order!"}},
      {{{"5", "1"}, {"3", "1"}},
       false,
       {"Enter years of extra payment in ascending order!", "Input error! \n\r(ErrAnnuT006)"}},
      {{{"5.5", "1"}},
       true,
       {"Invalid input at year of extra payment ***5.5 ***\n\rInput for duration is only allowed for positive whole "
        "numbers!"}},
      {{{"+5", "1"}}, true, {"Input error! ", "Input error!    Year of extra payment: :  <      +5      > "}},
  };
  for (const auto& c : cases) {
    Loans loans;
    Form27& f = ShownWithExtras(loans, c.rows);
    loans.clearMessages();
    (c.shorten ? f.Command2 : f.Command1).userClick();
    auto msgs = loans.messages();
    ASSERT_EQ(msgs.size(), c.messages.size()) << c.messages[0];
    for (std::size_t i = 0; i < msgs.size(); ++i) {
      // The cell check's own message carries more than its opening words.
      if (c.messages[i] == "Input error! ")
        EXPECT_EQ(msgs[i].substr(0, 13), c.messages[i]);
      else
        EXPECT_EQ(msgs[i], c.messages[i]);
    }
    EXPECT_EQ(loans.p.settings().gDecimalPlaces, 0);
  }
  // A year the program cannot hold is refused where it is typed (the cell
  // shows it as typed); a run ends at it with the run's fault message.
  for (const bool shorten : {true, false}) {
    Loans loans;
    Form27& f = ShownWithExtras(loans, {});
    loans.clearMessages();
    Loans::Enter(f.Text2, kBeyondDouble);
    EXPECT_EQ(loans.messages(), std::vector<std::string>{"Input error at extra payment   ***   " + kBeyondDouble + "   ***"});
    for (Long r = 1; r <= 2; ++r) {
      f.Grid1.setTextMatrix(r, 1, kBeyondDouble);
      f.Grid1.setTextMatrix(r, 2, "1");
    }
    loans.clearMessages();
    (shorten ? f.Command2 : f.Command1).userClick();
    EXPECT_EQ(loans.messages(),
              std::vector<std::string>{shorten ? "Input error! \n\r(ErrAnnuT005)" : "Input error! \n\r(ErrAnnuT006)"});
    // The grid holds no plan, nor does a report saved now.
    EXPECT_EQ(f.Grid2.TextMatrix(1, 0), "");
    loans.tp.commonDialog().ChooseFile(loans.path("annu.txt"));
    f.mnuSave.userClick();
    EXPECT_EQ(SplitLines(test::FileBytes(loans.path("ANNU.TXT"))).size(), 10u);
  }
}

// A refused extra-payment run shows its message and no plan: neither the
// years of the plan that stood before nor the extra payments' note, and a
// report saved afterwards lists no years. A refused debt leaves no summary;
// years out of order come after the plain plan, whose summary stays.
TEST(LoanForm27, RefusedExtraPaymentRunsLeaveNoPlan) {
  const struct {
    const char* debt;
    bool descendingYears;
    std::vector<std::string> shortenMessages, reduceMessages;
  } cases[] = {
      {"0", false, {"Debt cannot be zero or less than zero!"}, {"Debt cannot be zero or less than zero!"}},
      {"100000",
       true,
       {"Enter years of extra payment in ascending order!"},
       {"Enter years of extra payment in ascending order!", "Input error! \n\r(ErrAnnuT006)"}},
  };
  for (const auto& c : cases) {
    for (const bool shorten : {true, false}) {
      SCOPED_TRACE(std::string(c.debt) + (shorten ? ", shorten duration" : ", reduce payment"));
      Loans loans;
      Form27& f = ShownWithExtras(loans, {{"2", "20000"}});
      CommandButton& run = shorten ? f.Command2 : f.Command1;
      run.userClick();
      ASSERT_NE(f.Grid2.TextMatrix(1, 0), "");
      f.Text3.setText(c.debt);
      if (c.descendingYears) {
        f.Grid1.setTextMatrix(2, 1, "1");
        f.Grid1.setTextMatrix(2, 2, "100");
      }
      loans.clearMessages();
      run.userClick();
      EXPECT_EQ(loans.messages(), shorten ? c.shortenMessages : c.reduceMessages);
      for (Long r = 1; r <= 3; ++r) EXPECT_EQ(GridRow(f.Grid2, r), Row(7, "")) << r;
      EXPECT_EQ(f.Label2FrameGrid2.Caption(), "");
      if (!c.descendingYears) {
        EXPECT_EQ(f.Text1.Text(), "");
      }
      loans.tp.commonDialog().ChooseFile(loans.path("annu.txt"));
      f.mnuSave.userClick();
      EXPECT_EQ(SplitLines(test::FileBytes(loans.path("ANNU.TXT"))).size(), 10u);
    }
  }
}

TEST(LoanForm27, ReducePaymentKeepsTheEndYear) {
  Loans loans;
  Form27& f = ShownWithExtras(loans, {{"2", "20000"}});
  f.Command1.userClick();
  EXPECT_TRUE(loans.messages().empty());
  EXPECT_EQ(f.gTjahr, 2);
  EXPECT_GE(f.gNjahr, 9);
  EXPECT_LT(Val(f.Grid2.TextMatrix(3, 4)), 15000);
  EXPECT_EQ(test::CellBack(f.Grid2, 2, 5), kAnnuityExtraColor);
  EXPECT_EQ(f.PlanTitle(), "Amortisation by annuities: shorten payment");
  EXPECT_TRUE(f.Text1.FontBold());
}

TEST(LoanForm27, ReportAfterAnExtraRunEndsWithItsLastYear) {
  Loans loans;
  Form27& f = ShownWithExtras(loans, {{"2", "20000"}});
  f.Command2.userClick();
  loans.tp.commonDialog().ChooseFile(loans.path("annu.txt"));
  f.mnuSave.userClick();
  const std::vector<std::string> lines = SplitLines(test::FileBytes(loans.path("ANNU.TXT")));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(10 + f.gNjahr));
  EXPECT_EQ(lines[4], "     Amortisation by annuities: shorten duration");
  EXPECT_EQ(lines[7].find("Payment") + 1, 48u);
  EXPECT_EQ(lines.back().substr(0, 10), "       " + std::to_string(f.gNjahr) + "  ");
}

TEST(LoanForm27, ColourCycleAndBackground) {
  Loans loans;
  Form27& f = loans.f27();
  f.Show();
  for (int click = 1; click <= 11; ++click) {
    f.Frame1Label.userClick();
    const Color expected = kForm27Colors[(click - 1) % 10];
    EXPECT_EQ(f.BackColor(), expected) << click;
    // The three buttons show the new colour; the labels keep theirs.
    const QImage image = f.WindowImage().qimage();
    const float tx = loans.p.windows().twipsPerPixelX(), ty = loans.p.windows().twipsPerPixelY();
    for (CommandButton* b : {&f.cmdRun, &f.Command1, &f.Command2}) {
      const int x = static_cast<int>((f.Frame1.Left() + b->Left()) / tx) + 4;
      const int y = static_cast<int>((f.Frame1.Top() + b->Top() + b->Height() / 2) / ty);
      EXPECT_EQ(QColor(image.pixel(x, y)), QColor(expected & 0xFF, (expected >> 8) & 0xFF, (expected >> 16) & 0xFF))
          << b->Name() << " after click " << click;
    }
  }
  f.mnuSondertilgung.userClick();
  f.mnuInfo.userClick();
  EXPECT_FALSE(f.Frame2.Visible());
  EXPECT_TRUE(loans.p.windows().form("frmInfo").Visible());
}

}  // namespace
}  // namespace kv
