// The plot window's stores: the equation store PlottEqList and the constant
// store FunListVab with their files, the constant road of rText2, the
// checking loaders with their reports, the store buttons and menus, import
// and export, and the hand-over to the two edit windows.
#include <algorithm>
#include <exception>

#include "common/evaluation_state.h"
#include "common/favo_line_window.h"
#include "common/file_content.h"
#include "common/folder_hold.h"
#include "common/line_checks.h"
#include "common/line_text.h"
#include "common/number_field_checks.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/relays.h"
#include "common/run_mode_held.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/store_edit_window.h"
#include "common/store_files.h"
#include "common/store_grouping.h"
#include "common/store_guard.h"
#include "common/store_state.h"
#include "engine/evaluators/evaluators.h"
#include "engine/preparation/constant_substitution.h"
#include "engine/preparation/expression_module.h"
#include "engine/preparation/line_splitter.h"
#include "engine/preparation/prep_text.h"
#include "engine/preparation/shared_rewriting.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "plot/frm_plott.h"
#include "plot/plot_state.h"
#include "plot/plot_sub_eq.h"

namespace kv {

namespace {

constexpr const char* kLfCr = "\n\r";
constexpr const char* kNameStart = "ABCDEFGHIJKMNLOPQRSTUVWXYZ_";
constexpr const char* kNameChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ_1234567890";
constexpr const char* kValueChars = ".1234567890E+-";
constexpr const char* kFactorialFollowers = "+-/*^\\)'";

bool Contains(std::string_view set, char c) { return set.find(c) != std::string_view::npos; }
std::string NoBlanks(const std::string& s) { return Replace(s, " ", ""); }
std::string Key(const std::string& s) { return UCase(NoBlanks(s)); }
std::string BeforeComment(const std::string& s) {
  const long q = InStr(s, "'");
  return q > 0 ? kv::Left(s, q - 1) : s;
}
std::string BeforeEquals(const std::string& s) {
  const long eq = InStr(s, "=");
  return eq > 0 ? kv::Left(s, eq - 1) : s;
}

}  // namespace

bool frmPlott::CallIn(const std::string& member) {
  if (member == callin::clickPlottcmdED1Button.member) cmdPlottEdit1_Click();
  else if (member == callin::clickPlottcmdED2Button.member) cmdPlottEdit2_Click();
  else if (member == callin::R_EVinfrmPlott_CallDHO.member) DeckHoldOnfrmPlott();
  else if (member == callin::R_EVinfrmPlott_CallDOP.member) DeckOptionfrmPlott();
  else if (member == callin::fRaiseEfrmPlott.member) fRaiseEfrmPlott();
  else if (member == callin::DatenausUniPlotten.member) DatenausUniPlotten();
  else return false;
  return true;
}

void frmPlott::WireStoreHandlers() {
  WireStoreButtons(*this, *eqStore_, *constStore_);
  cmdG.Click = [this] { cmdG_Click(); };
  cmdG2.Click = [this] { cmdG2_Click(); };
  cmdPlottEdit1.Click = [this] { cmdPlottEdit1_Click(); };
  cmdPlottEdit2.Click = [this] { cmdPlottEdit2_Click(); };
  PlottEqList.Click = [this] { PlottEqList_Click(); };
  FunListVab.Click = [this] { FunListVab_Click(); };
  for (ListBox* list : {&PlottEqList, &FunListVab})
    list->MouseDown = [this, list](Integer button, Integer, Single x, Single y) {
      // At the pointer: the list's place on the window plus the point in it.
      if (button == vbRightButton)
        SkipOnError([&] { PopupMenu(findMenu("mnuTovikPlott"), list->Left() + x, list->Top() + y); });
    };
  rText2.KeyPress = [this](Integer& key) { rText2_KeyPress(key); };
  cmdSaveK.Click = [this] { cmdSaveK_Click(); };
  findMenu("mnuFormelnfeldloeschen").Click = [this] { eqStore_->ClearAsked(); };
  findMenu("mnuKonstantenfeldloeschen").Click = [this] { constStore_->ClearAsked(); };
  findMenu("mnuFavoriteLines").Click = [this] { OpenFavoLineWindow(program_, kPlotFavoLine.window, *this); };
  findMenu("mnuTeilgleichungen").Click = [this] { mnuTeilgleichungen_Click(); };
  findMenu("mnuFormelnspeichern").Click = [this] { ExportStoreAsked(program_, Dialog1, *eqStore_, "(ErrPlotten016)"); };
  findMenu("mnuKonstantespeichern").Click = [this] {
    ExportStoreAsked(program_, Dialog1, *constStore_, "(ErrPlotten018)");
  };
  findMenu("mnuTeilgleichungSpeichern").Click = [this] {
    SkipOnError([&] {
      ExportStoreAsked(program_, Dialog1, windows().form(frmPlottSubEq::kWindow).store(), "(ErrPlotten020)");
    });
  };
  findMenu("mnuFormelnLaden").Click = [this] {
    const std::string path = ChooseImportFile(program_, Dialog1);
    if (!path.empty()) frmPlott_TapetoListBoxFormel(path);
  };
  findMenu("mnuKonstanteLaden").Click = [this] {
    const std::string path = ChooseImportFile(program_, Dialog1);
    if (!path.empty()) frmPlott_TapetoListBoxKonst(path);
  };
  findMenu("mnuTeilgleichungLaden").Click = [this] { mnuTeilgleichungLaden_Click(); };
}

// ---- loading ----

// Every line of the file, empty ones too. A file that cannot be read is said
// once and kept as it is, and so is the list.
void frmPlott::ReloadEqListPlot() { eqStore_->ShowFile(); }

void frmPlott::LoadStore(const StoreInfo& store) {
  if (store.listNumber == 21) ReloadEqListPlot();
  else if (store.listNumber == 22) ReloadConstListPlot();
}

// A store file that is missing (its folder could not be made, which start-up
// has reported) leaves the store empty without a further message.
void frmPlott::ReloadConstListPlot() { frmPlott_TapetoListBox2a(constStore_->path()); }

void frmPlott::ShowLoadReport(StoreLoadReport report, const std::string& path, bool germanFrame) {
  if (report.rejected.empty() && report.dropped.empty()) return;
  ListBox& list = germanFrame ? List1 : List2;
  Frame& frame = germanFrame ? FrameList1 : FrameList2;
  if (germanFrame) reportTicket_ = report.keptTicket;
  list.Clear();
  list.AddItems(LoadReportLines(program_, path, std::move(report),
                                germanFrame ? ReportWording::German : ReportWording::English,
                                germanFrame ? kConstantReportClose : program_.txt(Tbl::gTxtCap, 2)));
  PlaceLoadReport(germanFrame);
  frame.setVisible(true);
}

// Each report is placed for the window as it stands when it shows and
// whenever the window is laid out (the constant store's own is filled while
// the window loads, at its first size; the other was sized for the lists
// before they had their width). The constant store's takes 0.9 of the
// window's width and half its height; a chosen file's 0.9 of the equation
// list's width and stays inside the window.
void frmPlott::PlaceLoadReport(bool germanFrame) {
  if (!germanFrame) {
    FitLoadReportPanel(FrameList2, cmdList2, List2, 0.9f * PlottEqList.Width(),
                       std::min<Single>(4000, ScaleHeight() - FrameList2.Top() - 100));
    return;
  }
  FrameList1.Move(500, 1300, FrameList1.Width(), FrameList1.Height());
  cmdList1.Move(120, 240, cmdList1.Width(), cmdList1.Height());
  List1.Move(cmdList1.Left(), cmdList1.Top() + cmdList1.Height() + 50, List1.Width(), List1.Height());
  FitLoadReportPanel(FrameList1, cmdList1, List1, 0.9f * Width(), 0.5f * Height());
}

void frmPlott::LoadChecked(CalcStore& store, const std::string& path, bool germanFrame, const char* errTag) {
  try {
    if (std::optional<StoreLoadReport> report = store.LoadChecked(path, errTag))
      ShowLoadReport(std::move(*report), path, germanFrame);
  } catch (const std::exception&) {
    program_.MsgBox(FileMessage(program_.txt(Tbl::gTxtMsg, 1), path, errTag), vbOKOnly);
  }
}

// The constant store from its own file (the load and the grouping hand its
// path): a file that cannot be read is said once and kept as it is.
void frmPlott::frmPlott_TapetoListBox2a(const std::string& path) {
  if (path != constStore_->path()) return LoadChecked(*constStore_, path, true, "(ErrPlotten002)");
  try {
    if (std::optional<StoreLoadReport> report = constStore_->LoadOwnChecked())
      ShowLoadReport(std::move(*report), path, true);
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrPlotten002)", vbOKOnly);
  }
}

void frmPlott::frmPlott_TapetoListBoxKonst(const std::string& path) {
  LoadChecked(*constStore_, path, false, "(ErrPlotten017)");
}

void frmPlott::frmPlott_TapetoListBoxFormel(const std::string& path) {
  LoadChecked(*eqStore_, path, false, "(ErrUni221)");
}

// ---- storing ----

// The typed line (pLineText) goes on top; an older entry goes when both or
// neither hold "=" and their left sides, or their texts before the comment,
// match. pStoreLine is the comparison text and keeps the equation without
// its comment for the run.
void frmPlott::StoreEquationLinePlot() {
  const std::string work = Trim(pStoreLine);
  pStoreLine = work;
  const bool workEq = InStr(work, "=") > 0;
  // A store that cannot take the line says so; the line is plotted all the same.
  const bool ready = eqStore_->Ready();
  // The list's lines are read where they are and the kept ones moved on: a
  // store of a million lines is copied once, not three times.
  ListBox& list = eqStore_->list();
  if (ready) {
    std::vector<std::string_view> out{pLineText};
    out.reserve(static_cast<std::size_t>(list.ListCount()) + 1);
    for (const std::string& line : list.items()) {
      const std::string_view t = TrimView(line);
      if (t.empty()) continue;
      const bool oldEq = t.find('=') != std::string_view::npos;
      if (!workEq && !oldEq && Key(BeforeComment(work)) == Key(BeforeComment(std::string(t)))) continue;
      if (workEq && oldEq && Key(BeforeEquals(work)) == Key(BeforeEquals(std::string(t)))) continue;
      out.push_back(t);
    }
    WriteAndShowOver(program_, eqStore_->path(), list, out, 1);
  }
  pStoreLine = BeforeComment(work);
}

void frmPlott::fRaiseEfrmPlott() {
  const std::string& line = program_.stores().gInterPoEquation;
  pLineText = pStoreLine = line;
  StoreEquationLinePlot();
  rText1.setText(line);
}

void frmPlott::rText2_KeyPress(Integer& keyAscii) {
  // One key or click: a fault of the window's state and the store is said once in it.
  const UserAction action(program_);
  EvaluationState& evaluation = program_.evaluation();
  PlotState& plot = program_.part<PlotState>();
  evaluation.gEvalStatus = evaluation.gErrShownflag = evaluation.gRunVariflag = plot.gPlotConstErrflag = 0;
  LabelZustandanzeigen.setVisible(false);
  if (keyAscii != 13) return;
  keyAscii = 0;  // the field holds one line
  rText2.setText(CheckInputLine(program_, rText2.Text(), 22));
  if (evaluation.gInputErrflag == 1) return;
  const std::string line = rText2.Text();
  pConstWorkLine = line;
  if (!TypedLinePasses(program_, line, NumberRoad::PlotConstantLine)) return;
  const long quote = InStr(line, "'");
  pConstComment = quote > 0 ? Mid(line, quote) : "";
  const std::string squeezed = NoBlanks(Trim(UCase(line)));
  // Every character the evaluators do not know is refused, as on the
  // function line: one would end its operand there, and a part of the value
  // would be stored without a word.
  if (!LineCharsPassed(squeezed)) return;
  pConstRejectflag = 0;
  RunConstLinePlot();
  if (pConstRejectflag != 1 && evaluation.gEvalStatus != -999) StoreConstantLinePlot();
}

void frmPlott::cmdSaveK_Click() {
  Integer key = 13;
  rText2_KeyPress(key);
  const std::string line = rText2.Text();
  pLineText = line;
  pLineName.clear();
  pLineComment.clear();
  if (const long eq = InStr(line, "="); eq > 0) pLineName = kv::Left(line, eq - 1);
  if (const long q = InStr(line, "'"); q > 0) pLineComment = Mid(line, q);
  if (kv::Left(Key(line), 3) == "PI=") {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 16), vbOKOnly);
    return;
  }
  // The line checked is the line stored.
  pStoreLine = line;
  SaveEquationLinePlot();
}

// Evaluates the value part of pConstWorkLine with the plot evaluator and
// the constants of FunListVab; on success the line becomes its name part
// and the value.
void frmPlott::RunConstLinePlot() {
  EvaluationState& s = program_.evaluation();
  auto refuse = [&] { pConstRejectflag = 1; };
  const RunModeHeld mode(s.gRunClickPlot, "");
  try {
    s.gEvalErrflag = 0;
    std::string line = NoBlanks(Trim(UCase(BeforeComment(pConstWorkLine))));
    if (!FactorialSignsPassed(line, kFactorialFollowers)) return refuse();
    if (InStr(line, ")!") > 0) {
      // The smart calculator gives each bracket's value, looking names up in
      // this window's constants.
      const std::string leftText = s.gEqLeftText;
      SmartHandOverState& handOver = program_.smartHandOver();
      handOver.gFormFunBKsflag = -1;
      pFactorialText = line;
      EvaluateBracketFactorialPlot();
      handOver.gFormFunBKsflag = 0;
      s.gEqLeftText = leftText;
      if (pBracketFakuErrflag == 1) {
        pBracketFakuErrflag = 0;
        return refuse();
      }
      line = pFactorialText;
    }
    line = eliFKandEF2(line);
    if (line.empty()) return refuse();
    clssDividefrmFun split(program_);
    split.setClsStr(line);
    const std::string name = split.clssL();
    std::string W = split.clssM(), logs, withSigns;
    ChangeLogTerms(program_, W, logs);
    InsertMulSigns(program_, logs, withSigns);
    ChangeFunNames(program_, withSigns, W);
    clsSubstituteConst constants(program_);
    constants.setOrgStringfrmPlott(W);
    if (s.gEvalErrflag == 1) return refuse();
    constants.setVariString("");
    W = constants.NewString();
    if (s.gEvalErrflag == 1) return refuse();
    // A constant it names may be written in E notation ("6.674E-11"): read
    // as the run reads it, not as the name E.
    W = ChangeFactAndE(program_, W);
    if (W.empty()) return refuse();
    Nil2CLS evaluator(program_);
    evaluator.setEqtxVariText("0");
    evaluator.setEqtxText(W);
    if (s.gEvalErrflag == -1) return refuse();
    const double value = evaluator.Result();
    if (s.gEvalErrflag == -1 || s.gEvalStatus != 0 || s.gErrShownflag == 1) {
      s.gEvalStatus = -999;
      return;
    }
    pConstValue = value;
    pConstWorkLine = name + Str(value) + "  ";
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrPlotten011)", vbOKOnly);
    refuse();
  }
}

void frmPlott::StoreConstantLinePlot() {
  EvaluationState& evaluation = program_.evaluation();
  PlotState& plot = program_.part<PlotState>();
  if (plot.gPlotConstErrflag == 1) return;
  const std::string L = Trim(UCase(pConstWorkLine));
  pConstWorkLine = L;
  if (!L.empty() && !Contains(kNameStart, L[0])) {
    program_.MsgBox("* " + L.substr(0, 1) + " * " + program_.txt(Tbl::gTxtMsg, 24), vbOKOnly);
    return;
  }
  const long eq = InStr(L, "=");
  auto refused = [&] { program_.MsgBox(program_.txt(Tbl::gTxtMsg, 22), vbOKOnly); };
  if (L.empty()) return refused();
  if (eq == 0) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 18), vbOKOnly);
    return;
  }
  const std::string name = NoBlanks(Trim(kv::Left(L, eq - 1)));
  const std::string value = Trim(Mid(L, eq + 1));
  for (char c : name)
    if (!Contains(kNameChars, c)) {
      program_.MsgBox(program_.txt(Tbl::gTxtMsg, 20) + std::string(1, c) + " ***", vbOKOnly);
      return;
    }
  if (value.empty() || (value[0] != '+' && value[0] != '-'))
    for (char c : value)
      if (!Contains(kValueChars, c)) {
        program_.MsgBox(program_.txt(Tbl::gTxtMsg, 21) + std::string(1, c) + " ***", vbOKOnly);
        return;
      }
  // A store that cannot take the line has said so.
  if (!constStore_->Ready()) return;
  // Empty old entries leave the store, and the older entry of the same
  // name. One that is no constant's (comment only, beginning with a digit):
  // the checking load shows none, and one the list shows stays in the file
  // as it does. Read from the list where they are, below a first place kept
  // for the new entry: a store of a million lines is copied once.
  ListBox& list = constStore_->list();
  std::vector<std::string_view> kept(1);
  kept.reserve(static_cast<std::size_t>(list.ListCount()) + 1);
  for (const std::string& old : list.items()) {
    const std::string t = Trim(UCase(old));
    if (t.empty()) continue;
    if (!Contains(kNameStart, t[0])) {
      kept.push_back(old);
      continue;
    }
    const long oldEq = InStr(t, "=");
    if (oldEq == 0) return refused();
    if (NoBlanks(kv::Left(t, oldEq - 1)) == name) continue;
    kept.push_back(old);
  }
  const std::string entry = evaluation.gEqLeftText + Str(pConstValue) + "     " + pConstComment;
  pConstWorkLine = entry;
  kept.front() = entry;
  WriteAndShowOver(program_, constStore_->path(), list, kept, 1);
}

// ---- commands ----

void frmPlott::cmdG_Click() {
  // One click: a write the folder refuses is said once in it.
  const UserAction action(program_);
  // A store in its order already, as the list shows it, is not read again.
  if (!GroupedAsShown(program_, 3, eqStore_->path(), PlottEqList)) ReloadEqListPlot();
  cmdG2_Click();
  SkipOnError([&] { SaveListFile(program_, 21); });
}

void frmPlott::cmdG2_Click() {
  const UserAction action(program_);
  if (!GroupedAsShown(program_, 4, constStore_->path(), FunListVab)) frmPlott_TapetoListBox2a(constStore_->path());
  SkipOnError([&] { SaveListFile(program_, 22); });
  SkipOnError([&] { AlignConstListFile(program_, 22); });
}

void frmPlott::PlottEqList_Click() {
  SettingsState& s = program_.settings();
  const int i = PlottEqList.ListIndex();
  if (i < 0) return;
  SkipOnError([&] { RelayDeckHoldOnfrmPlottEdit1(program_); });
  SkipOnError([&] { RelayDeckHoldOnfrmPlottEdit2(program_); });
  DeckHoldOnfrmPlott();
  if (s.gFontSizePlott <= 10) s.gFontSizePlott = 12;
  SkipOnError([&] {
    FontStyle font = rText1.Font();
    font.name = "Arial";
    font.bold = true;
    font.size = s.gFontSizePlott;
    rText1.setFont(font);
  });
  // Both input lines take the height the line needs, as the layout gives it.
  SkipOnError([&] {
    rText1.setHeight(services().textMetrics->TextHeight(rText1.Text(), Font()) + 350);
    rText2.setHeight(rText1.Height());
    rText2.setFontSize(rText1.FontSize());
  });
  rText1.setBackColor(RGB(255, 255, 255));
  rText1.setText("  " + PlottEqList.List(i));
  SkipOnError([&] {
    rText1.SetFocus();
    rText1.setSelStart(Len(rText1.Text()));
  });
}

void frmPlott::FunListVab_Click() {
  SettingsState& s = program_.settings();
  const int i = FunListVab.ListIndex();
  if (i < 0) return;
  // The settings are not read back first: the window would jump back to the
  // place it had when they were last written.
  if (s.gFontSizePlott == 0) s.gFontSizePlott = 10;
  Single extra = 0;
  switch (s.gFontSizePlott) {
    case 10: case 12: extra = 120; break;
    case 14: case 16: extra = 130; break;
    case 18: extra = 140; break;
    case 20: extra = 150; break;
    default: break;
  }
  SkipOnError([&] {
    FontStyle font = rText2.Font();
    font.name = "Arial";
    font.bold = true;
    font.size = rText1.FontSize();
    rText2.setFont(font);
    // Measured in the field's own font, so the line is never cut off.
    rText2.setHeight(services().textMetrics->TextHeight(rText2.Text(), rText2.Font()) + extra);
  });
  rText2.setText("  " + FunListVab.List(i));
  SkipOnError([&] {
    rText2.SetFocus();
    rText2.setSelStart(Len(rText2.Text()));
  });
  DeckHoldOnfrmPlott();
}

// ---- edit windows ----

namespace {

void HandOverStore(CalcStore& store, EditHandOver& lines) { lines.Fill(store.list().ItemsSnapshot()); }

}  // namespace

void frmPlott::OpenEditWindow(bool equations) {
  DeckHoldOnfrmPlott();
  const char* name = equations ? kPlotEdit1.window : kPlotEdit2.window;
  if (!windows().isRegistered(name)) return;
  auto& edit = dynamic_cast<StoreEditWindow&>(windows().form(name));
  if (edit.Visible()) edit.DeckHoldOn();
  edit.Hide();
  PlotEditLines& handOver = program_.part<PlotEditLines>();
  HandOverStore(*(equations ? eqStore_ : constStore_), equations ? handOver.equations : handOver.constants);
  edit.RebuildText();
  edit.DeckOption();
  ShowBesideOwner(edit, *this, *services().screen);
}

void frmPlott::cmdPlottEdit1_Click() {
  const UserAction action(program_, WritesAsked::No);
  try {
    OpenEditWindow(true);
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrPlotten_111228008)", vbOKOnly);
  }
}

void frmPlott::cmdPlottEdit2_Click() {
  const UserAction action(program_, WritesAsked::No);
  try {
    OpenEditWindow(false);
  } catch (const std::exception&) {
    program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrPlotten_111228008)", vbOKOnly);
  }
}

// After a plot run an open edit window shows the store as it now stands,
// unless the user changed its text (RebuildText keeps that).
void frmPlott::RefreshEdit1Plot() {
  HandOverStore(*eqStore_, program_.part<PlotEditLines>().equations);
  if (auto* edit = dynamic_cast<StoreEditWindow*>(windows().loadedForm(kPlotEdit1.window))) edit->RebuildText();
}

void frmPlott::RefreshEdit2Plot() {
  if (program_.evaluation().gConstStoredflag != 1) return;
  HandOverStore(*constStore_, program_.part<PlotEditLines>().constants);
  if (auto* edit = dynamic_cast<StoreEditWindow*>(windows().loadedForm(kPlotEdit2.window))) edit->RebuildText();
}

// ---- sub-equations ----

void frmPlott::mnuTeilgleichungen_Click() {
  SkipOnError([&] {
    frmPlottSubEq& sub = windows().form(frmPlottSubEq::kWindow);
    sub.Show();
    SkipOnError([&] { sub.SubEq_rText1.SetFocus(); });
  });
}

void frmPlott::mnuTeilgleichungLaden_Click() {
  if (!windows().isRegistered(frmPlottSubEq::kWindow.name)) return;
  const std::string path = ChooseImportFile(program_, Dialog1);
  if (!path.empty()) LoadChecked(windows().form(frmPlottSubEq::kWindow).store(), path, false, "(ErrPlotten019)");
}

}  // namespace kv
