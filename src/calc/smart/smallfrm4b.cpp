/*
 * Evaluates a line or bracket that another window hands over, in a calculator window that is
 * itself never shown. A set call loads the window, writes the text into smrText1 and runs
 * RunClickSmart4b, which checks the text, resolves factorials and E notation where asked, rewrites
 * logarithms and passes the rest to clsLGS. The value ends in gzWert and success in pFailed, while
 * gS and gLs carry the text and its name between the steps. Errors and modes travel through
 * program-wide evaluation and hand-over flags, so every run depends on what those flags hold when
 * it starts.
 */
#include "calc/smart/smallfrm4b.h"

#include <cmath>
#include <vector>

#include "calc/smart/smart_service_shared.h"
#include "common/evaluation_state.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/layout_state.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/store_guard.h"
#include "common/window_names.h"
#include "common/line_checks.h"
#include "common/line_text.h"
#include "engine/evaluators/evaluators.h"
#include "engine/preparation/e_notation.h"
#include "engine/preparation/factorial_check.h"
#include "engine/preparation/factorial_values.h"
#include "engine/preparation/line_splitter.h"
#include "engine/preparation/log_terms.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

namespace {

constexpr const char* kEquationsFile = "SmartEquations.txt";
constexpr const char* kConstantsFile = "SmartConstants.txt";
// Upper bounds handed to ShowStore, so a huge file costs this hidden window no more list rows than
// these.
constexpr int kMaxEqLines = 1000;
constexpr int kMaxConstLines = 1551;

}  // namespace

smallfrm4b::smallfrm4b(Program& program, WindowSystem& windows)
    : Form(windows, kWindow.name),
      smrText1(add<RichTextBox>("smrText1")),
      smrText2(add<RichTextBox>("smrText2")),
      FormelsammlungLGS(add<ListBox>("FormelsammlungLGS")),
      ListLGSVab(add<ListBox>("ListLGSVab")),
      cmdCBO1(add<ComboBox>("cmdCBO1")),
      Zustandanzeigen(add<Label>("Zustandanzeigen")),
      Label1(add<Label>("Label1")),
      Label2(add<Label>("Label2")),
      optionDEG(add<OptionButton>("optionDEG")),
      optionRAD(add<OptionButton>("optionRAD")),
      OptionOhneV(add<OptionButton>("OptionOhneV")),
      OptionMitV(add<OptionButton>("OptionMitV")),
      FrameGrid1(add<Frame>("FrameGrid1")),
      cmdLineUP(add<CommandButton>("cmdLineUP")),
      cmdLineDown(add<CommandButton>("cmdLineDown")),
      cmdVzeileUP(add<CommandButton>("cmdVzeileUP")),
      cmdVzeileDown(add<CommandButton>("cmdVzeileDown")),
      program_(program) {
  setFocusHome({"smrText1"});
  optionDEG.setCaption("GRD");
  optionRAD.setCaption("RAD");
  OptionOhneV.setCaption("ohne Variable ");
  OptionMitV.setCaption(" mit Variable ");
}

// The caller owns the instance. It is not loaded here: the first set call does that through Load.
std::unique_ptr<smallfrm4b> smallfrm4b::NewInstance(Program& program) {
  auto instance = std::make_unique<smallfrm4b>(program, program.windows());
  instance->endDesign();
  return instance;
}

// Gives the registered default window, or this instance when it is the default itself or the
// window is not registered. Form_Load and the layout code write through it, so they may change
// another object than the one they run on.
smallfrm4b& smallfrm4b::DefaultInstance() {
  WindowSystem& ws = windows();
  if (isDefaultInstance() || !ws.isRegistered(kWindow)) return *this;
  return ws.form(kWindow);
}

std::string smallfrm4b::FilePath(const char* name) const {
  return program_.folders().gDataFolder + "\\" + name;
}

// Size, colours and font go to the default instance, while the option marks, flags and list
// colours belong to this one. Both are the same object only when the default instance loads.
void smallfrm4b::Form_Load() {
  LayoutState& layout = program_.layout();
  SmartHandOverState& handOver = program_.smartHandOver();
  program_.FillTextTables();
  smallfrm4b& main = DefaultInstance();
  if (Form* h = windows().loadedForm(win::FormH)) main.setIcon(h->Icon());

  Integer refHeight = CInt(layout.gBaseHeight);
  Integer refWidth = CInt(layout.gBaseWidth);
  // Narrow screens get a smaller base before the window's own factors apply: a base width of 10000
  // becomes 8000 and the window 5200 wide.
  if (services().screen->Width() < 12200) {
    refHeight = CInt(refHeight * 0.9);
    refWidth = CInt(refWidth * 0.8);
  }
  main.setWidth(static_cast<Single>(0.65 * refWidth));
  main.setHeight(static_cast<Single>(0.85 * refHeight));
  main.setBackColor(RGB(200, 220, 100));
  for (CommandButton* b : {&main.cmdLineUP, &main.cmdLineDown, &main.cmdVzeileUP, &main.cmdVzeileDown})
    b->setVisible(false);
  FrameGrid1.setVisible(false);

  // Loading clears both hand-over flags, so a caller that needs one of them set must set it after
  // Load.
  handOver.gSmartServiceflag = 0;
  handOver.gSmartCellflag = 0;

  // The window is never shown: its options only mark degrees. The
  // program-wide angle flags stay as the user's windows set them.
  optionDEG.setFontBold(true);
  optionDEG.setForeColor(RGB(0, 0, 0));
  optionRAD.setFontBold(false);
  optionRAD.setForeColor(RGB(240, 240, 240));

  pVariExistflag = false;
  pOptionOhneVflag = true;
  pOptionMitVflag = false;
  OptionOhneV.setVisible(false);
  OptionMitV.setVisible(false);

  for (Control* c : std::initializer_list<Control*>{&FormelsammlungLGS, &ListLGSVab, &smrText1, &smrText2}) {
    c->setBackColor(RGB(255, 255, 255));
    c->setForeColor(RGB(0, 0, 0));
  }

  // The lists only serve the nested evaluations: a list file that cannot be
  // made or read leaves its list empty.
  SkipOnError([&] { OpenForAppend(program_, FilePath(kEquationsFile)); });
  SkipOnError([&] { OpenForAppend(program_, FilePath(kConstantsFile)); });
  ReloadEqListSmart4b();
  ListLGSVab.Clear();
  // ReloadConstListSmart4b has no guard of its own, so the guard stands here; without it an
  // unreadable file would end the load.
  SkipOnError([&] { ReloadConstListSmart4b(); });

  try {
    gcboLine = 50;
    FontStyle font = main.Font();
    font.bold = true;
    font.size = 12;
    main.setFont(font);
    main.setForeColor(RGB(0, 0, 0));
  } catch (const std::exception&) {
    program_.MsgBox(" Laufzeitfehler !" + Space(30) + "N-errX.79smallfrm4b.Load ", vbOKOnly);
  }
}

// Leaves gSmartServiceflag as it finds it; at 0 the run also resolves factorials and E notation
// through PrepareBracketSmart4b.
void smallfrm4b::setBKsforsmallfrm4b(const std::string& text) {
  Load();  // the first write into the input line loads the window
  smrText1.setText(text);
  RunClickSmart4b();
}

void smallfrm4b::settxt1forsmallfrm4b(const std::string& text) {
  Load();
  smrText1.setText(text);
  // Must follow Load, since Form_Load sets the flag to 0. The value -1 makes the run skip
  // PrepareBracketSmart4b.
  program_.smartHandOver().gSmartServiceflag = -1;
  RunClickSmart4b();
}

// Returns the evaluation status, not the computed value, which stays in gzWert. Clearing
// gForm4BKsflag lets later runs list their results again.
double smallfrm4b::Resultfromsmallfrm4b2() {
  program_.smartHandOver().gForm4BKsflag = 0;
  return static_cast<double>(program_.evaluation().gEvalStatus);
}

// Splits gS at the first "=": "A=2+3" leaves "A" in gLs and "2+3" in gS. Without "=" both stay
// unchanged, which is why the caller empties gLs first.
void smallfrm4b::XXXsToStrings() {
  const long p = InStr(gS, "=");
  if (p <= 0) return;
  gLs = Trim(kv::Left(gS, p - 1));
  gS = Trim(Mid(gS, p + 1));
}

void smallfrm4b::RunClickSmart4b() {
  EvaluationState& evaluation = program_.evaluation();
  SettingsState& settings = program_.settings();
  SmartHandOverState& handOver = program_.smartHandOver();
  clsLGS evaluator(program_);
  chkKomma comma(program_);

  // A refused or failed bracket leaves its message only: the caller sees
  // Failed(), the value stays as it was and nothing is listed.
  pFailed = true;
  // Raises the error flag only while gErrShownflag is not 1, so a failure already marked as shown
  // is not flagged again here.
  auto fail = [&] {
    if (evaluation.gErrShownflag != 1) evaluation.gEvalErrflag = -1;
  };

  SkipOnError([&] {
    // Each bracket starts clean: a failure reported before it is not its own.
    evaluation.gEvalErrflag = 0;
    evaluation.gEvalStatus = 0;
    evaluation.gErrShownflag = 0;
    evaluation.gConstErrSmart = 0;
    // A limit of 0 would empty the session list after every result, so it is replaced by 250 and
    // the count starts afresh.
    if (gcboLine == 0) {
      pResultCount = 0;
      gcboLine = 250;
    }
  });
  // The text is read once. The comma checker's copy in value serves only the two refusals below;
  // the evaluated text is built from raw.
  const std::string raw = smrText1.Text();
  std::string value;
  SkipOnError([&] {
    comma.setKommaChkTxT(raw);
    value = Trim(comma.stringM());
  });

  // "#" passes here: the smart calculator has refused it in its own lines.
  if (const std::optional<char> ch = UnknownInputChar(value, "#")) {
    program_.MsgBox("Fehler! *** " + std::string(1, *ch) + " *** ist ung\xFCltig!", vbOKOnly);
    return fail();
  }
  if (comma.checkErg() >= 1) {
    program_.MsgBox("Fehler!  " + value + " Statt des * , * (Komma), bitte   * . * (Punkt) anwenden.(sm)", vbOKOnly);
    return fail();
  }

  // Only the part before the apostrophe is changed to capitals; the comment keeps its spelling:
  // "a=2*b 'Note" becomes "A=2*B", three blanks and "'Note".
  SkipOnError([&] {
    const long p = InStr(raw, "'");
    const std::string comment = p > 0 ? Mid(raw, p) : std::string();
    const std::string line = p > 0 ? kv::Left(raw, p - 1) : raw;
    gS = NoBlanks(Trim(UCase(line))) + "   " + comment;
  });

  if (handOver.gSmartServiceflag == 0 && !PrepareBracketSmart4b()) return fail();

  // PrepareBracketSmart4b leaves gLs with its "=" attached. It is emptied and split anew so that
  // the display lines below can add their own " = ".
  gLs.clear();
  SkipOnError([&] { XXXsToStrings(); });

  try {
    RewriteLogTerms(program_, gS);
  } catch (const std::exception&) {
    program_.MsgBox(" Fehler!" + Space(30) + "errsm4bLG", vbOKOnly);
    return fail();
  }
  // The rewriting can report a failure through the flags without throwing, so they are tested here
  // and again after the evaluation.
  if (EvaluationFailed(evaluation)) return fail();

  double x = 0;
  SkipOnError([&] {
    evaluator.setEqtxText(gS);
    x = evaluator.Result();
  });
  if (EvaluationFailed(evaluation)) return fail();
  // Value and success are set only after the last check, so a failed run keeps the previous
  // gzWert.
  gzWert = x;
  pFailed = false;

  // At -1 the caller wants the value alone: nothing is listed or shown, and gS still holds the
  // expression.
  if (handOver.gForm4BKsflag == -1) return;

  // An internal step of another evaluation: gLastResult stays the user's.
  std::string display;
  // The display is rounded and the list line is not: for x = 2.3456 and two decimal places the
  // display gets 2.35 and the list 2.3456.
  SkipOnError([&] {
    const double r = VbRound(x, settings.gDecimalPlaces);
    if (gLs.empty()) {
      display = " Ergebnis = " + Str(r) + "  ";
      gS = "Erg= " + Str(x) + "  ";
    } else {
      display = gLs + " = " + Str(r) + "  ";
      gS = gLs + " = " + Str(x) + "  ";
    }
  });
  SkipOnError([&] {
    cmdCBO1.AddItem(gS, 0);
    ++pResultCount;
    // A value written with an exponent is shown unrounded, since rounding 1.5E-10 to two places
    // would show 0.
    cmdCBO1.setText(InStr(Str(x), "E") > 0 ? gS : display);
  });
  SkipOnError([&] { PlaceVariOptionsSmart4b(); });
  SkipOnError([&] {
    // With a limit of 50 the 51st result empties the list, itself included, and counting restarts
    // at 0.
    if (pResultCount > gcboLine) {
      cmdCBO1.Clear();
      pResultCount = 0;
    }
  });
}

// Works on gS in place and returns false when a step refuses it; the caller then fails the run.
// Factorials come first, because their values must stand in the text before E notation is looked
// for.
bool smallfrm4b::PrepareBracketSmart4b() {
  EvaluationState& s = program_.evaluation();
  try {
    const long pQuote = InStr(gS, "'");
    if (pQuote > 0) gS = kv::Left(gS, pQuote - 1);
    const long pName = InStr(gS, "=");
    // Left up to pName keeps the "=", so "A=3!" gives "A=", ready to be put before the factorial's
    // result.
    gLs = pName > 0 ? NoBlanks(kv::Left(gS, pName)) : std::string();

    clssDividesmallfrm4 split(program_);
    split.setClsStr(gS);
    if (split.FactorialRefused()) return false;
    if (s.gHasFakuflag != 0) {
      clsCheckFaKusmallfrm4 check(program_);
      check.setSFaku(split.clssM());
      if (s.gFakuOKflag == 0) return false;
      clsFact fact(program_);
      fact.setXEqString(split.clssM());
      if (fact.ResultEq().empty()) return false;
      gS = gLs + fact.ResultEq();
    }
    // Splits again because the factorial step may have replaced gS; the parts of the first split
    // would be out of date.
    split.setClsStr(gS);
    if (s.gHasEflag != 0) {
      clsChangeStrE e(program_);
      e.setSString(split.clssM());
      if (s.gChangeEOKflag == 0) return false;
      gS = split.clssL() + e.XsNoE();
    }
    return true;
  } catch (const std::exception&) {
    program_.MsgBox(" Fehler!" + Space(30) + "errsm4bGL", vbOKOnly);
    return false;
  }
}

// The lists take the lines the smart calculator's own loads give, with their
// checks (the lines a report keeps in a file are none of the store's), up to
// their bounds. Only the lines they keep are made: the rest of a store of a
// million lines is read for its bounds alone.
void smallfrm4b::ReloadEqListSmart4b() {
  SkipOnError([&] {
    ShowStore(program_, FilePath(kEquationsFile), FormelsammlungLGS,
              [](std::vector<std::string>& lines) { std::erase_if(lines, [](const std::string& l) { return Trim(l).empty(); }); },
              ReportedLines::Without, static_cast<std::size_t>(kMaxEqLines));
  });
}

void smallfrm4b::ReloadConstListSmart4b() {
  // Fills the default instance's list, whichever instance calls. Errors pass to the caller, unlike
  // in ReloadEqListSmart4b.
  ShowStore(program_, FilePath(kConstantsFile), DefaultInstance().ListLGSVab,
            [this](std::vector<std::string>& lines) { lines = SmartCheckedConstants(program_, std::move(lines)); },
            ReportedLines::Without, static_cast<std::size_t>(kMaxConstLines));
}

void smallfrm4b::PlaceVariOptionsSmart4b() {
  // Above size 16 the options stay where they are. Otherwise they go 150 below the input line,
  // side by side: with the line's left edge at 100, the second starts at 100 + 2500 + 150 = 2750.
  if (smrText1.FontSize() > 16) return;
  smallfrm4b& main = DefaultInstance();
  main.OptionOhneV.Move(main.smrText1.Left(), main.smrText1.Top() + main.smrText1.Height() + 150, 2500, 350);
  main.OptionMitV.Move(main.OptionOhneV.Left() + main.OptionOhneV.Width() + 150, main.OptionOhneV.Top(), 2500, 350);
}

// Evaluates the constant line in gS and writes it back as its left part followed by the value. It
// touches neither pFailed nor gzWert. A refused step returns early and an exception is swallowed,
// so gS then holds what the last finished step left.
void smallfrm4b::RunConstLineSmart4b() {
  EvaluationState& s = program_.evaluation();
  try {
    clssDividesmallfrm4 split(program_);
    split.setClsStr(gS);
    // Emptied before the first possible return, so a line refused at its factorial does not leave
    // the previous constant's value behind.
    s.gAssignValue.clear();
    gLs = split.clssL();
    if (s.gHasFakuflag != 0) {
      clsCheckFaKusmallfrm4 check(program_);
      check.setSFaku(split.clssM());
      if (s.gFakuOKflag == 0) return;
      clsFact fact(program_);
      fact.setXEqString(split.clssM());
      gS = gLs + fact.ResultEq();
    }
    // The right part is taken from the text with factorials already resolved; from here on
    // gAssignValue, not gS, is rewritten and evaluated.
    split.setClsStr(gS);
    gLs = split.clssL();
    s.gAssignValue = split.clssM();
    if (s.gHasEflag != 0) {
      clsChangeStrE e(program_);
      e.setSString(s.gAssignValue);
      if (s.gChangeEOKflag == 0) return;
      s.gAssignValue = e.XsNoE();
    }
    RewriteLogTerms(program_, s.gAssignValue);
    s.gAssignValue = Trim(UCase(s.gAssignValue));
    clsLGS evaluator(program_);
    evaluator.setEqtxText(s.gAssignValue);
    const double x = evaluator.Result();
    gS = gLs + Str(x) + "  ";
  } catch (const std::exception&) {
  }
}

}  // namespace kv
