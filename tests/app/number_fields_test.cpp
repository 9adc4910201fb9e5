// A number field outside the calculators takes a text only when it reads
// whole as one number: "1.2.3" is not 1.2 and "+" is not 0. Each field
// refuses the rest with the message its window gives a wrong input, and
// takes nothing from it; every text that is one number is taken as before.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calc/pocket/form1.h"
#include "calc/universal/form4.h"
#include "calc/universal/satellites/uni_run_windows.h"
#include "common/store_state.h"
#include "common/folder_state.h"
#include "common/settings_state.h"
#include "finance/factor_table_window.h"
#include "interpolation/interpolation_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_window.h"
#include "number_field_names.h"
#include "paint/form3.h"
#include "platform/model/command_button.h"
#include "platform/model/menu.h"
#include "platform/model/text_box.h"
#include "platform/services/files.h"
#include "plot/frm_plott.h"
#include "plot/plot_state.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

// Gives the field the focus and then sends the key, after the text is already in place. A field
// that empties itself on focus cannot use this helper, which is why the equation system's road
// sets its text between the two steps.
void Return(TextBox& field) {
  field.SetFocus();
  field.userKey(vbKeyReturn, 0, vbKeyReturn);
}

// One road from a field's text to the number a window goes on with.
struct Road {
  // Also becomes the test's name once everything but letters and digits is dropped, so two roads
  // must still differ after that. NumberFieldNames hands it out unchanged.
  std::string name;
  // Shows the window with every other field holding a sound value.
  std::function<void(Shell&)> open;
  // Puts the text into the field and confirms it as the user does.
  std::function<void(Shell&, const std::string&)> enter;
  // What the window took from the field: a value or a result it shows.
  std::function<std::string(Shell&)> taken;
  // The refusal, "@" standing for the text as typed.
  std::string refusal;
  // Texts a check before the whole-number test refuses with its own message.
  std::map<std::string, std::string> saidBefore;
  // Texts that are one number, each with the plain text of its number.
  std::vector<std::pair<std::string, std::string>> sound;
};

// Replaces each "@" by the input, so "<      @      >" with "2+" becomes "<      2+      >". A
// message without "@" comes back unchanged, which lets finished messages pass through a second
// time.
std::string WithInput(std::string message, const std::string& input) {
  // The search goes on behind the inserted text, so an input that itself held an "@" would not be
  // replaced again without end.
  for (std::size_t at = message.find('@'); at != std::string::npos; at = message.find('@', at + input.size()))
    message.replace(at, 1, input);
  return message;
}

// Values are compared only with others formatted the same way, so the exact look of Str's result
// does not matter to the tests.
std::string Number(double v) { return Str(v); }

FormfmTab& Table(Shell& s) { return s.p.windows().form<FormfmTab>("FormfmTab"); }
// Joins all six result boxes, so a change in any one of them shows. The bars keep neighbours
// apart: "1" and "23" do not read like "12" and "3".
std::string Factors(Shell& s) {
  std::string all;
  FormfmTab& t = Table(s);
  for (const TextBox* box : {&t.TextAufz, &t.TextAbz, &t.TextDSF, &t.TextKWF, &t.TextEWF, &t.TextRVF})
    all += box->Text() + "|";
  return all;
}

frmInterPo& Interpolation(Shell& s) { return s.p.windows().form<frmInterPo>("frmInterPo"); }
// Three pairs, so that a spline and an approximation of degree 2 both run.
std::string Pairs(Shell& s) {
  // Writes the file anew at each call and returns its path, ready to be given to the file dialog
  // as the user's choice.
  const std::string path = s.tp.documents + "/pairs.txt";
  WriteLines(path, {"Value pairs", "DATA:", "0 0", "1 1", "2 0"});
  return path;
}
// Reads the step width back from the result file, since a run reports it there. No file gives an
// empty text, so a refused run that still wrote its results would show as a change.
std::string SplineStep(Shell& s) {
  const std::string path = s.p.folders().gDataFolder + "/ResultDat_CubicSpline.txt";
  if (!FileExists(path)) return "";
  for (const std::string& line : ReadLines(path))
    if (line.find("Step width") != std::string::npos) return line;
  return "";
}

frmPlott& Plot(Shell& s) { return s.p.windows().form<frmPlott>("frmPlott"); }

// The roads append their own error code to this and the next message, so both end in a line break
// and carry none themselves.
const std::string kNotOne = "Error! \n\r This text is not one number:\n\r<      @      >\n\r";
// Meant for "1E309", which is written correctly as a number but exceeds the largest double, about
// 1.8E308.
const std::string kBeyond = "Error! \n\r This number is beyond the range the program can hold:\n\r<      @      >\n\r";
// Only the beginning of the message. Each road adds the piece of the input its window quotes, and
// that differs between the plot and the finance windows.
const std::string kDots = " Error! One dot too much. *** ";

// Runs a step of a road; an error of the original language reaching the
// test would have reached the last-resort handler.
template <class F>
void Act(F&& step) {
  // Records the error as a failure without ending the test, so the remaining texts of the road are
  // still tried. Exceptions of other types pass through.
  try {
    step();
  } catch (const VbError& e) {
    ADD_FAILURE() << "run-time error " << e.number() << " escaped: " << e.what();
  }
}

// Builds the whole table. The entries are filled by position, so they depend on the order of the
// fields in Road: name, open, enter, taken, refusal, saidBefore, sound. The functions receive the
// Shell as an argument because one table serves many shells.
std::vector<Road> Roads() {
  std::vector<Road> roads;
  // The factor table computes at Return in the rate field.
  roads.push_back({"factor table, duration",
                   [](Shell& s) { Table(s).Show(); },
                   [](Shell& s, const std::string& text) {
                     // The text under test goes into the duration, but Return is pressed in the
                     // rate field, which holds a sound 5. The refusal must still name the
                     // duration.
                     Table(s).TextJahr.setText(text);
                     Table(s).TextZinssatz.setText("5");
                     Return(Table(s).TextZinssatz);
                   },
                   Factors,
                   "Error at input of duration   ***   @   ***",
                   {},
                   {{"1E1", "10"}, {"10.", "10"}, {" 10 ", "10"}, {"+10", "10"}, {"-5.0", "-5"}, {".5", "0.5"},
                    {"2.5E+1", "25"}}});
  // The reverse of the road above: the duration is a sound 10 and the rate is under test. "5,5"
  // against "5.5" shows that a decimal comma is taken. "-3" is paired with "-3.0" so that the two
  // runs do not enter the very same text.
  roads.push_back({"factor table, rate",
                   [](Shell& s) { Table(s).Show(); },
                   [](Shell& s, const std::string& text) {
                     Table(s).TextJahr.setText("10");
                     Table(s).TextZinssatz.setText(text);
                     Return(Table(s).TextZinssatz);
                   },
                   Factors,
                   "Error at input of interest rate   ***   @   ***",
                   {},
                   {{"5,5", "5.5"}, {"5E0", "5"}, {".5", "0.5"}, {"5.", "5"}, {"-3", "-3.0"}, {"1E-5", "0.00001"}}});
  roads.push_back({"spline step width",
                   [](Shell& s) { Interpolation(s).Show(); },
                   [](Shell& s, const std::string& text) {
                     // The answer for the file dialog has to be waiting before the click that asks
                     // for it. The step width is typed after the pairs are chosen and before the
                     // run.
                     s.tp.commonDialog().ChooseFile(Pairs(s));
                     Interpolation(s).cmdCubicS2.userClick();
                     Interpolation(s).Text2.setText(text);
                     Interpolation(s).cmdRun.userClick();
                   },
                   SplineStep,
                   "Error! \n\r(ErrInterpo014)",
                   {},
                   {{"5E-1", "0.5"}, {".5", "0.5"}, {"1.", "1"}, {"+.25", "0.25"}}});
  // A single click asks for both the degree and the file, so both answers are laid ready
  // beforehand. "2.5" is one number and therefore passes, and it must lead to the same whole
  // degree as "2".
  roads.push_back({"approximation degree",
                   [](Shell& s) { Interpolation(s).Show(); },
                   [](Shell& s, const std::string& text) {
                     s.tp.inputBox().Answer(text);
                     s.tp.commonDialog().ChooseFile(Pairs(s));
                     Interpolation(s).cmdGrad4.userClick();
                   },
                   [](Shell& s) { return std::to_string(Interpolation(s).pDegree); },
                   "Error! \n\r(ErrInterpo017)",
                   {},
                   {{"2.", "2"}, {"2E0", "2"}, {"+2", "2"}, {"2.5", "2"}, {" 3 ", "3"}}});
  // This input has no message of its own for a text that is no number: it gets the same range
  // message as a number outside 0 to 22. "2.5" passes and must set the same count as "2".
  roads.push_back({"decimal places",
                   [](Shell& s) { Table(s).Show(); },
                   [](Shell& s, const std::string& text) {
                     s.tp.inputBox().Answer(text);
                     Table(s).mnuKommastelle->userClick();
                   },
                   [](Shell& s) { return std::to_string(s.p.settings().gDecimalPlaces); },
                   "The number of decimal places must lie between 0 and 22.\n\r<      @      >",
                   {},
                   {{"3.", "3"}, {"3E0", "3"}, {"+3", "3"}, {" 3 ", "3"}, {"2.5", "2"}}});
  // The scaling button is clicked before any input, as part of opening. "1E309" has its own entry
  // because it fails by its size, not by its form.
  roads.push_back({"plot, x axis from",
                   [](Shell& s) {
                     Plot(s).Show();
                     Plot(s).cmdSkalierung.userClick();
                   },
                   [](Shell& s, const std::string& text) {
                     Plot(s).TextAx.setText(text);
                     Return(Plot(s).TextAx);
                   },
                   [](Shell& s) { return Number(s.p.part<PlotState>().gAx); },
                   kNotOne + "(ErrPlotten037)",
                   {{"1E309", kBeyond + "(ErrPlotten037)"}},
                   {{"1E1", "10"}, {"-3", "-3.0"}, {".5", "0.5"}, {"5.", "5"}, {"2.5E+2", "250"}}});
  // A check for dots comes first here and quotes only the stretch from the first dot to the
  // second: "1.2.3" gives ".2." while "1..5" and "3.." both give "..".
  roads.push_back({"plot, start value",
                   [](Shell& s) { Plot(s).Show(); },
                   [](Shell& s, const std::string& text) {
                     Plot(s).TextAW.setText(text);
                     Return(Plot(s).TextAW);
                   },
                   [](Shell& s) { return Number(Plot(s).pStartValue); },
                   kNotOne + "(ErrPlotten037)",
                   {{"1..5", kDots + ".. ***"},
                    {"1.2.3", kDots + ".2. ***"},
                    {"3..", kDots + ".. ***"},
                    {"1E309", kBeyond + "(ErrPlotten037)"}},
                   {{"1E1", "10"}, {"-3", "-3.0"}, {".5", "0.5"}, {"5.", "5"}}});
  // The refusal quotes no input, so the same sentence is expected for every text, "1E309"
  // included.
  roads.push_back({"plot, curve pen width",
                   [](Shell& s) {
                     Plot(s).Show();
                     Plot(s).findMenu("mnuFarbeUndStiftstaerke").userClick();
                   },
                   [](Shell& s, const std::string& text) {
                     Plot(s).TextDW.setText(text);
                     Return(Plot(s).TextDW);
                   },
                   [](Shell& s) { return std::to_string(s.p.part<PlotState>().gCurveWidth); },
                   " Line width must be at least 1 (1 - 50)",
                   {},
                   {{"5.", "5"}, {"5E0", "5"}, {"+5", "5"}}});
  // The operand is read from the window's own gTRA after Return. The refusal does not say which
  // operand was wrong, so the second road below expects the same words.
  roads.push_back({"pocket calculator, operand a",
                   [](Shell& s) { s.window("form1").Show(); },
                   [](Shell& s, const std::string& text) {
                     auto& w = s.p.windows().form<form1>("form1");
                     w.Text1.setText(text);
                     Return(w.Text1);
                   },
                   [](Shell& s) { return Number(s.p.windows().form<form1>("form1").gTRA); },
                   "Input error!    ***   @   ***",
                   {},
                   {{"5.", "5"}, {".5", "0.5"}, {"-3", "-3.0"}, {"+3", "3"}}});
  // Same checks as for the first operand, but through Text2 and gTRB, so a mix-up of the two
  // fields would show.
  roads.push_back({"pocket calculator, operand b",
                   [](Shell& s) { s.window("form1").Show(); },
                   [](Shell& s, const std::string& text) {
                     auto& w = s.p.windows().form<form1>("form1");
                     w.Text2.setText(text);
                     Return(w.Text2);
                   },
                   [](Shell& s) { return Number(s.p.windows().form<form1>("form1").gTRB); },
                   "Input error!    ***   @   ***",
                   {},
                   {{"5.", "5"}, {".5", "0.5"}, {"-3", "-3.0"}, {"+3", "3"}}});
  // The variable run of the universal calculator: 2*X from the start to 3 in steps of 1.
  roads.push_back({"universal calculator, variable run start",
                   [](Shell& s) { s.window("form4").Show(); },
                   [](Shell& s, const std::string& text) {
                     // The run takes its formula from the universal calculator's window and its
                     // limits from this one, so both are filled before the click. The start value
                     // is the only one under test.
                     auto& vari = s.p.windows().form<frmUniVari>("frmUniVari");
                     s.p.windows().form<form4>("form4").rText1.setText("2*X");
                     vari.TextVari.setText("X");
                     vari.TextAnfW.setText(text);
                     vari.TextEndW.setText("3");
                     vari.TextStep.setText("1");
                     vari.cmdVariRun.userClick();
                   },
                   [](Shell& s) {
                     const StoreState& st = s.p.stores();
                     // The table's entries are read from index 1. The row count is checked first,
                     // so nothing is read from an empty table. Count and result together show a
                     // changed start even where one of them happens to stay equal.
                     return std::to_string(st.gValueTableRows) +
                            (st.gValueTableRows > 0 ? "|" + Number(st.gValueTable[1].y) : std::string());
                   },
                   kNotOne + "(ErrUni036)",
                   {{"1E309", kBeyond + "(ErrUni036)"}},
                   {{"1E0", "1"}, {".5", "0.5"}, {"-1", "-1.0"}, {"2.", "2"}, {"+1", "1"}}});
  // A size is digits only: "3." is refused as a size, not as a number.
  const std::string sizeRefusal = "Input error! <      @      >" + std::string(30, ' ');
  // This window turns the input into capitals before quoting it, so "1e" is expected back as "1E".
  // That message is already filled in, and the later replacement finds no "@" left in it.
  roads.push_back({"matrix inversion, size",
                   [](Shell& s) { s.window("FormMatrixInv").Show(); },
                   [](Shell& s, const std::string& text) {
                     auto& w = s.p.windows().form<MatrixWindow>("FormMatrixInv");
                     w.sizeFields[0]->setText(text);
                     Return(*w.sizeFields[0]);
                   },
                   [](Shell& s) { return std::to_string(s.p.windows().form<MatrixWindow>("FormMatrixInv").Rows(0)); },
                   sizeRefusal + "InvErr901",
                   {{"1e", WithInput(sizeRefusal + "InvErr901", "1E")}},
                   {{"03", "3"}, {" 3", "3"}}});
  // Unlike the matrix size above, this field quotes "1e" as typed, so no separate entry is needed.
  roads.push_back({"equation system, size",
                   [](Shell& s) { s.window("frmLGS").Show(); },
                   [](Shell& s, const std::string& text) {
                     auto& w = s.p.windows().form<frmLGS>("frmLGS");
                     w.Text1.SetFocus();  // the focus empties the field
                     w.Text1.setText(text);
                     w.Text1.userKey(vbKeyReturn, 0, vbKeyReturn);
                   },
                   [](Shell& s) { return std::to_string(s.p.windows().form<frmLGS>("frmLGS").gEqCount); },
                   sizeRefusal + "GzErr901",
                   {},
                   {{"03", "3"}, {" 3", "3"}}});
  // The menu item is clicked after the window is shown, as part of opening. A negative factor
  // counts as one number, so "-1" must be taken.
  roads.push_back({"paint, brush factor",
                   [](Shell& s) {
                     auto& w = s.p.windows().form<Form3>("Form3");
                     w.Show();
                     w.mnucmdPinselFaktor.userClick();
                   },
                   [](Shell& s, const std::string& text) {
                     auto& w = s.p.windows().form<Form3>("Form3");
                     w.TextFaktor.setText(text);
                     w.TextFaktor.userKey(vbKeyReturn, 0, vbKeyReturn);
                   },
                   [](Shell& s) { return Number(s.p.windows().form<Form3>("Form3").gRadius); },
                   "Input error!    ***   @   ***",
                   {},
                   {{"1E1", "10"}, {".2", "0.2"}, {"-1", "-1.0"}, {"5.", "5"}}});
  // Finance fields, each run or Return checking its window's fields alike.
  const struct {
    // An empty button means that the field is confirmed with Return instead of a run. The fields
    // in others get sound values, so that only the field under test can cause a refusal.
    const char *window, *field, *button, *refusal;
    std::vector<std::pair<const char*, const char*>> others;
    bool cleaned = true;  // the refusal shows the text as the check cleaned it
  } finance[] = {
      {"Form2C", "Text3", "cmdRun", "Error at input of start capital   ***   @   ***",
       {{"Text4", "30"}, {"Text5", "5"}}},
      {"Form2a", "Text3", "cmdRun", "Error at input of interest rate   ***   @   ***",
       {{"Text1", "100"}, {"Text2", "10"}}, false},
      {"Formzz3", "Text1", "cmdRun", "Error at input of start capital   ***   @   ***",
       {{"Text2", "2000"}, {"Text3", "10"}}},
      {"Form2D", "TextD3", "cmdRun4", "Error at input of interest rate   ***   @   ***",
       {{"TextD1", "30000"}, {"TextD2", "5"}}},
      {"Form26", "Text2", "", "Error at input of debt amount!   ***   @   ***", {}},
      {"Form27", "Text4", "", "Error at input of interest rate   ***   @   ***", {}},
      {"Form2", "Text1", "cmdRun", "Error at input of start capital", {{"Text2", "10"}, {"Text3", "5"}}},
  };
  // The functions stored in the roads live longer than this local array, so they capture copies of
  // the names and of the list. The character pointers inside the list point to literals, which
  // last for the whole program.
  for (const auto& f : finance) {
    const std::string window = f.window, field = f.field, button = f.button;
    const auto others = f.others;
    // Most of these windows quote "1e" as "1E", but Form2a quotes it as typed. The result is used
    // only for windows with a button.
    const std::string oneE = WithInput(f.refusal, f.cleaned ? "1E" : "1e");
    roads.push_back({window + "." + field,
                     [window, field, others](Shell& s) {
                       Form& w = s.window(window);
                       w.Show();
                       // The other fields are filled first and the focus is set last, so that the
                       // field under test is the active control when the state before the input is
                       // read.
                       for (const auto& [name, text] : others) w.control<TextBox>(name).setText(text);
                       w.control<TextBox>(field).SetFocus();
                     },
                     [window, field, button](Shell& s, const std::string& text) {
                       Form& w = s.window(window);
                       w.control<TextBox>(field).setText(text);
                       if (button.empty()) Return(w.control<TextBox>(field));
                       else w.control<CommandButton>(button).userClick();
                     },
                     // A Return takes the text by moving on to the next field.
                     [window, button](Shell& s) {
                       // After a refusal the focus must still be on the same field, and after a
                       // sound text it must have moved alike in both runs. For windows with a
                       // button this gives an empty text, and the messages alone decide.
                       const Control* active = s.window(window).ActiveControl();
                       return button.empty() && active ? active->Name() : std::string();
                     },
                     f.refusal,
                     // A run's point check names a second point first, and
                     // its field's message shows "1e" cleaned.
                     button.empty() ? std::map<std::string, std::string>{}
                                    : std::map<std::string, std::string>{{"1..5", kDots + "1..5 ***"},
                                                                         {"1.2.3", kDots + "1.2.3 ***"},
                                                                         {"3..", kDots + "3.. ***"},
                                                                         {"1e", oneE}},
                     {{"5", "5"}, {"5.", "5"}, {"+5", "5"}}});
  }
  return roads;
}

// Covers doubled dots, doubled or trailing signs, signs and dots without digits, an exponent that
// is missing or broken, and a value too large for a double. Each road must refuse all of them, so
// a text that some window rightly takes does not belong here.
const std::vector<std::string> kNoNumber = {"1..5", "1.2.3", "2+", "--3", "3..", "1e",
                                            "+",    "-",     ".",  "+.",  "1E5.5", "1E309"};

// The table is built at the first call and kept, so references and indexes into it stay valid for
// the whole run. The first call has to come after the message constants above are initialised.
const std::vector<Road>& AllRoads() {
  static const std::vector<Road> roads = Roads();
  return roads;
}

// One road a test: each ends well within the watchdog's time.
class NumberFields : public ::testing::TestWithParam<std::size_t> {
 protected:
  // The test parameter is only an index into the table, and at() throws if it lies outside.
  const Road& road() const { return AllRoads().at(GetParam()); }
};

// Each text gets its own Shell, so nothing from an earlier refusal can carry over. The order
// matters: open the window, read the state, clear the messages, enter the text, then compare.
TEST_P(NumberFields, RefusesATextThatIsNotOneNumberAndTakesNothing) {
  const Road& r = road();
  for (const std::string& text : kNoNumber) {
    SCOPED_TRACE(r.name + " with \"" + text + "\"");
    Shell shell;
    shell.start();
    Act([&] { r.open(shell); });
    const std::string before = r.taken(shell);
    // Drops whatever opening the window may have said, so that only messages caused by the input
    // count.
    shell.tp.messageBox().calls.clear();
    Act([&] { r.enter(shell, text); });
    const auto said = r.saidBefore.find(text);
    // An entry in saidBefore takes precedence over the road's usual refusal. For "1..5" in the
    // plot's start value the dot message is expected, for "2+" the usual one.
    const std::string expected = WithInput(said != r.saidBefore.end() ? said->second : r.refusal, text);
    // Comparing the whole list demands exactly one message: silence, a second message or other
    // words all fail.
    EXPECT_EQ(MessagePrompts(shell.tp), std::vector<std::string>{expected});
    EXPECT_EQ(r.taken(shell), before);
  }
}

// Enters the text and its plain form in two separate shells and demands the same outcome. No
// expected result is written down: "2.5E+1" as duration only has to give the same factors as "25".
TEST_P(NumberFields, TakesEveryTextThatIsOneNumber) {
  const Road& r = road();
  for (const auto& one : r.sound) {
    const std::string &text = one.first, &plain = one.second;
    SCOPED_TRACE(r.name + " with \"" + text + "\"");
    std::string taken[2];
    for (int k = 0; k < 2; ++k) {
      Shell shell;
      shell.start();
      Act([&] { r.open(shell); });
      shell.tp.messageBox().calls.clear();
      // The first round enters the text as listed, the second its plain form.
      Act([&] { r.enter(shell, k == 0 ? text : plain); });
      EXPECT_EQ(MessagePrompts(shell.tp), std::vector<std::string>{});
      taken[k] = r.taken(shell);
    }
    EXPECT_EQ(taken[0], taken[1]);
  }
}

// Makes one test for each index from 0 up to, but not including, the size of the table, so a new
// road is picked up by itself.
INSTANTIATE_TEST_SUITE_P(Roads, NumberFields, ::testing::Range<std::size_t>(0, AllRoads().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& info) {
                           // Test names may hold only letters, digits and underscores, so "factor
                           // table, duration" becomes "factortableduration".
                           std::string name;
                           for (char c : AllRoads().at(info.param).name)
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           return name;
                         });

}  // namespace

// Stands outside the unnamed namespace so that other files can link to it through the header. The
// names come from the same table as the tests, in its order, so the two cannot drift apart.
std::vector<std::string> NumberFieldNames() {
  std::vector<std::string> names;
  for (const Road& road : AllRoads()) names.push_back(road.name);
  return names;
}

}  // namespace kv::test
