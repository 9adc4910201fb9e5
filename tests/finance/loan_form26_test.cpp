// The constant-redemption loan window: load and layout, the fields, the run
// button's checks, the plan in the grid, the report file and printing.
#include <gtest/gtest.h>

#include "common/heading_state.h"
#include "common/settings_state.h"
#include "loan_fixture.h"

namespace kv {
namespace {

using test::GridRow;
using test::Loans;
using Row = std::vector<std::string>;

TEST(LoanForm26, LoadLaysOutFramesGridAndCaptions) {
  Loans loans;
  Form26& f = loans.f26();
  f.Show();
  EXPECT_EQ(f.Caption(), "Amortisation by instalments");
  // The load size stays at 11900 although the window itself ends up 12000 wide, so the two must
  // not be used for each other.
  EXPECT_EQ(f.gLoadWidth, 11900);
  EXPECT_EQ(f.gLoadHeight, 9000);
  EXPECT_EQ(f.Frame1.Width(), 11305);
  EXPECT_EQ(f.Frame1.Height(), 1800);
  EXPECT_EQ(f.L1.Top(), 270);
  EXPECT_EQ(f.Width(), 12000);  // the first resize widens the window
  const float widths[] = {632, 1806, 1535, 1535, 1754, 1754, 1987};
  for (Long c = 0; c < 7; ++c) EXPECT_EQ(f.Grid1.ColWidth(c), widths[c]) << c;
  // One heading row, 500 possible years and 4 spare rows; a finished plan keeps the same surplus,
  // as 10 years give 15 rows.
  EXPECT_EQ(f.Grid1.Rows(), 505);
  EXPECT_EQ(GridRow(f.Grid1, 0), (Row{"Year", "Debt", "Interest", "Redemption", "Payment(per year)",
                                      "Payment(per month)", "Sum: int.+redempt."}));
  const std::pair<Control*, const char*> captions[] = {{&f.L1, "Debt"}, {&f.L2, "Interest [%]"},
                                                       {&f.L3, "Redemption [%]"}, {&f.L4, "or"},
                                                       {&f.L5, "monthly repayment"}};
  for (const auto& [label, caption] : captions) EXPECT_EQ(static_cast<Label*>(label)->Caption(), caption);
  EXPECT_EQ(f.cmdRun.Caption(), "Run!");
  EXPECT_EQ(f.mnuDrucken.Caption(), "&PrintWindow");
  EXPECT_EQ(f.mnuSpeichern.Caption(), "&Save");
  EXPECT_FALSE(f.mnuDatei.Visible());
  EXPECT_FALSE(f.mnuRechner.Visible());
  // Unlike the compound-interest windows, this one has no decimals menu, so code shared between
  // them must test the pointer before using it.
  EXPECT_EQ(f.mnuKommastelle, nullptr);
  EXPECT_EQ(f.Text5.ToolTipText(), "Alternatively, you can enter the monthly payment at the beginning");
  // The heading keeps as many of its 55 leading blanks as leave it room in
  // its frame: all of it shows, at the frame's 14-pixel caption margin.
  const std::string& heading = f.Frame2.Caption();
  const std::string notice = loans.p.headings().gHeadLine1 + " " + loans.p.headings().gVersionTag;
  EXPECT_EQ(heading.substr(heading.find_first_not_of(' '), notice.size()), notice);
  EXPECT_LE(heading.find_first_not_of(' '), 55u);
  // The two checks together pin the number of blanks: the heading fits as it is, and one more
  // blank would overflow the frame. The margin of 14 pixels is converted at 15 twips each, 210 in
  // all.
  EXPECT_LE(loans.p.services().textMetrics->TextWidth(heading, f.Frame2.Font()) + 14 * 15, f.Frame2.Width());
  EXPECT_GT(loans.p.services().textMetrics->TextWidth(" " + heading, f.Frame2.Font()) + 14 * 15, f.Frame2.Width());
  // Both frames lie inside the window; the grid inside its frame.
  EXPECT_LE(f.Frame2.Top() + f.Frame2.Height(), f.ScaleHeight());
  EXPECT_LE(f.Grid1.Left() + f.Grid1.Width(), f.Frame2.Width());
  EXPECT_LE(f.cmdRun.Left() + f.cmdRun.Width(), f.Frame1.Width());
  // The labels of the input row may touch but must not overlap.
  EXPECT_LE(f.L3.Left() + f.L3.Width(), f.L4.Left());
  EXPECT_LE(f.L4.Left() + f.L4.Width(), f.L5.Left());
  EXPECT_EQ(f.ActiveControl(), &f.Text2);
}

// On a screen 12000 wide the load size shrinks to 85 percent: 11900 becomes 10115 and 9000 becomes
// 7650. The window is not shown here, so the values are already set when it is created.
TEST(LoanForm26, NarrowScreenLoadsAtSmallerScale) {
  Loans loans(12000, 9000);
  Form26& f = loans.f26();
  EXPECT_EQ(f.gLoadWidth, CInt(11900 * 0.85));
  EXPECT_EQ(f.gLoadHeight, CInt(9000 * 0.85));
  EXPECT_FLOAT_EQ(f.Grid1.Height(), f.Frame2.Height() * 0.7f);
}

// A debt of 1000 with 10 percent redemption falls by 100 a year, and 5 percent interest is charged
// on what is left: 50 in year 1, 5 in year 10, 275 in all. With the debt itself that makes 1275.
TEST(LoanForm26, PlanInTheGridAndSummary) {
  Loans loans;
  Form26& f = loans.f26();
  f.Show();
  Loans::Enter(f.Text2, "1000");
  Loans::Enter(f.Text3, "5");
  Loans::Enter(f.Text4, "10");
  EXPECT_EQ(f.ActiveControl(), &f.Text5);
  // Set to a value other than 0 so that the check below proves that the run resets it.
  loans.p.settings().gDecimalPlaces = 6;
  f.cmdRun.userClick();
  EXPECT_TRUE(loans.messages().empty());
  // Amounts are shown as whole numbers with a leading blank. The monthly payment is 150 / 12 =
  // 12.5 and shows as 12, while the 8.75 of year 10 shows as 9.
  EXPECT_EQ(GridRow(f.Grid1, 1), (Row{" 1", " 1000", " 50", " 100", " 150", " 12", " 150"}));
  EXPECT_EQ(GridRow(f.Grid1, 10), (Row{" 10", " 100", " 5", " 100", " 105", " 9", " 1275"}));
  EXPECT_EQ(f.Grid1.Rows(), 15);
  EXPECT_EQ(f.gPlanYears, 10);
  EXPECT_EQ(loans.p.settings().gDecimalPlaces, 0);
  // Each fifth year carries the band colour and the others have none of their own; the first and
  // last columns are sampled to show that the band spans the row.
  for (Long row : {1, 5, 10})
    for (Long c : {0, 6}) EXPECT_EQ(test::CellBack(f.Grid1, row, c), row % 5 == 0 ? kLoanBandColor : 0u) << row;
  EXPECT_EQ(f.Text1.Text(), "Sum interest payment:  275     Sum redemption & interest:  1275     Duration:  10 years");
  EXPECT_TRUE(f.Text1.FontBold());
}

// 15 a month is 180 a year. Less the first year's interest of 60, that leaves 120 for redemption,
// or 12 percent, which replaces the unusable text in Text4. A monthly payment therefore takes
// precedence and Text4 is not checked as input.
TEST(LoanForm26, MonthlyPaymentOverwritesTheRedemptionField) {
  Loans loans;
  Form26& f = loans.f26();
  f.Text2.setText("1000");
  f.Text3.setText("6");
  f.Text4.setText("anything");
  f.Text5.setText("15");
  f.cmdRun_Click();
  EXPECT_TRUE(loans.messages().empty());
  EXPECT_EQ(f.Text4.Text(), " 12");
  // The last year redeems only the remaining 1000 - 8 * 120 = 40. Interest is 2.4, the payment
  // 42.4 and the total 1280.8, each rounded only for display.
  EXPECT_EQ(GridRow(f.Grid1, 9), (Row{" 9", " 40", " 2", " 40", " 42", " 4", " 1281"}));
  EXPECT_EQ(f.gPlanYears, 9);
}

// Each refused input must give exactly one message. The longer limits follow from sums: 100 a
// month is 1200 a year, which less 50 interest exceeds the debt of 1000, so the loan ends within a
// year. 0.1 percent redeems 1 a year and would take 1000 years, and 4 a month is 48 a year, less
// than the interest of 50, so the debt would never fall.
TEST(LoanForm26, RunButtonRefusals) {
  // A 1 followed by 400 zeros lies beyond the largest double, about 1.8e308. The table keeps
  // pointers into this string, so it must outlive the table and stay unchanged.
  static const std::string kBeyondDouble = "1" + std::string(400, '0');
  const struct {
    const char *debt, *rate, *redemption, *monthly;
    const char* message;  // the start of the one message shown
  } cases[] = {
      {"", "", "", "", "Debt cannot be zero or less than zero!"},
      {"1000", "0", "10", "", "Interest rate cannot be zero or less than zero!"},
      {"1000", "5", "", "0", "Enter redemption rate or monthly payment!"},
      {"50", "5", "", "100", "Debt is less than repayment"},
      {"1000", "5", "", "100", "Duration of repayment is less than 1 year.\n\rNo further calculation."},
      {"1000,50", "5", "10", "", "Use < . > (dot) instead of < , > (comma) for input"},
      {"1.0.0", "5", "10", "", " Error! One dot too much."},
      {"+1000", "5", "10", "", "Input error! "},
      {"1000", "5", "0.1", "", "Duration of repayment more than 500 years!"},
      {"1000", "5", "", "4", "Duration of repayment more than 500 years!"},
      // Numbers the program cannot hold end the click with their field's message.
      {kBeyondDouble.c_str(), "5", "10", "", "Error at input of debt amount!   ***   1000000"},
      {"1000", "5", "", kBeyondDouble.c_str(), "Error at input of monthly repayment!   ***   1000000"},
  };
  for (const auto& c : cases) {
    // A new program for each case keeps messages and plan state from carrying over into the next
    // count.
    Loans loans;
    Form26& f = loans.f26();
    f.Text2.setText(c.debt);
    f.Text3.setText(c.rate);
    f.Text4.setText(c.redemption);
    f.Text5.setText(c.monthly);
    // Text1 starts filled, so finding it empty afterwards proves that the refused run cleared it.
    f.Text1.setText("previous");
    f.cmdRun_Click();
    const auto msgs = loans.messages();
    ASSERT_EQ(msgs.size(), 1u) << c.debt << "/" << c.redemption;
    // Only the start is compared, because some messages go on to quote the input, which here can
    // be hundreds of digits long.
    EXPECT_EQ(msgs[0].substr(0, std::string(c.message).size()), c.message) << c.debt;
    // No summary of earlier inputs stands beside the refused ones.
    EXPECT_EQ(f.Text1.Text(), "");
    EXPECT_EQ(f.gPlanYears, 0);
  }
}

// 0.2 percent of 1000 is 2 a year, which pays off the debt in exactly 500 years, so the limit
// itself is still allowed.
TEST(LoanForm26, FiveHundredYearsAreThePlan) {
  Loans loans;
  Form26& f = loans.f26();
  f.Text2.setText("1000");
  f.Text3.setText("5");
  f.Text4.setText("0.2");
  f.cmdRun_Click();
  EXPECT_TRUE(loans.messages().empty());
  EXPECT_EQ(f.Grid1.Rows(), 505);
  EXPECT_EQ(f.gPlanYears, 500);
  // One year more is refused after the 500 rows were written.
  f.Text4.setText("0.1");
  f.cmdRun_Click();
  // The refused run leaves the heading and 500 year rows without the 4 spare rows, since these are
  // only there after a complete plan. The number of grid rows therefore does not tell how long a
  // plan is; gPlanYears does.
  EXPECT_EQ(f.Grid1.Rows(), 501);
  EXPECT_EQ(f.Grid1.TextMatrix(500, 0), " 500");
  // No complete plan: the years of the plan before are not the report's.
  EXPECT_EQ(f.gPlanYears, 0);
}

// Return turns a decimal comma into a dot before moving on, whereas the run button refuses a comma
// outright. A text that is no number gives a message and keeps the focus in its field, so that it
// can be corrected there.
TEST(LoanForm26, ReturnTidiesChecksAndMovesOn) {
  Loans loans;
  Form26& f = loans.f26();
  f.Show();
  Loans::Enter(f.Text2, "1000,50");
  EXPECT_EQ(f.Text2.Text(), "1000.50");
  EXPECT_EQ(f.ActiveControl(), &f.Text3);
  Loans::Enter(f.Text3, "5a");
  ASSERT_EQ(loans.messages().size(), 1u);
  EXPECT_EQ(loans.messages()[0], "Error at input of interest rate   ***   5a   ***");
  EXPECT_EQ(f.ActiveControl(), &f.Text3);
  // A leading plus passes on Return, although the run button refuses one in the debt field.
  Loans::Enter(f.Text5, "+12");
  EXPECT_EQ(f.ActiveControl(), &f.cmdRun);
}

// Each year redeems 300 until only 100 is left in year 4. The payments 350, 335, 320 and 105 add
// up to the 1110 in the last column. The columns are padded with blanks and lines end in CR LF, so
// any change of spacing fails this test.
TEST(LoanForm26, ReportFileByteForByte) {
  Loans loans;
  Form26& f = loans.f26();
  f.Text2.setText("1000");
  f.Text3.setText("5");
  f.Text4.setText("30");
  f.cmdRun_Click();
  // The dialog's answer is set before the click. The chosen name "plan" is written as PLAN.TXT:
  // the file name goes to upper case and gains the extension, while the folder stays as chosen.
  loans.tp.commonDialog().ChooseFile(loans.path("plan"));
  f.mnuSpeichern.userClick();
  const auto& call = loans.tp.commonDialog().calls.back();
  // The overwrite question comes after the name rule, from the window.
  EXPECT_EQ(call.state.Flags, 0);
  EXPECT_EQ(call.state.FilterIndex, 3);
  // With CancelError set, a cancelled dialog reports an error, which the save must take as a quiet
  // end and not as a failure.
  EXPECT_TRUE(call.state.CancelError);
  EXPECT_EQ(call.state.DialogTitle, "Save as (*.txt files only) ...");
  const HeadingState& s = loans.p.headings();
  // Built after the save, because the second heading line holds the time and must be read as the
  // save left it.
  const std::string expected =
      "     " + s.gHeadLine1 + "\r\n" + "     " + s.gVersionTag + "  " + s.gHeadLine2 + "\r\n\r\n\r\n" +
      "     Amortisation by instalments\r\n\r\n\r\n" +
      "     Year  Debt         Interest Redemption   Payment     Payment     Sum: interest +\r\n" +
      std::string(43, ' ') + "(per year)   (per month)   redemption\r\n\r\n" +
      "       1   1000         50       300        350        29           350\r\n" +
      "       2   700          35       300        335        28           685\r\n" +
      "       3   400          20       300        320        27           1005\r\n" +
      "       4   100          5        100        105        9            1110\r\n";
  EXPECT_EQ(test::FileBytes(loans.path("PLAN.TXT")), expected);
  EXPECT_EQ(s.gHeadLine2, " ( 14:05:09 / 03-15-2024 )");

  // Cancel writes nothing and says nothing.
  loans.tp.commonDialog().Cancel();
  f.mnuSpeichern.userClick();
  EXPECT_TRUE(loans.messages().empty());
  EXPECT_FALSE(std::filesystem::exists(loans.path("PLAN.TXT.TXT")));
}

// Covers both answers to the question: No must leave the old bytes alone, and Yes must replace
// them.
TEST(LoanForm26, ReportAsksBeforeReplacingTheFileOfTheRuledName) {
  Loans loans;
  Form26& f = loans.f26();
  std::ofstream(loans.path("PLAN.TXT"), std::ios::binary) << "kept";
  // The name typed is "plan", which does not exist; the file written would be PLAN.TXT.
  loans.tp.commonDialog().ChooseFile(loans.path("plan"));
  // Queued before the click, since the question is asked while the save is running.
  loans.tp.messageBox().Answer(vbNo);
  f.mnuSpeichern.userClick();
  ASSERT_EQ(loans.tp.messageBox().calls.size(), 1u);
  EXPECT_EQ(loans.tp.messageBox().calls[0].style, vbYesNo + vbQuestion);
  EXPECT_EQ(loans.tp.messageBox().calls[0].prompt, loans.path("PLAN.TXT") + " already exists. Do you want to replace it?");
  EXPECT_EQ(test::FileBytes(loans.path("PLAN.TXT")), "kept");
  loans.tp.commonDialog().ChooseFile(loans.path("plan"));
  loans.tp.messageBox().Answer(vbYes);
  f.mnuSpeichern.userClick();
  EXPECT_NE(test::FileBytes(loans.path("PLAN.TXT")), "kept");
}

// The folder does not exist, so opening the file fails; the save must report that in one message
// and not end silently.
TEST(LoanForm26, ReportThatCannotBeWrittenSaysSo) {
  Loans loans;
  Form26& f = loans.f26();
  loans.tp.commonDialog().ChooseFile(loans.path("no such folder/plan"));
  f.mnuSpeichern.userClick();
  EXPECT_EQ(loans.messages(), std::vector<std::string>{"Error! \n\rErrRatent002"});
}

// The ten line ends are those of the heading block: one after the first line, three after the
// version line, three after the title, one after the first column line and two after the second.
// With no plan, no year row follows, so the file ends in an empty line.
TEST(LoanForm26, ReportBeforeAnyPlanHasTheHeadingOnly) {
  Loans loans;
  Form26& f = loans.f26();
  loans.tp.commonDialog().ChooseFile(loans.path("empty.dat"));
  f.SaveGridAbzDateien();
  // An extension typed by the user is kept and .TXT is added after it.
  const std::string bytes = test::FileBytes(loans.path("EMPTY.DAT.TXT"));
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 10);
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "\r\n\r\n");
}

// The colours must be back to the loan background after a failed print as well as after a
// successful one, so both paths are run and checked.
TEST(LoanForm26, PrintingWithoutPrinterRestoresColours) {
  Loans loans;
  Form26& f = loans.f26();
  loans.tp.printer().available = false;
  f.mnuDrucken.userClick();
  ASSERT_EQ(loans.messages().size(), 1u);
  EXPECT_EQ(loans.messages()[0], "Error: No printer!");
  EXPECT_EQ(f.BackColor(), kLoanBackColor);
  EXPECT_EQ(f.Frame1.BackColor(), kLoanBackColor);
  EXPECT_EQ(f.Grid1.BackColorBkg(), kLoanBackColor);
  loans.tp.printer().available = true;
  f.mnuDrucken.userClick();
  // Exactly one document exists after two clicks, so the attempt without a printer started none.
  ASSERT_EQ(loans.tp.printer().documents.size(), 1u);
  EXPECT_FALSE(loans.tp.printer().documents[0].killed);
  // The page holds the client area, not the outer window.
  const auto& pictures = loans.tp.printer().documents[0].pictures;
  ASSERT_EQ(pictures.size(), 1u);
  EXPECT_EQ(pictures[0].width, f.ScaleWidth());
  EXPECT_EQ(pictures[0].height, f.ScaleHeight());
  EXPECT_EQ(f.BackColor(), kLoanBackColor);
}

}  // namespace
}  // namespace kv
