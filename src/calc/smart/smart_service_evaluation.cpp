// The smart calculator's evaluation road: the service members through which
// other windows have a text evaluated, the line and constant-line roads, the
// line preparation and the bracket factorials of the working text.
#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cmath>
#include <utility>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smallfrm4b.h"
#include "calc/smart/smart_service_bracket_factorials.h"
#include "calc/smart/smart_service_shared.h"
#include "common/evaluation_state.h"
#include "common/folder_state.h"
#include "common/line_checks.h"
#include "common/line_text.h"
#include "common/navigation_state.h"
#include "common/program.h"
#include "common/rounding.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/store_files.h"
#include "common/smart_hand_over_state.h"
#include "common/store_guard.h"
#include "common/window_names.h"
#include "engine/evaluators/evaluators.h"
#include "engine/preparation/e_notation.h"
#include "engine/preparation/expression_module.h"
#include "engine/preparation/factorial_check.h"
#include "engine/preparation/factorial_values.h"
#include "engine/preparation/line_splitter.h"
#include "engine/preparation/log_terms.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

namespace {

constexpr const char* kEquationsFile = "\\SmartEquations.txt";
constexpr const char* kConstantsFile = "\\SmartConstants.txt";
constexpr const char* kLfCr = "\n\r";

}  // namespace

void RewriteLogTerms(Program& program, std::string& text) {
  clscLog logs(program);
  const long rounds = Len(text);
  for (long k = 0; k < rounds; ++k) {
    text = Trim(UCase(NoBlanks(text)));
    if (!HasLogTerm(text)) break;
    logs.setXString(text);
    text = logs.yString();
  }
}

smallfrm4& SharedSmart(smallfrm4& self) {
  WindowSystem& ws = self.windows();
  if (self.isDefaultInstance() || !ws.isRegistered(win::smallfrm4)) return self;
  return ws.form(smallfrm4::kWindow);
}

// ---- service members ----
//
// An evaluator instance serving another window gets its text in its own
// hidden input line: the calculator the user types into keeps its line, its
// result and its lists.

void smallfrm4::ReadConstantsForService() {
  // An evaluator instance computes with the smart constants as their file
  // holds them now: the list is read again through its loader where the file
  // changed or could not be read, once for the instance's pass. It says
  // nothing of the line the user chose in that list. Where the file cannot
  // be read (said once), the pass computes with no smart constant, as a
  // start on that file does: never with lines it could not read.
  if (!IsEvaluatorInstance() || std::exchange(pConstantsRead, true)) return;
  const StoreInfo* constants = StoreByListNumber(kListSmartConst);
  if (constants == nullptr || program_.windows().loadedForm(std::string(constants->list.window.name)) == nullptr)
    return;
  SkipOnError([&] { ShowChangedStore(program_, *constants, ChoiceGone::Kept); });
  pConstantsUnread = StoreUnread(program_, StoreFilePath(program_, *constants), &StoreListBox(program_, *constants));
}

void smallfrm4::settxt1forsmallfrm4(const std::string& text) {
  ReadConstantsForService();
  SmartHandOverState& s = program_.smartHandOver();
  s.gForm4BKsflag = 0;
  s.gFormFunBKsflag = 0;
  smrText1.setText(text);
  s.gSmartServiceflag = -1;  // after the write: a load it triggers clears the flag
  RunClickSmart();
}

void smallfrm4::settxtfforsmallfrm4(const std::string& text) {
  ReadConstantsForService();
  SmartHandOverState& s = program_.smartHandOver();
  s.gForm4BKsflag = 0;
  s.gFormFunBKsflag = 0;
  smrText1.setText(text);
  RunClickSmart();
}

void smallfrm4::settxtf2forsmallfrm4(const std::string& text) { settxtfforsmallfrm4(text); }

void smallfrm4::setform4BKsforsmallfrm4(const std::string& text) {
  program_.smartHandOver().gForm4BKsflag = -1;
  smrText1.setText(text);
  RunClickSmart();
}

void smallfrm4::setformFunBKsforsmallfrm4(const std::string& text) {
  program_.smartHandOver().gFormFunBKsflag = -1;
  smrText1.setText(text);
  RunClickSmart();
}

double smallfrm4::Resultfromsmallfrm4() {
  SmartHandOverState& s = program_.smartHandOver();
  s.gForm4BKsflag = 0;
  s.gFormFunBKsflag = 0;
  const double result = gzWert;
  if (s.gUniRunSmartflag == 1 || s.gPlotRunSmartflag == 1) smrText1.setText("");
  return result;
}

double smallfrm4::Resultfromsmallfrm42() {
  program_.smartHandOver().gForm4BKsflag = 0;
  return static_cast<double>(program_.evaluation().gEvalStatus);
}

void smallfrm4::fRaiseE() {
  program_.smartHandOver().gSmartServiceflag = -1;
  program_.smartHandOver().gSmartCellflag = -1;
  mnuStart_Click();
}

void ShowWriteFailure(Program& program, const std::string& path, const std::exception& error) {
  program.MsgBox(program.txt(Tbl::gTxtMsg, 1) + kLfCr + MessagePath(path) + kLfCr + error.what(), vbOKOnly);
}

bool EvaluationFailed(const EvaluationState& s) {
  return s.gEvalStatus != 0 || s.gEvalErrflag == -1 || s.gErrShownflag == 1 || s.gConstErrSmart == -999 ||
         s.gSyntaxErrflag == 1;
}

bool smallfrm4::IsEvaluatorInstance() {
  // An instance that serves once serves for its whole life: asked for every cell, the answer is kept.
  if (!pKnownEvaluator) pKnownEvaluator = &SharedSmart(*this) != this;
  return pKnownEvaluator;
}

// ---- the line road ----

void smallfrm4::RunClickSmart() {
  EvaluationState& evaluation = program_.evaluation();
  SettingsState& settings = program_.settings();
  SmartHandOverState& handOver = program_.smartHandOver();
  const bool evaluatorInstance = IsEvaluatorInstance();
  clsLGS evaluator(program_);
  chkKomma comma(program_);
  if (evaluatorInstance) pEvaluatedText.clear();

  // Every refusal and failure ends the run the same way: its message has been
  // shown; the caller sees gEvalErrflag -1 (a pole: gErrShownflag 1, which
  // the equation-system window reports with the cell), the window shows no
  // value, and nothing is listed or stored.
  auto fail = [&] {
    if (evaluation.gErrShownflag != 1) evaluation.gEvalErrflag = -1;
    evaluation.gAssignName.clear();
    handOver.gSmartConstStoredflag = 0;
    SkipOnError([&] { cmdCBO1.setText(""); });
  };

  if (!evaluatorInstance) SkipOnError([&] { DeckHoldOnSmart(); });
  SkipOnError([&] { smrText1.setFontSize(settings.gFontSizeSmart); });
  evaluation.gEvalErrflag = 0;
  evaluation.gConstErrSmart = 0;
  evaluation.gEvalStatus = 0;
  evaluation.gErrShownflag = 0;

  SkipOnError([&] { smrText1.setText(CheckInputLine(program_, smrText1.Text(), kListSmartFormula)); });
  if (evaluation.gInputErrflag == 1) return fail();
  // An instance of its own computes the cells of the matrix windows and the
  // equation system; a bracket handed in is a part of another calculator's line.
  const bool bracket = handOver.gForm4BKsflag == -1 || handOver.gFormFunBKsflag == -1;
  const NumberRoad road = handOver.gFactorFieldflag == -1 ? NumberRoad::MatrixFactor
                          : evaluatorInstance && !bracket   ? NumberRoad::MatrixCell
                                                            : NumberRoad::SmartInputLine;
  if (!LineReadsAsTyped(smrText1.Text(), road)) return fail();
  if (gcboLine == 0) {
    pResultCount = 0;
    gcboLine = 250;
  }
  if (!evaluatorInstance) SkipOnError([&] { Cls(); });

  const std::string line = smrText1.Text();
  std::string value;
  SkipOnError([&] {
    comma.setKommaChkTxT(line);
    value = Trim(comma.stringM());
  });
  if (RefuseUnknownInputChar(program_, value)) return fail();
  if (comma.checkErg() >= 1) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 5) + " ... (" + value + ")", vbOKOnly);
    return fail();
  }
  pTextKostanteflag = false;

  SkipOnError([&] {
    const long p = InStr(line, "'");
    const std::string comment = p > 0 ? Mid(line, p) : std::string();
    const std::string rest = p > 0 ? kv::Left(line, p - 1) : line;
    gS = NoBlanks(UCase(Trim(rest))) + "   " + comment;
  });

  const bool bracketService = handOver.gForm4BKsflag == -1 || handOver.gFormFunBKsflag == -1;
  const bool serving = evaluatorInstance || bracketService || handOver.gUniRunSmartflag == 1 ||
                       handOver.gPlotRunSmartflag == 1 || handOver.gSmartServiceflag != 0;
  if (!serving) {
    pStoreRefusedflag = 0;
    SkipOnError([&] { StoreEquationLineSmart(); });
    if (pStoreRefusedflag == 1 || EvaluationFailed(evaluation)) return fail();
  }

  evaluation.gAssignName.clear();
  SkipOnError([&] { sToStrings(); });
  // A preparation step that refuses the text (its length, a logarithm it
  // cannot rewrite) has shown its message; the text is not evaluated.
  if (!PrepareExpression(gS)) return fail();

  double x = 0;
  if (evaluatorInstance && pConstantsUnread) evaluator.setWithoutOwnConstants();
  SkipOnError([&] {
    if (evaluatorInstance) pEvaluatedText.assign(gS);
    evaluator.setEqtxText(gS);
    x = evaluator.Result();
  });
  if (EvaluationFailed(evaluation)) return fail();
  gzWert = x;

  if (!evaluatorInstance) {
    SkipOnError([&] { smrText1.SetFocus(); });
    SkipOnError([&] { windows().SendKeys("{END}"); });
  }

  // A bracket handed in by the universal calculator or the plot window is an
  // internal step of their evaluation: its value is all they want.
  if (bracketService) return;

  ListLineValue(x, evaluatorInstance);
}

// The value of a line that the road has taken: shown, listed in the session
// list and kept as the last result.
void smallfrm4::ListLineValue(double x, bool evaluatorInstance) {
  EvaluationState& evaluation = program_.evaluation();
  NavigationState& navigation = program_.navigation();
  SettingsState& settings = program_.settings();
  SmartHandOverState& handOver = program_.smartHandOver();
  const std::string value = Str(x);
  double rounded = x;
  SkipOnError([&] { rounded = RoundDecimalsOfText(x, settings.gDecimalPlacesSmart, value); });
  if (evaluation.gAssignName.empty()) {
    handOver.gSmartConstStoredflag = 0;
    gS.assign(" = ").append(value);
  } else {
    handOver.gSmartConstStoredflag = 1;
    gS = evaluation.gEqLeftText + value + "  ";
    gSforSaveV = gS + UsersmrText1Text;
  }
  if (!evaluatorInstance) SkipOnError([&] { StoreConstantLineSmart(); });

  navigation.gLastResult = x;

  // The session list is the first part of this instance's own window the
  // road uses: an evaluator instance gets its (hidden) window here.
  SkipOnError([&] { Load(); });
  // Blanks only (the name without its blanks, trimmed, is empty).
  const bool plain = namesmrText1.find_first_not_of(' ') == std::string::npos;
  if (plain) namesmrText1 = " ";
  // The lines are put together in buffers the instance keeps: a pass over
  // a grid makes no text of its own for each cell.
  SkipOnError([&] {
    pLineBuffer.assign(namesmrText1).append(1, '=').append(value).append(5, ' ').append(UsersmrText1Text);
    cmdCBO1.AddItem(pLineBuffer, 0);
    ++pResultCount;
  });
  if (!evaluatorInstance) SkipOnError([&] { DeckOptionSmart(); });

  SkipOnError([&] {
    pLineBuffer.assign(plain ? std::string_view(" = ") : std::string_view(evaluation.gEqLeftText));
    if (std::bit_cast<std::uint64_t>(rounded) == std::bit_cast<std::uint64_t>(x)) pLineBuffer.append(value);
    else pLineBuffer.append(Str(rounded));
    cmdCBO1.setText(pLineBuffer);
  });
  if (!evaluatorInstance) {
    SkipOnError([&] { RefreshEdit1Smart(); });
    SkipOnError([&] { RefreshEdit2Smart(); });
  }
  // A hidden evaluator instance empties its list at the limit whatever the
  // line: nothing shows or reads that list, and a pass over a million cells
  // would otherwise keep a million lines.
  if (plain && !evaluatorInstance) return;
  SkipOnError([&] {
    if (pResultCount > gcboLine) {
      cmdCBO1.Clear();
      pResultCount = 0;
    }
  });
  if (!evaluatorInstance) SkipOnError([&] { Form_Resize(); });
}

// The flags and the value a plain cell leaves, as the line road does.
void smallfrm4::PlainCellFlags(double x) {
  EvaluationState& evaluation = program_.evaluation();
  SmartHandOverState& handOver = program_.smartHandOver();
  evaluation.gHasEflag = 0;
  evaluation.gHasFakuflag = 0;
  handOver.gForm4BKsflag = 0;
  handOver.gFormFunBKsflag = 0;
  handOver.gSmartServiceflag = -1;
  evaluation.gEvalErrflag = 0;
  evaluation.gConstErrSmart = 0;
  evaluation.gEvalStatus = 0;
  evaluation.gErrShownflag = 0;
  evaluation.gInputErrflag = 0;
  evaluation.gEqLeftText.clear();
  pTextKostanteflag = false;
  evaluation.gAssignName.clear();
  gzWert = x;
}

// A cell text that ReadPlainDecimal reads as x: eliFKandEF and the line road
// leave such a text as it is and evaluate it to x, so only their traces are
// left here (flags, the hidden input line, the value, the session line and
// the shown result), without their checks and rewritings. The window the
// user sees takes the whole road.
void smallfrm4::TakePlainCellSmart(const std::string& text, double x) {
  if (!IsEvaluatorInstance()) {
    std::string t = text;
    t = eliFKandEF(t);
    if (program_.evaluation().gEvalErrflag != -1) settxt1forsmallfrm4(t);
    return;
  }
  PlainCellFlags(x);
  smrText1.setText(text);
  // The size the line already has would only be set again.
  if (smrText1.FontSize() != program_.settings().gFontSizeSmart)
    SkipOnError([&] { smrText1.setFontSize(program_.settings().gFontSizeSmart); });
  if (gcboLine == 0) {
    pResultCount = 0;
    gcboLine = 250;
  }
  ListLineValue(x, true);
}

bool smallfrm4::CellsCanPend() {
  // The first cell loads the instance's window, and a run of the universal
  // calculator or the plot empties the input line after each value: whole.
  const SmartHandOverState& handOver = program_.smartHandOver();
  return IsEvaluatorInstance() && IsLoaded() && gcboLine != 0 && handOver.gUniRunSmartflag != 1 &&
         handOver.gPlotRunSmartflag != 1;
}

void smallfrm4::TakePlainCellPending(const std::string& text, double x) {
  if (!CellsCanPend()) {
    TakePendingPlainCells();
    TakePlainCellSmart(text, x);
    return;
  }
  PlainCellFlags(x);
  // What ListLineValue leaves outside the instance.
  program_.smartHandOver().gSmartConstStoredflag = 0;
  program_.navigation().gLastResult = x;
  PendCell(text, x);
}

void smallfrm4::TakeCellPending(const std::string& inputLine, double x) {
  gzWert = x;
  pTextKostanteflag = false;
  PendCell(inputLine, x);
}

void smallfrm4::PendCell(const std::string& text, double x) {
  if (!pPending) {
    pPending = true;
    pPendingCleared = false;
    pPendingValues.clear();
    pPendingCountBefore = pResultCount;
  }
  pPendingText.assign(text);
  // The session list's count as ListLineValue keeps it: the cell that
  // passes the limit empties the list, its own line with it.
  if (++pResultCount > gcboLine) {
    pResultCount = 0;
    pPendingCleared = true;
    pPendingClearValue = x;
    pPendingValues.clear();
  } else {
    pPendingValues.push_back(x);
  }
}

void smallfrm4::TakePendingPlainCells() {
  if (!pPending) return;
  pPending = false;
  smrText1.setText(pPendingText);
  // Set again after every text, as each cell does.
  if (smrText1.FontSize() != program_.settings().gFontSizeSmart)
    SkipOnError([&] { smrText1.setFontSize(program_.settings().gFontSizeSmart); });
  // The lines before the last emptying are gone with it; from there on each
  // cell is taken as it would have been.
  if (pPendingCleared) {
    pResultCount = gcboLine;
    ListLineValue(pPendingClearValue, true);
  } else {
    pResultCount = pPendingCountBefore;
  }
  for (const double x : pPendingValues) ListLineValue(x, true);
  pPendingValues.clear();
}

bool smallfrm4::PrepareExpression(std::string& text) {
  EvaluationState& s = program_.evaluation();
  std::string withSigns;
  try {
    RewriteLogTerms(program_, text);
    if (EvaluationFailed(s)) return false;  // the rewriting has shown why
    InsertMulSigns(program_, text, withSigns);
  } catch (const std::exception&) {
    s.gEvalErrflag = -1;
  }
  if (s.gEvalErrflag == -1) {  // too long for the evaluators, maybe only once rewritten
    program_.MsgBox(txt(Tbl::gTxtMsg, 4) + kLfCr + "(ErrSmart017)", vbOKOnly);
    return false;
  }
  text = withSigns;
  return true;
}

void smallfrm4::RunConstLineSmart() {
  EvaluationState& evaluation = program_.evaluation();
  NavigationState& navigation = program_.navigation();
  // A refused or failed line (its message has been shown) is not stored:
  // the value and gLastResult stay as they were.
  auto refuse = [&] {
    pStoreRefusedflag = 1;
    if (evaluation.gErrShownflag != 1) evaluation.gEvalErrflag = -1;
  };
  try {
    evaluation.gEvalErrflag = 0;
    gS = NoBlanks(Trim(gS));
    if (const std::string two = RefusedFactorialPair(gS); !two.empty()) {
      program_.MsgBox(txt(Tbl::gTxtMsg, 2) + " *** " + two + " *** 3", vbOKOnly);
      return refuse();
    }
    const long eq = InStr(gS, "=");
    if (RefuseUnknownInputChar(program_, eq > 0 ? Mid(gS, eq + 1) : gS)) return refuse();
    if (InStr(gS, ")!") > 0 && !EvaluateBracketFactorialSmart()) return refuse();

    clssDividesmallfrm4 split(program_);
    split.setClsStr(gS);
    if (split.FactorialRefused()) return refuse();
    evaluation.gAssignValue.clear();
    evaluation.gAssignName = split.clssL();
    if (evaluation.gHasFakuflag != 0) {
      clsCheckFaKusmallfrm4 check(program_);
      check.setSFaku(split.clssM());
      if (evaluation.gFakuOKflag == 0) return refuse();
      clsFact fact(program_);
      fact.setXEqString(split.clssM());
      if (fact.ResultEq().empty()) return refuse();
      gS = evaluation.gAssignName + fact.ResultEq();
    }
    split.setClsStr(gS);
    evaluation.gAssignName = split.clssL();
    evaluation.gAssignValue = split.clssM();
    if (evaluation.gHasEflag != 0) {
      clsChangeStrE e(program_);
      e.setSString(evaluation.gAssignValue);
      if (evaluation.gChangeEOKflag == 0) return refuse();
      evaluation.gAssignValue = e.XsNoE();
    }
    if (!PrepareExpression(evaluation.gAssignValue)) return refuse();
    evaluation.gAssignValue = Trim(UCase(evaluation.gAssignValue));

    clsLGS evaluator(program_);
    evaluator.setEqtxText(evaluation.gAssignValue);
    const double x = evaluator.Result();
    if (EvaluationFailed(evaluation)) return refuse();
    EndzWert = x;
    gS = evaluation.gAssignName + Str(x) + "  ";
    navigation.gLastResult = x;
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrSmart018)", vbOKOnly);
    refuse();
  }
}

bool smallfrm4::EvaluateBracketFactorialSmart() {
  SmartHandOverState& s = program_.smartHandOver();
  try {
    std::unique_ptr<smallfrm4b> created = smallfrm4b::NewInstance(program_);
    smallfrm4b& nested = *created;
    pNestedEvaluator = std::move(created);
    auto evaluate = [&](const std::string& bracket) {
      nested.setBKsforsmallfrm4b(bracket);
      return nested.Resultfromsmallfrm4b();
    };
    auto check = [&](double value) {
      if (nested.Failed()) return false;  // the nested evaluator has shown why
      int message = 0;
      if (value < 0) message = 14;
      else if (value > 170) message = 15;
      else if (value != std::floor(value)) message = 32;
      if (message == 0) return true;
      program_.MsgBox(txt(Tbl::gTxtMsg, message) + (message == 32 ? " (" : "") + Str(value) + ")!", vbOKOnly);
      return false;
    };
    // The road's texts begin with a sign or a target, so a bracket opening
    // at the first character is not taken.
    const std::optional<std::string> rewritten =
        ReplaceBracketFactorials(NoBlanks(UCase(Trim(gS))), 2, evaluate, check);
    s.gForm4BKsflag = 0;
    s.gFormFunBKsflag = 0;
    if (!rewritten) return false;
    gS = *rewritten;
    return true;
  } catch (const std::exception&) {
    s.gForm4BKsflag = 0;
    s.gFormFunBKsflag = 0;
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrSmart003)", vbOKOnly);
    return false;
  }
}

// ---- lists ----

void smallfrm4::ReloadEqListSmart() {
  // Every line: the store step rewrites the file from this list. A file that
  // cannot be read is said once and kept as it is, and so is the list.
  // A list without blank lines is shown as read (an open edit window's
  // copies of the lines then stand on it, not on copies of their own).
  const auto blank = [](const std::string& l) { return TrimView(l).empty(); };
  ShowStore(
      program_, program_.folders().gDataFolder + kEquationsFile, FormelsammlungLGS,
      [&](std::vector<std::string>& lines) { std::erase_if(lines, blank); }, ReportedLines::Without,
      kMaxReadLinesKept,
      [&](const std::vector<std::string>& lines) { return std::none_of(lines.begin(), lines.end(), blank); });
}

void smallfrm4::ReloadConstListSmart() {
  std::string path = program_.folders().gDataFolder + kConstantsFile;
  smart_TapetoListBox2a(path);
}

void smallfrm4::LoadStore(const StoreInfo& store) {
  if (store.listNumber == 31) ReloadEqListSmart();
  else if (store.listNumber == 32) ReloadConstListSmart();
}

void smallfrm4::PlaceVariOptionsSmart() {
  if (smrText1.FontSize() > 16) return;
  OptionOhneV.Move(smrText1.Left(), smrText1.Top() + smrText1.Height() + 150, 2500, 350);
  OptionMitV.Move(OptionOhneV.Left() + OptionOhneV.Width() + 150, OptionOhneV.Top(), 2500, 350);
}

// ---- line preparation ----

std::string smallfrm4::eliFKandEF(std::string& text) {
  EvaluationState& s = program_.evaluation();
  // A refusal has shown its one message; gEvalErrflag -1 tells the caller
  // not to evaluate the (emptied) text.
  auto refused = [&]() -> std::string {
    s.gEvalErrflag = -1;
    return {};
  };
  try {
    s.gEvalErrflag = 0;
    clssDividesmallfrm4 split(program_);
    split.setClsStr(text);
    if (split.FactorialRefused()) return refused();
    if (s.gHasFakuflag != 0) {
      clsCheckFaKusmallfrm4 check(program_);
      check.setSFaku(split.clssM());
      if (s.gFakuOKflag == 0) return refused();
      clsFact fact(program_);
      fact.setXEqString(split.clssM());
      if (fact.ResultEq().empty()) return refused();
      text = split.clssL() + fact.ResultEq() + split.clssR();
    }
    split.setClsStr(text);
    if (s.gHasEflag != 0) {
      clsChangeStrE e(program_);
      e.setSString(split.clssM());
      if (s.gChangeEOKflag == 0) return refused();
      text = split.clssL() + e.XsNoE() + split.clssR();
    }
    return text;
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrSmart004)", vbOKOnly);
    return refused();
  }
}

void smallfrm4::sToStrings() {
  EvaluationState& s = program_.evaluation();
  const long p = InStr(gS, "=");
  if (p == 0) {
    s.gAssignName.clear();
    return;
  }
  s.gAssignName = Trim(kv::Left(gS, p - 1));
  gS = Trim(Mid(gS, p + 1));
}

void smallfrm4::CheckVariExist(Integer& flag) {
  flag = 0;
  const std::string name = UCase(Trim(TextVari.Text()));
  std::string expression = SharedSmart(*this).smrText1.Text();
  const long quote = InStr(expression, "'");
  if (quote > 0) expression = kv::Left(expression, quote - 1);
  const long eq = InStr(expression, "=");
  if (eq > 0) expression = Mid(expression, eq + 1);
  if (InStr(UCase(expression), name) > 0) return;
  program_.MsgBox(txt(Tbl::gTxtMsg, 25) + " * " + name + " * ", vbOKCancel);
  flag = 1;
}

void smallfrm4::VorChecking(Integer& flag) {
  flag = 0;
  if (kv::Left(gS, 1) == "=") {
    program_.MsgBox(txt(Tbl::gTxtMsg, 17), vbOKOnly);
    flag = 1;
    return;
  }
  static constexpr std::string_view kAllowed = "=0123456789.()ABCDEFGHIJKLMNOPQRSTUVWXYZ_+-/\\^*";
  const long quote = InStr(gS, "'");
  const std::string checked = NoBlanks(UCase(quote > 0 ? kv::Left(gS, quote - 1) : gS));
  for (char ch : checked) {
    if (kAllowed.find(ch) != std::string_view::npos) continue;
    program_.MsgBox(txt(Tbl::gTxtUniMsg, 3) + std::string(1, ch) + txt(Tbl::gTxtUniMsg, 4), vbOKOnly);
    flag = 1;
    return;
  }
}

void smallfrm4::ChangeE() {
  EvaluationState& s = program_.evaluation();
  clssDividesmallfrm4 split(program_);
  split.setClsStr(gS);
  const std::string value = split.clssM();
  std::string out;
  const long n = Len(value);
  long i = 0;
  auto isDigit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  while (i < n) {
    const char c = value[i];
    const bool startsNumber = (isDigit(c) || c == '.') &&
                              (i == 0 || !(std::isalpha(static_cast<unsigned char>(value[i - 1])) || value[i - 1] == '_'));
    if (!startsNumber) {
      out += c;
      ++i;
      continue;
    }
    long j = i;
    while (j < n && (isDigit(value[j]) || value[j] == '.')) ++j;
    long k = j;
    if (k < n && value[k] == 'E') {
      long e = k + 1;
      if (e < n && (value[e] == '+' || value[e] == '-')) ++e;
      long d = e;
      while (d < n && isDigit(value[d])) ++d;
      if (d > e) {
        out += "(" + value.substr(i, j - i) + ")*10^(" + value.substr(k + 1, d - k - 1) + ")";
        i = d;
        continue;
      }
    }
    out += value.substr(i, j - i);
    i = j;
  }
  s.gAssignName = split.clssL();
  s.gAssignValue = out;
  gS = split.clssL() + out + split.clssR();
}

}  // namespace kv
