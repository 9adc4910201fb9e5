// The pocket calculator's operations: result lines, kept results and messages.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include <QFontDatabase>

#include "common/settings_state.h"
#include "pocket_fixture.h"

namespace kv {
namespace {

using test::Pocket;
using Handler = void (form1::*)();
using Lines = std::vector<std::string>;

// Runs the calculator's handlers on texts placed in the operand fields and checks what they leave
// behind: the lines in the result box, the messages, the kept results gwerta and gwertb, and the
// focus. Tables of Case rows go through RunCases, which gives each row a fresh Pocket; tests that
// need a sequence of steps, a font or an angle mode set up their own. Both kept results are filled
// with 777 before a handler runs, a number no row expects, so a handler that keeps nothing can be
// told from one that keeps 0. A refusal shows in a message or in the box, depending on the
// operation and on the check that stops it.
constexpr double kUntouched = 777;  // Result 1 and 2 before each case

// One operation with all it must leave behind. The box of a fresh Pocket is empty, so empty lines
// mean that the handler printed nothing, and empty messages that it raised none.
struct Case {
  const char* a;
  const char* b;
  Handler op;
  Lines lines;
  Lines messages;
  std::optional<double> result1;  // nullopt: stays untouched
  // The default lets rows of operations with a single result leave this out, and Result 2 is still
  // checked to be unchanged.
  std::optional<double> result2 = std::nullopt;
};

// Plays each row on its own Pocket: mode, decimal places and the 777 marks are set first, then the
// handler runs once and everything it may change is compared.
void RunCases(const std::vector<Case>& cases, bool radians = false, Integer places = 4) {
  for (const Case& c : cases) {
    Pocket pocket;
    form1& f = pocket.calc();
    if (radians) f.Option2.userClick();
    // Set after the window is shown, so a handler has to read the setting when it runs.
    pocket.p.settings().gDecimalPlaces = places;
    f.gwerta = f.gwertb = kUntouched;
    const Lines lines = pocket.run(c.a, c.b, c.op);
    const std::string what =
        std::string("a=") + c.a + " b=" + c.b + " first line: " + (c.lines.empty() ? "" : c.lines[0]);
    EXPECT_EQ(lines, c.lines) << what;
    EXPECT_EQ(pocket.messages(), c.messages) << what;
    // Compared exactly, because the value kept is the rounded one that was printed: 2 / 3 keeps
    // 0.6667 and not 0.666666...
    EXPECT_EQ(f.gwerta, c.result1.value_or(kUntouched)) << what;
    EXPECT_EQ(f.gwertb, c.result2.value_or(kUntouched)) << what;
    // The flag must be down after every row, radian items included, or the next arc function in
    // degrees would answer in radians.
    EXPECT_FALSE(f.ArcRadflag) << what;
  }
}

// The limit lies just below the largest double: 1.797693E+308 is still printed and kept, while
// 1.7976931E+308 is refused although a double can hold it. Overflow goes to the box as a line,
// division by zero and a second point to a message. The second space in " (a+b) =  5" is the place
// of the sign, which -1 fills with its minus.
TEST(PocketArithmetic, BasicOperationsPrintKeepAndTestTheRangeLimit) {
  RunCases({
      {"2", "3", &form1::cmdPlus_Click, {" (a+b) =  5"}, {}, 5},
      {"2", "3", &form1::cmdminus_Click, {" (a-b) = -1"}, {}, -1},
      {"-2.5", "4", &form1::cmdmuti_Click, {" (a*b) = -10"}, {}, -10},
      {"2", "3", &form1::cmddivide_Click, {" a/b =  .6667"}, {}, 0.6667},
      {"0", "7", &form1::cmddivide_Click, {" a/b =  0"}, {}, 0},
      {"7", "0", &form1::cmddivide_Click, {}, {" Division by zero is not allowed!"}, std::nullopt},
      {"1E308", "1E308", &form1::cmdPlus_Click, {"Data overflow! "}, {}, std::nullopt},
      {"-1E308", "1E308", &form1::cmdminus_Click, {"Data overflow! "}, {}, std::nullopt},
      {"1.7976931E+308", "0", &form1::cmdPlus_Click, {"Data overflow! "}, {}, std::nullopt},
      {"1.797693E+308", "0", &form1::cmdPlus_Click, {" (a+b) =  1.797693E+308"}, {}, 1.797693E+308},
      {"1E20", "10", &form1::cmdmuti_Click, {" (a*b) =  1E+21"}, {}, 1E21},
      {"1E999", "1", &form1::cmdPlus_Click, {"Data overflow! "}, {}, std::nullopt},
      {"1.2.3", "1", &form1::cmdPlus_Click, {}, {" Error! One dot too much. *** 1.2.3 ***"}, std::nullopt},
  });
}

// With 2 places 2 / 3 is printed and kept as .67 instead of .6667; 1E+21 has no decimals to lose
// and stays as it is.
TEST(PocketArithmetic, ResultsFollowTheDecimalPlacesSetting) {
  RunCases({{"2", "3", &form1::cmddivide_Click, {" a/b =  .67"}, {}, 0.67},
            {"1E20", "10", &form1::cmdmuti_Click, {" (a*b) =  1E+21"}, {}, 1E21}},
           false, 2);
}

// An operand of 0 prints no line and keeps nothing unless both are 0, which has a line of its own.
// An overflow in a ends the operation before b: 1E200 squared would be 1E400, and the 9 of b = 3
// never appears. An overflow in b comes after a, whose 4 is printed and kept. A negative a does
// not stop the root of b; its line follows the result of b.
TEST(PocketArithmetic, SquaresAndSquareRootsOfBothOperands) {
  RunCases({
      {"3", "-4", &form1::cmdSq_Click, {" a to the power of 2 =  9", " b to the power of 2 =  16"}, {}, 9, 16},
      {"0", "3", &form1::cmdSq_Click, {" b to the power of 2 =  9"}, {}, std::nullopt, 9},
      {"0", "0", &form1::cmdSq_Click, {" Zero to the power of 2 gives zero"}, {}, std::nullopt},
      {"1E200", "3", &form1::cmdSq_Click, {" Value a squared: data overflow!"}, {}, std::nullopt},
      {"2", "1E200", &form1::cmdSq_Click, {" a to the power of 2 =  4", " Value b squared: data overflow!"}, {}, 4},
      {"1E999", "3", &form1::cmdSq_Click, {" Value a squared: data overflow!"}, {}, std::nullopt},
      {"16", "2", &form1::cmdSqrt_Click, {" Square root of a =  4", " Square root of b =  1.4142"}, {}, 4, 1.4142},
      {"-4", "9", &form1::cmdSqrt_Click,
       {" Square root of b =  3", " Input a: no real solution (negative number)"}, {}, std::nullopt, 3},
      {"4", "-1", &form1::cmdSqrt_Click,
       {" Square root of a =  2", " Input b: no real solution (negative number)"}, {}, 2},
      {"0", "0", &form1::cmdSqrt_Click, {" Square root of 0 is zero"}, {}, std::nullopt},
      {"0", "4", &form1::cmdSqrt_Click, {" Square root of b =  2"}, {}, std::nullopt, 2},
      {"1E999", "4", &form1::cmdSqrt_Click, {" Value a: data overflow!"}, {}, std::nullopt},
      {"4", "1E999", &form1::cmdSqrt_Click, {" Value b: data overflow!"}, {}, std::nullopt},
  });
}

// The logarithms print their heading before they test the range of a, so a = 0 leaves the heading
// and an error line, with no message. For e to the power of a the limit lies near 709.78, the
// logarithm of the largest double, so 710 is refused. A power with no real value, such as -8 to
// the 0.5, and 0 to the power of -1 get the overflow message too.
TEST(PocketArithmetic, LogarithmsExponentialAndPowers) {
  RunCases({
      {"0", "", &form1::cmdLnx_Click,
       {" Logarithm of a to the basis of e (e=2.71828)", " Invalid input value of a (a=0 or a<0)!"}, {},
       std::nullopt},
      {"1", "", &form1::cmdLnx_Click, {" Logarithm of a to the basis of e (e=2.71828)", " Ln(a) =  0"}, {}, 0},
      {"1000", "", &form1::cmdlogx_Click, {" Logarithm of a to the basis of 10", " Lg(a) =  3"}, {}, 3},
      {"-5", "", &form1::cmdlogx_Click,
       {" Logarithm of a to the basis of 10", " Invalid input value of a (a=0 or a<0)!"}, {}, std::nullopt},
      {"8", "", &form1::mnuLb_Click, {" Logarithm of a to the basis of 2 ", " Lb(a) =  3"}, {}, 3},
      // lb leaves b out of its decimal point check; ln refuses the comma.
      {"8", "1,5", &form1::mnuLb_Click, {" Logarithm of a to the basis of 2 ", " Lb(a) =  3"}, {}, 3},
      {"8", "1,5", &form1::cmdLnx_Click, {}, {"Use < . > (dot) instead of < , > (comma) for input ... (1,5)"},
       std::nullopt},
      {"1", "", &form1::mnuEhocha_Click, {" e=2.71828183", " e to the power of a =  2.7183"}, {}, 2.7183},
      {"710", "", &form1::mnuEhocha_Click, {}, {"Data overflow! "}, std::nullopt},
      {"1E999", "", &form1::mnuEhocha_Click, {}, {"Data overflow! "}, std::nullopt},
      {"0", "0", &form1::cmdaHOCHb_Click, {" Zero to the power of zero is indetermined"}, {}, std::nullopt},
      {"2", "-1", &form1::cmdaHOCHb_Click, {" a to the power of b =  .5"}, {}, 0.5},
      {"-2", "3", &form1::cmdaHOCHb_Click, {" a to the power of b = -8"}, {}, -8},
      {"-8", "0.5", &form1::cmdaHOCHb_Click, {}, {"Data overflow! "}, std::nullopt},
      {"10", "400", &form1::cmdaHOCHb_Click, {}, {"Data overflow! "}, std::nullopt},
      {"0", "-1", &form1::cmdaHOCHb_Click, {}, {"Data overflow! "}, std::nullopt},
      {"1E999", "1E999", &form1::cmdaHOCHb_Click, {}, {"Data overflow! "}, std::nullopt},
  });
}

TEST(PocketArithmetic, RefusedOperandsStopEveryOperationAndKeepTheBox) {
  // These six check both operands before they compute, even those that use a alone: b = x stops
  // the logarithm as well.
  const Handler ops[] = {&form1::cmdPlus_Click, &form1::cmdSq_Click, &form1::cmdSqrt_Click, &form1::cmdLnx_Click,
                         &form1::mnuEhocha_Click, &form1::cmdaHOCHb_Click};
  const struct {
    const char *a, *b;
    int messages;
    // When both operands are refused, as with abc and 1/2, there are two messages but the focus
    // goes to the first, Text1.
    const char* focus;
  } refusals[] = {{"2e3e1", "1", 1, "Text1"}, {"abc", "1/2", 2, "Text1"}, {"1", "x", 1, "Text2"},
                  {"\xE4", "1", 1, "Text1"}};
  for (Handler op : ops) {
    for (const auto& r : refusals) {
      Pocket pocket;
      form1& f = pocket.calc();
      f.Text1.setText("2");
      f.Text2.setText("3");
      f.cmdPlus_Click();
      // Set after the sum, which has just kept 5.
      f.gwerta = kUntouched;
      // Neither field has the focus beforehand, so Text1 and Text2 are both reached by a move.
      f.cmdminus.SetFocus();
      const Lines before = f.P1Lines();
      const Lines lines = pocket.run(r.a, r.b, op);
      EXPECT_EQ(lines, before) << r.a << " " << r.b;
      // The round brackets call the vector's count constructor, which repeats the text r.messages
      // times.
      EXPECT_EQ(pocket.messages(), Lines(r.messages, "Input error! ")) << r.a << " " << r.b;
      EXPECT_EQ(f.gwerta, kUntouched);
      EXPECT_EQ(f.ActiveControl()->Name(), r.focus) << r.a << " " << r.b;
    }
  }
}

TEST(PocketArithmetic, ACommaInOperandAClearsTheBoxOnlyWhereTheOperationClearsBeforeItsCheck) {
  const struct {
    Handler op;
    // True where the point check comes before the clearing of the box, so the line of the earlier
    // sum survives the refusal.
    bool boxKept;
  } cases[] = {
      {&form1::cmdPlus_Click, false},     {&form1::cmddivide_Click, false},    {&form1::cmdSq_Click, false},
      {&form1::cmdSqrt_Click, false},     {&form1::cmdLnx_Click, false},       {&form1::mnuLb_Click, false},
      {&form1::mnuEhocha_Click, true},    {&form1::cmdaHOCHb_Click, false},    {&form1::cmdSin_Click, false},
      {&form1::cmdCot_Click, false},      {&form1::mnuArcSin_Click, false},    {&form1::mnuSininRAD_Click, false},
      {&form1::mnuArcCos_Click, false},   {&form1::mnuArcTan_Click, true},     {&form1::mnuArcCotRad_Click, true},
  };
  for (const auto& c : cases) {
    Pocket pocket;
    form1& f = pocket.calc();
    const Lines before = pocket.run("2", "3", &form1::cmdPlus_Click);
    f.gwerta = kUntouched;
    // The comma passes the number check and is stopped by the decimal point check. With b = 2 in
    // order, the single message can come from a only.
    const Lines after = pocket.run("1,5", "2", c.op);
    EXPECT_EQ(after, c.boxKept ? before : Lines{}) << f.P1Lines().size();
    EXPECT_EQ(pocket.messages(), Lines{"Use < . > (dot) instead of < , > (comma) for input ... (1,5)"});
    EXPECT_EQ(f.gwerta, kUntouched);
  }
}

TEST(PocketArithmetic, TheOperandCheckPassesOnlyWhatReadsCompletelyAsANumber) {
  const struct {
    const char* text;
    bool passes;
  } cases[] = {
      {"1e5", true},   {" -1.5e-3 ", true}, {"+.5", true}, {"1 000", true}, {"2.", true}, {"", true},
      // Points and commas are left to the decimal point check, which names them.
      {"1,5", true},   {"1.2.3", true},
      {"E", false},    {"5E", false},       {"(2)", false}, {"2++3", false}, {"(2+3", false},
      {"2\xD7" "3", false}, {"1-", false},    {"-", false},    {"1E5.5", false},
  };
  for (const auto& c : cases) {
    Pocket pocket;
    std::string copy = c.text;
    // A start value of neither 0 nor 1 shows that CheckInput writes the flag in both outcomes.
    Integer flag = 7;
    pocket.calc().CheckInput(copy, flag);
    EXPECT_EQ(flag, c.passes ? 0 : 1) << c.text;
    EXPECT_EQ(pocket.messages(), c.passes ? Lines{} : Lines{"Input error! "}) << c.text;
    // CheckInput also changes the text it is given, trimming and upper-casing it even when it
    // refuses: " -1.5e-3 " comes back as "-1.5E-3".
    EXPECT_EQ(copy, Trim(UCase(c.text)));
  }
}

TEST(PocketArithmetic, AnOperationRefusesAnOperandItWouldReadOnlyInPart) {
  // Grows to 4999 characters: 2500 ones joined by 2499 plus signs.
  std::string longSum = "1";
  while (longSum.size() < 4999) longSum += "+1";
  // The literal with \xD7 is split in two because the hex escape would otherwise take the
  // following 3 as one more digit.
  for (const std::string& a : {std::string("2++3"), std::string("(2+3"), std::string("2\xD7" "3"), longSum}) {
    Pocket pocket;
    form1& f = pocket.calc();
    const Lines before = pocket.run("2", "3", &form1::cmdPlus_Click);
    f.gwerta = kUntouched;
    // A failure names the length of the text instead of printing thousands of characters.
    EXPECT_EQ(pocket.run(a, "1", &form1::cmdPlus_Click), before) << a.size();
    EXPECT_EQ(pocket.messages(), Lines{"Input error! "}) << a.size();
    EXPECT_EQ(f.gwerta, kUntouched);
  }
}

TEST(PocketArithmetic, FocusReturnsToOperandAAfterAResult) {
  Pocket pocket;
  form1& f = pocket.calc();
  f.cmdPlus.SetFocus();
  // run calls the handler without clicking the button, so the move of the focus is the handler's
  // own work.
  pocket.run("1", "2", &form1::cmdPlus_Click);
  EXPECT_EQ(f.ActiveControl(), &f.Text1);
  // Leaving the square-root button sends the focus to operand a as well.
  f.cmdSqrt.SetFocus();
  // cmdSqrt loses the focus here, and its leaving sends it on to Text1, so the button asked for
  // does not end up with it.
  f.cmdPlus.SetFocus();
  EXPECT_EQ(f.ActiveControl(), &f.Text1);
}

// The square, the square root, the logarithms and e to the power of a print
// two lines and size the result box for them in the box's own bold font. At
// every size the font dialog offers, on a large and on a small screen, both
// lines lie inside the box, the box above the buttons and the buttons inside
// the frame: the window grows for a larger font, and a size that even its
// largest height cannot hold is lowered until it fits. The widest lines the
// box prints (headings, messages, a long number) lie whole inside it too:
// nothing is drawn into its last pixel column, as a line that does not fit is
// printed smaller, and the box keeps the chosen size for the lines after it.
TEST(PocketArithmetic, TwoLineResultsFitTheResultBoxAtEveryFontSize) {
  struct Op {
    const char* a;
    const char* b;
    Handler op;
  };
  // All six must print exactly two lines; operands such as 0 or a negative number would leave one
  // line or another text.
  const Op twoLines[] = {
      {"3", "4", &form1::cmdSq_Click},      {"4", "9", &form1::cmdSqrt_Click}, {"8", "", &form1::cmdLnx_Click},
      {"1000", "", &form1::cmdlogx_Click}, {"8", "", &form1::mnuLb_Click},     {"1", "", &form1::mnuEhocha_Click},
  };
  const Op wide[] = {
      {"8", "", &form1::cmdLnx_Click},         // " Logarithm of a to the basis of e (e=2.71828)"
      {"-4", "-9", &form1::cmdSqrt_Click},     // " Input a: no real solution (negative number)"
      {"0", "0", &form1::cmdaHOCHb_Click},     // " Zero to the power of zero is indetermined"
      {"-3", "601", &form1::cmdaHOCHb_Click},  // " a to the power of b = -5.1...E+286"
  };
  // Looks for ink in the last pixel column of the box. Point takes scale units, so one pixel is
  // worth ScaleWidth / pixelWidth: in a box 200 pixels wide, column 199 is read at 199 times that
  // width, once per pixel row. A single pixel of another colour than the background means that a
  // line reached the edge.
  const auto clearOfRightEdge = [](PictureBox& box) {
    const Single perPixelX = box.ScaleWidth() / static_cast<Single>(box.pixelWidth());
    const Single perPixelY = box.ScaleHeight() / static_cast<Single>(box.pixelHeight());
    const Single lastColumn = static_cast<Single>(box.pixelWidth() - 1) * perPixelX;
    for (int py = 0; py < box.pixelHeight(); ++py)
      if (box.Point(lastColumn, static_cast<Single>(py) * perPixelY) != static_cast<long>(box.BackColor())) return false;
    return true;
  };
  const QList<int> sizes = QFontDatabase::standardSizes();  // 6 to 72, the design's 10 among them
  for (const auto& [width, height] : {std::pair{28800.0f, 16200.0f}, std::pair{15360.0f, 11520.0f}}) {
    for (const int size : sizes) {
      // A new window for each size and screen, so a height or font left by the size before cannot
      // help the next one to fit.
      Pocket pocket(width, height);
      form1& f = pocket.calc();
      FontChoice font;
      font.size = static_cast<float>(size);
      // The dialog's answer is laid down before the menu item opens the dialog.
      pocket.tp.commonDialog().ChooseFont(font);
      f.mnuFSize.userClick();
      if (size <= 28) {
        EXPECT_EQ(f.P1.FontSize(), size);  // sizes the design's rows leave room for stay as chosen
      }
      // The window may grow to this height and no further; from there on only a smaller font can
      // make room.
      EXPECT_LE(f.Height(), 6500);
      // Taken after the font choice, which is what sets the layout. A one-line result must leave
      // the box at this height, since the buttons below depend on it.
      const Single layoutHeight = f.P1.Height();
      pocket.run("1", "1", &form1::cmdPlus_Click);
      EXPECT_EQ(f.P1.Height(), layoutHeight);
      for (const auto& c : twoLines) {
        SCOPED_TRACE("screen " + std::to_string(width) + ", size " + std::to_string(size) + ", a=" + c.a);
        ASSERT_EQ(pocket.run(c.a, c.b, c.op).size(), 2u);
        // After printing, CurrentY stands below the last line, so this compares the bottom of the
        // text with the inner height of the box.
        EXPECT_LE(f.P1.CurrentY(), f.P1.ScaleHeight());
        // The positions of the box and the buttons count from the top of Frame1, so they can be
        // compared with its height directly.
        EXPECT_LE(f.P1.Top() + f.P1.Height(), f.Frame1.Height());
        EXPECT_LT(f.P1.Top() + f.P1.Height(), f.cmdPlus.Top());
        EXPECT_LE(f.cmdPlus.Top() + f.cmdPlus.Height(), f.Frame1.Height());
      }
      // The size after any lowering, which may be less than the size picked. A wide line may be
      // printed smaller, but the font must be back at this value afterwards.
      const Single chosen = f.P1.FontSize();
      for (const auto& c : wide) {
        SCOPED_TRACE("screen " + std::to_string(width) + ", size " + std::to_string(size) + ", a=" + c.a);
        ASSERT_FALSE(pocket.run(c.a, c.b, c.op).empty());
        EXPECT_TRUE(clearOfRightEdge(f.P1));
        EXPECT_EQ(f.P1.FontSize(), chosen);
      }
    }
  }
}

// ---- circular and arc functions ----

bool Holds(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

// The cotangent is infinite at multiples of 180 degrees, here 0, 180 and -2700 = -15 * 180, and
// keeps no value there. For 1E999 each of the four functions has its own text, and it goes to the
// box, not to a message. The denormal angle 1E-308 is about 1.7E-310 in radians; its reciprocal,
// near 5.7E309, is beyond a double.
TEST(PocketTrigonometry, CircularFunctionsInDegrees) {
  RunCases({
      {"90", "", &form1::cmdSin_Click, {" sin(a) =  1"}, {}, 1},
      {"60", "", &form1::cmdCos_Click, {" cos(a) =  .5"}, {}, 0.5},
      {"45", "", &form1::cmdTan_Click, {" tan(a) =  1"}, {}, 1},
      {"45", "", &form1::cmdCot_Click, {" cot(a) =  1"}, {}, 1},
      {"0", "", &form1::cmdCot_Click, {" cot(a) =  infinite"}, {}, std::nullopt},
      {"180", "", &form1::cmdCot_Click, {" cot(a) =  infinite"}, {}, std::nullopt},
      {"-2700", "", &form1::cmdCot_Click, {" cot(a) =  infinite"}, {}, std::nullopt},
      {"0,5", "", &form1::cmdSin_Click, {}, {"Use < . > (dot) instead of < , > (comma) for input ... (0,5)"},
       std::nullopt},
      {"1E999", "", &form1::cmdCos_Click, {"Error! "}, {}, std::nullopt},
      {"1E999", "", &form1::cmdTan_Click, {"Input error! "}, {}, std::nullopt},
      {"1E999", "", &form1::cmdCot_Click, {" Invalid input!"}, {}, std::nullopt},
      {"1E999", "", &form1::cmdSin_Click, {"Data overflow! "}, {}, std::nullopt},
      // The tangent of a denormal angle has no finite reciprocal.
      {"1E-308", "", &form1::cmdCot_Click, {" Invalid input!"}, {}, std::nullopt},
  });
}

// The expected values follow from the PI of 14 decimals, which is about 3.2E-15 too small. At 90
// degrees half of that is missing, 1.6E-15, and the tangent is its reciprocal, 6.19E14. At 2880
// degrees, 16 times PI, the gap is 5.2E-14 and the cotangent about -1.93E13. These values are kept
// unrounded: four decimal places would turn -3.2E-15 into 0.
TEST(PocketTrigonometry, TheShortPIGivesLargeButFiniteValuesNearThePoles) {
  const struct {
    const char* a;
    Handler op;
    const char* prefix;
    double about;
  } cases[] = {
      {"90", &form1::cmdTan_Click, " tan(a) = ", 6.19e14},
      {"180", &form1::cmdTan_Click, " tan(a) = ", -3.2e-15},
      {"90", &form1::cmdCot_Click, " cot(a) = ", 1.6e-15},
      {"2880", &form1::cmdCot_Click, " cot(a) = ", -1.93e13},
  };
  for (const auto& c : cases) {
    Pocket pocket;
    const Lines lines = pocket.run(c.a, "", c.op);
    const double kept = pocket.calc().gwerta;
    // The line is built from the kept value, so the two must agree to the last printed digit.
    EXPECT_EQ(lines, Lines{c.prefix + Str(kept)}) << c.a;
    // The ratio is tested, with 1 percent to spare, because the values run from 1E-15 to 1E14 and
    // no absolute tolerance suits both.
    EXPECT_NEAR(kept / c.about, 1.0, 0.01) << c.a << " " << lines[0];
  }
}

TEST(PocketTrigonometry, RadiansPolesAreTheShortPIMultiplesOnly) {
  Pocket pocket;
  form1& f = pocket.calc();
  f.Option2.userClick();
  EXPECT_TRUE(f.pOptionRADflag);
  EXPECT_FALSE(f.pOptionDEGflag);
  EXPECT_EQ(pocket.run("3.14159265358979", "", &form1::cmdCot_Click), Lines{" cot(a) =  infinite"});
  // One digit more than the pole above, and the angle is no longer taken for it: the result is a
  // huge but finite number, recognised by its exponent.
  const Lines computed = pocket.run("3.141592653589793", "", &form1::cmdCot_Click);
  ASSERT_EQ(computed.size(), 1u);
  EXPECT_TRUE(Holds(computed[0], "E+")) << computed[0];
  EXPECT_EQ(pocket.run("1.5707963267949", "", &form1::cmdSin_Click), Lines{" sin(a) =  1"});
  // Back in degrees the same operand is an angle in degrees again.
  f.Option1.userClick();
  // Read as radians, 30 would give about -.988.
  EXPECT_EQ(pocket.run("30", "", &form1::cmdSin_Click), Lines{" sin(a) =  .5"});
}

// Each function has an item for degrees and one for radians, whatever the angle buttons say. Arc
// sine and arc cosine take -1 to +1 with both ends included. The arc cotangent runs from 0 to PI,
// so for -1 it is three quarters of PI, 2.3562, and not -.7854.
TEST(PocketTrigonometry, ArcFunctionsInDegreesAndRadians) {
  RunCases({
      {"1", "", &form1::mnuArcSin_Click, {" ArcSin(a) =  90 (degree)"}, {}, 90},
      {"0.5", "", &form1::mnuArcSin_Click, {" ArcSin(a) =  30 (degree)"}, {}, 30},
      {"1", "", &form1::mnuSininRAD_Click, {" ArcSin(a) =  1.5708 (radian)"}, {}, 1.5708},
      {"2", "", &form1::mnuArcSin_Click, {}, {" Error! Input value (in rad) valid from -1 to +1"}, std::nullopt},
      {"-1.5", "", &form1::mnuArcCos_Click, {}, {" Error! Input value (in rad) valid from -1 to +1"}, std::nullopt},
      {"-1", "", &form1::mnuArcCos_Click, {" ArcCos(a) =  180 (degree)"}, {}, 180},
      {"0", "", &form1::mnuArcCosRad_Click, {" ArcCos(a) =  1.5708 (radian)"}, {}, 1.5708},
      {"1", "", &form1::mnuArcTan_Click, {" ArcTan(a) =  45 (degree)"}, {}, 45},
      {"1", "", &form1::mnuArcTanRad_Click, {" ArcTan(a) =  .7854 (radian)"}, {}, 0.7854},
      {"0", "", &form1::mnuArcCot_Click, {" ArcCot(a) =  90 (degree)"}, {}, 90},
      {"-1", "", &form1::mnuArcCotRad_Click, {" ArcCot(a) =  2.3562 (radian)"}, {}, 2.3562},
      {"1E15", "", &form1::mnuArcTan_Click, {}, {"Error! "}, std::nullopt},
      {"1E15", "", &form1::mnuArcCot_Click, {}, {"Error! "}, std::nullopt},
      {"0,5", "", &form1::mnuArcTanRad_Click, {}, {"Use < . > (dot) instead of < , > (comma) for input ... (0,5)"},
       std::nullopt},
  });
}

// The ends of the range must be accepted without a message and give the whole angle: 0 and 180 for
// the arc cosine, 90 and -90 for the arc sine. The kept value is compared exactly, so a small
// remainder instead of 0 would fail.
TEST(PocketTrigonometry, ArcSineAndArcCosineAreExactAtBothEnds) {
  const struct {
    const char* a;
    Handler op;
    const char* line;
    double kept;
  } cases[] = {
      {"1", &form1::mnuArcCos_Click, " ArcCos(a) =  0 (degree)", 0},
      {"-1", &form1::mnuArcCos_Click, " ArcCos(a) =  180 (degree)", 180},
      {"1", &form1::mnuArcCosRad_Click, " ArcCos(a) =  0 (radian)", 0},
      {"-1", &form1::mnuArcCosRad_Click, " ArcCos(a) =  3.1416 (radian)", 3.1416},
      {"1", &form1::mnuArcSin_Click, " ArcSin(a) =  90 (degree)", 90},
      {"-1", &form1::mnuArcSin_Click, " ArcSin(a) = -90 (degree)", -90},
      {"-1", &form1::mnuSininRAD_Click, " ArcSin(a) = -1.5708 (radian)", -1.5708},
  };
  for (const auto& c : cases) {
    Pocket pocket;
    EXPECT_EQ(pocket.run(c.a, "", c.op), Lines{c.line}) << c.a;
    EXPECT_TRUE(pocket.messages().empty()) << c.a;
    EXPECT_EQ(pocket.calc().gwerta, c.kept) << c.a;
  }
}

TEST(PocketTrigonometry, ARefusedRadiansItemLeavesTheNextResultInDegrees) {
  Pocket pocket;
  form1& f = pocket.calc();
  // The radians item stops at the range check, after which ArcRadflag must not stay set.
  EXPECT_TRUE(pocket.run("2", "", &form1::mnuSininRAD_Click).empty());
  EXPECT_FALSE(f.ArcRadflag);
  // With the flag left up this would read .5236 (radian).
  EXPECT_EQ(pocket.run("0.5", "", &form1::mnuArcSin_Click), Lines{" ArcSin(a) =  30 (degree)"});
  // A radians item whose own check refuses shows the message once and leaves the box.
  pocket.run("1", "", &form1::mnuArcTan_Click);
  // The refusal of 2 above has left its message; cleared here so that the count below covers the
  // next call alone.
  pocket.tp.messageBox().calls.clear();
  EXPECT_EQ(pocket.run("1..2", "", &form1::mnuArcTanRad_Click), Lines{" ArcTan(a) =  45 (degree)"});
  EXPECT_EQ(pocket.messages().size(), 1u);
  EXPECT_FALSE(f.ArcRadflag);
}

// With 2 places set, the circular functions follow the setting, but the arc functions do not:
// .7854 is not cut to .79, nor 17.4576 to 17.46.
TEST(PocketTrigonometry, ArcResultsKeepFourPlacesWhateverTheSetting) {
  RunCases({{"30", "", &form1::cmdSin_Click, {" sin(a) =  .5"}, {}, 0.5},
            {"1", "", &form1::mnuArcTanRad_Click, {" ArcTan(a) =  .7854 (radian)"}, {}, 0.7854},
            {"0.3", "", &form1::mnuArcSin_Click, {" ArcSin(a) =  17.4576 (degree)"}, {}, 17.4576}},
           false, 2);
}

TEST(PocketTrigonometry, OpeningTrigoOrArcusChecksBothOperands) {
  // The plus turns each lambda into a plain function pointer; without it the two would have
  // different types and could not share one list.
  for (Menu* (*menu)(form1&) : {+[](form1& f) { return &f.mnuTrigo; }, +[](form1& f) { return &f.mnuArcus; }}) {
    Pocket pocket;
    form1& f = pocket.calc();
    f.Text1.setText("1");
    f.Text2.setText("b");
    // Opening the menu is enough to start the check, before an item is chosen. a is a number here,
    // so the one message and the focus belong to b.
    menu(f)->userOpen();
    EXPECT_EQ(pocket.messages(), Lines{"Input error! "});
    EXPECT_EQ(f.ActiveControl(), &f.Text2);
  }
}

// The functions of a alone refuse a text that is no number, as the other
// operations do, instead of giving the result for 0; b is not theirs to check.
TEST(PocketTrigonometry, AnOperandAThatIsNoNumberGivesNoResult) {
  // The four circular functions, the four arc functions in degrees and the four in radians.
  const Handler ops[] = {&form1::cmdSin_Click,        &form1::cmdCos_Click,      &form1::cmdTan_Click,
                         &form1::cmdCot_Click,        &form1::mnuArcSin_Click,   &form1::mnuArcCos_Click,
                         &form1::mnuArcTan_Click,     &form1::mnuArcCot_Click,   &form1::mnuSininRAD_Click,
                         &form1::mnuArcCosRad_Click,  &form1::mnuArcTanRad_Click, &form1::mnuArcCotRad_Click};
  for (Handler op : ops) {
    // "(0.5)" is refused although a number stands in the brackets, and 2e3e1 although it starts
    // with one.
    for (const char* a : {"abc", "2e3e1", "(0.5)", "\xE4"}) {
      Pocket pocket;
      form1& f = pocket.calc();
      const Lines before = pocket.run("2", "3", &form1::cmdPlus_Click);
      f.gwerta = kUntouched;
      f.cmdminus.SetFocus();
      // The check comes before the box is cleared, so the line of the sum 2 + 3 stays.
      EXPECT_EQ(pocket.run(a, "1", op), before) << a;
      EXPECT_EQ(pocket.messages(), Lines{"Input error! "}) << a;
      EXPECT_EQ(f.gwerta, kUntouched) << a;
      EXPECT_EQ(f.ActiveControl(), &f.Text1) << a;
      EXPECT_FALSE(f.ArcRadflag);
    }
  }
  // b = x would stop the logarithm or the square, but here it raises no message and the result
  // stands.
  RunCases({{"30", "x", &form1::cmdSin_Click, {" sin(a) =  .5"}, {}, 0.5},
            {"1", "x", &form1::mnuArcTan_Click, {" ArcTan(a) =  45 (degree)"}, {}, 45}});
}

TEST(PocketTrigonometry, TheAngleButtonsShowTheChosenMode) {
  Pocket pocket;
  form1& f = pocket.calc();
  f.Option2.userClick();
  // The chosen mode is written in black, the other in grey, and both colours must change over on
  // the way back to degrees.
  EXPECT_EQ(f.Option2.ForeColor(), RGB(0, 0, 0));
  EXPECT_EQ(f.Option1.ForeColor(), RGB(180, 180, 180));
  f.Option1.userClick();
  EXPECT_EQ(f.Option1.ForeColor(), RGB(0, 0, 0));
  EXPECT_EQ(f.Option2.ForeColor(), RGB(180, 180, 180));
  // Font and background are the same for both buttons whichever is chosen, so the text colour
  // alone tells the mode.
  for (OptionButton* o : {&f.Option1, &f.Option2}) {
    EXPECT_FALSE(o->FontBold());
    EXPECT_EQ(o->FontSize(), 8);
    EXPECT_EQ(o->BackColor(), RGB(230, 230, 230));
  }
  EXPECT_TRUE(f.pOptionDEGflag);
}

// An empty operand passes the check and reads as 0, in every operation.
TEST(PocketOperands, AnEmptyOperandReadsAsZero) {
  // An operand of spaces counts as empty too. The 0 then meets the rules for a typed 0: it divides
  // as zero, has no logarithm, prints no line of its own in a square and is a pole of the
  // cotangent. Where only a is used, as in e to the power of a, an empty b does no harm.
  RunCases({
      {"2", "", &form1::cmdPlus_Click, {" (a+b) =  2"}, {}, 2},
      {"", "3", &form1::cmdminus_Click, {" (a-b) = -3"}, {}, -3},
      {"", "", &form1::cmdmuti_Click, {" (a*b) =  0"}, {}, 0},
      {"2", "   ", &form1::cmddivide_Click, {}, {" Division by zero is not allowed!"}, std::nullopt},
      {"2", "", &form1::cmdaHOCHb_Click, {" a to the power of b =  1"}, {}, 1},
      {"", "", &form1::cmdaHOCHb_Click, {" Zero to the power of zero is indetermined"}, {}, std::nullopt},
      {"", "3", &form1::cmdSq_Click, {" b to the power of 2 =  9"}, {}, std::nullopt, 9},
      {"", " ", &form1::cmdSqrt_Click, {" Square root of 0 is zero"}, {}, std::nullopt},
      {"", "8", &form1::cmdLnx_Click,
       {" Logarithm of a to the basis of e (e=2.71828)", " Invalid input value of a (a=0 or a<0)!"}, {}, std::nullopt},
      {"", "", &form1::mnuEhocha_Click, {" e=2.71828183", " e to the power of a =  1"}, {}, 1},
      {"", "1", &form1::cmdSin_Click, {" sin(a) =  0"}, {}, 0},
      {" ", "", &form1::cmdCot_Click, {" cot(a) =  infinite"}, {}, std::nullopt},
      {"", "", &form1::mnuArcSin_Click, {" ArcSin(a) =  0 (degree)"}, {}, 0},
      {"", "", &form1::mnuArcCotRad_Click, {" ArcCot(a) =  1.5708 (radian)"}, {}, 1.5708},
  });
  // Return in an empty field a confirms 0 and moves on to field b.
  Pocket pocket;
  form1& f = pocket.calc();
  // Starts away from 0, so the confirmed 0 below is a value written by the handler.
  f.gTRA = 5;
  f.Text1.setText("");
  Integer key = vbKeyReturn;
  f.Text1_KeyPress(key);
  EXPECT_EQ(f.gTRA, 0);
  EXPECT_EQ(f.ActiveControl(), &f.Text2);
  EXPECT_TRUE(pocket.messages().empty());
}

}  // namespace
}  // namespace kv
