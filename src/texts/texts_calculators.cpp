// Texts of the main window, the universal calculator and the windows around
// it, and the pocket calculator.
#include <iterator>

#include "texts/text_contents.h"

namespace kv {

namespace {

using enum Tbl;

// Keeps fixed display texts as rows of a constant array and adds all of them to a list owned by
// the caller. Each row names its table and writes out its element number, so the number does not
// follow from the row's position: gTxtUniMenu goes from 1 straight to 4, and gTxtTRechnerOut
// leaves out 5, 10 and 46. Numbers need not line up between tables either: Paint is 2 in
// gTxtModuleName, its tip 4 in gTxtModuleTip. Some texts are halves that enclose something, as "
// Error! *** " and " *** is not allowed!", so their outer spaces count.
constexpr TextEntry kEntries[] = {
    // gTxtModuleName
    {gTxtModuleName, 1, "Supplementary mathematical modules:"},
    {gTxtModuleName, 2, "Paint"},
    {gTxtModuleName, 3, "Pocket calculator"},
    {gTxtModuleName, 4, "Interest calculations"},
    {gTxtModuleName, 5, "Linear equation system"},
    {gTxtModuleName, 6, "Matrices"},
    {gTxtModuleName, 7, "Plot"},
    {gTxtModuleName, 8, "Universal calculator"},
    {gTxtModuleName, 9, "Search string"},
    {gTxtModuleName, 10, "UniversalC"},
    {gTxtModuleName, 11, "Plot"},
    {gTxtModuleName, 12, "Mat"},
    {gTxtModuleName, 13, "LES"},
    {gTxtModuleName, 14, "Int"},
    {gTxtModuleName, 15, "PC"},
    {gTxtModuleName, 16, "Interpolation and approximation"},
    {gTxtModuleName, 17, "Interpo"},

    // gTxtModuleTip
    {gTxtModuleTip, 1, "Scientific all-round calculator which interprets your plain text input"},
    {gTxtModuleTip, 2, "Graphical representation of functions"},
    {gTxtModuleTip, 3, "Solver for quadratic, linear and single solution equation systems"},
    {gTxtModuleTip, 4, "Freestyle painting and picture processing"},
    {gTxtModuleTip, 5, "Matrix operations"},
    {gTxtModuleTip, 6, "Calculation of interests, loans  etc."},
    {gTxtModuleTip, 7, "Technical calculator for basic arithmetic operations"},
    {gTxtModuleTip, 8, "Interpolation and approximation with polynomials"},
    {gTxtModuleTip, 9, "Searches for strings"},

    // gTxtUniCap
    {gTxtUniCap, 1, "Function values (universal calculator)"},
    {gTxtUniCap, 2, "Pairs of values"},
    {gTxtUniCap, 3, "Enter constant:"},
    {gTxtUniCap, 4, "Enter input:"},
    {gTxtUniCap, 5, "Input of sub-equation, finalise with return key:"},
    {gTxtUniCap, 6, "Define variable:"},
    {gTxtUniCap, 7, "Single solution"},
    {gTxtUniCap, 8, "With variable"},
    {gTxtUniCap, 9, "Result"},

    // gTxtUniMsg
    {gTxtUniMsg, 1, " The defined variable "},
    {gTxtUniMsg, 2, " is wrong!"},
    {gTxtUniMsg, 3, " Error! *** "},
    {gTxtUniMsg, 4, " *** is not allowed!"},
    {gTxtUniMsg, 5, " Define the variable!"},

    // gTxtUniTip
    {gTxtUniTip, 1, "Input field - finalise with return key"},
    {gTxtUniTip, 2, "Entered input is saved here"},
    {gTxtUniTip, 3, "Deletes all values of the session list"},
    {gTxtUniTip, 4, "Moves the highlighted line in the input storage field one line up"},
    {gTxtUniTip, 5, "Moves the highlighted line in the input storage field one line down"},
    {gTxtUniTip, 6, "Deletes the highlighted line of the input storage field"},
    {gTxtUniTip, 7, "Generate pairs of values for a number symbol declared as a variable"},
    {gTxtUniTip, 8, "All entered number symbols are constant values"},
    {gTxtUniTip, 9, "Groups the lines in the storage fields"},
    {gTxtUniTip, 10, "Brings the deleted line back in the input storage"},
    {gTxtUniTip, 11, "Groups the input in the storage"},
    {gTxtUniTip, 12, "Lists the max-min values of the given points"},
    {gTxtUniTip, 13, "Lists the max-min values of the curve"},
    {gTxtUniTip, 14, "Entered input like >> A=... << is saved permanently here"},
    {gTxtUniTip, 15, "Declare a number symbol from the input line as a variable"},
    {gTxtUniTip, 16, "Start value of the variable"},
    {gTxtUniTip, 17, "End value of the variable"},
    {gTxtUniTip, 18, "Step width of the variable"},
    {gTxtUniTip, 19, "Starts the calculation to generate pairs of values for the declared variable"},

    // gTxtUniMenu
    {gTxtUniMenu, 1, "Save input"},
    {gTxtUniMenu, 4, "Load formulae"},

    // gTxtUniOut
    {gTxtUniOut, 1, " Function:"},
    {gTxtUniOut, 2, ": Start value"},
    {gTxtUniOut, 3, ": Last value"},
    {gTxtUniOut, 4, " Extrema:"},
    {gTxtUniOut, 6, "Total lines:"},
    {gTxtUniOut, 7, "Data:"},
    {gTxtUniOut, 8, "STARTDAT:"},

    // gTxtTRechnerMsg
    {gTxtTRechnerMsg, 2, " Division by zero is not allowed!"},
    {gTxtTRechnerMsg, 3, " Error! Input value (in rad) valid from -1 to +1"},
    {gTxtTRechnerMsg, 5, " Error! Codomain is outside the interval from -PI/2 to +PI/2 (PI=3.14159)"},
    {gTxtTRechnerMsg, 6, " Inpur error at value a: use * . * (dot) instead of * , * (comma)"},
    {gTxtTRechnerMsg, 7, " Inpur error at value b: use * . * (dot) instead of * , * (comma)"},

    // gTxtTRechnerTip
    {gTxtTRechnerTip, 1, "Addition"},
    {gTxtTRechnerTip, 2, "Subtraction"},
    {gTxtTRechnerTip, 3, "Multiplication"},
    {gTxtTRechnerTip, 4, "Division"},
    {gTxtTRechnerTip, 5, "Take square"},
    {gTxtTRechnerTip, 6, "Square root"},
    {gTxtTRechnerTip, 7, "Input field for value a"},
    {gTxtTRechnerTip, 8, "Input field for value b"},

    // gTxtTRechnerMenu
    {gTxtTRechnerMenu, 1, "Font"},
    {gTxtTRechnerMenu, 2, "Transfer"},
    {gTxtTRechnerMenu, 3, "Result 1 to value a"},
    {gTxtTRechnerMenu, 4, "Result 1 to value b"},
    {gTxtTRechnerMenu, 5, "Result 2 to value a"},
    {gTxtTRechnerMenu, 6, "Result 2 to value b"},
    {gTxtTRechnerMenu, 7, "E&xchange a and b"},
    {gTxtTRechnerMenu, 8, "Trigo"},
    {gTxtTRechnerMenu, 9, "Sin(a)"},
    {gTxtTRechnerMenu, 10, "Cos(a)"},
    {gTxtTRechnerMenu, 11, "Tan(a)"},
    {gTxtTRechnerMenu, 12, "Cot(a)"},
    {gTxtTRechnerMenu, 13, "Arcus"},
    {gTxtTRechnerMenu, 14, "ArcSin(a) - Result in degrees (input: radians)"},
    {gTxtTRechnerMenu, 15, "ArcSin(a) - Result in radians (input: radians)"},
    {gTxtTRechnerMenu, 16, "ArcCos(a) - Result in degrees (input: radians)"},
    {gTxtTRechnerMenu, 17, "ArcCos(a) - Result in radians (input: radians)"},
    {gTxtTRechnerMenu, 18, "ArcTan(a) - Result in degrees (input: radians)"},
    {gTxtTRechnerMenu, 19, "ArcTan(a) - Result in radians (input: radians)"},
    {gTxtTRechnerMenu, 20, "ArcCot(a) - Result in degrees (input: radians)"},
    {gTxtTRechnerMenu, 21, "ArcCot(a) - Result in radians (input: radians)"},
    {gTxtTRechnerMenu, 22, "l&n(a)"},
    {gTxtTRechnerMenu, 23, "l&g(a)"},
    {gTxtTRechnerMenu, 24, "lb(&a)"},
    {gTxtTRechnerMenu, 25, "e po&wer a"},
    {gTxtTRechnerMenu, 26, "a p&ower b"},

    // gTxtTRechnerOut
    {gTxtTRechnerOut, 1, " Zero to the power of zero is indetermined"},
    {gTxtTRechnerOut, 2, " a to the power of b = "},
    {gTxtTRechnerOut, 3, " Error (a to the power of b)!"},
    {gTxtTRechnerOut, 4, " cos(a) = "},
    {gTxtTRechnerOut, 6, " cot(a) = "},
    {gTxtTRechnerOut, 7, " infinite"},
    {gTxtTRechnerOut, 8, " Invalid input!"},
    {gTxtTRechnerOut, 9, " a/b = "},
    {gTxtTRechnerOut, 11, " Logarithm of a to the basis of e (e=2.71828)"},
    {gTxtTRechnerOut, 12, " Invalid input value of a (a=0 or a<0)!"},
    {gTxtTRechnerOut, 13, " Ln(a) = "},
    {gTxtTRechnerOut, 14, " Invalid input value of b (b=0 or b<0)!"},
    {gTxtTRechnerOut, 15, " Ln(b) = "},
    {gTxtTRechnerOut, 16, " Logarithm of a to the basis of 10"},
    {gTxtTRechnerOut, 17, " Lg(a) = "},
    {gTxtTRechnerOut, 18, " Lg(b) = "},
    {gTxtTRechnerOut, 19, " (a-b) = "},
    {gTxtTRechnerOut, 20, " (a*b) = "},
    {gTxtTRechnerOut, 21, " (a+b) = "},
    {gTxtTRechnerOut, 22, " ArcCos(a) = "},
    {gTxtTRechnerOut, 23, " (radian)"},
    {gTxtTRechnerOut, 24, " (degree)"},
    {gTxtTRechnerOut, 25, " ArcCot(a) = "},
    {gTxtTRechnerOut, 26, " ArcSin(a) = "},
    {gTxtTRechnerOut, 27, " ArcTan(a) = "},
    {gTxtTRechnerOut, 28, " e=2.71828183"},
    {gTxtTRechnerOut, 29, " e to the power of a = "},
    {gTxtTRechnerOut, 30, " Logarithm of a to the basis of 2 "},
    {gTxtTRechnerOut, 31, " Lb(a) = "},
    {gTxtTRechnerOut, 32, " Lb(b) = "},
    {gTxtTRechnerOut, 33, " sin(a) = "},
    {gTxtTRechnerOut, 34, " a to the power of 2 = "},
    {gTxtTRechnerOut, 35, " Value a squared: data overflow!"},
    {gTxtTRechnerOut, 36, " b to the power of 2 = "},
    {gTxtTRechnerOut, 37, " Value b squared: data overflow!"},
    {gTxtTRechnerOut, 38, " Zero to the power of 2 gives zero"},
    {gTxtTRechnerOut, 39, " Square root of a = "},
    {gTxtTRechnerOut, 40, " Value a: data overflow!"},
    {gTxtTRechnerOut, 41, " Square root of b = "},
    {gTxtTRechnerOut, 42, " Input a: no real solution (negative number)"},
    {gTxtTRechnerOut, 43, " Input b: no real solution (negative number)"},
    {gTxtTRechnerOut, 44, " Square root of 0 is zero"},
    {gTxtTRechnerOut, 45, " tan(a) = "},
    {gTxtTRechnerOut, 47, " Value b: data overflow!"},
    {gTxtTRechnerOut, 48, " Check input!"},
};

}  // namespace

// Adds the rows behind whatever out already holds, so one list can gather the rows of several such
// functions in the order of the calls. Nothing is cleared, sorted or compared: a second call on
// the same list adds each row again with the same table and number. Within kEntries no pair of
// table and number occurs twice, and a new row has to keep to that if a pair is to stand for one
// text. Called on a list of 10 rows, it leaves those at 0 to 9, puts gTxtModuleName 1 at index 10
// and ends with 162 rows.
void AppendCalculatorTexts(std::vector<TextEntry>& out) {
  // std::begin and std::end take the bounds from the array's type, so a row added to or removed
  // from kEntries needs no count changed here. They give plain pointers, from which the vector can
  // tell the number of new rows beforehand and so grows at most once. If it does grow, iterators,
  // pointers and references the caller held into out are no longer valid; an end iterator taken
  // earlier is invalid in either case. The rows are copied, since the array is constant, and it
  // stays whole for a further call. If memory runs out, the exception passes on to the caller, as
  // nothing here catches it.
  out.insert(out.end(), std::begin(kEntries), std::end(kEntries));
}

}  // namespace kv
