/*
 * Runs the help page procedures of a program against a small stand-alone Info window and compares
 * the list items they leave there with expected texts, places and numbers. The fixture registers
 * that window under the name the pages open, fills the text tables and sets the heading lines, so
 * a page can be shown right away. A test then calls a page procedure, which replaces the whole
 * list, and reads the result back through the fixture's helpers. Item numbers in the tables count
 * from 1, while vectors of shown lines are indexed from 0. Page lengths and item numbers are tied
 * together: a line added to a page shifts the later numbers in several tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "common/heading_lines.h"
#include "common/heading_state.h"
#include "common/help_pages.h"
#include "platform/model/form.h"
#include "platform/model/list_box.h"
#include "support/test_program.h"

namespace kv {
namespace {

// The Info window as the page procedures see it: a window "frmInfo" with its list.
class InfoWindow : public Form {
 public:
  explicit InfoWindow(WindowSystem& w) : Form(w, "frmInfo"), List1(add<ListBox>("List1")) {}
  ListBox& List1;
};

// The program comes before the reference to it because members are initialised in the order they
// are declared, and p is bound to what tp already holds. GoogleTest builds a new fixture for each
// test, so captions or headings changed in one test's program object are set up afresh for the
// next.
struct HelpFixture : testing::Test {
  test::TestProgram tp;
  Program& p = *tp.program;

  HelpFixture() {
    // The window class has to be registered before info() or a page asks for "frmInfo". The text
    // tables are filled here too, because pages insert captions from them while they are being
    // built.
    p.windows().registerClass("frmInfo", [](WindowSystem& w) { return std::make_unique<InfoWindow>(w); });
    p.FillTextTables();
    SetHeadingLines(p);
  }
  InfoWindow& info() { return p.windows().form<InfoWindow>("frmInfo"); }
  // Copies the items out of the list box, so a test can keep the lines of one page while the next
  // page replaces them. Item n of the page is element n - 1 of the result.
  std::vector<std::string> shown() {
    std::vector<std::string> items;
    for (int i = 0; i < info().List1.ListCount(); ++i) items.push_back(info().List1.List(i));
    return items;
  }
  // Item n (from 1) of the page as shown, without its indent.
  std::string item(int n) { return info().List1.List(n - 1).substr(10); }
};

// A blank line on a page is this indent alone, not an empty string. The same width stands as a
// plain 10 in item(), in the layout test and where the loan pages are joined, so they have to
// change together. Cutting 10 characters off a blank line gives "", but a line shorter than the
// indent would make substr throw.
const std::string kIndent(10, ' ');

// Expected shape of one page. The line count covers the whole list, with blank lines and closing
// included; blanksAfterNotice is the number of blank lines that end the page after the notice.
struct Procedure {
  const char* name;
  void (*show)(Program&);
  int lines;
  int blanksAfterNotice;
};

// The lengths are used twice: to check the size of each list, and in the test of shared sections
// to find the last twelve lines of the matrix pages. For Inv, with 56 lines, those are items 45 to
// 56.
constexpr Procedure kProcedures[] = {
    {"frmH", ShowInfoPagefrmH, 21, 2},       {"Uni", ShowInfoPageUni, 266, 2},
    {"Plot", ShowInfoPagePlot, 174, 2},      {"Smart", ShowInfoPageSmart, 70, 2},
    {"TRechner", ShowInfoPageTRechner, 39, 2}, {"Malen", ShowInfoPageMalen, 33, 2},
    {"LGS", ShowInfoPageLGS, 83, 2},         {"Matrix", ShowInfoPageMatrix, 57, 2},
    {"ABPM", ShowInfoPageABPM, 55, 2},       {"Inv", ShowInfoPageInv, 56, 2},
    {"Trans", ShowInfoPageTrans, 51, 2},     {"KM4", ShowInfoPageKM4, 56, 2},
    {"KM3", ShowInfoPageKM3, 55, 2},         {"KM2", ShowInfoPageKM2, 54, 2},
    {"InterPo", ShowInfoPageInterPo, 69, 2}, {"ZR", ShowInfoPageZR, 71, 2},
    {"ZZ1", ShowInfoPageZZ1, 35, 2},         {"ZZ2", ShowInfoPageZZ2, 31, 2},
    {"ZZ3", ShowInfoPageZZ3, 31, 2},         {"ZZ4", ShowInfoPageZZ4, 31, 2},
    {"Monat", ShowInfoPageMonat, 16, 2},     {"Jahr", ShowInfoPageJahr, 16, 2},
    {"Taeg", ShowInfoPageTaeg, 18, 2},       {"Abz", ShowInfoPageAbz, 25, 2},
    {"Annu", ShowInfoPageAnnu, 24, 1},       {"FMTab", ShowInfoPageFMTab, 99, 2},
    {"2D", ShowInfoPage2D, 110, 2},
};

TEST_F(HelpFixture, EveryPageReplacesTheListAndShowsTheWindowWithItsClosing) {
  // Set after the fixture has put its heading lines in place, so the closing can only show this
  // text if the page reads the heading when it is built.
  p.headings().gHeadLine1 = "notice of this run";
  for (const Procedure& proc : kProcedures) {
    SCOPED_TRACE(proc.name);
    // A stale item for the page to clear away. A page that only appended would end up one line too
    // long on the first pass, and twice its length on the second, when the list already holds the
    // page itself.
    info().List1.AddItem("left over");
    info().setVisible(false);
    // Both starting states matter: a hidden window has to be brought up, and a visible one has to
    // stay up while its list is replaced.
    for (bool visibleBefore : {false, true}) {
      info().setVisible(visibleBefore);
      proc.show(p);
      EXPECT_TRUE(info().Visible());
      const std::vector<std::string> items = shown();
      // This has to stop the test when it fails, since the positions below are reckoned back from
      // the end in unsigned arithmetic and would wrap round on a list that is too short.
      ASSERT_EQ(static_cast<int>(items.size()), proc.lines);  // cleared first, never doubled
      for (const std::string& s : items) {
        EXPECT_EQ(s.substr(0, 10), kIndent) << s;
        // The limit counts bytes with the indent included, which leaves 150 for the text; a tab
        // counts as one.
        EXPECT_LE(s.size(), 160u) << s;
      }
      // The closing is one blank line, the version, the notice and then the trailing blanks. For
      // frmH, 21 - 2 - 2 = 17, so the version is at index 17, the notice at 18 and blanks at 19
      // and 20. For Annu, with a single trailing blank, 24 - 1 - 2 gives 21, the notice follows at
      // 22 and the blank at 23.
      const std::size_t version = items.size() - proc.blanksAfterNotice - 2;
      // The version text starts with a space of its own, so this line has eleven spaces in front
      // where the others have the ten of the indent.
      EXPECT_EQ(items[version], kIndent + " 20171010-V8d");
      EXPECT_EQ(items[version + 1], kIndent + "notice of this run");
      EXPECT_EQ(items[version - 1], kIndent);
      for (std::size_t i = version + 2; i < items.size(); ++i) EXPECT_EQ(items[i], kIndent);
      EXPECT_EQ(items[0], kIndent);
      EXPECT_EQ(items[1], kIndent);
    }
  }
}

TEST_F(HelpFixture, ClosingsThatDifferFromTheUsualOne) {
  // blanksBefore is the exact number of blank lines ahead of the version, which the test over all
  // pages checks only for the nearest one.
  const struct {
    void (*show)(Program&);
    int blanksBefore, blanksAfter;
  } cases[] = {{ShowInfoPagefrmH, 1, 2}, {ShowInfoPageSmart, 3, 2}, {ShowInfoPageAnnu, 2, 1}, {ShowInfoPageLGS, 2, 2}};
  for (const auto& c : cases) {
    c.show(p);
    const std::vector<std::string> items = shown();
    // Found from the end as in the test above, but kept as an int because the steps below go
    // backwards from it. Smart has 70 lines, so the version is at 66, the blanks are at 63 to 65,
    // and index 62 must hold text.
    const int version = static_cast<int>(items.size()) - c.blanksAfter - 2;
    for (int i = version - c.blanksBefore; i < version; ++i) EXPECT_EQ(items[i], kIndent);
    // Without this check a page with more blanks than stated would pass as well; a line with text
    // right before the run makes the count exact.
    EXPECT_NE(items[version - c.blanksBefore - 1], kIndent);
  }
}

TEST_F(HelpFixture, QuotedLinesStandExactly) {
  // Each text is compared whole after the indent is cut off, so tabs, double spaces and trailing
  // spaces count. An "&" in a menu or button name is part of the item and is expected as it
  // stands.
  const struct {
    void (*show)(Program&);
    int item;
    std::string text;
  } cases[] = {
      {ShowInfoPagefrmH, 8, "System:"},
      {ShowInfoPagefrmH, 12, "Korvilon uses the decimal point for numbers. Finalise your input with the return key."},
      {ShowInfoPagefrmH, 15, "Contact"},
      {ShowInfoPageUni, 3, "The basics about the the KVL Calculator:"},
      {ShowInfoPageUni, 6, "-  Korvilon uses the decimal point for numbers."},
      {ShowInfoPageUni, 12, "The following rules apply to arithmetic operations:"},
      {ShowInfoPageUni, 15, "\t\t\te. g.\t( 5 + 10 ) * 2\t\t\t(results in 30)"},
      {ShowInfoPageUni, 25, "Integerdivision: e. g.\t\t12 \\ 5\t\t(results in 2)"},
      {ShowInfoPageUni, 111, "\te. g.:\tb = 45.6 * sin(30) ' 110 ... b is width of room 1. "},
      {ShowInfoPageUni, 129, "Button <Pairs of values>"},
      {ShowInfoPageUni, 184, "with the button <Save>. You can choose the kind of grouping via the menu <Settings>."},
      {ShowInfoPageUni, 198, "Menu <Show&List>"},
      {ShowInfoPageUni, 222,
       "<Group ascending, bottom>: The groups are ordered ascending after the non-grouped input lines."},
      {ShowInfoPageUni, 226, "Menu <@Sub-equa&tion>"},
      {ShowInfoPageUni, 237, "\tP3 = ( Y * dS * PI ^ .5 ) ^ m\t(III)"},
      {ShowInfoPageUni, 248, "Menu <Sm&artCalculator>"},
      {ShowInfoPageUni, 254, "Korvilon folders and files"},
      {ShowInfoPagePlot, 3, "The KVL plot module: Creating plots in two steps"},
      {ShowInfoPagePlot, 16, "Plot the sine function < 3 * sin(x) > for x from -360\xB0 to 720\xB0."},
      {ShowInfoPagePlot, 21, "\tVariable:\t\tx"},
      {ShowInfoPagePlot, 165,
       "In the case of the plot module, these files contain all entered formulae, equations and number symbols "
       "(constants)."},
      {ShowInfoPageSmart, 3, "The SmartCalculator is the <smart> version of the universal calculator."},
      {ShowInfoPageSmart, 50, "with the button <Save>."},
      {ShowInfoPageSmart, 61, "Right-click to choose the kind of grouping."},
      {ShowInfoPageTRechner, 6,
       "The pocket calculator of Korvilon is similar to using a technical calculator. The pocket calculator has 2 "
       "input fields:"},
      {ShowInfoPageMalen, 3, "This is an undocumented module of Korvilon: Painting."},
      {ShowInfoPageLGS, 19, "\t5 * x1\t+ 3 * x2\t= 13"},
      {ShowInfoPageLGS, 27, "1.)"},
      {ShowInfoPageLGS, 35, "\ta2,1 = 2,\ta2,2 = -7\tand\tb2 = -3"},
      {ShowInfoPageMatrix, 9, "- Matrix Plus Minus (A+B) or (A-B)"},
      {ShowInfoPageMatrix, 22, "- Korvilon uses the decimal point for numbers."},
      {ShowInfoPageABPM, 23, "\tC12"},
      {ShowInfoPageInv, 23, "\t2 * Elas * A / L"},
      {ShowInfoPageInv, 40, "Non-invertable matrices"},
      {ShowInfoPageKM4, 35, "- Matrix D: number of columns n"},
      {ShowInfoPageKM2, 29, "A short introduction to Matrix multiplication (AB)"},
      {ShowInfoPageTrans, 29, "A short introduction to Matrix tranposition"},
      {ShowInfoPageInterPo, 6, "Interpolation and approximation"},
      {ShowInfoPageInterPo, 43, "Approximation methods"},
      {ShowInfoPageZR, 35, "Amortisation by instalments:"},
      {ShowInfoPageZZ1, 23, "\tEnter in the input field for the interest rate p.a in %:\t5.25"},
      {ShowInfoPageZZ3, 25, "You obtain as result: 4.73 % (for interest credited yearly)."},
      {ShowInfoPageZZ4, 25, "You obtain as result: 4643.- $ (for interest credited yearly)."},
      {ShowInfoPageTaeg, 6, "A short introduction to daily interest"},
      {ShowInfoPageAnnu, 6, "A short introduction to amortisation by annuties"},
      {ShowInfoPageFMTab, 60, "Korvilon calculates with payments made at the end of each period."},
      {ShowInfoPage2D, 25, "Duration:\t\t5"},
      {ShowInfoPage2D, 92, "Application F: Calculation of annuity payment based on final annuity value"},
      // Tab layouts as the pages quote them.
      {ShowInfoPageUni, 14, "Use round brackets:\te. g.\t(5 + 10 + 20) - (10 - 15)\t\t(results in 40)"},
      {ShowInfoPageUni, 17, "\t\t\te. g.\t( 5 - 2 ^ 2 ) + ( - 2 ^ 2 + 5 ) + 8.5\t(results in 10.5)"},
      {ShowInfoPageUni, 20, "Addition: e. g.\t\t4 + 3\t\t(results in 7)"},
      {ShowInfoPageUni, 27, "Factorial: e. g.\t\t4 !\t\t(results in 24)"},
      {ShowInfoPageUni, 30, "\t\te. g.\tx ^ 2.3\tis x raised to the power of 2.3"},
      {ShowInfoPageUni, 31, "\t\t\tx ^ (2-a)\tis x raised to the power of (2-a)"},
      {ShowInfoPageUni, 37, "\t\t4^0.5\tor\t4^(1/2)"},
      {ShowInfoPageUni, 51,
       "\t123A * 5\tis 123 multiplied by the number symbol <A> multiplied by 5. For A=2 the result would be 1230."},
      {ShowInfoPageUni, 60, "\tw1 = (2.5e-3)*2\t\t\t\t\tdelivers as result w1 = .005"},
      {ShowInfoPageUni, 62, "\tw2 = 3.0e5 / (1.5E6)\t\t\t\tdelivers as result w2 = .2"},
      {ShowInfoPageUni, 64, "\tAbc = (3! + Lg(100) + 2 * sin(30)) ^2 + 1.5E-2\t\tdelivers as result Abc = 81.015"},
      {ShowInfoPageUni, 101, "\tarcosh(x)\tis the inverse hyperbolic cosine of x (defined for x >= 1)"},
      {ShowInfoPageUni, 110, "\te. g.:\ta = 14.5 * 1.9     ' 100 ... a is length of room 1."},
      {ShowInfoPageUni, 139, "\tVariable\t\t\tx"},
      {ShowInfoPageUni, 140, "\tStart value\t\t1"},
      {ShowInfoPageUni, 163, "Button <Line up>"},
      {ShowInfoPageUni, 167, "Button <Line down>"},
      {ShowInfoPageUni, 207, "\t-97\t-.9925..."},
      {ShowInfoPageUni, 211, "\t-90.00\t\t-1"},
      {ShowInfoPageUni, 212, "\t89.9999...\t1"},
      {ShowInfoPageUni, 232, "\tNf = ( ai^(1-m/2)-aj^(1-m/2))/((C*(Y*dS* PI^.5)^m )*( m/2 - 1 ))"},
      {ShowInfoPageUni, 235, "\tP1 =  ai ^ ( 1-m/2 )\t\t(I)"},
      {ShowInfoPageUni, 242, "\tNf = ( P1-P2 ) / (( C*P3 )*( m/2-1 ) ) '@ ### Crack growth equation ###"},
      {ShowInfoPagePlot, 24, "\tStep:\t\t0.5"},
      {ShowInfoPagePlot, 69, "PI = 3.14159265..."},
      {ShowInfoPagePlot, 136, "Menu <@Sub-equa&tion>"},
      {ShowInfoPageLGS, 30, "\ta1,1\ta1,2\tb1"},
      {ShowInfoPageLGS, 49, "Menu <SmartCalculator>"},
      {ShowInfoPageLGS, 68, "\tC12"},
      {ShowInfoPageMatrix, 20, "A short introduction to the matrix modules"},
      {ShowInfoPageMatrix, 40, "\t2 * Elas * A / L"},
      {ShowInfoPageKM3, 34, "- Matrix C: number of columns m"},
      {ShowInfoPageZZ2, 22, "\tEnter in the input field for the end capital:\t\t25000"},
      {ShowInfoPageZZ3, 23, "\tEnter in the input field for the duration in years:\t15"},
      {ShowInfoPageZZ4, 9, "\tthe end capital,"},
      {ShowInfoPageZR, 56, "Finance formulae"},
      {ShowInfoPageZR, 60, "- Accumulation factor"},
      {ShowInfoPageFMTab, 15, "- Residual value factor"},
      {ShowInfoPageFMTab, 42, "Present value factor: ((1+i)^n - 1)/(i*(1+i)^n)"},
      {ShowInfoPageFMTab, 82, "Residual value factor: i/((1+i)^n - 1)"},
      {ShowInfoPage2D, 55, "Present annuity value:\t50000"},
      {ShowInfoPage2D, 56, "Yearly payment:\t9000"},
      {ShowInfoPage2D, 71, "Final annuity value:\t60000"},
      {ShowInfoPage2D, 88, "Interest rate:\t\t5.75"},
      {ShowInfoPage2D, 104, "The corresponding yearly payment is 10858.49 $"},
  };
  // The page is built again for each case, so the order of the table does not matter and one wrong
  // line does not hide the others.
  for (const auto& c : cases) {
    c.show(p);
    EXPECT_EQ(item(c.item), c.text) << "item " << c.item;
  }
  ShowInfoPageTaeg(p);
  // In Windows-1252 these bytes are the low opening and the raised closing quotation mark. The
  // same marks in UTF-8 take three bytes each, so a page text converted to UTF-8 would no longer
  // match here.
  EXPECT_NE(item(11).find("\x84Run!\x93"), std::string::npos);  // typographic marks, single bytes
}

// The words of each finance page as its window's user reads them: its
// headings, the names of the modules, inputs and factors and the facts of
// its running text, each found after the one before.
TEST_F(HelpFixture, FinancePagesSayTheirWordsInOrder) {
  // The order of the words is part of the expectation, and a text listed twice has to occur twice:
  // ZZ1 needs a second "<Run!>" after "<Multi interest rate>". A leading tab is matched too, so
  // "\t5.25" finds the number typed in an input step and not the "5.25%" of the example before it.
  const struct {
    const char* page;
    void (*show)(Program&);
    std::vector<std::string> words;
  } pages[] = {
      {"ZR", ShowInfoPageZR,
       {"Compound interest computations", "- Compound interest 1:", "the start capital, the duration and the yearly interest rate",
        "The result is the final capital.", "- Compound interest 2:", "The result is the necessary duration.",
        "- Compound interest 3:", "The result is the necessary yearly interest rate.", "- Compound interest 4:",
        "The result is the necessary start capital.", "- Daily interest:", "given in days, for a constant yearly interest rate",
        "Loan computations", "Amortisation by instalments:",
        "Amortisation by instalments means that the redemption rate stays constant over the years.",
        "Amortisation by annuities:", "interest and redemption together", "Annuity computations",
        "- Annuity computation (in arrears):", "- Monthly payment:", "the duration in months",
        "Interest is paid monthly. The result is the final capital.", "- Yearly payment:", "the duration in years",
        "Interest is paid yearly. The result is the final capital.", "Finance formulae",
        "number of periodic payments <n> and", "compound interest rate in percent <i>", "- Accumulation factor",
        "- Discount factor", "- Present value factor", "- Annuity factor", "- Final value factor",
        "- Residual value factor"}},
      {"ZZ1", ShowInfoPageZZ1,
       {"A short introduction to compound interest 1 (final capital):", "For compound interest 1, the input is:",
        "\tthe start capital,", "\tthe duration and", "\tthe yearly interest rate.",
        "the final capital, with interest compounded", "Example:", "5000.- $", "5.25%", "15 years",
        "To solve this question, perform the following steps:", "\t5000", "\t15", "\t5.25", "<Run!>",
        "You obtain as result: 10772.13 $ (for interest credited yearly).", "<Multi interest rate>", "<Run!>"}},
      {"ZZ2", ShowInfoPageZZ2,
       {"A short introduction to compound interest 2 (duration):", "For compound interest 2, the input is:",
        "\tthe start capital,", "\tthe end capital and", "\tthe yearly interest rate.",
        "the corresponding saving period, with interest compounded", "Example:", "25000.- $", "4.5%", "\t5000",
        "\t25000", "\t4.5", "<Run!>", "You obtain as result: 36.56 years (for interest credited yearly)."}},
      {"ZZ3", ShowInfoPageZZ3,
       {"A short introduction to compound interest 3 (interest rate):", "For compound interest 3, the input is:",
        "\tthe start capital,", "\tthe end capital and", "\tthe duration in years.",
        "the corresponding yearly compounded interest rate", "Example:", "5000.- $", "15 years", "\t5000", "\t10000",
        "\t15", "<Run!>", "You obtain as result: 4.73 % (for interest credited yearly)."}},
      {"ZZ4", ShowInfoPageZZ4,
       {"A short introduction to compound interest 4 (start capital):", "For compound interest 4, the input is:",
        "\tthe end capital,", "\tthe duration in years and", "\tthe yearly interest rate.",
        "the corresponding start capital", "Example:", "3 years", "2.5%", "\t5000", "\t3", "\t2.5", "<Run!>",
        "You obtain as result: 4643.- $ (for interest credited yearly)."}},
      {"Monat", ShowInfoPageMonat,
       {"A short introduction to monthly payment", "final capital for monthly saving rates", "monthly payment",
        "duration in months and the yearly interest rate", "<Run!>", "final capital"}},
      {"Jahr", ShowInfoPageJahr,
       {"A short introduction to yearly payment", "final capital for yearly saving rates", "yearly payment",
        "duration in years and the yearly interest rate", "<Run!>", "final capital"}},
      {"Taeg", ShowInfoPageTaeg,
       {"A short introduction to daily interest", "final capital of a start capital after a time frame given in days",
        "constant yearly interest rate", "start capital, the saving period in days and the yearly interest rate",
        "\x84Run!\x93", "final capital and the interest revenues", "daily interest payment"}},
      {"Abz", ShowInfoPageAbz,
       {"A short introduction to amortisation by instalments",
        "Amortisation by instalments means that the redemption rate stays constant over the years.",
        "amount of the loan, the yearly interest rate", "redemption rate or the monthly repayment", "<Run!>",
        "summary", "detailed listing", "monthly basis, with months rounded up", "whole years"}},
      {"Annu", ShowInfoPageAnnu,
       {"A short introduction to amortisation by annuties", "repayment amount", "stays constant",
        "amount of the loan, the yearly interest rate", "redemption rate or the monthly repayment", "<Run!>",
        "summary and a detailed listing", "monthly basis, with months rounded up", "whole years"}},
      {"FMTab", ShowInfoPageFMTab,
       {"A short introduction to finance formulae", "number of periodic payments <n> and",
        "compound interest rate in percent <i>", "- Accumulation factor", "- Residual value factor",
        "Accumulation factor: (1+i)^n", "1610.51 $", "Discount factor: (1+i)^-n", "993.47 $",
        "Present value factor: ((1+i)^n - 1)/(i*(1+i)^n)", "186933.15 $",
        "Annuity factor: (i*(1+i)^n)/((1+i)^n - 1)", "18622.76 $", "Final value factor: ((1+i)^n - 1)/i",
        "12006.11 $", "Residual value factor: i/((1+i)^n - 1)", "31720.86 $"}},
      {"2D", ShowInfoPage2D,
       {"A short introduction to annuities immediate", "Application A: Calculation of present annuity value",
        "135451.57 $", "Application B: Calculation of final annuity value", "39363.04 $",
        "Application C: Calculation of duration based on present annuity value", "6.17 years",
        "Application D: Calculation of duration based on final annuity value", "4.41 years",
        "Application E: Calculation of annuity payment based on present annuity value", "12660.94 $",
        "Application F: Calculation of annuity payment based on final annuity value", "10858.49 $"}},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.page);
    page.show(p);
    const std::vector<std::string> lines = shown();
    // Where the words before end: a line, and a place in it.
    std::size_t at = 0, from = 0;
    // Each search goes on where the last match ended, so two entries may share a line if they
    // stand in it in order and do not overlap. A text that occurs only before that point counts as
    // not found.
    for (const std::string& words : page.words) {
      std::size_t found = std::string::npos;
      // The starting place within a line holds only for the line of the last match; it goes back
      // to 0 with each step to the next line. The break skips that step, so the line number stays
      // on the match.
      for (; at < lines.size(); ++at, from = 0)
        if ((found = lines[at].find(words, from)) != std::string::npos) break;
      // Reaching the end means that no line held the words and found is still npos. Stopping here
      // keeps that value out of the sum below, and the remaining words could not be found from the
      // end of the list anyway.
      ASSERT_LT(at, lines.size()) << "not found after the words before it: " << words;
      from = found + words.size();
    }
  }
}

TEST_F(HelpFixture, InsertedCaptionsFollowTheTextTablesWhenThePageIsBuilt) {
  // Changed after the fixture filled the tables and before any page is built. A page that kept the
  // captions from an earlier time, or had them written into its text, would still show the old
  // names.
  p.texts().set(Tbl::gTxtCap, 43, "Edit &inputs");
  p.texts().set(Tbl::gTxtMenu, 54, "Options");
  ShowInfoPageSmart(p);
  EXPECT_EQ(item(45), "Button <Edit &inputs>");
  ShowInfoPagePlot(p);
  EXPECT_EQ(item(106), "Button <Edit &inputs>");
  // These two items, and the two checked after them, still belong to the Plot page shown just
  // before, since item() reads whatever the list holds now.
  for (int n : {111, 120}) EXPECT_NE(item(n).find("via the menu <Options>."), std::string::npos) << n;
  EXPECT_EQ(item(125), "Menu <Options>");
  // The name in this sentence is fixed text of the page and not an insertion, so it stays
  // <Settings> although the menu caption is now "Options".
  EXPECT_EQ(item(34), "The menu <Settings> switches from the cartesian to the polar coordinate system and back.");
  // Filling the tables again puts the standard captions back over the changed ones, and the next
  // page built has to show them.
  p.FillTextTables();
  ShowInfoPageSmart(p);
  EXPECT_EQ(item(45), "Button <Edit input storage>");
}

// Where each page's separator lines stand: every section sits at its place.
TEST_F(HelpFixture, SectionsStandAtTheirPlaces) {
  // The numbers are item numbers from 1, and an empty list says that the page has no separator at
  // all. Because the whole list is compared, an extra separator fails as well as one that is
  // missing or has moved.
  const struct {
    void (*show)(Program&);
    std::vector<int> separators;
  } cases[] = {
      {ShowInfoPagefrmH, {}},
      {ShowInfoPageUni,
       {4, 41, 55, 68, 107, 118, 130, 148, 152, 156, 164, 168, 172, 176, 180, 189, 199, 216, 227, 249, 255}},
      {ShowInfoPagePlot, {4, 15, 32, 39, 51, 56, 68, 99, 107, 116, 126, 137, 147, 163}},
      {ShowInfoPageSmart, {7, 38, 46, 56}},
      {ShowInfoPageTRechner, {15}},
      {ShowInfoPageMalen, {}},
      {ShowInfoPageLGS, {4, 17, 50, 56, 73}},
      {ShowInfoPageMatrix, {21, 31, 47}},
      {ShowInfoPageABPM, {4, 14, 30, 45}},
      {ShowInfoPageInv, {4, 14, 30, 41, 46}},
      {ShowInfoPageTrans, {4, 14, 30, 41}},
      {ShowInfoPageKM4, {4, 14, 30, 46}},
      {ShowInfoPageKM3, {4, 14, 30, 45}},
      {ShowInfoPageKM2, {4, 14, 30, 44}},
      {ShowInfoPageInterPo, {7, 16, 44, 55}},
      {ShowInfoPageZR, {10, 29, 43, 57}},
      {ShowInfoPageZZ1, {7, 16}},
      {ShowInfoPageZZ2, {7, 16}},
      {ShowInfoPageZZ3, {7, 16}},
      {ShowInfoPageZZ4, {7, 16}},
      {ShowInfoPageMonat, {7}},
      {ShowInfoPageJahr, {7}},
      {ShowInfoPageTaeg, {7}},
      {ShowInfoPageAbz, {7}},
      {ShowInfoPageAnnu, {7}},
      {ShowInfoPageFMTab, {7, 19, 31, 43, 56, 70, 83}},
      {ShowInfoPage2D, {7, 15, 31, 47, 62, 78, 93}},
  };
  // The comparison takes the whole line, indent included, so a row of asterisks of another length
  // is not counted as a separator.
  const std::string separator = kIndent + std::string(65, '*');
  for (const auto& c : cases) {
    c.show(p);
    const std::vector<std::string> items = shown();
    std::vector<int> found;
    for (std::size_t i = 0; i < items.size(); ++i)
      if (items[i] == separator) found.push_back(static_cast<int>(i) + 1);
    // On failure the message shows item 3, because the first two items of a page are blank.
    EXPECT_EQ(found, c.separators) << item(3);
  }
}

// Every caption insertion reads its own element, in its line and order.
TEST_F(HelpFixture, EachInsertionReadsItsElement) {
  struct Element {
    Tbl table;
    int n;
    // Names an element by the letter of its table and its number: element 43 of gTxtCap gives
    // "C43", element 54 of gTxtMenu gives "M54", and element 2 of gTxtUniCap gives "U2".
    std::string marker() const {
      return std::string(table == Tbl::gTxtCap ? "C" : table == Tbl::gTxtMenu ? "M" : "U") + std::to_string(n);
    }
  };
  constexpr Tbl C = Tbl::gTxtCap, M = Tbl::gTxtMenu, U = Tbl::gTxtUniCap;
  using Line = std::pair<int, std::vector<Element>>;
  // For each page, the lines that take captions, with the elements in the order in which they
  // appear in the line. Item 184 of Uni takes C48 first and then M54; a swap of the two would
  // fail.
  const struct {
    void (*show)(Program&);
    std::vector<Line> lines;
  } cases[] = {
      {ShowInfoPageUni,
       {{129, {{U, 2}}},          {147, {{C, 1}}},  {151, {{C, 39}}},          {155, {{C, 21}}}, {163, {{C, 10}}},
        {167, {{C, 9}}},          {171, {{C, 13}}}, {175, {{C, 28}}},          {179, {{C, 43}}},
        {184, {{C, 48}, {M, 54}}}, {186, {{C, 49}}}, {188, {{C, 44}}},          {193, {{C, 48}, {M, 54}}},
        {195, {{C, 49}}},         {198, {{M, 18}}}, {215, {{M, 54}}},          {217, {{M, 55}}}, {220, {{M, 71}}},
        {221, {{M, 72}}},         {222, {{M, 73}}}, {223, {{M, 74}}},          {226, {{M, 45}}}, {248, {{M, 5}}}}},
      {ShowInfoPagePlot,
       {{98, {{C, 21}}},  {106, {{C, 43}}}, {111, {{C, 48}, {M, 54}}}, {113, {{C, 49}}}, {115, {{C, 44}}},
        {120, {{C, 48}, {M, 54}}}, {122, {{C, 49}}}, {125, {{M, 54}}}, {127, {{M, 55}}}, {130, {{M, 71}}},
        {131, {{M, 72}}}, {132, {{M, 73}}}, {133, {{M, 74}}}, {136, {{M, 45}}}, {146, {{M, 18}}}}},
      {ShowInfoPageSmart,
       {{37, {{C, 21}}}, {45, {{C, 43}}}, {50, {{C, 48}}}, {53, {{C, 49}}}, {55, {{C, 44}}}, {60, {{C, 48}}},
        {63, {{C, 49}}}}},
  };
  // The markers of all pages go in before the first page is shown, so an element that turns up on
  // a page where the table does not list it is seen too. Elements used by several pages are simply
  // set to the same marker again. The \x01 on both sides sets a marker apart from the page's own
  // text.
  for (const auto& c : cases)
    for (const Line& line : c.lines)
      for (const Element& e : line.second) p.texts().set(e.table, e.n, "\x01" + e.marker() + "\x01");
  for (const auto& c : cases) {
    c.show(p);
    const std::vector<std::string> items = shown();
    // Goes over every line and not just the listed ones: where the table names no element, the
    // expected text is empty, and any marker found there is an error.
    for (std::size_t i = 0; i < items.size(); ++i) {
      std::string expected;
      for (const Line& line : c.lines)
        if (line.first == static_cast<int>(i) + 1)
          for (const Element& e : line.second) expected += e.marker() + " ";
      std::string found;
      // Collects the markers from left to right. Marks come in pairs, as each element was set with
      // one on either side, so the text between two of them is the name, and the search resumes
      // behind the closing one. Item 184 of Uni gives "C48 M54 ", with the same trailing space as
      // the expected text.
      for (std::size_t at = 0; (at = items[i].find('\x01', at)) != std::string::npos;) {
        const std::size_t end = items[i].find('\x01', at + 1);
        found += items[i].substr(at + 1, end - at - 1) + " ";
        at = end + 1;
      }
      EXPECT_EQ(found, expected) << "item " << i + 1 << ": " << items[i];
    }
  }
}

TEST_F(HelpFixture, SharedSectionsAreTheSameOnEveryPage) {
  // Shows a page and returns its items from `from` to `to`, counted from 1 with both ends
  // included: 66 to 110 gives 45 lines. The range has to lie within the page, since the iterators
  // are not checked. The call also replaces the list, which is why the lines are returned as
  // copies.
  auto lines = [&](void (*show)(Program&), int from, int to) {
    show(p);
    const std::vector<std::string> all = shown();
    return std::vector<std::string>(all.begin() + from - 1, all.begin() + to);
  };
  // The same section sits at different depths, here 61 items further down in Plot than in Smart.
  // Both ranges of a pair must have the same length, so a line added to a shared section means
  // changing both.
  EXPECT_EQ(lines(ShowInfoPagePlot, 66, 110), lines(ShowInfoPageSmart, 5, 49));
  EXPECT_EQ(lines(ShowInfoPagePlot, 105, 124), lines(ShowInfoPageUni, 178, 197));
  EXPECT_EQ(lines(ShowInfoPagePlot, 125, 140), lines(ShowInfoPageUni, 215, 230));
  EXPECT_EQ(lines(ShowInfoPagePlot, 149, 159), lines(ShowInfoPageUni, 202, 212));
  EXPECT_EQ(lines(ShowInfoPageLGS, 51, 52), lines(ShowInfoPageUni, 250, 251));
  EXPECT_EQ(lines(ShowInfoPageZR, 57, 65), lines(ShowInfoPageFMTab, 7, 15));
  EXPECT_EQ(lines(ShowInfoPageZR, 36, 36), lines(ShowInfoPageAbz, 8, 8));

  // The twelve last lines of Matrix, from item 46 to its end at 57. The pages below differ in
  // length, so their tails are measured back from their own line counts.
  const auto matrixTail = lines(ShowInfoPageMatrix, 46, 57);
  const auto standardHead = lines(ShowInfoPageInv, 1, 28);
  for (const Procedure& proc : kProcedures) {
    const std::string name = proc.name;
    // Only the pages that share the matrix head and tail go on from here. Matrix itself is left
    // out, as only its tail is the common one.
    if (name != "ABPM" && name != "Inv" && name != "Trans" && name != "KM4" && name != "KM3" && name != "KM2") continue;
    SCOPED_TRACE(name);
    EXPECT_EQ(lines(proc.show, proc.lines - 11, proc.lines), matrixTail);
    auto head = lines(proc.show, 1, 28);
    // Item 23 is "\tC12" on the ABPM page and "\t2 * Elas * A / L" on Inv. Putting the standard
    // line in its place lets the other 27 lines be compared in one go; the ABPM line itself is
    // checked among the quoted lines.
    if (name == "ABPM") head[22] = standardHead[22];  // its one other example
    EXPECT_EQ(head, standardHead);
  }

  // The two loan pages break one text into lines at other places.
  auto joined = [&](void (*show)(Program&), int from, int to) {
    // Takes the indent off each line and puts one space between lines, so a line break counts the
    // same as a space between words.
    std::string text;
    for (const std::string& s : lines(show, from, to)) text += (text.empty() ? "" : " ") + s.substr(10);
    return text;
  };
  for (auto range : {std::pair{11, 13}, std::pair{15, 16}}) {
    EXPECT_EQ(joined(ShowInfoPageAbz, range.first, range.second), joined(ShowInfoPageAnnu, range.first, range.second));
    // Holds the other half of the rule: the wording is equal, but the breaks must differ. If both
    // pages were broken alike, this would fail, and the range could then be compared line by line
    // as the shared sections are.
    EXPECT_NE(lines(ShowInfoPageAbz, range.first, range.second), lines(ShowInfoPageAnnu, range.first, range.second));
  }
}

// Writes an amount as the pages do, rounded to two decimals and without thousands separators: a
// rate of 4.7294 becomes "4.73". The buffer is ample for the amounts used here.
std::string Money(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

TEST_F(HelpFixture, StatedFinanceResultsAgreeWithTheirExamples) {
  // Rates are fractions, not percent, and must not be zero, as all three formulas divide by a term
  // that vanishes with the rate. pv is the value today of n payments r made at the end of each
  // period, fv their value at the end. annuity is the payment for a loan of 1, the reciprocal of
  // pv(1, i, n).
  const auto pv = [](double r, double i, double n) { return r * (1 - std::pow(1 + i, -n)) / i; };
  const auto fv = [](double r, double i, double n) { return r * (std::pow(1 + i, n) - 1) / i; };
  const auto annuity = [](double i, double n) { return i * std::pow(1 + i, n) / (std::pow(1 + i, n) - 1); };
  // Results are worked out from the inputs of each example. ZZ2 asks when 5000 becomes 25000, so
  // log(5) / log(1.045) gives 36.56 years. In 2D item 58, 9000 / (9000 - 1500) is 1.2, and
  // log(1.2) / log(1.03) gives 6.17. The rounded factor in FMTab item 52 matters: 12.46221 * 15000
  // is 186933.15, while the unrounded factor would give 186933.16.
  const struct {
    void (*show)(Program&);
    int item;
    double value;
  } cases[] = {
      {ShowInfoPageZZ1, 25, 5000 * std::pow(1.0525, 15)},
      {ShowInfoPageZZ2, 25, std::log(5.0) / std::log(1.045)},
      {ShowInfoPageZZ3, 25, (std::pow(2.0, 1.0 / 15) - 1) * 100},
      {ShowInfoPage2D, 27, pv(30000, 0.035, 5)},
      {ShowInfoPage2D, 43, fv(1500, 0.0425, 18)},
      {ShowInfoPage2D, 58, std::log(9000 / (9000 - 0.03 * 50000)) / std::log(1.03)},
      {ShowInfoPage2D, 74, std::log(1 + 0.05 * 60000 / 12500) / std::log(1.05)},
      {ShowInfoPage2D, 89, 125000 * annuity(0.0575, 15)},
      {ShowInfoPage2D, 104, 60000 * 0.05 / (std::pow(1.05, 5) - 1)},
      {ShowInfoPageFMTab, 27, 1000 * std::pow(1.1, 5)},
      {ShowInfoPageFMTab, 39, 1600 * std::pow(1.1, -5)},
      // The page gives this factor to five decimals and multiplies with that.
      {ShowInfoPageFMTab, 52, 15000 * (std::round(1e5 / annuity(0.05, 20)) / 1e5)},
      {ShowInfoPageFMTab, 66, 200000 * annuity(0.045, 15)},
      {ShowInfoPageFMTab, 79, fv(1000, 0.04, 10)},
      {ShowInfoPageFMTab, 93, 100000 * 0.05 / (std::pow(1.05, 3) - 1)},
  };
  for (const auto& c : cases) {
    c.show(p);
    EXPECT_NE(item(c.item).find(Money(c.value)), std::string::npos) << item(c.item) << " / " << Money(c.value);
  }
  // The annuity factor stated belongs to the duration stated.
  ShowInfoPageFMTab(p);
  // The duration, and the factor in the next item, are checked apart from the payment, so the
  // example's text has to agree with the numbers used for it above.
  EXPECT_NE(item(64).find("15 years"), std::string::npos);
  char factor[32];
  std::snprintf(factor, sizeof factor, "%.14E", annuity(0.045, 15));
  // The first 15 characters are the leading digit, the point and 13 decimals. The 14th decimal and
  // the exponent are cut off, so the check depends neither on rounding in the last place nor on
  // how the page writes the power of ten.
  EXPECT_NE(item(65).find(std::string(factor).substr(0, 15)), std::string::npos) << factor;
}

TEST_F(HelpFixture, HidingTheInfoWindowKeepsItsPage) {
  ShowInfoPageMonat(p);
  HideInfoWindow(p);
  EXPECT_FALSE(info().Visible());
  // Hiding must leave the items in the list, so the count is still that of the whole Monat page.
  EXPECT_EQ(info().List1.ListCount(), 16);
  ShowInfoPageJahr(p);
  // Monat and Jahr both have 16 lines, so the count alone could not tell them apart; the heading
  // shows that the new page has arrived, and the count after it that the old one was replaced and
  // not added to.
  EXPECT_EQ(item(6), "A short introduction to yearly payment");
  EXPECT_EQ(info().List1.ListCount(), 16);
}

}  // namespace
}  // namespace kv
