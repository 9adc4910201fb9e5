// Texts of the interpolation and approximation window.
// Line breaks stay as each entry has them: "\n" "\r" is not "\r" "\n".
#include <iterator>

#include "texts/text_contents.h"

namespace kv {

namespace {

// Holds captions, tips, menu labels, messages and output lines as rows keyed by table and number,
// and copies them to the end of the caller's list. Captions and tips share their numbers for the
// methods: 7 is "Cubic Spline" in gTxtInterPoCap and its explanation in gTxtInterPoTip, so
// renumbering one means renumbering the other. From 15 on the two part. Several texts are open
// fragments: gTxtInterPoOut 9 opens a parenthesis that 10 closes, giving "(step width 0.01) is
// saved under:" with 0.01 between them.
constexpr TextEntry kInterpolationTexts[] = {
    {Tbl::gTxtInterPoCap, 1, " Interpolation methods:"},
    {Tbl::gTxtInterPoCap, 2, " Approximation methods (by least-squares criterion):"},
    {Tbl::gTxtInterPoCap, 3, "Newton"},
    {Tbl::gTxtInterPoCap, 4, "Lagrange"},
    {Tbl::gTxtInterPoCap, 5, "Direct Method"},
    {Tbl::gTxtInterPoCap, 6, "Quadratic Spline"},
    {Tbl::gTxtInterPoCap, 7, "Cubic Spline"},
    {Tbl::gTxtInterPoCap, 8, "Linear polynomial"},
    {Tbl::gTxtInterPoCap, 9, "Quadratic polynomial"},
    {Tbl::gTxtInterPoCap, 10, "Cubic polynomial"},
    {Tbl::gTxtInterPoCap, 11, "N-degree polynomial"},
    {Tbl::gTxtInterPoCap, 12, "Maximal degree polynomial"},
    {Tbl::gTxtInterPoCap, 13, "Name of function (default: "},
    {Tbl::gTxtInterPoCap, 14, "Name of subequations (default: "},
    {Tbl::gTxtInterPoCap, 15, "Step width (default: 0.01)"},
    {Tbl::gTxtInterPoCap, 16, "If you do not want to change the default values," "\n" "\r" "just click the Run-button:"},

    {Tbl::gTxtInterPoTip, 1, "Interpolation means that the interpolation polynomial satisfies the constraints in every point."},
    {Tbl::gTxtInterPoTip, 2, "Data fitting by approximation"},
    {Tbl::gTxtInterPoTip, 3, "The interpolating polynomial according Newton utilizes divided differences."},
    {Tbl::gTxtInterPoTip, 4, "Interpolating polynomial according Lagrange"},
    {Tbl::gTxtInterPoTip, 5, "Direct polynomial interpolation or inverse interpolation"},
    {Tbl::gTxtInterPoTip, 6, "Quadratic spline function"},
    {Tbl::gTxtInterPoTip, 7, "Cubic spline function with natural boundary conditions"},
    {Tbl::gTxtInterPoTip, 8, "Best least-squares linear fit"},
    {Tbl::gTxtInterPoTip, 9, "Best least-squares quadratic fit"},
    {Tbl::gTxtInterPoTip, 10, "Best least-squares cubic fit"},
    {Tbl::gTxtInterPoTip, 11, "Best least-squares nth order fit"},
    {Tbl::gTxtInterPoTip, 12, "Least-squares fit according given points (maximum order fit)"},
    {Tbl::gTxtInterPoTip, 13, "Name of resulting polynomial"},
    {Tbl::gTxtInterPoTip, 14, "Name of subequations or step width for splines"},
    {Tbl::gTxtInterPoTip, 15, "Start of calculation of interpolating or approximating polynomials"},
    {Tbl::gTxtInterPoTip, 16, "Click this button, if you want a graph of the results"},

    {Tbl::gTxtInterPoMenu, 1, "Save computed data set"},
    {Tbl::gTxtInterPoMenu, 2, "Save output"},
    {Tbl::gTxtInterPoMenu, 3, "&SaveOutput"},

    {Tbl::gTxtInterPoMsg, 1, "Error in data set at line number "},
    {Tbl::gTxtInterPoMsg, 2, "Use ascending x-values!"},
    {Tbl::gTxtInterPoMsg, 3, "Missing "},
    {Tbl::gTxtInterPoMsg, 4, " pairs of variates"},

    {Tbl::gTxtInterPoOut, 1, "Newton's interpolating polynomial:"},
    {Tbl::gTxtInterPoOut, 2, "Lagrange's interpolating polynomial:"},
    {Tbl::gTxtInterPoOut, 3, "For "},
    {Tbl::gTxtInterPoOut, 4, "Enter the desired order of the polynomial. "},
    {Tbl::gTxtInterPoOut, 5, "Example: 9 for a polynomial of 9-th order. "},
    {Tbl::gTxtInterPoOut, 6, "Direct interpolationspolynom: "},
    {Tbl::gTxtInterPoOut, 7, "Cubic interval functions (segments):"},
    {Tbl::gTxtInterPoOut, 8, "Quadratic interval functions (segments):"},
    {Tbl::gTxtInterPoOut, 9, "The file with the pairs of variates (step width "},
    {Tbl::gTxtInterPoOut, 10, ") is saved under:"},
    {Tbl::gTxtInterPoOut, 11, "Approximation function:"},
    {Tbl::gTxtInterPoOut, 12, "The data set of the input file is:"},
};

}  // namespace

// Leaves the rows already in out untouched and puts these after them in the order of the array. On
// an empty list gTxtInterPoCap 1 lands at index 0 and gTxtInterPoOut 12 at index 50. It does not
// look for rows that are there already, so calling it once per list keeps each pair of table and
// number single.
void AppendInterpolationTexts(std::vector<TextEntry>& out) {
  // The array's bounds come from its type, so new rows are taken along without a change here. The
  // range must stay kInterpolationTexts from begin to end: both pointers have to belong to the
  // same array. Growth of the vector can move its rows, so no reference into out may be kept
  // across this call.
  out.insert(out.end(), std::begin(kInterpolationTexts), std::end(kInterpolationTexts));
}

}  // namespace kv
