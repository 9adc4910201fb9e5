// Help pages of the main window, the calculators, the plot module, the
// matrix and equation-system windows, interpolation and painting.
#include "texts/help_pages.h"

#include <cstddef>
#include <iterator>

namespace kv {

namespace {

// Holds the texts of the help pages from the main window to interpolation and finds the text for a
// given page. A page is a list of pieces and a piece is an array of lines, so a passage that
// several pages carry is written once and listed by each of them. The table of pages is indexed by
// the page number; a lookup tries it first, then the finance pages, and ends at an empty page.
// Everything is constant data with static storage, so the spans and the returned references stay
// valid for the whole program run.
constexpr const char* S = kHelpSeparator;

// ---- pieces several pages share ----

constexpr const char* kBlank1[] = {""};
// A blank line is an empty string and not a left-out entry, because each string in a piece becomes
// one line on the page. Spacing between pieces therefore has to be listed like any other piece.
constexpr const char* kBlank2[] = {"", ""};

// The folders section: heading, separator and first line; then (on two pages)
// a module line; then the running text.
constexpr const char* kFoldersHead[] = {
    "Korvilon folders and files",
    S,
    "Korvilon always creates a folder called <KVLuser>, in which various files are saved automatically.",
};
// Closes the folders section and is the last piece on the pages that have one. It speaks of "these
// files", so it has to come after the piece that names the folder, with at most the module line
// between them.
constexpr const char* kFoldersTail[] = {
    "You can edit or delete these files. Deleting the <KVLuser> folder erases all stored formulae and constants; they cannot be used again.",
    "A new <KVLuser> folder is then created automatically at the next program start, but it is empty.",
    "Changing the name of the folder has the same effect: Korvilon creates a new, empty <KVLuser> folder.",
};

// Used by the plot page and the smart calculator page. The universal calculator's rules contain
// their own indented version of this table, so a new or changed function has to be entered in both
// places. The tab between name and description lines up the second column; the lines for PI, Exp
// and the factorial sign do without it.
constexpr const char* kStandardFunctions[] = {
    "Standard functions and predefined names:",
    S,
    "PI = 3.14159265...",
    "Exp(x) is e raised to the power of x, with e = 2.71828183...",
    "! is the factorial character. Example: 3! = 3*2*1 = 6",
    "",
    "ln(x)\tis the logarithm of x to the base e",
    "lg(x)\tis the logarithm of x to the base 10",
    "lb(x)\tis the logarithm of x to the base 2",
    "",
    "sin(x)\tis the sine of x",
    "cos(x)\tis the cosine of x",
    "tan(x)\tis the tangent of x",
    "cot(x)\tis the inverse tangent (cotangent) of x",
    "",
    "arcsin(x)\tis the arcsine of x",
    "arccos(x)\tis the arccosine of x",
    "arctan(x)\tis the arctangent of x",
    "arccot(x)\tis the arccotangent of x",
    "",
    "sinh(x)\tis the hyperbolic sine of x",
    "cosh(x)\tis the hyperbolic cosine of x",
    "tanh(x)\tis the hyperbolic tangent of x",
    "coth(x)\tis the hyperbolic cotangent of x",
    "",
    "arsinh(x)\tis the inverse hyperbolic sine of x",
    "arcosh(x)\tis the inverse hyperbolic cosine of x (defined for x >= 1)",
    "artanh(x)\tis the inverse hyperbolic tangent of x (defined for |x| < 1)",
    "arcoth(x)\tis the inverse hyperbolic cotangent of x (defined for |x| > 1)",
};

// The group button of the formula and constant stores (plot module and smart calculator).
constexpr const char* kGroupFormulaStore[] = {
    "Button <{C21}>",
    S,
    "Data in the formula storage field and in the constant storage field can be grouped.",
    "Groups are formed by entering numbers in the comment part of the input.",
    "Blanks after the initial apostrophe or after the group number are allowed, provided that the number comes before any other input;",
    "otherwise Korvilon takes the number as part of the comment. A click on the <Group> button sorts the groups in ascending order.",
    "The same number can be used several times.",
};

// The two storage edit windows: the opening lines, then one of two endings.
constexpr const char* kEditLineWindow = "In that window input can be modified, deleted and added; each input is finalised with the return key.";
// Has no full stop because the sentence goes on in the next piece: both endings begin with "with
// the button". A head that uses this line must be followed directly by one of the endings, with no
// blank piece between them.
constexpr const char* kEditLineGrouped =
    "Lines marked for grouping are grouped, stored and written back into the storage field automatically when the window is left";
// Kept as a single line and not as a piece, because it stands inside both endings; a piece can be
// listed but not placed within another array.
constexpr const char* kEditLineKeepOrder = "Lines not marked for grouping stay in their previous order.";
// The marker is replaced by the button's caption when the page is built, so the text follows the
// caption table and needs no change when the caption does.
constexpr const char* kEditLineQuit = "Using the button <{C49}> exits the window without saving the modifications.";

// Heading and opening lines for the window that edits the input storage. The text breaks off in
// mid sentence and needs one of the two endings after it.
constexpr const char* kEditInputHead[] = {
    "Button <{C43}>", S, "Opens a window to edit the input storage field.", kEditLineWindow, kEditLineGrouped,
};
// Differs from the head above in the button marker and in the storage field it names. The two
// common lines are shared, so a change to them shows in both sections.
constexpr const char* kEditConstantHead[] = {
    "Button <{C44}>", S, "Opens a window to edit the constant storage field.", kEditLineWindow, kEditLineGrouped,
};
// Ending for the universal calculator and the plot module, where the kind of grouping is chosen in
// a menu. Both pages list it twice, once after each head, and both also carry the piece that
// explains this menu.
constexpr const char* kEditEndSettingsMenu[] = {
    "with the button <{C48}>. You can choose the kind of grouping via the menu <{M54}>.",
    kEditLineKeepOrder,
    kEditLineQuit,
};
// Ending for the smart calculator, where a right-click takes the place of the menu. That page
// therefore leaves out the piece about the settings menu.
constexpr const char* kEditEndRightClick[] = {
    "with the button <{C48}>.",
    "Right-click to choose the kind of grouping.",
    kEditLineKeepOrder,
    kEditLineQuit,
};

// Explains the four orders by two choices: groups before or after the other lines, and ascending
// or descending. {M71} and {M72} put the groups first, {M73} and {M74} put them last; the first of
// each pair is ascending. The two empty strings at the end separate it from the sub-equation
// section, which begins without a blank line.
constexpr const char* kSettingsMenu[] = {
    "Menu <{M54}>",
    S,
    "<{M55}> resets the look back to the default.",
    "",
    "The storage can be grouped in different ways:",
    "<{M71}>: First the groups are ordered ascending followed by the rest of the lines.",
    "<{M72}>: First the groups are ordered descending followed by the rest of the lines.",
    "<{M73}>: The groups are ordered ascending after the non-grouped input lines.",
    "<{M74}>: The groups are ordered descending after the non-grouped input lines.",
    "",
    "",
};

// Common opening for the universal calculator and the plot module. After it the first page inserts
// a worked example, while the second goes straight on to how sub-equations are entered; the
// closing blank line suits both.
constexpr const char* kSubEquationOpening[] = {
    "Menu <{M45}>",
    S,
    "Working with sub-equations means splitting a complex term into several parts.",
    "This pays when an equation is built in a relatively complex way.",
    "",
};
// How sub-equations are typed in, the same on both pages. It has no blank line at its end, because
// the pieces that follow go on with the same explanation.
constexpr const char* kSubEquationEntry[] = {
    "The sub-equations are entered through the menu <@Sub-equation>: type each input into the pop-up window and finalise it",
    "with the return key. When all are entered, close the window with its push-button <Close>.",
};

// Must follow a list head, since those heads end in a colon that announces these two ways. The
// example can be checked by hand: from -111 in steps of 14 the first step gives -97 and the
// fourteenth gives 85, which is the point nearest to 90. The curve list is not tied to these
// points and so comes out at about -90 and 90.
constexpr const char* kMaxMinWays[] = {
    "\tMenu <Max-min values of points> shows the maxima and minima of the data points.",
    "\tMenu <Max-min values of curve> shows the maxima and minima of the curve.",
    "",
    "Example: sin(x) with x as variable and a step width of 14 degrees, running from -111 to +111.",
    "<Max-min values of points> would list:",
    "\t-97\t-.9925...",
    "\t85\t.99619...",
    "",
    "<Max-min values of curve> would list:",
    "\t-90.00\t\t-1",
    "\t89.9999...\t1",
};

// Body text without a heading. The universal calculator page puts a heading piece before it, and
// on the equation system page the heading is the end of the preceding piece, so it should not be
// listed on its own.
constexpr const char* kSmartCalculatorLines[] = {
    "This menu brings up the SmartCalculator, the smart version of the universal calculator.",
    "There number symbols can be defined for later use in the matrix interface.",
};

// ---- general page ----

constexpr const char* kFrmH[] = {
    "",
    "",
    "Korvilon is a calculator suite for mathematics and finance, used by one person at a time.",
    "The program and its documentation belong to their makers; all rights are reserved.",
    "It may be used free of charge and comes without any warranty.",
    "",
    "",
    "System:",
    "The screen resolution should be no less than 1024 x 768 pixels; 800 x 600 pixels is possible, but the presentation may then be poor.",
    "",
    "",
    kHelpDecimalNote,
    "",
    "",
    "Contact",
    "Questions and suggestions are welcome at: korvilon@example.org",
};
// A page with a single piece still needs a list, because the page table takes a span of pieces and
// not the lines themselves.
constexpr HelpLines kFrmHPieces[] = {kFrmH};

// ---- universal calculator ----

constexpr const char* kUniRules[] = {
    "",
    "",
    "The basics about the the KVL Calculator:",
    S,
    "-  The universal calculator of Korvilon takes mathematical expressions typed as plain text.",
    "-  Korvilon uses the decimal point for numbers.",
    "-  Finalise your input with the return key.",
    "-  Every input is stored automatically and can be used again in a later run of the program.",
    "-  A mouse click brings stored lines back into the input fields.",
    "",
    "",
    "The following rules apply to arithmetic operations:",
    "",
    "Use round brackets:\te. g.\t(5 + 10 + 20) - (10 - 15)\t\t(results in 40)",
    "\t\t\te. g.\t( 5 + 10 ) * 2\t\t\t(results in 30)",
    "\t\t\te. g.\t(2.5 * (5 - 21 / 7)) / 4\t\t(results in 1.25)",
    "\t\t\te. g.\t( 5 - 2 ^ 2 ) + ( - 2 ^ 2 + 5 ) + 8.5\t(results in 10.5)",
    "\t\t\te. g.\t( 5 - 2 ^ 2 ) - ( - 2 ^ 2 + 5 ) + 8.5\t(results in 8.5)",
    "",
    "Addition: e. g.\t\t4 + 3\t\t(results in 7)",
    "Subtraction: e. g.\t\t4 - 3\t\t(results in 1)",
    "",
    "Multiplication: e. g.\t\t5 * 1.5\t\t(results in 7.5)",
    "Division: e. g.\t\t12 / 5\t\t(results in 2.4)",
    "Integerdivision: e. g.\t\t12 \\ 5\t\t(results in 2)",
    "",
    "Factorial: e. g.\t\t4 !\t\t(results in 24)",
    "",
    "Exponentiation: to raise a number to a power, use the < ^ > as operator character.",
    "\t\te. g.\tx ^ 2.3\tis x raised to the power of 2.3",
    "\t\t\tx ^ (2-a)\tis x raised to the power of (2-a)",
    "On the keyboard the ^ key shows a visible result only together with a second keystroke.",
    "",
    "Square root: use SQR(x)",
    "\t\te. g.\tSQR(4)\tis the square root of 4 and the result is 2.",
    "Instead of the standard function <SQR> either of the following two inputs may be used:",
    "\t\t4^0.5\tor\t4^(1/2)",
    "",
    "",
    "Number symbols (name of variables or constants):",
    S,
    "A number symbol (the name of a variable or constant) consists of letters and digits. The length of names is not restricted.",
    "A symbol must start with a letter A-Z; no special character is accepted except the underscore <_>. Examples:",
    "",
    "\tAbcX * 5\tis AbcX multiplied by 5. <AbcX> is a number symbol",
    "",
    "\tA * 5\tis A multiplied by 5. <A> is a number symbol",
    "",
    "\tA_123 * 5\tis A_123 multiplied by 5. <A_123> is a number symbol",
    "",
    "\t123A * 5\tis 123 multiplied by the number symbol <A> multiplied by 5. For A=2 the result would be 1230.",
    "",
    "",
    "Applying the scientific format:",
    S,
    "Numbers may also be written in the scientific format (E notation). For example:",
    "",
    "\t1.2E3 + 5.5\t\t\t\t\tdelivers as result 1205.5",
    "",
    "\tw1 = (2.5e-3)*2\t\t\t\t\tdelivers as result w1 = .005",
    "",
    "\tw2 = 3.0e5 / (1.5E6)\t\t\t\tdelivers as result w2 = .2",
    "",
    "\tAbc = (3! + Lg(100) + 2 * sin(30)) ^2 + 1.5E-2\t\tdelivers as result Abc = 81.015",
    "",
    "",
    "Standard functions and predefined names:",
    S,
    "Predefined names, the character E and the names of standard functions cannot be used",
    "as names of number symbols (variables or constants).",
    "",
    "\tPI = 3.14159265...",
    "",
    "\tExp(x)\tis e raised to the power of x, with e = 2.71828183...",
    "",
    "\t!\tis the factorial character. Example: 3! = 3*2*1 = 6",
    "",
    "\tln(x)\tis the logarithm of x to the base e",
    "\tlg(x)\tis the logarithm of x to the base 10",
    "\tlb(x)\tis the logarithm of x to the base 2",
    "",
    "\tsin(x)\tis the sine of x",
    "\tcos(x)\tis the cosine of x",
    "\ttan(x)\tis the tangent of x",
    "\tcot(x)\tis the inverse tangent (cotangent) of x",
    "",
    "The angle of trigonometric functions can be entered in degrees or in radians. The default setting is degrees.",
    "The button <Radian> changes from degrees to radians.",
    "",
    "\tarcsin(x)\tis the arcsine of x",
    "\tarccos(x)\tis the arccosine of x",
    "\tarctan(x)\tis the arctangent of x",
    "\tarccot(x)\tis the arccotangent of x",
    "",
    "\tsinh(x)\tis the hyperbolic sine of x",
    "\tcosh(x)\tis the hyperbolic cosine of x",
    "\ttanh(x)\tis the hyperbolic tangent of x",
    "\tcoth(x)\tis the hyperbolic cotangent of x",
    "",
    "\tarsinh(x)\tis the inverse hyperbolic sine of x",
    "\tarcosh(x)\tis the inverse hyperbolic cosine of x (defined for x >= 1)",
    "\tartanh(x)\tis the inverse hyperbolic tangent of x (defined for |x| < 1)",
    "\tarcoth(x)\tis the inverse hyperbolic cotangent of x (defined for |x| > 1)",
    "",
    "",
    "Use apostrophe < ' > for Comment",
    S,
    "A comment is started with the single apostrophe < ' > and may follow formulae and symbols.",
    "Any number of blanks may stand before or after the apostrophe.",
    "\te. g.:\ta = 14.5 * 1.9     ' 100 ... a is length of room 1.",
    "\te. g.:\tb = 45.6 * sin(30) ' 110 ... b is width of room 1. ",
    "",
    "The whole input line is stored in the formula storage field, and the results a = 27.55 and b = 22.8,",
    "with their comments, are stored in the constant storage field.",
    "",
    "",
    "Equation or formula",
    S,
    "Input may be given as an equation or directly as a formula.",
    "To compute 4+5 there are two ways:",
    "\ty = 4 + 5\tthe input is an equation or",
    "\t4 + 5\tthe input is a formula",
    "The two differ in what is stored:",
    "an equation is stored in the formula storage field,",
    "and the result of its computation in the constant storage field;",
    "a formula is stored in the formula storage field, and its result is not saved.",
    "",
    "",
};

// Goes through the buttons of the universal calculator, with a blank line between the sections but
// none at the end; the page list adds that one. The section on grouping is worded for this window
// and is not the shared piece, so a change to the grouping rules has to be made here as well. In
// the example x runs from 1 to 5 with a step of 1, which gives five pairs of values.
constexpr const char* kUniButtons[] = {
    "Button <{U2}>",
    S,
    "A number symbol can be declared as a variable, and pairs of values can be generated for that variable.",
    "",
    "Example: an exponential function stands in the formula input field:",
    "\texp(x)*(x^2-4*x+6)/x^4",
    "",
    "The solution is wanted for x from 1 to 5 with a step width of 1. To get pairs of values instead of a single solution,",
    "click the button <Define variable>. A pop-up window comes up in which the name of the variable, its start value,",
    "its end value and its step width are entered. For the example the input is:",
    "\tVariable\t\t\tx",
    "\tStart value\t\t1",
    "\tEnd value\t\t5",
    "\tStep\t\t\t1",
    "",
    "As the formula is entered already, a click on the push-button <Run!> in that same pop-up window starts the computation,",
    "and Korvilon shows the calculated pairs of values in a separate window.",
    "",
    "Button <{C1}>",
    S,
    "Starts the calculation. The input can be finalised with the return key instead.",
    "",
    "Button <{C39}>",
    S,
    "Clears the input line.",
    "",
    "Button <{C21}>",
    S,
    "The data in the input storage field and in the constant storage field can be grouped.",
    "Groups are formed by entering numbers in the comment part of the input. Blanks after the opening apostrophe or after",
    "the group number are allowed, provided that the number comes before any further input; otherwise Korvilon reads",
    "the number as part of the comment. A click on the <Group> button sorts the groups.",
    "One number can be used several times.",
    "",
    "Button <{C10}>",
    S,
    "Moves the highlighted line of the input storage field one line up.",
    "",
    "Button <{C9}>",
    S,
    "Moves the highlighted line of the input storage field one line down.",
    "",
    "Button <{C13}>",
    S,
    "Deletes the highlighted line of the input storage field.",
    "",
    "Button <{C28}>",
    S,
    "Brings the deleted line back into the input storage.",
};

// Ends in a colon and so needs the piece with the two ways directly after it. The plot page has
// its own wording for the same menu.
constexpr const char* kUniListHead[] = {
    "Menu <{M18}>",
    S,
    "Once pairs of values have been generated, the maxima and minima of the function are obtained through the menu <ShowList>",
    "in two ways:",
};

// Stands between the opening and the entry instructions. The names P1, P2 and P3 are used again in
// the short equation of the next piece: putting the three terms in there gives back the long
// equation at the top. If a term or a name changes here, that equation has to change too.
constexpr const char* kUniSubEquationExample[] = {
    "Example: a special solution of the crack growth equation:",
    "\tNf = ( ai^(1-m/2)-aj^(1-m/2))/((C*(Y*dS* PI^.5)^m )*( m/2 - 1 ))",
    "",
    "The term can be laid out more clearly with three sub-equations on the right side of the equation:",
    "\tP1 =  ai ^ ( 1-m/2 )\t\t(I)",
    "\tP2 =  aj ^ ( 1-m/2 )\t\t(II)",
    "\tP3 = ( Y * dS * PI ^ .5 ) ^ m\t(III)",
    "",
};
// Begins with "Then" because it continues the entry instructions, which must come right before it.
// The line typed in the example carries the "@" behind the apostrophe, which shows the rule
// explained below it. Two blank lines at the end separate it from the next menu section.
constexpr const char* kUniSubEquationEnd[] = {
    "Then key in the following equation, also finalised with the return key:",
    "\tNf = ( P1-P2 ) / (( C*P3 )*( m/2-1 ) ) '@ ### Crack growth equation ###",
    "",
    "The use of the < @ > sign: to tell Korvilon that sub-equations are used, the sign must stand somewhere after the comment sign < ' >.",
    "The constants ai, aj, m, C, Y and dS must be declared before the calculation starts.",
    "",
    "",
};

// Only heading and separator; the text under it is the piece shared with the equation system page,
// which brings its own heading.
constexpr const char* kUniSmartHead[] = {"Menu <{M5}>", S};
// Goes between head and tail of the folders section. It names the module, which is why it cannot
// be part of either shared piece.
constexpr const char* kUniFoldersModule[] = {
    "In the case of the universal calculator, these files contain all entered formulae, equations and number symbols (constants).",
};

// The order here is the order on the page. The compiler cannot notice a piece that is left out or
// misplaced, so pairs that share a sentence have to be watched: each edit head with its ending,
// and the list head with the two ways. The blank pieces stand where the piece before has no blank
// line at its end; adding one to a shared piece would widen the gap on every page that lists it.
constexpr HelpLines kUniPieces[] = {
    kUniRules,           kUniButtons,           kBlank1,           kEditInputHead,    kEditEndSettingsMenu,
    kBlank1,             kEditConstantHead,     kEditEndSettingsMenu, kBlank2,        kUniListHead,
    kMaxMinWays,         kBlank2,               kSettingsMenu,     kSubEquationOpening, kUniSubEquationExample,
    kSubEquationEntry,   kUniSubEquationEnd,    kUniSmartHead,     kSmartCalculatorLines, kBlank2,
    kFoldersHead,        kUniFoldersModule,     kFoldersTail,
};

// ---- plot module ----

constexpr const char* kPlotIntro[] = {
    "",
    "",
    "The KVL plot module: Creating plots in two steps",
    S,
    "The input rules of the plot module are the same as those of the universal calculator.",
    "The plot module shows the graph of a function quickly, and only two steps are needed:",
    "",
    "- Declare the variable of the function: enter its name, its start value, its end value and the step width",
    "  for which the values of the function are wanted.",
    "- Enter the function in the function input field.",
    "",
    "Once the input is finalised with the return key or by a click on the button <Run!>, the function is calculated and its graph plotted.",
    "",
    "Example:",
    S,
    "Plot the sine function < 3 * sin(x) > for x from -360\xB0 to 720\xB0.",
    "",
    "Declare the variable of the function, named <x> in the example, and finalise it with the return key.",
    "The cursor then jumps by itself to the next input field, where the start value, the end value and the step width",
    "for calculation and plot are entered as follows:",
    "\tVariable:\t\tx",
    "\tStart value:\t-360",
    "\tEnd value:\t720",
    "\tStep:\t\t0.5",
    "Define the function and finalise the input with the return key: 3 * sin(x)",
    "",
    "The function is calculated and its graph plotted in a pop-up window whose scaling Korvilon sets automatically.",
    "A click on the button <Graphics show/close> puts the graphic display into the background; since the button toggles,",
    "a second click brings the plot window back to the foreground.",
    "",
    "Coordinate systems",
    S,
    "The default coordinate system is the cartesian system, with angles in degrees and automatic plot scaling.",
    "The menu <Settings> switches from the cartesian to the polar coordinate system and back.",
    "With polar coordinates there is no automatic scaling.",
    "",
    "",
    "Scaling",
    S,
    "Korvilon normally scales automatically: it works out a sensible size for the x-axis and the y-axis of the plot.",
    "The calculated values are written into the scaling fields of the window.",
    "Typing a numerical value into any one of the 4 scaling input fields turns the automatic scaling off.",
    "",
    "The automatic scaling serves many problems, but manual scaling is useful in some. Typically this is the case when several",
    "curves are plotted on the same graph: a click on the button <Multiplot: On> freezes the scaling, and manual scaling may",
    "then be needed to cover the overall size of the horizontal or vertical axis.",
    "Manual scaling may also be needed for functions with large values on the y-axis.",
    "",
    "",
    "Plot several curves together: the button <MultiPlot>",
    S,
    "To plot several graphs, click the push-button <MultiPlot>; the click freezes the scaling.",
    "",
    "",
    "Plotting of pairs of values",
    S,
    "Data tables are imported into Korvilon and plotted through the menu <Extras>: a click on <Plot pairs of data> opens",
    "a window for choosing a text file of x-y values, and selecting a file starts the graphical display.",
    "No variable needs to be declared, and entries in the variable input fields are ignored.",
    "The output can still be scaled by hand by filling in the scaling fields before the file is selected.",
    "",
    "To make a text file of pairs of values for the plot module, enter the x-y pairs line by line after the keyword <DATA:>.",
    "The first number, x, belongs to the horizontal axis (abscissa), the second number, y, to the vertical axis (ordinate);",
    "at least 1 blank stands between the two numbers. A header of any length may stand before the data set.",
    "",
    "",
};

// The plot page needs only the rule about the "@", because it has no worked example. The plot run
// looks for this sign in pCommentText, the last part of the divided line, which is why the text
// asks for it after the apostrophe.
constexpr const char* kPlotSubEquationEnd[] = {
    "To tell Korvilon that sub-equations are used, a < @ > sign must stand somewhere after the comment sign < ' >.",
    "",
    "",
};
// Announces the two ways with a colon, so the shared piece has to come next. The menu name is a
// marker and is the same table entry as on the universal calculator page.
constexpr const char* kPlotListHead[] = {
    "Menu <{M18}>",
    S,
    "Korvilon determines the maxima and minima of a function. There are two ways to list them:",
};
// The plot module's own line in the folders section, in the same place and with the same wording
// as the universal calculator's, apart from the module's name.
constexpr const char* kPlotFoldersModule[] = {
    "In the case of the plot module, these files contain all entered formulae, equations and number symbols (constants).",
};

// Follows the layout of the universal calculator page but takes the function table as a shared
// piece, has no button section of its own beyond the grouping button, and has no section on the
// smart calculator. The introduction ends with two blank lines, so the function table follows
// without a blank piece.
constexpr HelpLines kPlotPieces[] = {
    kPlotIntro,          kStandardFunctions,  kBlank2,            kGroupFormulaStore, kBlank1,
    kEditInputHead,      kEditEndSettingsMenu, kBlank1,           kEditConstantHead,  kEditEndSettingsMenu,
    kBlank2,             kSettingsMenu,       kSubEquationOpening, kSubEquationEntry, kPlotSubEquationEnd,
    kPlotListHead,       kMaxMinWays,         kBlank2,            kFoldersHead,       kPlotFoldersModule,
    kFoldersTail,
};

// ---- smart calculator ----

constexpr const char* kSmartIntro[] = {
    "",
    "",
    "The SmartCalculator is the <smart> version of the universal calculator.",
    "It is used exactly as the universal calculator is.",
    "",
};

// The shortest of the calculator pages made of shared pieces: no menu sections, no sub-equations
// and no folders section. It ends directly with an edit ending that has no blank line after it;
// its entry in the page table asks for three blank lines before the version label, where the other
// multi-piece pages ask for two.
constexpr HelpLines kSmartPieces[] = {
    kSmartIntro, kStandardFunctions, kBlank2,           kGroupFormulaStore, kBlank1,          kEditInputHead,
    kEditEndRightClick, kBlank1,     kEditConstantHead, kEditEndRightClick,
};

// ---- pocket calculator ----

constexpr const char* kTRechner[] = {
    "",
    "",
    kHelpDecimalNote,
    "",
    "",
    "The pocket calculator of Korvilon is similar to using a technical calculator. The pocket calculator has 2 input fields:",
    "one for value <a> and one for value <b>. The result is shown in the field below them.",
    "Some arithmetic operations give one result, others may give two:",
    "- The operations < + >, < - >, < x > and < / > give one result.",
    "- Raising to the power of 2 and the square root give up to two results, depending on whether one or both",
    "  of the values <a> and <b> were entered.",
    "",
    "",
    "Menu",
    S,
    "Transfer: this menu has a sub-menu; results are brought into the field of value <a> or of value <b>.",
    "",
    "Exchange a and b: exchanges the contents of the fields of value <a> and value <b>; each click toggles the command.",
    "",
    "Trigo: this menu has a sub-menu for sine, cosine, tangent or cotangent; degrees or radians may be used.",
    "The default is degrees.",
    "",
    "Arcus: this menu has a sub-menu for arc sine, arc cosine, arc tangent or arc cotangent; the input unit for angles is always radians.",
    "The result is given in degrees or in radians, as chosen.",
    "",
    "ln(a): the logarithm to the base e (natural logarithm).",
    "lg(a): the logarithm to the base 10.",
    "lb(a): the logarithm to the base 2.",
    "",
    "e power a: e raised to the power of a, with e = 2.71828183...",
    "a power b: a raised to the power of b.",
    "",
    "Decimal: the number of decimal places displayed is set here.",
};
// The pocket calculator shares no whole piece with other pages. The note on the decimal point is a
// shared line from the header, placed inside its array.
constexpr HelpLines kTRechnerPieces[] = {kTRechner};

// ---- painting ----

constexpr const char* kMalen[] = {
    "",
    "",
    "This is an undocumented module of Korvilon: Painting.",
    "",
    "You can start painting at once.",
    "When the paint module opens, the brush size <10> and the colour <blue> are active by default.",
    "To paint, hold down the left mouse button and move the mouse over the window.",
    "",
    "The brush size is changed in the menu <Brush>.",
    "The boundary of the brush may have another colour than the brush itself: under the menu <Colour> choose the option <Colour (boundary)>.",
    "Always choose the brush colour <Colour> first, then the boundary colour <Colour (boundary)>.",
    "",
    "Pictures can be loaded into Korvilon, moved and resized,",
    "and then edited further with the brush.",
    "",
    "The menu <Load> loads up to 6 pictures together or one picture of the window's size.",
    "Pictures in .bmp or .jpg format can be loaded.",
    "<Stop action> freezes the pictures; after that they can be painted on, or the next set of pictures can be loaded.",
    "",
    "The menu <Resize> changes the size of loaded pictures, either proportionally or freely (freestyle).",
    "The menu <Move> arranges the pictures on the window.",
    "Loaded pictures are frozen with the menu <Stop action> before they are painted on.",
    "",
    "<Undo> cancels the last action, while <Empty> clears the whole window.",
    "",
    "For a paper print choose either the <Landscape> or the <Portrait> format, both found under <Print>.",
    "The work is stored in .bmp format with the menu <Save>.",
};
// The painting page uses no markers: its menu names are written out in the text. A renamed menu
// therefore has to be changed here by hand.
constexpr HelpLines kMalenPieces[] = {kMalen};

// ---- linear equation system ----

constexpr const char* kLGS[] = {
    "",
    "",
    "A short introduction to the linear equation solver:",
    S,
    "Korvilon uses the decimal point for numbers.",
    "Finalise your input with the return key.",
    "The equation solver interprets plain-text input, as the universal calculator does.",
    "Korvilon sets no limit to the size of the linear equation system.",
    "",
    "Inputs are saved with the menu <Save>, and existing matrices of an equation system are loaded with the menu <Load>",
    "(the coefficient matrix [A(i,j)] and the vector [B(i)] can each be saved and loaded).",
    "",
    "The matrix A is multiplied by a factor through the input field <Factor of matrix A>.",
    "",
    "",
    "Example:",
    S,
    "Suppose the following equation system is to be solved:",
    "\t5 * x1\t+ 3 * x2\t= 13",
    "\t2 * x1\t- 7 * x2\t= -3",
    "",
    "With Korvilon the calculation is easy and straightforward:",
    "\t1.) Enter the number of unknowns, which is the number of equations.",
    "\t2.) Fill in the cells of the coefficient matrix [A(i,j)] and the column vector [B(i)].",
    "\t3.) Click the button < Run! >.",
    "",
    "1.)",
    "The example has 2 unknowns (x1 and x2) and 2 equations, so enter 2 in the input field for the number of equations",
    "and finish with the return key. The window then offers the input cells of the indexed augmented matrix:",
    "\ta1,1\ta1,2\tb1",
    "\ta2,1\ta2,2\tb2",
    "",
    "So the coefficients a(i,j) and the column vector b(i) take these values:",
    "\ta1,1 = 5,\ta1,2 = 3\tand\tb1 = 13",
    "\ta2,1 = 2,\ta2,2 = -7\tand\tb2 = -3",
    "",
    "2.)",
    "The cursor already stands in the first cell. Type the first value, in the example <5>, and finish with the return key.",
    "The cursor then moves by itself to the next cell, and so the augmented matrix is entered row by row.",
    "",
    "3.)",
    "After the last input the cursor moves to the <Run!> button. Start the calculation with the return key or by a mouse click",
    "on <Run!>. The result is shown at the right side of the window.",
    "",
    "Hint: the number of decimal places of the result is set with the menu <Decimal>.",
    "All decimals are seen with the menu <ShowResults>.",
    "",
    "",
    "Menu <SmartCalculator>",
    S,
};
// The equation system page has its own text about filling the cells, with blank lines between the
// kinds of input; the matrix pages share a tighter version. It starts with two empty strings
// because the smart calculator piece before it ends without one, and it closes with two before the
// folders section.
constexpr const char* kLGSCells[] = {
    "",
    "",
    "More about data input into cells",
    S,
    "There are several ways to edit the cells:",
    "",
    "- Numbers can be typed straight into the cells, for example:",
    "\t3.5",
    "",
    "- Formulae can be typed, for example:",
    "\t(sin(35)+1.5)*2",
    "",
    "- Number symbols can be used, for example:",
    "\t(a+b)/(a-b)",
    "\tC11",
    "\tC12",
    "The constants then get their values first, in the smart calculator.",
    "",
    "",
};
// The first piece ends with the heading for the smart calculator and its separator, so the shared
// body text must be the second. When the numbers of the example system are changed, a check by
// hand helps: the present ones are solved by x1 = 2 and x2 = 1, since 5*2 + 3*1 = 13 and 2*2 - 7*1
// = -3.
constexpr HelpLines kLGSPieces[] = {kLGS, kSmartCalculatorLines, kLGSCells, kFoldersHead, kFoldersTail};

// ---- matrix menu and matrix operations ----

constexpr const char* kMatrixBasicsItems[] = {
    "- Korvilon uses the decimal point for numbers.",
    "- Finalise your input with the return key.",
    "- The matrix modules interpret plain text input, as the universal calculator does.",
    "- There is no size restriction for Korvilon.",
    "- Inputs are saved, and existing matrices loaded, through the menus <Save> and <Load> respectively.",
    "- The matrices are multiplied by a factor through the input field <Factor of matrix>.",
};

// Stops inside the list of examples for number symbols. One more example line follows as a piece
// of its own, and then the tail; both have to come directly after this one so that the list is not
// broken.
constexpr const char* kCellsHead[] = {
    "Cell and multiplication factor input",
    S,
    "There are several ways to edit the cells:",
    "- Numbers can be typed straight into the cells, for example:",
    "\t3.5",
    "- Formulae can be typed, for example:",
    "\t(sin(35)+1.5)*2",
    "- Number symbols can be used, for example:",
    "\t(a+b)/(a-b)",
    "\tC11",
};
// The last example line on the matrix menu page and on the pages for inversion, transposition and
// the three products. It is a whole piece although it has one line, so that it can be exchanged
// for the other one.
constexpr const char* kCellsExampleStandard[] = {"\t2 * Elas * A / L"};
// Takes the place of the standard example on the page for addition and subtraction. There it
// continues the line "C11" that ends the piece before.
constexpr const char* kCellsExampleVariant[] = {"\tC12"};
// Closes the section after either example line. Its two blank lines at the end serve both cases: a
// page introduction that follows, or the folders section on the matrix menu page.
constexpr const char* kCellsTail[] = {
    "When number symbols are used, every constant meant for the matrix operations must first be assigned",
    "in the constant storage field of the smart calculator.",
    "The smart version of the universal calculator is opened with the menu <SmartCalculator>.",
    "",
    "",
};

// Introduction of the matrix menu page. It ends with a heading and a separator, so the list of
// basics has to come next. The modules named in it correspond to the six operation pages below; a
// new operation needs a line here as well as a page.
constexpr const char* kMatrixMenuIntro[] = {
    "",
    "",
    "Matrix algebra has been used for a great many years. However, manual calculation of matrices is extremely cumbersome",
    "and prone to errors, which long kept matrices from wide use. With the spread of computers, matrices are now common",
    "in many professions, for example in economics and engineering. So matrix solvers are essential tools for learners",
    "and professionals alike, and Korvilon offers them.",
    "",
    "The following matrix modules are part of Korvilon:",
    "- Matrix Plus Minus (A+B) or (A-B)",
    "- Matrix multiplication (AB): multiplies 2 matrices",
    "- Matrix multiplication (ABC): multiplies 3 matrices",
    "- Matrix multiplication (ABCD): multiplies 4 matrices",
    "- Matrix inversion",
    "- Matrix transposition",
    "",
    "For every matrix operation you first describe the matrix size; there is no restriction on it.",
    "The input interface with its definition fields varies with the chosen operation.",
    "",
    "",
    "A short introduction to the matrix modules",
    S,
};
// Takes the place of the long introduction on the operation pages: two blank lines, then a heading
// for the same list of basics. It ends with the separator and therefore cannot stand without that
// list.
constexpr const char* kMatrixOperationOpening[] = {"", "", "The basics", S};

// The menu page goes from the cell rules straight to the folders section. The operation pages have
// the same frame but put their own introduction between these two.
constexpr HelpLines kMatrixPieces[] = {
    kMatrixMenuIntro, kMatrixBasicsItems, kBlank2, kCellsHead, kCellsExampleStandard, kCellsTail, kFoldersHead,
    kFoldersTail,
};

// Two sizes are enough here because both matrices are of the same type (i,j), which addition and
// subtraction require. The title, the button in the main window and the two run buttons are
// written out and do not come from the text tables.
constexpr const char* kABPMIntro[] = {
    "A short introduction to Matrix Plus Minus (A+B) or (A-B)",
    S,
    "Clicking the button <Matrix Plus Minus (A+B) or (A-B)> in the main window of the matrix modules",
    "brings up the interface for matrices of type (i,j).",
    "",
    "The cursor already stands in the first definition field, which takes the number of rows i.",
    "Once that number is finalised with the return key, the cursor jumps to the second definition field, which takes the number of columns j.",
    "Finalising that brings up the input interface for the matrices A and B, both of type (i,j); the cells are subscripted a(i,j) and b(i,j).",
    "The first cell is highlighted and empty. Every input is finalised with the return key,",
    "so that the cursor jumps into the next cell by itself and clears it.",
    "",
    "The input goes line by line. When it is complete, choose <Run A+B>, which performs matrix addition, or <Run A-B>,",
    "which performs matrix subtraction. The results window comes up in the lower part of the interface.",
    "",
    "",
};

// A single size is asked for, since only square matrices of type (n,n) can be inverted. The second
// section prepares the reader for matrices that have no inverse and for the message shown then.
constexpr const char* kInvIntro[] = {
    "A short introduction to Matrix inversion",
    S,
    "<Matrix inversion> inverts matrices of type (n,n). The very first input is the declaration of the matrix size,",
    "finalised with the return key, which brings up the input interface for matrix A.",
    "The cells are subscripted a(i,j), which is particularly convenient for large problems.",
    "",
    "The very first cell is highlighted and empty. Each input is finalised with the return key, so that the cursor jumps",
    "into the next cell and clears it. The input goes line by line. At the end the cursor jumps to the button <Invert Matix A>;",
    "confirming that command computes the inversion.",
    "",
    "",
    "Non-invertable matrices",
    S,
    "Not every matrix can be inverted. For a matrix that cannot be inverted, a message pops up saying so.",
    "",
    "",
};

// Rows and columns are both declared, because a transposed matrix need not be square: a matrix of
// type (2,3) becomes one of type (3,2).
constexpr const char* kTransIntro[] = {
    "A short introduction to Matrix tranposition",
    S,
    "<Matrix tranposition> transposes a matrix A of type (i,j) to (j,i), that is, it exchanges rows and columns.",
    "The very first input is the declaration of the matrix size, finalised with the return key, which adjusts the input interface for matrix A.",
    "The cells are subscripted a(i,j), which is particularly convenient for large problems.",
    "",
    "The very first cell is highlighted and empty. Each input is finalised with the return key, so that the cursor jumps",
    "into the next cell and clears it. The input goes line by line. At the end the cursor jumps to the button <Tranpose Matix A>;",
    "confirming that command performs the transposition, and the result shows in the lower part of the window.",
    "",
    "",
};

// The product pages: the size lines, then the shared cell-order lines, then the page's ending.
constexpr const char* kProductSizeA = "- Matrix A: number of rows i and columns j";
// Only the columns are asked for, because the rows of B must equal the columns j of A. With A of
// type (2,3) and k = 4, B is of type (3,4).
constexpr const char* kProductSizeB = "- Matrix B: number of columns k";
// As with B, the rows are already fixed, here by the columns k of B. The pages for three and four
// matrices use this line; the page for two does without it.
constexpr const char* kProductSizeC = "- Matrix C: number of columns m";
// Common to the three product pages. The opening words "Each of these inputs" refer to the size
// lines, so the piece must follow an introduction that ends with them; its last blank line
// separates it from the page's own ending.
constexpr const char* kProductCells[] = {
    "Each of these inputs is finalised with the return key, so that the cursor jumps on to the next one.",
    "",
    "After the size definition the input window shows the matrices with subscripted cells; the first cell is highlighted and empty.",
    "Every input is finalised with the return key, so that the cursor jumps into the next cell and clears it.",
    "",
};

// The line for matrix D stands here in full, as no other page needs it. Five numbers describe the
// whole chain: 2, 3, 4, 5 and 6 stand for matrices of type (2,3), (3,4), (4,5) and (5,6), whose
// product is of type (2,6).
constexpr const char* kKM4Intro[] = {
    "A short introduction to Matrix multiplication (ABCD)",
    S,
    "<Matrix multiplication (ABCD)> multiplies the four matrices ABCD, hence the definition fields take the following:",
    kProductSizeA,
    kProductSizeB,
    kProductSizeC,
    "- Matrix D: number of columns n",
};
// Holds what differs after the common cell lines: the order of the matrices and the name of the
// button. The two blank lines at the end make room for the folders section.
constexpr const char* kKM4End[] = {
    "The input goes line by line, first for matrix A, then for matrix B and so on. At the end of the input the cursor jumps",
    "to the button <Multiply (ABCD)>, and one more press of the return key starts the calculation and brings up the result.",
    "",
    "",
};

// Writes the three sizes out in the sentence as well as in the size lines, so a changed index
// letter has to be changed in both. The sizes 2, 3, 4 and 5 would give a product of type (2,5).
constexpr const char* kKM3Intro[] = {
    "A short introduction to Matrix multiplication (ABC)",
    S,
    "<Matrix multiplication (ABC)> multiplies the three matrices ABC of size A(i,j), B(j,k) and C(k,m), hence the definition fields take the following:",
    kProductSizeA,
    kProductSizeB,
    kProductSizeC,
};
// Same wording as the ending for four matrices except for the button. It is kept apart because the
// button name stands in the middle of a line, and a piece can only be shared as whole lines.
constexpr const char* kKM3End[] = {
    "The input goes line by line, first for matrix A, then for matrix B and so on. At the end of the input the cursor jumps",
    "to the button <Multiply (ABC)>, and one more press of the return key starts the calculation and brings up the result.",
    "",
    "",
};

// The shortest of the three introductions: i, j and k fix both matrices, since the rows of B equal
// the columns of A.
constexpr const char* kKM2Intro[] = {
    "A short introduction to Matrix multiplication (AB)",
    S,
    "<Matrix multiplication (AB)> multiplies the two matrices AB of size A(i,j) and B(j,k), hence the definition fields take the following:",
    kProductSizeA,
    kProductSizeB,
};
// Says "then for matrix B" without "and so on", because the input ends with the second matrix.
constexpr const char* kKM2End[] = {
    "The input goes line by line, first for matrix A, then for matrix B. At the end of the input the cursor jumps",
    "to the button <Multiply (AB)>, and one more press of the return key starts the calculation and brings up the result.",
    "",
    "",
};

// The one operation page that lists the variant example line. Apart from that it has the frame of
// the others: basics, cell rules, its own introduction, folders.
constexpr HelpLines kABPMPieces[] = {
    kMatrixOperationOpening, kMatrixBasicsItems, kBlank2, kCellsHead, kCellsExampleVariant, kCellsTail,
    kABPMIntro,              kFoldersHead,       kFoldersTail,
};
// The introduction, with its section on matrices that have no inverse, ends with two blank lines,
// so the folders head follows it without a blank piece.
constexpr HelpLines kInvPieces[] = {
    kMatrixOperationOpening, kMatrixBasicsItems, kBlank2, kCellsHead, kCellsExampleStandard, kCellsTail,
    kInvIntro,               kFoldersHead,       kFoldersTail,
};
// Same frame as for inversion; only the introduction is exchanged, so a change to the frame has to
// be repeated in each of these lists.
constexpr HelpLines kTransPieces[] = {
    kMatrixOperationOpening, kMatrixBasicsItems, kBlank2, kCellsHead, kCellsExampleStandard, kCellsTail,
    kTransIntro,             kFoldersHead,       kFoldersTail,
};
// Product pages have three pieces where the other operation pages have one: the sizes, the common
// cell lines and the ending. They have to stay together in this order, since the middle piece
// refers back to the sizes.
constexpr HelpLines kKM4Pieces[] = {
    kMatrixOperationOpening, kMatrixBasicsItems, kBlank2, kCellsHead,   kCellsExampleStandard, kCellsTail,
    kKM4Intro,               kProductCells,      kKM4End, kFoldersHead, kFoldersTail,
};
// Introduction and ending both have to be those for three matrices. The compiler would accept a
// mixture with another product page, as all pieces have the same type.
constexpr HelpLines kKM3Pieces[] = {
    kMatrixOperationOpening, kMatrixBasicsItems, kBlank2, kCellsHead,   kCellsExampleStandard, kCellsTail,
    kKM3Intro,               kProductCells,      kKM3End, kFoldersHead, kFoldersTail,
};
// The frame is the same as for three and four matrices, so the pages differ only in the
// introduction and the ending.
constexpr HelpLines kKM2Pieces[] = {
    kMatrixOperationOpening, kMatrixBasicsItems, kBlank2, kCellsHead,   kCellsExampleStandard, kCellsTail,
    kKM2Intro,               kProductCells,      kKM2End, kFoldersHead, kFoldersTail,
};

// ---- interpolation and approximation ----

constexpr const char* kInterPo[] = {
    "",
    "",
    kHelpDecimalNote,
    "",
    "",
    "Interpolation and approximation",
    S,
    "Engineers and scientists often have to find a function that matches a set of given data values,",
    "for example when a curve is to be fitted to experimental values.",
    "",
    "Korvilon offers selected interpolation methods and approximation functions with which a function",
    "is constructed quickly from a number of pairs of data values.",
    "",
    "",
    "Interpolation methods",
    S,
    "Interpolating functions fit the given data values exactly and represent the data between them as adequately as possible.",
    "Korvilon provides the following interpolation methods:",
    "",
    "- Direct polynomial interpolation:",
    "For n+1 given points exactly one polynomial of degree n fits them: the interpolating polynomial.",
    "It is a linear combination of a finite set of linearly independent functions;",
    "its coefficients are obtained by solving the system of linear equations.",
    "",
    "- Newton's divided difference interpolation formula:",
    "The coefficients of Newton's interpolation polynomial are computed with the divided-difference scheme.",
    "",
    "- Lagrange's polynomial:",
    "As with Newton's interpolation, the degree of the polynomial is tied to the number of points used.",
    "",
    "The interpolation polynomial may oscillate excessively between the data points.",
    "Many interpolation problems are better solved with spline functions, piecewise polynomial functions, which Korvilon also provides.",
    "Korvilon offers the following spline methods:",
    "",
    "- Quadratic spline:",
    "The pieces are polynomials of quadratic degree.",
    "",
    "- Cubic spline:",
    "Piecewise cubic polynomials whose second derivatives are continuous at the joints between the segments.",
    "Korvilon computes natural cubic splines, whose second derivatives at the two end points are set to zero.",
    "Cubic splines are of advantage when the data values are relatively accurate and numerous.",
    "",
    "Approximation methods",
    S,
    "An approximating polynomial comes as close to the data points as possible without having to fit them exactly.",
    "Korvilon offers the following least-squares approximations:",
    "- Linear polynomial",
    "- Quadratic polynomial",
    "- Cubic polynomial",
    "- N-degree polynomial: you set the degree of the polynomial.",
    "- Maximal degree polynomial: the degree of the polynomial is set from the number of given points.",
    "",
    "",
    "Data set",
    S,
    "Interpolation and approximation need a data set that follows these conventions:",
    "- The x values are in ascending order.",
    "- One line per value pair.",
    "- x and y of a pair are separated by at least one blank.",
    "- Before the data, the keyword <Data:> stands on a line of its own, in lower or upper case letters.",
    "- A header of any length may stand before the keyword.",
    "",
    "Hint: the user manual holds a step-by-step example.",
};
// Belongs to the last page of this group. Its place in the enumeration, together with the check
// below the page table, fixes how many entries that table must have.
constexpr HelpLines kInterPoPieces[] = {kInterPo};

// ---- the pages ----

constexpr HelpPageText kPages[] = {
    {kFrmHPieces, 1, 2},   {kUniPieces, 2, 2},     {kPlotPieces, 2, 2},  {kSmartPieces, 3, 2},
    {kTRechnerPieces, 2, 2}, {kMalenPieces, 2, 2}, {kLGSPieces, 2, 2},   {kMatrixPieces, 2, 2},
    {kABPMPieces, 2, 2},   {kInvPieces, 2, 2},     {kTransPieces, 2, 2}, {kKM4Pieces, 2, 2},
    {kKM3Pieces, 2, 2},    {kKM2Pieces, 2, 2},     {kInterPoPieces, 2, 2},
};
// The table is indexed by the page number, so it needs one entry for each page from frmH, number
// 0, to InterPo, number 14: fifteen in all. The check catches a missing or an extra entry but not
// two that are exchanged; those would compile and show the wrong text. A page added before InterPo
// in the enumeration needs its entry at the same position here.
static_assert(std::size(kPages) == static_cast<std::size_t>(HelpPage::InterPo) + 1);

}  // namespace

namespace help_detail {

// Returns the entry for a page of this group and nullptr for the others, which is how the caller
// knows to ask the finance group. The pointer refers to the static table and must not be freed.
const HelpPageText* CalculatorHelpPage(HelpPage page) {
  // The enumeration is based on an unsigned byte, so the number cannot be negative and the single
  // upper limit below is enough.
  const auto n = static_cast<std::size_t>(page);
  // InterPo, number 14, is the last to give an entry; the next page, ZR, has number 15 and gives
  // nullptr. This works because the pages of this group come first in the enumeration without a
  // gap.
  return n < std::size(kPages) ? &kPages[n] : nullptr;
}

}  // namespace help_detail

// The entry point for all pages. It returns a reference and has no error result: a number that
// neither group knows gives a page without pieces and without blank lines, so callers need no test
// for null.
const HelpPageText& HelpPageContents(HelpPage page) {
  if (const HelpPageText* p = help_detail::CalculatorHelpPage(page)) return *p;
  // Asked second. The order has no effect on the result as long as each group answers only for its
  // own pages.
  if (const HelpPageText* p = help_detail::FinanceHelpPage(page)) return *p;
  // Count is no page: an empty one.
  static constexpr HelpPageText kNone{{}, 0, 0};
  // The empty page is static, so the reference is still valid after the return; an ordinary local
  // object would be gone by then.
  return kNone;
}

}  // namespace kv
