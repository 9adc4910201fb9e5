// The plot run over the declared variable and the checks of its line.
#include <algorithm>
#include <cmath>
#include <memory>
#include <exception>
#include <optional>

#include "calc/smart/smallfrm4.h"
#include "common/evaluation_state.h"
#include "common/line_checks.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/relays.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/store_files.h"
#include "common/store_state.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "engine/evaluators/evaluators.h"
#include "engine/evaluators/prepared_formula.h"
#include "engine/preparation/constant_substitution.h"
#include "engine/preparation/e_notation.h"
#include "engine/preparation/expression_module.h"
#include "engine/preparation/factorial_check.h"
#include "engine/preparation/factorial_values.h"
#include "engine/preparation/line_splitter.h"
#include "engine/preparation/prep_text.h"
#include "engine/preparation/shared_rewriting.h"
#include "engine/preparation/sub_equations.h"
#include "platform/model/window_system.h"
#include "plot/frm_plott.h"
#include "plot/graph_window.h"
#include "plot/plot_state.h"

namespace kv {

namespace {

// Checks the line typed in the plot window, rewrites it into a form the evaluators take, and
// computes the value table that the graph is drawn from. A second entry stores a line without
// plotting it; both pass the same character and name checks before the line goes to the store. A
// formula without a factorial behind a bracket is rewritten once and then evaluated point by
// point; one with such a factorial gets x put in as text and its brackets worked out anew for each
// point. Steps hand results on through members such as pStoreLine and pFactorialText and through
// program-wide flags, so their order matters.
constexpr const char* kLfCr = "\n\r";
// Holds capitals only, because VorChecking upper-cases the name before it looks here: "a_1" passes
// as "A_1", while "A$" is refused for its "$".
constexpr const char* kNameChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_";
// What may stand directly after "!". Digits, letters, "(" and a second "!" are not in the set, so
// "3!4" and "3!!" are refused while "3!*4" passes.
constexpr const char* kFactorialFollowers = "+-/*^\\)";
constexpr Integer kRunDecimalPlaces = 22;
// Values of gEvalStatus the code below reacts to. Stop ends the run, the log hint ends it with a
// message naming the x, and Complex skips one point. NoValue ends a run on the ordinary way but
// skips just the point on the bracket way.
constexpr Integer kStatusStop = -999;
constexpr Integer kStatusLogHint = -998;
constexpr Integer kStatusNoValue = -901;
constexpr Integer kStatusComplex = 900;
// 170! is about 7.26E306 and still fits a double; 171! would be about 1.24E309, above the largest
// double of about 1.8E308.
constexpr double kMaxFactorial = 170;

bool Contains(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }

std::string RemoveBlanksOf(const std::string& s) { return prep::RemoveBlanks(s); }
// Callers can compare with capitals and without regard to blanks: " y = 2 * x " becomes "Y=2*X".
std::string Squeezed(const std::string& s) { return UCase(RemoveBlanksOf(Trim(s))); }

// The run and the save work with 22 decimal places and give the setting
// back, capped at 22, on every way out.
struct HeldDecimalPlaces {
  // The cap is written before the value is saved, so the destructor cannot bring back more than
  // 22: a setting of 30 comes back as 22, a setting of 5 comes back as 5.
  explicit HeldDecimalPlaces(Integer& places) : places(places) {
    if (places > kRunDecimalPlaces) places = kRunDecimalPlaces;
    saved = places;
    places = kRunDecimalPlaces;
  }
  ~HeldDecimalPlaces() { places = saved; }
  // A copy would write the saved value back a second time, at the end of its own life, so copying
  // is ruled out.
  HeldDecimalPlaces(const HeldDecimalPlaces&) = delete;
  HeldDecimalPlaces& operator=(const HeldDecimalPlaces&) = delete;
  // A reference to the program's own setting, which therefore has to outlive this object.
  Integer& places;
  Integer saved = 0;
};

// No table and no count. The universal calculator keeps its own copy of
// its run's rows for "to Plot".
void ForgetValueTable(Program& program) {
  StoreState& stores = program.stores();
  stores.gValueTable.clear();
  stores.gValueTableRows = 0;
  PlotState& plot = program.part<PlotState>();
  plot.tableEquation.clear();
  plot.tableRows = 0;
}

}  // namespace

// The tag goes on a line of its own below the table text; with an empty tag the text is shown
// alone.
void frmPlott::PlotMessage(Tbl table, int element, const std::string& tag) {
  std::string text = program_.txt(table, element);
  if (!tag.empty()) text += std::string(kLfCr) + tag;
  program_.MsgBox(text, vbOKOnly);
}

void frmPlott::SetMousePointer(int shape) {
  if (services().screen) services().screen->setMousePointer(shape);
}

void frmPlott::ShowStatusLabel() {
  LabelZustandanzeigen.setCaption(program_.txt(Tbl::gTxtCap, 12));
  // Puts the label 10 units below the lower edge of Frame1 and keeps its size.
  LabelZustandanzeigen.Move(300, Frame1.Top() + Frame1.Height() + 10, LabelZustandanzeigen.Width(),
                            LabelZustandanzeigen.Height());
  LabelZustandanzeigen.setVisible(true);
}

// Takes back what ShowStatusLabel and the pointer changes did. A second call changes nothing more,
// so the end of the run can call it both before and after drawing.
void frmPlott::HideStatus() {
  LabelZustandanzeigen.setVisible(false);
  Anzeige2.setVisible(false);
  SetMousePointer(vbDefault);
}

// ---- line checks ----

Integer frmPlott::FunCheckVariExist() {
  // Returns 0 when the variable's name occurs in the formula and 1 after a message. It reads
  // pSubEqLine, so the caller must have set that first, with sub-equations already put in.
  const std::string rawName = TextLVari.Text();
  if (rawName.empty()) {
    PlotMessage(Tbl::gTxtPlotMsg, 6);
    GraphWindow().setVisible(false);
    return 1;
  }
  // Line and name are both upper-cased, so a variable declared as "x" is found in "3*X" as well.
  const std::string line = UCase(Trim(pSubEqLine));
  const std::string name = UCase(Trim(rawName));
  const std::string messageA = program_.txt(Tbl::gTxtPlotMsg, 7) + name + program_.txt(Tbl::gTxtPlotMsg, 8);
  const long quote = InStr(line, "'");
  const long eq = InStr(line, "=");
  if (quote > 0) {
    // Cutting at the apostrophe keeps an equals sign inside the comment from being taken for the
    // one of the equation. In "y=3 'x" the part after "=" is "3 ", so x is reported as not used.
    const std::string before = kv::Left(line, quote - 1);
    const long e = InStr(before, "=");
    if (e > 0 && InStr(Mid(before, e + 1), name) > 0) return 0;
    if (e == 0 && InStr(line, name) > 0) return 0;
    program_.MsgBox(messageA + kLfCr + "(ErrPlotten027)", vbOKOnly);
    return 1;
  }
  if (eq > 0) {
    // Only the right side counts: in "x=5" the variable x stands just in the name, and the line is
    // refused.
    if (InStr(Mid(line, eq + 1), name) > 0) return 0;
    program_.MsgBox(messageA, vbOKOnly);
    return 1;
  }
  if (InStr(line, name) > 0) return 0;
  program_.MsgBox(messageA + kLfCr + "(ErrPlotten028)", vbOKOnly);
  return 1;
}

// Checks the name and the characters of pStoreLine and returns 0 if they pass, 1 after a message.
// PrepareStoreLine has to put the expression there first, without blanks and comment.
Integer frmPlott::VorChecking() {
  Integer out = 0;
  const long p = InStr(pStoreLine, "=");
  auto invalid = [&](char c) {
    program_.MsgBox(program_.txt(Tbl::gTxtPlotMsg, 1) + std::string(1, c) + " *** ?", vbOKOnly);
    return 1;
  };
  // An equals sign in first position means an equation without a name.
  if (p == 1) {
    PlotMessage(Tbl::gTxtMsg, 17);
    return 1;
  }
  if (p > 1) {
    // p was found before the Trim here. The two agree because the caller hands over a line without
    // blanks; a leading blank would shift the cut by one.
    const std::string name = Squeezed(kv::Left(Trim(UCase(pStoreLine)), p - 1));
    if (name == "E") {
      program_.MsgBox(program_.txt(Tbl::gTxtEvalMsg, 22) + Space(30) + "errimPrCh-0021", vbOKOnly);
      out = 1;
    }
    for (char c : name)
      if (!Contains(kNameChars, c)) return invalid(c);
  }
  // Made after the name test and on the whole expression, so a bad character in the name is
  // reported by the narrower test above.
  if (const std::optional<char> c = UnknownInputChar(Squeezed(pStoreLine))) return invalid(*c);
  return out;
}

bool frmPlott::RefusedValue(const std::string& line) {
  // The fault comes back as the finished message text; no text means that the line is accepted.
  const std::optional<std::string> fault =
      LineValueFault(program_, line, LineValue::Computed, NumberRoad::PlotInputLine);
  if (fault) program_.MsgBox(*fault, vbOKOnly);
  return fault.has_value();
}

// Replaces factorials and then E notation in the text by plain numbers. The result is returned and
// also left in the argument; an empty result means refusal, and the argument may then already hold
// the factorial values of the first step.
std::string frmPlott::eliFKandEF2(std::string& text) {
  EvaluationState& s = program_.evaluation();
  auto refused = [&]() -> std::string {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrPlotten010)", vbOKOnly);
    return {};
  };
  try {
    clssDividefrmFun split(program_);
    split.setClsStr(text);
    if (s.gHasFakuflag != 0) {
      clsCheckFaKufrmFun check(program_);
      check.setSFaku(split.clssM());
      if (s.gFakuOKflag == 0) return refused();
      clsFact fact(program_);
      fact.setXEqString(split.clssM());
      text = split.clssL() + fact.ResultEq() + split.clssR();
    }
    // The split is made again because the text may have changed above: the parts for the E
    // notation must come from the line with its factorials replaced.
    split.setClsStr(text);
    if (s.gHasEflag != 0) {
      clsChangeStrE e(program_);
      e.setSString(split.clssM());
      if (s.gChangeEOKflag == 0) return {};
      text = split.clssL() + e.XsNoE() + split.clssR();
    }
    return text;
  } catch (const std::exception&) {
    return refused();
  }
}

// Replaces each bracket before a "!" in pFactorialText by its value and leaves the "!" for
// clsFact: "+(1+2)!*2" becomes "+3!*2". Callers read pBracketFakuErrflag afterwards; when it is 1,
// a message has been shown and pFactorialText is unchanged.
void frmPlott::EvaluateBracketFactorialPlot() {
  SmartHandOverState& s = program_.smartHandOver();
  pBracketFakuErrflag = 0;
  std::unique_ptr<Form> agent;
  try {
    agent = windows().createInstance(win::smallfrm4);
    // The cast to a reference throws if the window is of another type, and the handler below turns
    // that into the error message.
    auto& smart = dynamic_cast<smallfrm4&>(*agent);
    std::string r = Squeezed(pFactorialText);
    // An upper bound for the passes: one pass replaces one bracket, and a text cannot hold more
    // brackets than characters. The loop normally ends earlier, at the first pass that replaces
    // nothing.
    const long passes = Len(r);
    for (long pass = 0; pass < passes; ++pass) {
      const std::string t = RemoveBlanksOf(Trim(r));
      bool replaced = false;
      // Stops one short of the end, since the "!" is read at i + 1.
      for (long i = 1; i < Len(t) && !replaced; ++i) {
        if (Mid(t, i, 1) != ")" || Mid(t, i + 1, 1) != "!") continue;
        // The matching "(" is searched down to the first position.
        long open = 0, close = 0, match = 0;
        for (long p = i; p >= 1; --p) {
          const std::string c = Mid(t, p, 1);
          if (c == ")") ++close;
          if (c == "(") ++open;
          // Equal counts mark the bracket's own partner. In "((1+2)*3)!" the walk starts at
          // position 9, counts the inner pair at 6 and 2, and is balanced at position 1.
          if (close >= 1 && close == open) {
            match = p;
            break;
          }
        }
        // Without a matching "(" this place is left as it is and the search goes on to the right.
        if (match == 0) continue;
        smart.setformFunBKsforsmallfrm4(Mid(t, match, i - match + 1));
        const double v = smart.Resultfromsmallfrm4();
        s.gFormFunBKsflag = 0;
        // The whole-number test is made on the double, before any narrowing.
        if (v != std::floor(v)) {
          pBracketFakuErrflag = 1;
          program_.MsgBox(program_.txt(Tbl::gTxtMsg, 32) + Str(v), vbOKOnly);
          return;
        }
        if (v < 0) {
          pBracketFakuErrflag = 1;
          program_.MsgBox(program_.txt(Tbl::gTxtMsg, 14) + Str(v) + ")!", vbOKOnly);
          return;
        }
        if (v > kMaxFactorial) {
          program_.MsgBox(program_.txt(Tbl::gTxtMsg, 15) + Str(v) + ")!", vbOKOnly);
          pBracketFakuErrflag = 1;
          return;
        }
        // Mid from i + 1 starts at the "!", so the sign stays behind the number. Blanks that come
        // in with the number are removed at the start of the next pass.
        r = kv::Left(t, match - 1) + Str(v) + Mid(t, i + 1);
        replaced = true;
      }
      if (!replaced) break;
    }
    s.gFormFunBKsflag = 0;
    // Written only after every pass has succeeded, so a refusal cannot leave a half rewritten
    // text.
    pFactorialText = r;
  } catch (const std::exception&) {
    s.gFormFunBKsflag = 0;
    pBracketFakuErrflag = 1;
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrPlotten003)", vbOKOnly);
  }
}

// Tests the value part that the comma check cuts out of the line, first for unknown characters and
// then for commas, so one fault gives one message.
bool frmPlott::LineCharsPassed(const std::string& line) {
  chkKomma comma(program_);
  comma.setKommaChkTxT(line);
  const std::string valuePart = Trim(comma.stringM());
  if (const std::optional<char> c = UnknownInputChar(valuePart)) {
    program_.MsgBox(program_.txt(Tbl::gTxtPlotMsg, 1) + std::string(1, *c) + " *** !", vbOKOnly);
    return false;
  }
  if (comma.checkErg() > 0) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 5) + " ... (" + valuePart + ")", vbOKOnly);
    return false;
  }
  return true;
}

// Turns the typed line into the form to be stored: "y = 2 * x 'Width 5" becomes "Y=2*X   'Width
// 5". The comment keeps its case and its blanks, since it is cut off before the squeezing.
bool frmPlott::PrepareStoreLine(const std::string& line) {
  std::string comment, expression = line;
  if (const long q = InStr(line, "'"); q > 0) {
    comment = Mid(line, q);
    expression = kv::Left(line, q - 1);
  }
  expression = Squeezed(expression);
  // Has to be set before VorChecking, which reads this member. After a refusal it holds the
  // expression without its comment.
  pStoreLine = expression;
  if (VorChecking() != 0) return false;
  pStoreLine = expression + "   " + comment;
  program_.part<PlotState>().gPlotConstName = comment;
  return true;
}

bool frmPlott::FactorialSignsPassed(const std::string& text, std::string_view followers) {
  // A "!" at the very end has no follower and passes, which also means that the Mid below always
  // has a character to give.
  for (long k = 1; k < Len(text); ++k) {
    if (Mid(text, k, 1) != "!") continue;
    if (!Contains(followers, Mid(text, k + 1, 1)[0])) {
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 2) + " *** " + Mid(text, k, 2) + " ***", vbOKOnly);
      return false;
    }
  }
  return true;
}

// ---- saving without a plot ----

void frmPlott::SaveEquationLinePlot() {
  // Stores the line held in pStoreLine after the checks of the run, but computes no points and
  // needs neither variable nor range. pStoreLine is both input and output: it is read once at the
  // start and then overwritten by PrepareStoreLine.
  EvaluationState& evaluation = program_.evaluation();
  SmartHandOverState& handOver = program_.smartHandOver();
  evaluation.gEvalStatus = 0;
  SkipOnError([&] { RelayDeckHoldOnfrmPlottEdit1(program_); });
  SkipOnError([&] { RelayDeckHoldOnfrmPlottEdit2(program_); });
  DeckHoldOnfrmPlott();
  const HeldDecimalPlaces places(program_.settings().gDecimalPlaces);
  try {
    const std::string line = pStoreLine;
    pTypedLine = line;
    if (const long eq = InStr(line, "="); eq > 0) pLineName = kv::Left(line, eq - 1);
    if (const long q = InStr(line, "'"); q > 0) pLineComment = Mid(line, q);
    clssDivideSimple simple(program_);
    simple.setClsStr(line);
    pCommentText = simple.clssR();
    pSubEqLine = line;
    // The variable is not asked for: a line without it can be stored.
    if (!LineCharsPassed(line) || !PrepareStoreLine(line)) return;

    clssDividefrmFun divide(program_);
    divide.setClsStr(pStoreLine);
    pStoreName = divide.clssL();
    std::string value = divide.clssM();
    handOver.gFormFunBKsflag = 0;
    // The formula gets a leading sign, "x" becoming "+x"; the run does the same with its formula.
    if (!value.starts_with("+") && !value.starts_with("-")) value = "+" + value;
    pFactorialText = RemoveBlanksOf(Trim(value));
    if (!FactorialSignsPassed(pFactorialText, kFactorialFollowers)) return;
    if (InStr(pFactorialText, ")!") > 0) {
      // Only for the messages: the stored line is the one typed.
      handOver.gFormFunBKsflag = -1;
      EvaluateBracketFactorialPlot();
      handOver.gFormFunBKsflag = 0;
      // A refused bracket has had its message; the text still holding it
      // would only repeat the fault in further messages.
      if (pBracketFakuErrflag == 0) {
        // The rewritten texts are dropped here. What counts are the messages shown on the way and
        // the value left in gEvalStatus, which is tested next.
        std::string rewritten = pFactorialText;
        rewritten = eliFKandEF2(rewritten);
        std::string logs;
        ChangeLogTerms(program_, rewritten, logs);
      }
      pBracketFakuErrflag = 0;
    }
    if (evaluation.gEvalStatus == kStatusStop) return;
    if (evaluation.gEvalStatus == kStatusLogHint) {
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 19) + Str(0), vbOKOnly);
      LabelZustandanzeigen.setVisible(false);
      evaluation.gRunAbortflag = -1;
      SetMousePointer(vbDefault);
      return;
    }
    StoreEquationLinePlot();
  } catch (const std::exception&) {
    // A failure stores nothing; the decimal places come back all the same.
  }
}

// ---- the run ----

void frmPlott::RunVariClickPlot() {
  // Runs in four stages: checks of line and range, rewriting of the formula, the loop over the
  // points, and drawing. A refusal before the table is cleared leaves the previous table in place.
  EvaluationState& evaluation = program_.evaluation();
  PlotState& plot = program_.part<PlotState>();
  SettingsState& settings = program_.settings();
  SmartHandOverState& handOver = program_.smartHandOver();
  StoreState& stores = program_.stores();
  const bool multiPlot = plot.gMultiPlotflag == -1;
  // Stays false on every early return; it turns true only when the points are computed and drawing
  // begins.
  pRunDrew = false;
  SkipOnError([&] { RelayDeckHoldOnfrmPlottEdit1(program_); });
  SkipOnError([&] { RelayDeckHoldOnfrmPlottEdit2(program_); });
  DeckHoldOnfrmPlott();
  if (GraphWindow().Visible()) SaveFormP1Position(program_);
  handOver.gPlotRunSmartflag = 0;
  if (Form* list = windows().loadedForm(win::frmPlottList)) list->setVisible(false);
  pSplineQuadMark.clear();
  pSplineCubicMark.clear();
  pAusXYDat.clear();
  stores.gAusUniDat.clear();

  if (Squeezed(rText1.Text()).empty()) {
    PlotMessage(Tbl::gTxtMsg, 29);
    return;
  }
  // The field keeps the line as typed: the store takes it from there, and
  // the steps below remove blanks where the evaluation needs it.
  rText1.setText(CheckInputLine(program_, rText1.Text(), 21));
  if (evaluation.gInputErrflag == 1) return;
  rText1.setFontName("Arial");
  rText1.setFontBold(true);
  if (settings.gFontSizePlott > 0) rText1.setFontSize(settings.gFontSizePlott);
  {
    // The check gets a copy, so whatever it does to its argument, the field keeps the user's text.
    std::string copy = rText1.Text();
    Integer result = 0;
    CheckNumberDots(program_, copy, result);
    if (result != 0 || RefusedValue(rText1.Text())) return;
  }

  evaluation.gRunClickPlot = "RUNVARICLICK";
  DeckOptionfrmP1();
  // Cleared before the preparation, because a status left by an earlier line would otherwise end
  // this run at the first test of gEvalStatus.
  handOver.gFormFunBKsflag = evaluation.gEvalErrflag = evaluation.gErrShownflag = evaluation.gEvalStatus = 0;
  Canvas().setVisible(true);
  evaluation.gRunVariflag = 1;
  const HeldDecimalPlaces places(settings.gDecimalPlaces);
  pFormP1Shownflag = 0;

  try {
    const std::string typed = rText1.Text();
    pTypedLine = typed;
    pLineText = typed;
    const long eqPos = InStr(typed, "=");
    pLineName = eqPos > 1 ? kv::Left(typed, eqPos - 1) : "";
    if (const long q = InStr(typed, "'"); q > 0) pLineComment = Mid(typed, q);

    clssDivideSimple simple(program_);
    simple.setClsStr(typed);
    const std::string L = simple.clssL();
    const std::string M = simple.clssM();
    pCommentText = simple.clssR();
    const std::string R = Squeezed(pCommentText);
    // An "@" in the part kept as pCommentText asks for sub-equations. They are put into the middle
    // part, and the longer line is measured again afterwards.
    if (InStr(R, "@") > 0) {
      clssubEqAtFun sub(program_);
      sub.setOrgStringFun(M);
      sub.setCaseOfsubEqFun(1);
      pSubEqLine = L + sub.NewStringFun() + R;
      if (RefuseTooLongLine(program_, pSubEqLine)) return;
    } else {
      pSubEqLine = typed;
    }
    if (FunCheckVariExist() != 0) return;

    double ymax = -1e300, ymin = 1e300;
    rText1.setSelColor(Dialog1.Color);

    if (!LineCharsPassed(pSubEqLine) || !PrepareStoreLine(pSubEqLine)) return;
    // Comes before the range checks, so a line whose start, end or step is refused has already
    // been handed to the store.
    StoreEquationLinePlot();
    if (evaluation.gEvalStatus == kStatusStop) return;

    clssDividefrmFun divide(program_);
    divide.setClsStr(pStoreLine);
    pStoreName = divide.clssL();
    const std::string V0 = divide.clssM();
    evaluation.gSinTermText = V0;
    evaluation.gVariName = TextLVari.Text();

    double S = pStartValue;
    const double T = pEndValue;
    const double D = pStepWidth;
    CheckSinTerm(program_);
    // Moves the start off the exact multiples of 20 when the formula has a sine term: -360 with
    // step 20 gives 18 whole steps and becomes -359.999. The range checks below read pStartValue
    // again and do not see the shift.
    if (D == 20 && evaluation.gSinTermflag == 1 && std::fabs(S / D) == std::nearbyint(std::fabs(S / D))) S += 0.001;

    for (TextBox* field : {&TextAW, &TextEW, &TextStep, &TextAx, &TextAy, &TextBx, &TextBy}) {
      std::string text = field->Text();
      CheckRealNumber(program_, text);
      if (evaluation.gInputErrflag == 1) return;
      CheckOneNumber(program_, field->Text(), "(ErrPlotten037)");
      if (evaluation.gInputErrflag == 1) return;
    }

    const double S0 = pStartValue, T0 = pEndValue;
    // A range from below zero to above zero needs no further test. Otherwise the end must lie
    // above the start: 10 to 5 gives tag 031, 5 to 0 gives 033, 5 to 5 gives 034, while -5 to 0
    // passes.
    if (!(S0 < 0 && 0 < T0)) {
      const char* tag = nullptr;
      if (S0 < 0 && T0 < 0 && S0 > T0) tag = "(ErrPlotten030)";
      else if (S0 > 0 && T0 > 0 && S0 > T0) tag = "(ErrPlotten031)";
      else if (S0 > 0 && T0 == 0) tag = "(ErrPlotten033)";
      else if (S0 == T0 || (S0 == 0 && T0 < 0) || (S0 > 0 && T0 < 0)) tag = "(ErrPlotten034)";
      if (tag) {
        PlotMessage(Tbl::gTxtPlotMsg, 11, tag);
        Canvas().setVisible(false);
        return;
      }
    }
    // Tested before the points are counted, since a step of zero never reaches the end value.
    if (D == 0) {
      PlotMessage(Tbl::gTxtPlotMsg, 12, "(ErrPlotten035)");
      Canvas().setVisible(false);
      return;
    }
    const long long planned = PlannedPointCount(S, T, D);
    if (planned < 0) {
      PlotMessage(Tbl::gTxtGuardMsg, 40, "(ErrPlotten036)");
      Canvas().setVisible(false);
      return;
    }
    Long rows = 0;
    evaluation.gRunAbortflag = 0;
    handOver.gFormFunBKsflag = 0;
    std::string W = V0;
    if (!V0.starts_with("+") && !V0.starts_with("-")) W = "+" + V0;
    pFactorialText = RemoveBlanksOf(Trim(W));
    if (!FactorialSignsPassed(pFactorialText, kFactorialFollowers)) return;
    // Decided once for the whole run. A bracket before "!" may contain the variable, so its value
    // can differ from point to point and cannot be worked out in advance.
    const bool bracketWay = InStr(pFactorialText, ")!") > 0;
    if (!bracketWay) {
      W = eliFKandEF2(W);
      std::string logs;
      ChangeLogTerms(program_, W, logs);
      W = logs;
      std::string withSigns;
      InsertMulSigns(program_, W, withSigns);
      ChangeFunNames(program_, withSigns, W);
      ShowStatusLabel();
      SetMousePointer(vbArrow);
      evaluation.gEvalErrflag = 0;
      clsSubstituteConst constants(program_);
      constants.setOrgStringfrmPlott(W);
      if (evaluation.gEvalErrflag == 1) return;
      constants.setVariString(TextLVari.Text());
      if (evaluation.gEvalErrflag == 1) return;
      W = constants.NewString();
      // Runs after the constants are in the text, so that factorials and E notation in their
      // values are replaced too.
      W = ChangeFactAndE(program_, W);
      // A refused factorial or E notation has been reported: nothing to run.
      if (W.empty()) {
        HideStatus();
        return;
      }
      pRunEquation = W;
      evaluation.gRunEquation = W;
      evaluation.gRunAbortflag = 0;
    }

    // The run has passed its checks: from here its line titles the table,
    // so the table of the run before goes now. A run refused above leaves
    // the last run's table, its lists and its title as they were; a run
    // that stops below leaves no rows, neither another run's under its
    // title nor rows it never computed. Its count is set only when every
    // point has been computed.
    ForgetValueTable(program_);
    stores.gTabListflag = 0;
    evaluation.gFunctionText = typed;
    // On the bracket way the equation stays empty, which marks a table whose points cannot be
    // evaluated again.
    if (!bracketWay) plot.tableEquation = W;
    // One spare row after the last point: the extrema search reads it.
    stores.gValueTable.assign(static_cast<std::size_t>(planned) + 2, ValueTableRow{});

    handOver.gPlotRunSmartflag = 0;
    SetMousePointer(vbHourglass);
    Nil2CLS evaluator(program_);
    std::optional<RunFormula> formula;
    if (!bracketWay) formula.emplace(program_, eval::Copy::Plot, W);
    std::string bracketTemplate;
    long long k = 0;
    // The points to come, as the loop below counts them.
    RunAhead ahead([&](double, double* xs, std::size_t max) {
      // Offers no more points than are left: with 10 planned, k at 8 and room for 4, it gives 2.
      // The x values come from the same PlotPointX call as in the loop, so both agree exactly.
      const std::size_t n = static_cast<std::size_t>(std::min<long long>(static_cast<long long>(max), planned - k));
      for (std::size_t i = 0; i < n; ++i) xs[i] = PlotPointX(S, D, k + static_cast<long long>(i));
      return n;
    });
    for (; k < planned; ++k) {
      const RunPointsReportFailures once(evaluation);
      const double x = PlotPointX(S, D, k);
      // Catches a stop set while the previous point was computed, whose pass ended with continue.
      // For the last point the test after the loop does this.
      if (evaluation.gEvalStatus == kStatusStop) {
        evaluation.gRunAbortflag = -1;
        evaluation.gEvalStatus = 0;
        HideStatus();
        return;
      }
      double y = 0;
      bool store = true;
      if (!bracketWay) {
        if (evaluation.gEvalErrflag == -1) {
          HideStatus();
          return;
        }
        y = ahead.Result(*formula, x);
        if (evaluation.gEvalStatus == kStatusNoValue) {
          evaluation.gEvalStatus = 0;
          HideStatus();
          return;
        }
        if (evaluation.gEvalStatus == kStatusComplex) {
          evaluation.gEvalStatus = 0;
          store = false;
        }
      } else {
        handOver.gPlotRunSmartflag = 1;
        // The template is built at the first point and reused. Name and comment are put around it
        // again so that the split below finds the same middle part each time.
        if (k == 0) {
          std::string t;
          ChangeLogTerms(program_, W, t);
          if (evaluation.gHasEflag != 0) {
            clsChangeStrE e(program_);
            e.setSString(t);
            t = e.XsNoE();
          }
          std::string withSigns;
          InsertMulSigns(program_, t, withSigns);
          ChangeFunNames(program_, withSigns, t);
          clsSubstituteConst constants(program_);
          constants.setOrgStringfrmPlott(t);
          if (evaluation.gEvalErrflag == 1) return;
          constants.setVariString(TextLVari.Text());
          if (evaluation.gEvalErrflag == 1) return;
          bracketTemplate = L + constants.NewString() + R;
        }
        std::string withValue;
        SubstituteVari(program_, bracketTemplate, TextLVari.Text(), Str(x), withValue);
        clssDivideSimple parts(program_);
        parts.setClsStr(withValue);
        pFactorialText = parts.clssM();
        EvaluateBracketFactorialPlot();
        if (pBracketFakuErrflag == 1) {
          pBracketFakuErrflag = 0;
          evaluation.gRunAbortflag = -1;
          evaluation.gEvalStatus = 0;
          HideStatus();
          return;
        }
        // The brackets are numbers by now: for "(x+1)!" at x = 2 the text went from "(2+1)!" to
        // "3!", and this step makes it 6.
        clsFact fact(program_);
        fact.setXEqString(pFactorialText);
        std::string text = fact.ResultEq();
        text = ChangeFactAndE(program_, text);
        if (text.empty()) {  // refused and reported
          evaluation.gRunAbortflag = -1;
          HideStatus();
          return;
        }
        evaluator.setEqtxVariText(Str(x));
        evaluator.setEqtxText(text);
        if (evaluation.gEvalErrflag == -1) {
          HideStatus();
          return;
        }
        y = evaluator.Result();
        // Like the ordinary way, a point without a real value is not stored.
        if (evaluation.gEvalStatus == kStatusComplex || evaluation.gEvalStatus == kStatusNoValue) {
          evaluation.gEvalStatus = 0;
          store = false;
        }
      }
      if (evaluation.gEvalStatus == kStatusLogHint) {
        // The hint names the point that failed.
        evaluation.gRunAbortflag = -1;
        program_.MsgBox(program_.txt(Tbl::gTxtMsg, 19) + Str(x), vbOKOnly);
        HideStatus();
        return;
      }
      if (evaluation.gEvalStatus == kStatusStop) continue;
      if (!store) continue;
      // Counts stored rows, not tried points, so a skipped point leaves no gap: if the third of 5
      // points is complex, the rows are numbered 1 to 4.
      ++rows;
      ValueTableRow& row = stores.gValueTable[static_cast<std::size_t>(rows)];
      row.point = static_cast<double>(rows);
      row.x = x;
      row.y = y;
      // A y that is NaN fails both comparisons and leaves the limits as they are.
      ymax = std::max(ymax, y);
      ymin = std::min(ymin, y);
    }
    if (evaluation.gEvalStatus == kStatusStop) {
      evaluation.gRunAbortflag = -1;
      evaluation.gEvalStatus = 0;
      HideStatus();
      return;
    }

    double xmin = S, xmax = T;
    if (settings.gPolarflag == -1) {
      ymax = -1e300;
      ymin = 1e300;
      xmin = 1e300;
      xmax = -1e300;
      for (Long i = 1; i <= rows; ++i) {
        ValueTableRow& row = stores.gValueTable[static_cast<std::size_t>(i)];
        // Both values are copied first, because row.x is overwritten before the sine needs the
        // angle.
        const double phi = row.x, r = row.y;
        row.x = r * std::cos(phi);
        row.y = r * std::sin(phi);
        ymax = std::max(ymax, row.y);
        ymin = std::min(ymin, row.y);
        xmin = std::min(xmin, row.x);
        xmax = std::max(xmax, row.x);
      }
      // Without rows the limits would still be 1E300 and -1E300, which are too large for the
      // Single values handed to the drawing.
      if (rows == 0) xmin = xmax = 0;
    }
    stores.gValueTableRows = rows;
    {
      // Polar points are no longer (x, f(x)): the curve is not evaluated again.
      PlotState& ps = program_.part<PlotState>();
      if (settings.gPolarflag == -1) ps.tableEquation.clear();
      ps.tableRows = rows;
      ps.tableFirst = stores.gValueTable[1];
      // With no rows this reads the unused entry 0, which exists because the table has at least
      // two entries.
      ps.tableLast = stores.gValueTable[static_cast<std::size_t>(rows)];
    }
    HideStatus();
    handOver.gPlotRunSmartflag = 0;

    pRunDrew = true;
    if (!multiPlot) {
      if (plot.gAutoScaleflag == -1) DrawAutoScaledPlot(ymax, ymin, static_cast<Single>(xmin), static_cast<Single>(xmax), rows);
      else DrawManualScaledPlot(rows);
    } else {
      DrawMultiPlot(rows);
    }
    Canvas().Refresh();
    HideStatus();
    RefreshEdit1Plot();
    RefreshEdit2Plot();
    if (Form* sub = windows().loadedForm(win::frmPlottSubEq)) sub->setVisible(false);
  } catch (const std::exception&) {
    handOver.gPlotRunSmartflag = 0;
    HideStatus();
    PlotMessage(Tbl::gTxtPlotMsg, 2);
    GraphWindow().setVisible(false);
  }
}

}  // namespace kv
