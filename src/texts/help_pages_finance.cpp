// Help pages of the finance windows.
#include "texts/help_pages.h"

#include <cstddef>
#include <iterator>

namespace kv {

namespace {

// Holds the finance help texts as compile-time string arrays and hands out one page per page
// number. A page is not one long array but a list of pieces: the shared opening, the page's own
// text, and fragments such as the factor list or the loan note that several pages reuse. The piece
// lists go into kPages, whose rows stand in the order of the HelpPage values starting at
// HelpPage::ZR. FinanceHelpPage turns a page into a row index and returns a pointer into that
// table, or null for a page outside the finance block. Everything is constant, so lookups need no
// set-up and share no changing state.
constexpr const char* S = kHelpSeparator;

// Every finance page opens with the decimal-point note between blank lines.
constexpr const char* kOpening[] = {
    "", "", kHelpDecimalNote, "", "",
};

// The six finance factors, shared by the finance menu and the factor table.
constexpr const char* kFactorList[] = {
    S,
    "Depending on the number of periodic payments <n> and",
    "the compound interest rate in percent <i>, Korvilon gives the following factors:",
    "- Accumulation factor",
    "- Discount factor",
    "- Present value factor",
    "- Annuity factor",
    "- Final value factor",
    "- Residual value factor",
};

// Used as one line in both the finance menu (kZR) and the instalment page (kAbz), so an edit here
// changes both. The annuity counterpart is not shared: kZR and kAnnu each spell it out in their
// own wording and have to be edited separately.
constexpr const char* kInstalmentsDefinition =
    "Amortisation by instalments means that the redemption rate stays constant over the years.";

// ---- finance menu ----

constexpr const char* kZR[] = {
    "The financial modules of Korvilon are different to the other modules as they request set input for set output.",
    "They appeal to users who are not mathematicians and make interest, loan and annuity computations readily available.",
    "",
    "Compound interest computations",
    S,
    "Korvilon can perform the following compound interest computations:",
    "",
    "- Compound interest 1: the inputs are the start capital, the duration and the yearly interest rate.",
    "The result is the final capital.",
    "",
    "- Compound interest 2: the inputs are the start capital, the desired final capital and the yearly interest rate.",
    "The result is the necessary duration.",
    "",
    "- Compound interest 3: the inputs are the start capital, the planned final capital and the duration.",
    "The result is the necessary yearly interest rate.",
    "",
    "- Compound interest 4: the inputs are the yearly interest rate, the requested final capital and the duration.",
    "The result is the necessary start capital.",
    "",
    "- Daily interest: Korvilon computes the final capital of the start capital after a time frame",
    "given in days, for a constant yearly interest rate.",
    "",
    "Loan computations",
    S,
    "With Korvilon, loan conditions are easy to compare. The calculations analyse different offers",
    "without taking extra charges or special contract conditions into account.",
    "",
    "Korvilon can perform the following loan computations:",
    "",
    "Amortisation by instalments:",
    kInstalmentsDefinition,
    "",
    "Amortisation by annuities:",
    "Amortisation by annuities means that the repayment amount, that is interest and redemption together,",
    "stays constant over the repayment period.",
    "",
    "Annuity computations",
    S,
    "In financial mathematics, the term annuity refers to any stream of fixed payments over a specified period of time.",
    "The annuity computation of Korvilon works with annuities immediate: each payment is made at the end of its period.",
    "The monthly and yearly payment modules let each payment earn interest from the start of its period. Korvilon offers:",
    "",
    "- Annuity computation (in arrears): several computations of annuities immediate can be performed.",
    "",
    "- Monthly payment: the inputs are the monthly payment, the yearly interest rate and the duration in months.",
    "Interest is paid monthly. The result is the final capital.",
    "",
    "- Yearly payment: the inputs are the yearly payment, the yearly interest rate and the duration in years.",
    "Interest is paid yearly. The result is the final capital.",
    "",
    "Finance formulae",
};
// The order of the pieces matters. kZR ends with the bare heading "Finance formulae" and
// kFactorList begins with the separator, so the separator lands directly under that heading. A
// piece put between them, or a line added at the end of kZR, would split the heading from its
// rule.
constexpr HelpLines kZRPieces[] = {kOpening, kZR, kFactorList};

// ---- compound interest ----

constexpr const char* kCompoundExampleHead[] = {
    "",
    "",
    "Example:",
    S,
};
// Introduces the tab-indented input lines in each of the four compound interest examples.
constexpr const char* kCompoundSteps = "To solve this question, perform the following steps:";
// Closes the input steps in the same four examples and stands just before the result line. The
// savings, daily interest and loan pages describe the button in words of their own and do not
// follow a change made here.
constexpr const char* kCompoundRun =
    "Start the computation either with the return key or by a mouse click on the <Run!> button.";

// The four intros share one shape: heading, separator, three tab-indented inputs and a sentence on
// the result, seven lines in all. Each leaves out the quantity it solves for, here the final
// capital. None ends with a blank line, because kCompoundExampleHead brings the gap with it.
constexpr const char* kZZ1Intro[] = {
    "A short introduction to compound interest 1 (final capital):",
    S,
    "For compound interest 1, the input is:",
    "\tthe start capital,",
    "\tthe duration and",
    "\tthe yearly interest rate.",
    "From these inputs Korvilon computes the final capital, with interest compounded.",
};
// The result follows from 5000 * 1.0525^15 = 10772.13. The inputs appear both in the question and
// in the step lines, and the result depends on them, so a changed number must be carried through
// all three places. This is the only one of the four examples with a closing note, on the multi
// interest rate button.
constexpr const char* kZZ1Example[] = {
    "5000.- $ are to be invested, and 5.25% interest is offered.",
    "What is the final capital after 15 years?",
    "",
    kCompoundSteps,
    "\tEnter in the input field for the start capital:\t\t5000",
    "\tEnter in the input field for the duration in years:\t15",
    "\tEnter in the input field for the interest rate p.a in %:\t5.25",
    kCompoundRun,
    "You obtain as result: 10772.13 $ (for interest credited yearly).",
    "",
    "",
    "The <Multi interest rate> button lets you enter up to 5 additional interest rates.",
    "The multi interest rate calculation is started with the <Run!> button.",
};

// Solves the compound interest relation for the duration: n = ln(end / start) / ln(1 + i). The
// result need not be a whole number of years, which is why the example ends in a fraction.
constexpr const char* kZZ2Intro[] = {
    "A short introduction to compound interest 2 (duration):",
    S,
    "For compound interest 2, the input is:",
    "\tthe start capital,",
    "\tthe end capital and",
    "\tthe yearly interest rate.",
    "From these inputs Korvilon computes the corresponding saving period, with interest compounded.",
};
// Check of the result: ln(25000 / 5000) / ln(1.045) = 1.6094 / 0.0440, which gives 36.56 years.
// Only the ratio of the two capitals counts, so 1000 growing to 5000 would take just as long.
constexpr const char* kZZ2Example[] = {
    "How many years does it take to obtain 25000.- $ from a start capital of 5000.- $?",
    "The compound interest rate is 4.5%.",
    "",
    kCompoundSteps,
    "\tEnter in the input field for the start capital:\t\t5000",
    "\tEnter in the input field for the end capital:\t\t25000",
    "\tEnter in the input field for the interest rate p.a in %:\t4.5",
    kCompoundRun,
    "You obtain as result: 36.56 years (for interest credited yearly).",
};

// Solves for the rate: i = (end / start)^(1 / n) - 1, shown to the user in percent.
constexpr const char* kZZ3Intro[] = {
    "A short introduction to compound interest 3 (interest rate):",
    S,
    "For compound interest 3, the input is:",
    "\tthe start capital,",
    "\tthe end capital and",
    "\tthe duration in years.",
    "From these inputs Korvilon computes the corresponding yearly compounded interest rate.",
};
// Doubling makes the ratio 2, so the rate is 2^(1/15) - 1 = 0.0473, or 4.73 %. The end capital of
// 10000 in the steps comes from the word "double" in the question; a new start capital needs a new
// end capital too, while the result stays the same.
constexpr const char* kZZ3Example[] = {
    "An investment of 5000.- $ is to double in 15 years.",
    "What compound interest rate does that need?",
    "",
    kCompoundSteps,
    "\tEnter in the input field for the start capital:\t\t5000",
    "\tEnter in the input field for the end capital:\t\t10000",
    "\tEnter in the input field for the duration in years:\t15",
    kCompoundRun,
    "You obtain as result: 4.73 % (for interest credited yearly).",
};

// Solves for the start capital by discounting: start = end / (1 + i)^n. This is the discount
// factor of the formulae page applied to a single amount.
constexpr const char* kZZ4Intro[] = {
    "A short introduction to compound interest 4 (start capital):",
    S,
    "For compound interest 4, the input is:",
    "\tthe end capital,",
    "\tthe duration in years and",
    "\tthe yearly interest rate.",
    "From these inputs Korvilon computes the corresponding start capital.",
};
// Check of the result: 1.025^3 = 1.076890625, and 5000 divided by that is 4643.00 when rounded to
// cents, hence the short form "4643.-" in the text.
constexpr const char* kZZ4Example[] = {
    "After 3 years you want 5000.- $ at your disposal, and the bank offers 2.5%.",
    "How much must be invested?",
    "",
    kCompoundSteps,
    "\tEnter in the input field for the end capital:\t\t5000",
    "\tEnter in the input field for the duration in years:\t3",
    "\tEnter in the input field for the interest rate p.a in %:\t2.5",
    kCompoundRun,
    "You obtain as result: 4643.- $ (for interest credited yearly).",
};

// The pieces are listed in reading order. For this page they give 5 opening lines, 7 of intro, 4
// of example heading and 13 of example, 29 in all. The example heading stays a separate piece so
// that all four pages can share it.
constexpr HelpLines kZZ1Pieces[] = {kOpening, kZZ1Intro, kCompoundExampleHead, kZZ1Example};
// The same four-piece layout, with a 9-line example, makes 25 lines here and on the next two
// pages.
constexpr HelpLines kZZ2Pieces[] = {kOpening, kZZ2Intro, kCompoundExampleHead, kZZ2Example};
constexpr HelpLines kZZ3Pieces[] = {kOpening, kZZ3Intro, kCompoundExampleHead, kZZ3Example};
constexpr HelpLines kZZ4Pieces[] = {kOpening, kZZ4Intro, kCompoundExampleHead, kZZ4Example};

// ---- savings plans and daily interest ----

constexpr const char* kMonat[] = {
    "A short introduction to monthly payment",
    S,
    "Korvilon computes the final capital for monthly saving rates. The input is the monthly payment,",
    "the duration in months and the yearly interest rate.",
    "A click on the <Run!> button gives the final capital as the result.",
};
// Kept parallel to kMonat, with years in place of months. The finance menu says these two modules
// let a payment earn interest from the start of its period, unlike the annuities immediate in k2D.
// Three yearly payments of 1000 at 5% thus grow to about 3310, against 3152.50 when paid at the
// end of each year. Examples must not be copied between the two pages unchanged.
constexpr const char* kJahr[] = {
    "A short introduction to yearly payment",
    S,
    "Korvilon computes the final capital for yearly saving rates. The input is the yearly payment,",
    "the duration in years and the yearly interest rate.",
    "A click on the <Run!> button gives the final capital as the result.",
};
// The button label here is set between hex escapes instead of angle brackets. A hex escape
// swallows every hex digit that follows it; it ends correctly here because R and the space are not
// hex digits. A label starting with a digit or a letter from A to F would need the string literal
// split after the escape.
constexpr const char* kTaeg[] = {
    "A short introduction to daily interest",
    S,
    "Korvilon computes the final capital of a start capital after a time frame given in days,",
    "at a constant yearly interest rate.",
    "The inputs are the start capital, the saving period in days and the yearly interest rate.",
    "A click on the \x84Run!\x93 button gives the corresponding final capital and the interest revenues.",
    "The results listing shows how the capital grows with daily interest payment.",
};
// These three pages have no worked example, so the opening and one text piece are enough.
constexpr HelpLines kMonatPieces[] = {kOpening, kMonat};
constexpr HelpLines kJahrPieces[] = {kOpening, kJahr};
constexpr HelpLines kTaegPieces[] = {kOpening, kTaeg};

// ---- loans ----

constexpr const char* kLoanDuration[] = {
    "",
    "The loan is calculated exactly on a monthly basis, with months rounded up.",
    "The final duration is output in whole years.",
};
// Constant redemption makes the interest shrink with the debt. For example, 12000 at 5% repaid in
// 4 yearly steps of 3000 costs 600, 450, 300 and 150 in interest, so the yearly payment falls from
// 3600 to 3150. The rule that the monthly instalment wins when both fields are filled in is stated
// again in kAnnu; change the two together.
constexpr const char* kAbz[] = {
    "A short introduction to amortisation by instalments",
    S,
    kInstalmentsDefinition,
    "The interest amount falls over the years, and with it the repayment rate.",
    "",
    "The inputs are the amount of the loan, the yearly interest rate, and either the redemption rate or the monthly repayment.",
    "When both of these two fields are filled in, the monthly instalment is the one taken,",
    "and the redemption rate that goes with it is given as a result.",
    "",
    "A click on the <Run!> button makes Korvilon perform the loan calculation. You obtain a summary",
    "and a detailed listing over the whole repayment period of the loan.",
};
// Here the total payment is fixed and the split moves: as the debt falls, less of each payment
// goes to interest and more to redemption. The inputs and the precedence of the monthly instalment
// are the same as in kAbz.
constexpr const char* kAnnu[] = {
    "A short introduction to amortisation by annuties",
    S,
    "Amortisation by annuities means that the repayment amount, that is interest plus redemption,",
    "stays constant over the repayment period.",
    "",
    "The inputs are the amount of the loan, the yearly interest rate,",
    "and either the redemption rate or the monthly repayment. When both of these two fields are filled in,",
    "the monthly instalment is the one taken, and the redemption rate that goes with it is given as a result.",
    "",
    "A click on the <Run!> button makes Korvilon perform the loan calculation.",
    "You obtain a summary and a detailed listing over the whole repayment period of the loan.",
};
// kLoanDuration starts with a blank line, which parts it from the last sentence of kAbz. It comes
// last because it applies to both kinds of loan, so the next page ends with it as well.
constexpr HelpLines kAbzPieces[] = {kOpening, kAbz, kLoanDuration};
constexpr HelpLines kAnnuPieces[] = {kOpening, kAnnu, kLoanDuration};

// ---- finance factor table ----

constexpr const char* kAnnuityDefinition = "An annuity is any stream of fixed payments over a given period of time.";
// Stands in the four annuity sections of kFMTabSections, just before the equation. The factors
// there hold only for payments at the end of a period; payments at the start would multiply the
// present and final value factors by 1 + i.
constexpr const char* kEndOfPeriod = "Korvilon calculates with payments made at the end of each period.";

// A piece of its own, although it is a single line, so that kFactorList can follow it and put its
// leading separator under this heading.
constexpr const char* kFMTabHead[] = {"A short introduction to finance formulae"};
// The sections follow the order of kFactorList and should keep doing so. They form three pairs of
// reciprocals: accumulation and discount, present value and annuity, final value and residual
// value. That gives a quick check on a changed example: at 10% over 5 years, 1.61051 * 0.620921 is
// 1 up to rounding. The first two factors deal with a single payment, so they carry neither the
// annuity definition nor the end-of-period line.
constexpr const char* kFMTabSections[] = {
    "",
    "",
    "Accumulation factor: (1+i)^n",
    S,
    "The accumulation factor tells what money is worth at a given time in the future at a given interest rate.",
    "With it the final capital is calculated from the present capital.",
    "For a single payment with compound interest:",
    "final capital = start capital * accumulation factor",
    "",
    "Example:",
    "1000.- $ are invested for 5 years at an interest rate of 10%.",
    "The accumulation factor is 1.61051, so the final capital is 1610.51 $.",
    "",
    "",
    "Discount factor: (1+i)^-n",
    S,
    "The discount factor converts a future amount into a present value at a given interest rate.",
    "For a single payment with compound interest:",
    "present capital = final capital * discount factor",
    "",
    "",
    "Example:",
    "What amount is needed to have 1600.- $ at your disposal after 5 years at an interest rate of 10%?",
    "The discount factor is 0.620921, so the start capital needed is 993.47 $.",
    "",
    "",
    "Present value factor: ((1+i)^n - 1)/(i*(1+i)^n)",
    S,
    kAnnuityDefinition,
    "The present value factor converts annuity amounts into a present value at a given interest rate.",
    kEndOfPeriod,
    "present capital = annuity * present value factor",
    "",
    "Example:",
    "An annuity immediate over 20 years of 15000.- $ yearly is to be released in cash.",
    "The applied interest rate is 5%.",
    "The present value factor is 12.46221, so the present value is 186933.15 $.",
    "",
    "",
    "Annuity factor: (i*(1+i)^n)/((1+i)^n - 1)",
    S,
    kAnnuityDefinition,
    "The annuity factor is the inverse of the present value factor;",
    "it converts a present amount into annuities at a given interest rate.",
    kEndOfPeriod,
    "annuity = present capital * annuity factor",
    "",
    "Example:",
    // The factor and the annuity belong to the duration stated: 4.5% over 15 years.
    "A loan of 200000.- $ at an interest rate of 4.5% is to be repaid in 15 years.",
    "The annuity factor is 9.31138081147689E-02.",
    "So the yearly annuity, the payment of compound interest and repayment, is 18622.76 $.",
    "",
    "",
    "Final value factor: ((1+i)^n - 1)/i",
    S,
    kAnnuityDefinition,
    "The final value factor converts annuities into a final value at a given interest rate.",
    kEndOfPeriod,
    "future capital = annuity * final value factor",
    "",
    "Example:",
    "1000.- $ are paid into an account at the end of every year.",
    "What amount is available after 10 years at an interest rate of 4%?",
    "The final value factor is 12.006107, so you obtain 12006.11 $.",
    "",
    "",
    "Residual value factor: i/((1+i)^n - 1)",
    S,
    kAnnuityDefinition,
    "The residual value factor is the inverse of the final value factor;",
    "it converts a final value into annuities at a given interest rate.",
    kEndOfPeriod,
    "annuity = future capital * residual value factor",
    "",
    "Example:",
    "An investment will cost 100000.- $ after 3 years and is to be paid in 3 annual instalments at the end of each year.",
    "What is the yearly payment at an interest rate of 5%?",
    "The residual value factor is .31720856, so the yearly instalment is 31720.86 $.",
};
// The factor list serves as a table of contents between the heading and the sections.
// kFMTabSections opens with two blank lines because kFactorList ends without one.
constexpr HelpLines kFMTabPieces[] = {kOpening, kFMTabHead, kFactorList, kFMTabSections};

// ---- annuities immediate ----

constexpr const char* k2D[] = {
    "A short introduction to annuities immediate",
    S,
    "An annuity is a constant sum of money payable at regular intervals.",
    "All annuity computations of Korvilon are in arrears: a single payment is made at the end of each period.",
    "Such annuities are called ordinary annuities or annuities immediate.",
    "Korvilon performs the following calculations:",
    "",
    "",
    "Application A: Calculation of present annuity value",
    S,
    "Input: the yearly payment, the duration and the yearly interest rate.",
    "Result: the corresponding amount of money today.",
    "",
    "Example:",
    "Under a compensation contract an employer pays a former employee an annuity in arrears of 30000.- $ over 5 years.",
    "What would the amount be if the compensation were one single payment at the start of the period,",
    "at an interest rate of 3.5%?",
    "",
    "Yearly payment:\t30000",
    "Duration:\t\t5",
    "Interest rate:\t\t3.5",
    "The corresponding present annuity is 135451.57 $",
    "",
    "",
    "Application B: Calculation of final annuity value",
    S,
    "Input: the yearly payment, the duration and the yearly interest rate.",
    "Result: the corresponding final amount of money.",
    "",
    "Example:",
    "At a child's birth an insurance contract is signed to pay for a university study.",
    "The yearly instalment, paid at the end of each year, is 1500.- $, and the contract runs over 18 years.",
    "The interest rate is 4.25%. What is the amount at the end of the insurance period?",
    "",
    "Yearly payment:\t1500",
    "Duration:\t\t18",
    "Interest rate:\t\t4.25",
    "The corresponding final annuity is 39363.04 $",
    "",
    "",
    "Application C: Calculation of duration based on present annuity value",
    S,
    "Input: today's amount of money, the yearly annuity payment and the interest rate.",
    "Result: the duration of the yearly payments.",
    "",
    "Example:",
    "At the 18th birthday an insurance contract of 50000.- $ falls due, and 9000.- $ are withdrawn at every year's end.",
    "The interest is 3.0%. How long can one live on the payout?",
    "",
    "Present annuity value:\t50000",
    "Yearly payment:\t9000",
    "Interest rate:\t\t3",
    "The corresponding duration is 6.17 years",
    "",
    "",
    "Application D: Calculation of duration based on final annuity value",
    S,
    "Input: the future amount of money, the yearly annuity payment and the interest rate.",
    "Result: the duration of the yearly payments.",
    "",
    "Example:",
    "You need 60000.- $ in the future. The interest rate is 5%.",
    "At the end of each year 12500.- $ are paid into a savings account.",
    "How many years does it take to have 60000.- $ at your disposal?",
    "",
    "Final annuity value:\t60000",
    "Yearly payment:\t12500",
    "Interest rate:\t\t5",
    "The corresponding duration is 4.41 years",
    "",
    "",
    "Application E: Calculation of annuity payment based on present annuity value",
    S,
    "Input: today's amount of money, the duration and the yearly interest rate.",
    "Result: the amount of the yearly payments.",
    "",
    "Example:",
    "A superannuation insurance worth 125000.- $ is paid out over 15 years in arrears.",
    "The interest rate is 5.75%. How much is the yearly payment?",
    "",
    "Present annuity value:\t125000",
    "Duration:\t\t15",
    "Interest rate:\t\t5.75",
    "The corresponding yearly payment is 12660.94 $",
    "",
    "",
    "Application F: Calculation of annuity payment based on final annuity value",
    S,
    "Input: the future amount of money, the duration and the yearly interest rate.",
    "Result: the amount of the yearly payments.",
    "",
    "Example:",
    "You need 60000.- $ in 5 years, saved up by a payment at each year's end.",
    "The bank offers an interest rate of 5%. What yearly amount must be saved?",
    "",
    "Final annuity value:\t60000",
    "Duration:\t\t5",
    "Interest rate:\t\t5",
    "The corresponding yearly payment is 10858.49 $",
};
// The six applications in k2D use the factors of the formulae page. A multiplies by the present
// value factor and E divides by it; B multiplies by the final value factor and F divides by it; C
// and D solve the same two equations for the duration. For F, 5 years at 5% give the factor
// 5.525631, and 60000 / 5.525631 = 10858.49.
constexpr HelpLines k2DPieces[] = {kOpening, k2D};

// A row is found by position alone: row r answers for the HelpPage value kFirst + r, so row 0 is
// ZR and row 5 is the monthly payment page. Rows must therefore stand in the order of the
// enumeration. The piece arrays are constants at namespace scope and exist for the whole run of
// the program.
constexpr HelpPageText kPages[] = {
    {kZRPieces, 2, 2},    {kZZ1Pieces, 2, 2},  {kZZ2Pieces, 2, 2}, {kZZ3Pieces, 2, 2},   {kZZ4Pieces, 2, 2},
    {kMonatPieces, 2, 2}, {kJahrPieces, 2, 2}, {kTaegPieces, 2, 2}, {kAbzPieces, 2, 2},  {kAnnuPieces, 2, 1},
    {kFMTabPieces, 2, 2}, {k2DPieces, 2, 2},
};
// Subtracting this offset turns a HelpPage value into a row of kPages, so ZR has to remain the
// first finance page in the enumeration.
constexpr auto kFirst = static_cast<std::size_t>(HelpPage::ZR);
// Requires the twelve rows to reach exactly up to HelpPage::Count, so the finance pages must be
// the last ones in the enumeration, and a page added there without a row here stops the build.
// Only the number is compared: two swapped rows still compile, and each page would then show the
// other's text.
static_assert(kFirst + std::size(kPages) == static_cast<std::size_t>(HelpPage::Count));

}  // namespace

namespace help_detail {

// Answers only for the finance block and returns null for any other page, HelpPage::Count
// included, so the caller must test the result before using it. The pointer leads into the
// constant table; it stays valid for the whole run and must not be freed.
const HelpPageText* FinanceHelpPage(HelpPage page) {
  // The unsigned type matches kFirst and std::size. A negative value forced into the enumeration
  // would become a huge number here and fail the upper test below.
  const auto n = static_cast<std::size_t>(page);
  // The lower bound is tested first, so the unsigned subtraction is only evaluated when it cannot
  // wrap. The last page gives the difference 11 and is accepted; HelpPage::Count gives 12, which
  // equals the number of rows, and yields null.
  return n >= kFirst && n - kFirst < std::size(kPages) ? &kPages[n - kFirst] : nullptr;
}

}  // namespace help_detail

}  // namespace kv
