// Texts of the plot window and its graph window.
#include <iterator>

#include "texts/text_contents.h"

namespace kv {

namespace {

using enum Tbl;

// Holds the English captions, messages, tooltips and menu texts of the plot windows as constant
// rows and hands them over by appending a copy to a list the caller owns. Each row carries its
// table, its number in that table and the text. Numbers restart at 1 per table and may skip, so
// the pair of table and number identifies a text, never its position: gTxtPlotCap 10 is the eighth
// row. Keep pairs unique and existing numbers unchanged. In gTxtP1Legend, legends run backwards in
// blocks of four: legend n starts at 4 * (5 - n) + 1, so legend 2 starts at 13.
constexpr TextEntry kEntries[] = {
    // gTxtPlotCap
    {gTxtPlotCap, 1, "Variable definition:"},
    {gTxtPlotCap, 2, "Degrees (DEG)"},
    {gTxtPlotCap, 3, "Radians (RAD)"},
    {gTxtPlotCap, 4, "is active"},
    {gTxtPlotCap, 5, "Enter constant:"},
    {gTxtPlotCap, 6, "Enter input:"},
    {gTxtPlotCap, 7, "Cartesian coordinate system"},
    {gTxtPlotCap, 10, "*** Line plot choosen ***"},
    {gTxtPlotCap, 11, "MultiPlot"},
    {gTxtPlotCap, 12, "SinglePlot"},
    {gTxtPlotCap, 14, "Coordinate system"},
    {gTxtPlotCap, 15, "Graphics: show/close"},
    {gTxtPlotCap, 20, "Scaling (optional)"},
    {gTxtPlotCap, 21, "X-axis, right"},
    {gTxtPlotCap, 22, "X-axis, left"},
    {gTxtPlotCap, 23, "Y-axis, top"},
    {gTxtPlotCap, 24, "Y-axis, bottom"},
    {gTxtPlotCap, 25, "User scaling"},
    {gTxtPlotCap, 26, "Automatic scaling"},
    {gTxtPlotCap, 27, "Fetch"},
    {gTxtPlotCap, 28, "Save"},
    {gTxtPlotCap, 34, "Enter line width for curve (1 to ...) " "\r\n" "Default value is 3"},
    {gTxtPlotCap, 35, "Enter line width for axes (1 to ...) " "\r\n" "Default value is 4"},
    {gTxtPlotCap, 36, "Enter sub-equation (finalise with return key):"},
    {gTxtPlotCap, 38, "Polar coordinate system"},
    {gTxtPlotCap, 39, "Function values (plot module)"},
    {gTxtPlotCap, 41, "Plot UniData"},
    {gTxtPlotCap, 42, "Plot X-Y Data"},
    {gTxtPlotCap, 43, "Plot Q-Spline"},
    {gTxtPlotCap, 44, "Plot C-Spline"},

    // gTxtPlotMsg
    {gTxtPlotMsg, 1, " Invalid sign *** "},
    {gTxtPlotMsg, 2, " Error! Possible reasons:" "\r" " scaling not suitable (Y-axis)" "\r" " End value too large"},
    {gTxtPlotMsg, 3, " Error! Empty file or out of scaling range"},
    {gTxtPlotMsg, 4, " The defined variable "},
    {gTxtPlotMsg, 5, " is erroneous! "},
    {gTxtPlotMsg, 6, " Define variable!"},
    {gTxtPlotMsg, 7, " The constant "},
    {gTxtPlotMsg, 8, " is not defined or < @ > after apostrophe is missing when using sub-equations"},
    {gTxtPlotMsg, 9, " There's a problem with the automatic scaling. Use user-defined scaling."},
    {gTxtPlotMsg, 10, " Line width must be at least 1"},
    {gTxtPlotMsg, 11, " Error! Pleace check start and end values"},
    {gTxtPlotMsg, 12, " Error! Step width must not be zero"},
    {gTxtPlotMsg, 13, " Only the max-min values of the given points are calculated for this type of data set!"},
    {gTxtPlotMsg, 14, " " "\r\n\r\n" " You can obtain the max-min values of the curve from the original calculation within the universal calculator."},

    // gTxtPlotTip
    {gTxtPlotTip, 1, "Scaling is done by the program (default)"},
    {gTxtPlotTip, 2, "Allows scaling of the plot by the user"},
    {gTxtPlotTip, 3, "Input field for functions - finalise with return key"},
    {gTxtPlotTip, 4, "Entered functions are saved here"},
    {gTxtPlotTip, 5, "Input field for variable name"},
    {gTxtPlotTip, 6, "Start value of the variable"},
    {gTxtPlotTip, 7, "End value of the variable"},
    {gTxtPlotTip, 8, "Groups the lines in the input storage"},
    {gTxtPlotTip, 9, "Brings the deleted line back in the input storage"},
    {gTxtPlotTip, 10, "Step width of the variable"},
    {gTxtPlotTip, 11, "Enter value of negative x-axis (without sign)"},
    {gTxtPlotTip, 12, "Enter value of positive x-axis (without sign)"},
    {gTxtPlotTip, 13, "Enter value of positive y-axis (without sign)"},
    {gTxtPlotTip, 14, "Enter value of negative y-axis (without sign)"},
    {gTxtPlotTip, 15, "Toggles between cartesian and polar coordinate system"},
    {gTxtPlotTip, 16, "Brings graphics window up or closes it"},
    {gTxtPlotTip, 17, "Saves the constant input line into the input storage field"},
    {gTxtPlotTip, 18, "Gets the highlighted line from the input storage field into the constant input field"},
    {gTxtPlotTip, 19, "Enables several curves to be plotted on top of each other"},
    {gTxtPlotTip, 20, "The graphic window is emptied before the plotting of a new graph"},
    {gTxtPlotTip, 21, "Deletes the highlighted line of the input storage field"},
    {gTxtPlotTip, 22, "Moves the highlighted line of the input storage field down"},
    {gTxtPlotTip, 23, "Moves the highlighted line of the input storage field up"},
    {gTxtPlotTip, 24, "Plots a data set from the universal calculator"},
    {gTxtPlotTip, 25, "Plots a data set from a text file"},
    {gTxtPlotTip, 26, "Plots a data set of a quadratic spline computation from the interpolation module"},
    {gTxtPlotTip, 27, "Plots a data set of a cubic spline computation from the interpolation module"},
    {gTxtPlotTip, 28, "Click here to select individual colour"},

    // gTxtPlotMenu
    {gTxtPlotMenu, 1, "Print"},
    {gTxtPlotMenu, 2, "Print Window"},
    {gTxtPlotMenu, 3, "Print graph: portrait"},
    {gTxtPlotMenu, 4, "Print graph: landscape"},
    {gTxtPlotMenu, 5, "Save graph (.bmp)"},
    {gTxtPlotMenu, 6, "Save functions"},
    {gTxtPlotMenu, 9, "Load functions"},
    {gTxtPlotMenu, 15, "PlotType"},
    {gTxtPlotMenu, 16, "Plot type: line"},
    {gTxtPlotMenu, 17, "Plot type: dots"},
    {gTxtPlotMenu, 18, "GraphicsSettings"},
    {gTxtPlotMenu, 20, "Plot&DataSet"},
    {gTxtPlotMenu, 22, "Colour of curve"},
    {gTxtPlotMenu, 23, "Curves: colour and width"},
    {gTxtPlotMenu, 24, "Axes: colour and width"},
    {gTxtPlotMenu, 25, "Extras"},
    {gTxtPlotMenu, 26, "Plot quadratic spline"},
    {gTxtPlotMenu, 27, "Plot cubic spline"},
    {gTxtPlotMenu, 28, "Plot pairs of data"},
    {gTxtPlotMenu, 29, "Plot data from Universal calculator"},

    // gTxtP1Legend
    {gTxtP1Legend, 1, "Legend 5:"},
    {gTxtP1Legend, 2, "5-Font size"},
    {gTxtP1Legend, 3, "5-Field colour"},
    {gTxtP1Legend, 4, "5-Font colour"},
    {gTxtP1Legend, 5, "Legend 4:"},
    {gTxtP1Legend, 6, "4-Font size"},
    {gTxtP1Legend, 7, "4-Field colour"},
    {gTxtP1Legend, 8, "4-Font colour"},
    {gTxtP1Legend, 9, "Legend 3:"},
    {gTxtP1Legend, 10, "3-Font size"},
    {gTxtP1Legend, 11, "3-Field colour"},
    {gTxtP1Legend, 12, "3-Font colour"},
    {gTxtP1Legend, 13, "Legend 2:"},
    {gTxtP1Legend, 14, "2-Font size"},
    {gTxtP1Legend, 15, "2-Field colour"},
    {gTxtP1Legend, 16, "2-Font colour"},
    {gTxtP1Legend, 17, "Legend 1:"},
    {gTxtP1Legend, 18, "1-Font size"},
    {gTxtP1Legend, 19, "1-Field colour"},
    {gTxtP1Legend, 20, "1-Font colour"},
    {gTxtP1Legend, 21, "Text formatting field"},
    {gTxtP1Legend, 22, "Graphics"},

    // gTxtP1Menu
    {gTxtP1Menu, 1, "Legend"},
    {gTxtP1Menu, 2, "Textframe (B+)"},
    {gTxtP1Menu, 3, "Textframe (B-)"},
    {gTxtP1Menu, 4, "Textframe (H+)"},
    {gTxtP1Menu, 5, "Textframe (H-)"},
    {gTxtP1Menu, 6, "Delete graphics"},
};

}  // namespace

// Adds this file's rows behind whatever the vector already holds, so several text sources can fill
// one vector in turn. Nothing is cleared, sorted or checked for duplicates: an empty vector is
// fine, but a second call on the same vector puts every pair of table and number in twice. The
// rows sit in an unnamed namespace, which makes this function their one way out of the file; a row
// added to the array is delivered without any change here. The texts go out exactly as written,
// including leading and trailing spaces and the differing line breaks, "\r\n" in some rows and a
// lone "\r" in others.
void AppendPlotTexts(std::vector<TextEntry>& out) {
  // The bounds come from the array's own type through std::begin and std::end, so there is no row
  // count to keep in step when rows are added or removed. Inserting at the end keeps the array's
  // order: if the vector already holds 5 entries, gTxtPlotCap 1 lands at index 5 and gTxtPlotCap
  // 10, at index 7 in the array, lands at 12. Passing the whole range at once lets the vector work
  // out the size first and reallocate at most once. That reallocation invalidates pointers,
  // references and iterators into the vector, so take them only after the last append.
  out.insert(out.end(), std::begin(kEntries), std::end(kEntries));
}

}  // namespace kv
