// The universal calculator's formula and constant roads: a line confirmed
// with Return is checked, stored, prepared step by step (sub-equations,
// factorials, E notation, logarithms, multiplication signs, function names)
// and evaluated; a named result goes into the constant store.
//
// A request that fails at any step ends there: one message for the fault,
// an empty result field, no result line and no named result; only the
// equation store keeps the line, which the road stores first by design.
#include <string_view>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smart_service_bracket_factorials.h"
#include "calc/universal/form4.h"
#include "common/evaluation_state.h"
#include "common/folder_hold.h"
#include "common/line_checks.h"
#include "common/navigation_state.h"
#include "common/number_field_checks.h"
#include "common/program.h"
#include "common/rounding.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/store_guard.h"
#include "common/store_state.h"
#include "common/window_names.h"
#include "engine/evaluators/evaluators.h"
#include "engine/preparation/e_notation.h"
#include "engine/preparation/expression_module.h"
#include "engine/preparation/factorial_check.h"
#include "engine/preparation/factorial_values.h"
#include "engine/preparation/line_splitter.h"
#include "engine/preparation/log_terms.h"
#include "engine/preparation/shared_rewriting.h"
#include "engine/preparation/sub_equations.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {

constexpr const char* kLfCr = "\n\r";
// The name tables hold capitals only, so a text must go through UCase before it is looked up here.
// A digit is missing from the first table and present in the second: X1 can be a name, 1X cannot.
constexpr std::string_view kNameStart = "ABCDEFGHIJKMNLOPQRSTUVWXYZ_";
constexpr std::string_view kNameChars = "ABCDEFGHIJKMNLOPQRSTUVWXYZ_1234567890";
constexpr std::string_view kValueChars = ".1234567890E+-";

std::string NoBlanks(const std::string& s) { return Replace(s, " ", ""); }
// Makes names and lines comparable whatever their case and blanks: " a b " and "AB" both give
// "AB".
std::string Key(const std::string& s) { return NoBlanks(UCase(Trim(s))); }

bool HasLogTerm(const std::string& s) {
  return InStr(s, "LG(") > 0 || InStr(s, "LN(") > 0 || InStr(s, "LB(") > 0;
}

// Rewrites logarithm terms pass by pass until none is left. The length at entry caps the passes,
// so a term that clscLog leaves standing cannot keep the loop running. A text without logarithms
// still comes back in capitals and without blanks; an empty one gets no pass at all.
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

// The position of the first "=" that stands before any "'" (0 for none).
long AssignPos(const std::string& line) {
  // In "A=5 'x=1" the "=" at 2 stands before the quote at 5 and counts. In "5 'x=1" the first "="
  // belongs to the comment, so the line is no assignment.
  const long eq = InStr(line, "=");
  const long quote = InStr(line, "'");
  if (eq == 0 || (quote > 0 && quote < eq)) return 0;
  return eq;
}

// The text between the assignment's "=" and the comment.
std::string ValuePart(const std::string& line) {
  // The comment is cut first; the position from AssignPos still fits the shortened text, because
  // that "=" lies before the quote. "A=2+3'note" is cut to "A=2+3", and from position 3 on this
  // gives "2+3".
  const long quote = InStr(line, "'");
  const std::string value = quote > 0 ? kv::Left(line, quote - 1) : line;
  const long eq = AssignPos(line);
  return eq > 0 ? Mid(value, eq + 1) : value;
}

}  // namespace

// ---- formula line ----

void form4::rText1_KeyPress(Integer& keyAscii) {
  // One key or click: a fault of the window's state and the store is said once in it.
  const UserAction action(program_);
  // These flags are cleared at every key, not just at Return, so cmdRun_Click finds in pRunErrflag
  // what this request left there and nothing older.
  EvaluationState& st = program_.evaluation();
  st.gInputErrflag = 0;
  pRunErrflag = 0;
  st.gEvalStatus = 0;
  pConstLineflag = 0;
  if (keyAscii != 13) return;
  try {
    if (NoBlanks(Trim(rText1.Text())).empty()) {
      program_.MsgBox(txt(Tbl::gTxtMsg, 29), vbOKOnly);
      return;
    }
    // The last result must not stand beside a message about the new line.
    SkipOnError([&] { cmdCBO1.setText(""); });
    rText1.setText(CheckInputLine(program_, rText1.Text(), kListUniFormula));
    if (st.gInputErrflag == 1) return;
    std::string line = rText1.Text();
    // The count decides who speaks: 1 gets its message here, 2 or more ends the request without a
    // further one, and 0 goes on.
    Integer chars = 0;
    CheckInputChars(program_, line, chars);
    if (chars == 1) {
      program_.MsgBox(txt(Tbl::gTxtMsg, 16), vbOKOnly);
      return;
    }
    if (chars >= 2) return;
    // Checked here so that a run over the variable is refused as well.
    if (RefuseUnknownInputChar(program_, ValuePart(line))) return;
    if (RefusedValue(line)) return;

    // pLineText keeps the line with its blanks, case and comment for the equation store, while the
    // evaluation works on pPreparedLine. For "a = 5*2 'x" the name becomes "A" and the comment
    // "'x", quote included.
    pLineText = line;
    pLineName.clear();
    pLineComment.clear();
    const long eq = AssignPos(line);
    const long quote = InStr(line, "'");
    if (eq > 0) {
      pLineName = UCase(Trim(kv::Left(line, eq - 1)));
      // E marks the exponent in numbers such as 5E+3, so it cannot name a result as well.
      if (pLineName == "E") {
        program_.MsgBox(txt(Tbl::gTxtMsg, 10), vbOKOnly);
        return;
      }
    }
    if (quote > 0) pLineComment = Mid(line, quote);

    // With blanks gone and capitals set, the test below also catches "p i = 3".
    line = NoBlanks(UCase(Trim(line)));
    if (kv::Left(line, 3) == "PI=") {
      program_.MsgBox(txt(Tbl::gTxtMsg, 16), vbOKOnly);
      return;
    }
    // An "@" in the comment asks for sub-equations to be put into the expression. Logarithm terms
    // are changed before that, and the line is then joined again from its left part, the new
    // expression and the comment.
    clssDivideSimple split(program_);
    split.setClsStr(line);
    const std::string comment = NoBlanks(UCase(Trim(split.clssR())));
    if (InStr(comment, "@") > 0) {
      std::string expression = split.clssM();
      std::string withLogs;
      ChangeLogTerms(program_, expression, withLogs);
      clssubEqlevel sub(program_);
      sub.setOrgString(withLogs);
      sub.setCaseOfsubEq(1);
      // The status is taken back to 0 on this way out, and the request ends before anything has
      // been stored.
      if (st.gEvalStatus == -999) {
        st.gEvalStatus = 0;
        cmdCBO1.setText("");
        return;
      }
      // Inserted sub-equations can make the line longer than what was typed, so its length is
      // checked again here.
      line = split.clssL() + sub.NewString() + comment;
      if (RefuseTooLongLine(program_, line)) return;
    }
    // RunClickUni reads its expression from this field and not from rText1, so it must be set
    // before the call.
    pPreparedLine = line;
    // A run over a variable replaces the single evaluation: whether CheckVariExist finds a problem
    // or not, RunClickUni is not reached.
    if (pRunWithVariable == -1) {
      Integer problem = 0;
      CheckVariExist(problem);
      if (problem < 1) RunVariClickUni();
      return;
    }
    RunClickUni();
    SkipOnError([&] {
      rText1.SetFocus();
      rText1.caretToEnd();
    });
  } catch (const std::exception&) {
  }
}

// Takes the same road as Return by handing rText1_KeyPress the key 13. The windows are put in
// order first, and afterwards the result decides whether the window's layout is refreshed.
void form4::cmdRun_Click() {
  const UserAction action(program_);
  EvaluationState& evaluation = program_.evaluation();
  StoreState& stores = program_.stores();
  WindowSystem& ws = windows();
  SkipOnError([&] { ZOrder(vbSendToBack); });
  for (WindowId<Form> name : {win::smallfrm4, win::frmUniEdit1, win::frmUniEdit2})
    if (ws.isRegistered(name)) SkipOnError([&] { ws.form(name).ZOrder(vbBringToFront); });
  stores.gUniEditRefreshflag = 1;
  DeckHoldOnUni();
  pConstLineflag = 0;
  if (NoBlanks(Trim(rText1.Text())).empty()) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 29), vbOKOnly);
    return;
  }
  Integer key = 13;
  rText1_KeyPress(key);
  // rText1_KeyPress sets the caret only at the end of its single evaluation; repeated here, it
  // also returns after a refused line.
  SkipOnError([&] {
    rText1.SetFocus();
    rText1.caretToEnd();
  });
  if (!evaluation.gAssignName.empty() && pRunErrflag == 0) {
    // The flag spares one DeckOptionUni call and is used up by doing so; the next named result
    // lays out the window again.
    if (pVariWindowRunflag == 1) pVariWindowRunflag = 0;
    else DeckOptionUni();
  }
}

// Splits gS at its first "=": "A=5*2" leaves "A" in gAssignName and "5*2" in gS. Without "=" the
// name is emptied and gS stays as it is, which marks the result as unnamed for the steps that
// follow.
void form4::sToStrings() {
  EvaluationState& st = program_.evaluation();
  const long p = InStr(gS, "=");
  if (p == 0) {
    st.gAssignName.clear();
    return;
  }
  st.gAssignName = Trim(kv::Left(gS, p - 1));
  gS = Trim(Mid(gS, p + 1));
}

// Shows the fault itself, so a caller that gets true just ends, without a message of its own.
bool form4::RefusedValue(const std::string& line) {
  const std::optional<std::string> fault =
      LineValueFault(program_, line, LineValue::Computed, NumberRoad::UniInputLine);
  if (fault) program_.MsgBox(*fault, vbOKOnly);
  return fault.has_value();
}

// Evaluates the line that rText1_KeyPress has prepared, and relies on its pPreparedLine,
// pLineText, pLineName and pLineComment. The equation is stored before the evaluation, a named
// constant after it, and the list and edit windows are updated last, once both stores have been
// dealt with.
void form4::RunClickUni() {
  EvaluationState& evaluation = program_.evaluation();
  NavigationState& navigation = program_.navigation();
  SettingsState& settings = program_.settings();
  SmartHandOverState& handOver = program_.smartHandOver();
  // Common way out for a failed line. pRunErrflag stays at -1 for the callers, while the shared
  // evaluation flags are reset so that they do not fail the next line.
  auto fail = [&] {
    SkipOnError([&] { cmdCBO1.setText(""); });
    pRunErrflag = -1;
    evaluation.gEvalStatus = 0;
    evaluation.gEvalErrflag = 0;
    evaluation.gAssignName.clear();
  };
  handOver.gUniRunSmartflag = 0;
  pVariRunflag = 0;
  pVariWindowRunflag = 0;
  rText1.setText(CheckInputLine(program_, rText1.Text(), kListUniFormula));
  if (evaluation.gInputErrflag == 1) return;
  if (windows().isRegistered(win::frmUniList)) SkipOnError([&] { windows().form(win::frmUniList).Hide(); });
  SkipOnError([&] {
    FontStyle font = rText1.Font();
    font.name = "Arial";
    font.bold = true;
    if (settings.gFontSizeUni > 0) font.size = settings.gFontSizeUni;
    rText1.setFont(font);
    rText2.setFontSize(rText1.FontSize());
  });
  FitInputHeights();
  {
    std::string copy = rText1.Text();
    Integer dots = 0;
    CheckNumberDots(program_, copy, dots);
    if (dots == 1 || RefusedValue(rText1.Text())) return;
  }
  evaluation.gRunClickUni = "RUNCLICK";
  pRunErrflag = 0;
  evaluation.gErrShownflag = 0;
  evaluation.gRunVariflag = 0;
  // A limit of 0 means that none has been set yet; the result count starts afresh together with
  // it.
  if (pSessionListLimit == 0) {
    pResultListCount = 0;
    pSessionListLimit = 499;
  }
  evaluation.gEvalStatus = 0;
  evaluation.gEvalErrflag = 0;
  SkipOnError([&] { Cls(); });

  chkKomma comma(program_);
  comma.setKommaChkTxT(pPreparedLine);
  const std::string expression = Trim(comma.stringM());
  // This test stands before the comma check, so an expression with both faults gets one message
  // and not two.
  if (RefuseUnknownInputChar(program_, expression)) {
    fail();
    return;
  }
  if (comma.checkErg() >= 1) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 5) + " ... (" + expression + ")", vbOKOnly);
    fail();
    return;
  }
  // Tells StoreConstantLineUni that the line comes from the formula field, so it uses pConstLine
  // and not the value of the constant field.
  pConstLineflag = 0;

  {
    // Blanks are taken out of the expression apart from the comment, which is then set off by
    // three blanks: "A=2*3'NOTE" becomes "A=2*3   'NOTE".
    const long quote = InStr(pPreparedLine, "'");
    const std::string comment = quote > 0 ? Mid(pPreparedLine, quote) : std::string();
    const std::string rest = quote > 0 ? kv::Left(pPreparedLine, quote - 1) : pPreparedLine;
    gS = NoBlanks(UCase(Trim(rest))) + "   " + comment;
  }
  // StoreEquationLineUni reports a refusal through this flag, so it has to be cleared directly
  // before the call. That method also leaves gS without its comment and with factorials and
  // exponents prepared.
  pLineErrflag = 0;
  StoreEquationLineUni();
  if (evaluation.gEvalErrflag == -1 || pLineErrflag == 1) {
    fail();
    return;
  }
  // Until now gAssignName may hold the name with its "=", as in "A="; sToStrings sets it anew
  // without the sign.
  evaluation.gAssignName.clear();
  sToStrings();
  double value = 0;
  try {
    // Each step works on the output of the one before, and the evaluator gets the last. The texts
    // change places on the way: multiplication signs go from gS into step, function names from
    // step back into gS. An exception in any of them is turned into the error flag tested below.
    RewriteLogTerms(program_, gS);
    std::string step;
    InsertMulSigns(program_, gS, step);
    ChangeFunNames(program_, step, gS);
    VT_NILCLS evaluator(program_);
    evaluator.setEqtxText(gS);
    value = evaluator.Result();
  } catch (const std::exception&) {
    evaluation.gEvalErrflag = -1;
  }
  pVariRunflag = 0;
  // Any status the evaluation left, a syntax error included, is a failure:
  // a later function call may have cleared the error flag of an earlier one.
  if (evaluation.gEvalStatus != 0 || evaluation.gEvalErrflag == -1 || evaluation.gSyntaxErrflag == 1) {
    fail();
    return;
  }
  SkipOnError([&] { SetFocus(); });
  // Only the text in the result field is rounded. The list line, the constant store and
  // gLastResult take the unrounded value, so later calculations lose no digits to the display
  // setting.
  double shown = value;
  SkipOnError([&] { RoundDecimals(shown, settings.gDecimalPlaces); });
  // RefreshEdit2Uni does nothing while this is 0, so the constants' edit window is refreshed after
  // a named result and left alone after an unnamed one.
  evaluation.gConstStoredflag = 0;
  std::string resultText;
  if (evaluation.gAssignName.empty()) {
    resultText = " = " + Str(shown);
    gS = "Res= " + Str(value) + "  ";
  } else {
    evaluation.gConstStoredflag = 1;
    evaluation.gAssignName = evaluation.gEqLeftText;
    resultText = evaluation.gEqLeftText + Str(shown) + "  ";
    gS = evaluation.gEqLeftText + Str(value) + "  ";
    pConstLine = gS;
  }
  // StoreConstantLineUni puts gS in capitals and trims it; the copy brings back the line as it is
  // to appear in the result list.
  const std::string listed = gS;
  StoreConstantLineUni();
  gS = listed;
  // The flag was cleared before the evaluation, so -1 here means that StoreConstantLineUni refused
  // the line.
  if (pRunErrflag == -1) {
    fail();
    return;
  }
  // Set after the last check, so a line that fails leaves the previous result in place.
  navigation.gLastResult = value;
  SkipOnError([&] {
    cmdCBO1.AddItem(gS + pLineComment, 0);
    cmdCBO1.setFontName(rText1.FontName());
    cmdCBO1.setFontSize(rText1.FontSize());
  });
  SkipOnError([&] { RefreshEdit1Uni(); });
  SkipOnError([&] { RefreshEdit2Uni(); });
  // With the limit of 499 the 500th result brings the count to 500: the list is emptied, the
  // result text is set again, and counting restarts at 0.
  ++pResultListCount;
  cmdCBO1.setText(resultText);
  if (pResultListCount > pSessionListLimit) {
    cmdCBO1.Clear();
    cmdCBO1.setText(resultText);
    pResultListCount = 0;
  }
}

// ---- storing lines ----

void form4::StoreEquationLineUni() {
  // Puts the typed line on top of the equation store, then prepares gS for the evaluation: comment
  // off, sign in front, bracket factorials, operand factorials, exponents. A refused step sets
  // pLineErrflag and returns, and RunClickUni ends the request on it.
  EvaluationState& evaluation = program_.evaluation();
  SmartHandOverState& handOver = program_.smartHandOver();
  handOver.gForm4BKsflag = 0;
  if (evaluation.gEvalErrflag == -1) return;
  pFakuPerPointflag = 0;
  const bool assignment = AssignPos(gS) > 0;
  auto textPart = [](const std::string& line) {
    const long quote = InStr(line, "'");
    return Key(quote > 0 ? kv::Left(line, quote - 1) : line);
  };
  auto namePart = [](const std::string& line) { return Key(kv::Left(line, AssignPos(line) - 1)); };
  const std::string newKey = assignment ? namePart(gS) : textPart(gS);
  // A store that cannot take the line has said so; the line is evaluated all the same.
  try {
    // Tells the store which older line counts as the same. Assignments are compared by name alone,
    // so "A=5" matches "a = 7"; other lines by their text without comment, so "2+3" matches "2 + 3
    // 'sum" but not "B=2+3". The kinds are compared first because namePart needs a line with an
    // "=".
    eqStore_->PutOnTop(pLineText, [&](const std::string& old) {
      const bool oldAssignment = AssignPos(old) > 0;
      if (assignment != oldAssignment) return false;
      return (assignment ? namePart(old) : textPart(old)) == newKey;
    });
  } catch (const std::exception&) {
    pLineErrflag = 1;
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrUni021)", vbOKOnly);
    return;
  }
  const long quote = InStr(gS, "'");
  if (quote > 0) gS = kv::Left(gS, quote - 1);
  const long eq = InStr(gS, "=");
  // The name keeps its "=" here ("A="), so that name and rewritten value can simply be joined
  // again and sToStrings still finds the sign. A line without a name gets a leading "+": "2*3"
  // becomes "+2*3".
  evaluation.gAssignName = eq > 0 ? NoBlanks(kv::Left(gS, eq)) : "";
  if (eq == 0 && !gS.empty() && gS[0] != '+' && gS[0] != '-') gS = "+" + gS;
  gS = NoBlanks(Trim(gS));

  if (!FactorialPairsAllowed()) return;
  // In a run, any factorial (of a bracket or of the variable) is prepared
  // per point.
  if (pVariRunflag == 1 && InStr(gS, "!") > 0) {
    pFakuPerPointflag = 1;
    return;
  }
  // Brackets are worked out before the operands, so the splitter below meets a line whose bracket
  // factorials are already replaced.
  if (InStr(gS, ")!") > 0) {
    pFakuPerPointflag = 1;
    if (!BracketFactorialsOfLine()) return;
  }
  std::string value;
  if (!OperandFactorialsAndExponents(false, value)) return;
  // Rewritten factorials are already in gS by now; what the exponent step changed is in value
  // alone and has to be put back behind the name.
  if (evaluation.gHasEflag == -1) gS = evaluation.gAssignName + value;
}

// Every "!" followed by a character must be followed by an operator or ")".
bool form4::FactorialPairsAllowed() {
  // The loop counts from 1 and stops before the last character, so a closing "!" is accepted.
  // "3!+2" passes by the pair "!+", while "3!2" and "3!!" are refused. Blanks must be gone before
  // the call, or "3! +2" would fail on the pair "! ".
  static constexpr const char* kAllowed[] = {"!+", "!-", "!/", "!*", "!^", "!\\", "!)"};
  for (long p = 1; p < Len(gS); ++p) {
    if (gS[static_cast<std::size_t>(p - 1)] != '!') continue;
    const std::string pair = Mid(gS, p, 2);
    bool ok = false;
    for (const char* a : kAllowed) ok = ok || pair == a;
    if (ok) continue;
    pLineErrflag = 1;
    program_.MsgBox(txt(Tbl::gTxtMsg, 2) + " *** " + pair + " ***", vbOKOnly);
    return false;
  }
  return true;
}

// Bracket factorials of the line through the smart calculator; false when
// one was refused (the request ends there).
bool form4::BracketFactorialsOfLine() {
  EvaluationState& evaluation = program_.evaluation();
  SmartHandOverState& handOver = program_.smartHandOver();
  // The smart calculator evaluates through the same shared state, so the left text of this line is
  // saved before and put back afterwards; the result line is built from it.
  const std::string leftText = evaluation.gEqLeftText;
  handOver.gForm4BKsflag = -1;
  EvaluateBracketFactorialUni();
  if (pFakuErrflag == 1) {
    pFakuErrflag = 0;
    Zustandanzeigen.setVisible(false);
    evaluation.gRunAbortflag = -1;
    evaluation.gEvalStatus = 0;
    pLineErrflag = 1;
    return false;
  }
  handOver.gForm4BKsflag = 0;
  evaluation.gEqLeftText = leftText;
  return true;
}

// Gives factorial operands their values and rewrites E exponents; `value` is
// the value part afterwards. The splitter reports a refused operand itself:
// the request ends there, with that one message. `nameFromSplit`: the
// assigned name is taken from the splitter (else it was set before).
bool form4::OperandFactorialsAndExponents(bool nameFromSplit, std::string& value) {
  EvaluationState& evaluation = program_.evaluation();
  // Set to -1 before the split so that a 0 afterwards can only come from this operand check and
  // not from an earlier line.
  evaluation.gFakuOKflag = -1;
  clssDividefrm4 split(program_);
  split.setClsStr(gS);
  if (nameFromSplit) evaluation.gAssignName = split.clssL();
  if (evaluation.gHasFakuflag == -1 && evaluation.gFakuOKflag == 0) {
    pLineErrflag = 1;
    return false;
  }
  if (evaluation.gHasFakuflag == -1) {
    clsCheckFakufrm4 check(program_);
    check.setSFaku(split.clssM());
    if (evaluation.gFakuOKflag == 0) {
      pLineErrflag = 1;
      return false;
    }
    clsFact fact(program_);
    fact.setXEqString(split.clssM());
    gS = evaluation.gAssignName + fact.ResultEq();
  }
  // The factorial step may have rewritten gS, so the line is split anew: name, value and the
  // exponent test below must belong to the present text.
  clssDividefrm4 split2(program_);
  split2.setClsStr(gS);
  if (nameFromSplit) evaluation.gAssignName = split2.clssL();
  value = split2.clssM();
  if (evaluation.gHasEflag == -1) {
    clsChangeStrE rewrite(program_);
    rewrite.setSString(value);
    if (evaluation.gChangeEOKflag == 0) {
      pLineErrflag = 1;
      return false;
    }
    value = rewrite.XsNoE();
  }
  return true;
}

// Serves both roads: RunClickUni and rText2_KeyPress leave a line "NAME= value" in gS, and
// pConstLineflag tells which of them called. All checks come before the write, so a refused line
// leaves the store file untouched. An empty gAssignName means an unnamed result, and nothing is
// stored.
void form4::StoreConstantLineUni() {
  EvaluationState& st = program_.evaluation();
  if (st.gAssignName.empty()) return;
  if (st.gInputErrflag == -1) {
    st.gInputErrflag = 0;
    return;
  }
  // A refusal goes back through pRunErrflag, which RunClickUni turns into its own failure exit.
  auto refuse = [&] {
    SkipOnError([&] { cmdCBO1.setText(""); });
    pRunErrflag = -1;
  };
  if (st.gEvalErrflag == -1) {
    st.gEvalErrflag = 0;
    refuse();
    return;
  }
  gS = UCase(Trim(gS));
  const std::string first = kv::Left(gS, 1);
  if (first.empty() || kNameStart.find(first[0]) == std::string_view::npos) {
    program_.MsgBox("* " + first + " * " + txt(Tbl::gTxtMsg, 23), vbOKOnly);
    refuse();
    return;
  }
  const long eq = InStr(gS, "=");
  if (eq == 0) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 18), vbOKOnly);
    refuse();
    return;
  }
  const std::string name = NoBlanks(Trim(kv::Left(gS, eq - 1)));
  const std::string value = Trim(Mid(gS, eq + 1));
  for (char c : name) {
    if (kNameChars.find(c) != std::string_view::npos) continue;
    program_.MsgBox(txt(Tbl::gTxtMsg, 20) + std::string(1, c) + " ***", vbOKOnly);
    refuse();
    return;
  }
  // A value that begins with a sign skips this check. In others a blank refuses the line without a
  // message, and a foreign character is named in one; "5E+3" passes.
  if (!value.empty() && value[0] != '+' && value[0] != '-' && value[0] != ' ') {
    for (char c : value) {
      if (c == ' ') {
        refuse();
        return;
      }
      if (kValueChars.find(c) != std::string_view::npos) continue;
      program_.MsgBox(txt(Tbl::gTxtMsg, 21) + std::string(1, c) + " ***", vbOKOnly);
      refuse();
      return;
    }
  }
  // A store that cannot take the line has said so; the result is shown all the same.
  if (!constStore_->Ready()) return;
  // The kept lines: every line the list shows but the older one of the
  // name (a line of blanks only stops the store below); each is written back
  // trimmed. They are read from the list where they are and go below a
  // first place kept for the new line: a store of a million lines is copied
  // once.
  ListBox& list = constStore_->list();
  // The entries are views, not copies: they point into the list's own strings and, for the first
  // place, into the local text stored. Both must stay alive and unchanged until WriteAndShowOver
  // has its lines.
  std::vector<std::string_view> lines(1);
  lines.reserve(static_cast<std::size_t>(list.ListCount()) + 1);
  for (const std::string& line : list.items()) {
    if (line.empty()) continue;
    const std::string t = UCase(Trim(line));
    // No constant's line ("= 5"): the checking load shows none, and one the
    // list shows stays in the file as it does.
    if (!t.empty() && kNameStart.find(t[0]) == std::string_view::npos) {
      lines.push_back(TrimView(line));
      continue;
    }
    const long e = InStr(line, "=");
    if (e == 0) {
      program_.MsgBox(txt(Tbl::gTxtMsg, 22), vbOKOnly);
      refuse();
      return;
    }
    // The name is already in capitals and without blanks, so storing AB leaves out an older "ab =
    // 3" and the name stands in the store once.
    if (Key(kv::Left(line, e - 1)) == name) continue;
    lines.push_back(TrimView(line));
  }
  std::string stored;
  // A constant line is put together from its computed value and its own comment; a named formula
  // takes the line RunClickUni built, with the comment as typed.
  if (pConstLineflag == -1) stored = st.gEqLeftText + Str(pConstValue) + Space(5) + pConstComment;
  else if (!pLineName.empty()) stored = pConstLine + "   " + pLineComment;
  else stored = gS;
  // A line starting with "RES=" looks like the "Res=" of an unnamed result and gets no place in
  // the store. The slot kept for it is removed, and the other lines are written without it.
  const bool top = kv::Left(Trim(stored), 4) != "RES=";
  if (top) lines.front() = stored;
  else lines.erase(lines.begin());
  WriteAndShowOver(program_, constStore_->path(), list, lines, top ? 1 : 0);
}

// ---- bracket factorials ----

void form4::EvaluateBracketFactorialUni() {
  // Works out each bracket before a "!" with a smart calculator of its own and puts the result
  // into gS. gS changes only when all brackets went through; otherwise pFakuErrflag is 1, and
  // BracketFactorialsOfLine ends the request.
  SmartHandOverState& st = program_.smartHandOver();
  pFakuErrflag = 0;
  try {
    pEvalInstance = std::make_unique<smallfrm4>(program_, windows());
    smallfrm4& instance = *pEvalInstance;
    auto evaluate = [&](const std::string& bracket) {
      instance.setform4BKsforsmallfrm4(bracket);
      const double v = instance.Resultfromsmallfrm4();
      st.gForm4BKsflag = 0;
      return v;
    };
    // A factorial needs a whole number from 0 to 170, since 171! is beyond the range of a double.
    // (3+2)! passes with 5; (1/2)!, (2-5)! and (100+71)! are refused, each with a different
    // message.
    auto check = [&](double value) {
      if (value != CInt(value)) {
        program_.MsgBox(txt(Tbl::gTxtMsg, 32) + " : " + Str(value) + " ? ", vbOKOnly);
        return false;
      }
      if (value < 0) {
        program_.MsgBox(txt(Tbl::gTxtMsg, 14) + Str(value) + ")!", vbOKOnly);
        return false;
      }
      if (value > 170) {
        program_.MsgBox(txt(Tbl::gTxtMsg, 15) + Str(value) + ")!", vbOKOnly);
        return false;
      }
      return true;
    };
    const std::optional<std::string> rewritten =
        ReplaceBracketFactorials(NoBlanks(UCase(Trim(gS))), 2, evaluate, check);
    st.gForm4BKsflag = 0;
    if (!rewritten) {
      pFakuErrflag = 1;
      return;
    }
    gS = *rewritten;
    pEvalInstance.reset();
  } catch (const std::exception&) {
    pEvalInstance.reset();
    st.gForm4BKsflag = 0;
    pFakuErrflag = 1;
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrUni003)", vbOKOnly);
  }
}

// ---- constant line ----

void form4::rText2_KeyPress(Integer& keyAscii) {
  // Return in the constant field checks the line, has RunConstLineUni compute it and
  // StoreConstantLineUni store it. Other keys just clear the flags of the last line.
  const UserAction action(program_);
  EvaluationState& st = program_.evaluation();
  st.gEvalErrflag = 0;
  st.gInputErrflag = 0;
  pRunErrflag = 0;
  st.gEvalStatus = 0;
  st.gErrShownflag = 0;
  if (keyAscii != 13) return;
  // Makes StoreConstantLineUni build its line from pConstValue and pConstComment.
  pConstLineflag = -1;
  rText2.setText(CheckInputLine(program_, rText2.Text(), kListUniConst));
  if (st.gInputErrflag == 1) return;
  gS = rText2.Text();
  if (!TypedLinePasses(program_, gS, NumberRoad::UniConstantLine)) return;
  // Only this copy is put in capitals and stripped for the checks. The evaluation goes on with gS,
  // and since both start out equal, the quote position found in the copy can cut gS below.
  std::string line = gS;
  pConstName.clear();
  pConstComment.clear();
  const long eq = AssignPos(line);
  const long quote = InStr(line, "'");
  if (eq > 0) pConstName = UCase(Trim(kv::Left(line, eq - 1)));
  if (quote > 0) pConstComment = Mid(line, quote);
  line = NoBlanks(UCase(Trim(line)));
  chkKomma comma(program_);
  comma.setKommaChkTxT(line);
  const std::string expression = Trim(comma.stringM());
  if (RefuseUnknownInputChar(program_, expression)) return;
  if (comma.checkErg() > 0) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 5) + " ... (" + expression + ")", vbOKOnly);
    return;
  }
  if (quote > 0) gS = kv::Left(gS, quote - 1);
  pLineErrflag = 0;
  RunConstLineUni();
  if (pLineErrflag == 1) return;
  // A fault that has been shown ends the line before it reaches the store; the flag is used up
  // here.
  if (st.gErrShownflag == 1) {
    st.gErrShownflag = 0;
    return;
  }
  StoreConstantLineUni();
}

// Computes the constant in gS, which must come without its comment. On success it leaves "NAME=
// value" in gS and the number in pConstValue; a failure is reported through pLineErrflag.
void form4::RunConstLineUni() {
  EvaluationState& evaluation = program_.evaluation();
  NavigationState& navigation = program_.navigation();
  try {
    rText2.setText(CheckInputLine(program_, rText2.Text(), kListUniConst));
    if (evaluation.gInputErrflag == 1) {
      pLineErrflag = 1;
      return;
    }
    SkipOnError([&] {
      FontStyle font = rText2.Font();
      font.name = "Arial";
      font.bold = true;
      font.size = rText1.FontSize();
      rText2.setFont(font);
    });
    evaluation.gEvalErrflag = 0;
    gS = NoBlanks(Trim(gS));
    if (!FactorialPairsAllowed()) return;
    if (InStr(gS, ")!") > 0 && !BracketFactorialsOfLine()) return;
    // Unlike the formula road, the name is taken from the splitter here, and the value goes into
    // gAssignValue, on which the steps below work while gS stays as it is.
    if (!OperandFactorialsAndExponents(true, evaluation.gAssignValue)) return;
    RewriteLogTerms(program_, evaluation.gAssignValue);
    std::string step;
    InsertMulSigns(program_, evaluation.gAssignValue, step);
    ChangeFunNames(program_, step, evaluation.gAssignValue);
    evaluation.gAssignValue = UCase(Trim(evaluation.gAssignValue));
    VT_NILCLS evaluator(program_);
    evaluator.setEqtxText(evaluation.gAssignValue);
    const double value = evaluator.Result();
    if (evaluation.gEvalStatus != 0 || evaluation.gEvalErrflag == -1 || evaluation.gSyntaxErrflag == 1) {
      // The caller looks at pLineErrflag, so the evaluation's own flags are cleared here and do
      // not reach the next line.
      evaluation.gEvalStatus = 0;
      evaluation.gEvalErrflag = 0;
      pLineErrflag = 1;
      return;
    }
    // Reached only after a clean evaluation: a failed line changes neither the kept constant nor
    // the last result. The value is stored unrounded.
    pConstValue = value;
    gS = evaluation.gAssignName + Str(value) + "  ";
    navigation.gLastResult = value;
  } catch (const std::exception&) {
    pLineErrflag = 1;
  }
}


}  // namespace kv
