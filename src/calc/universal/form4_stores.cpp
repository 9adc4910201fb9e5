// The universal calculator's stores in its window: reload, recall, the clear
// menus, the session list buttons and the grouping.
#include "calc/pocket/pocket_state.h"
#include "calc/universal/form4.h"
#include "calc/universal/satellites/frm_uni_sub_eq.h"
#include "common/edit_hand_over.h"
#include "common/evaluation_state.h"
#include "common/file_content.h"
#include "common/folder_hold.h"
#include "common/line_text.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/relays.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/store_edit_window.h"
#include "common/store_files.h"
#include "common/store_grouping.h"
#include "common/store_state.h"
#include "common/window_names.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

void form4::ReloadEqListUni() { eqStore_->ShowFile(); }

void form4::LoadStore(const StoreInfo& store) {
  if (store.listNumber == 11) ReloadEqListUni();
  else if (store.listNumber == 12) ReloadConstListUni();
}

// A store file that is missing (its folder could not be made, which start-up
// has reported) leaves the store empty without a further message; one that
// cannot be read is said once and kept as it is.
void form4::ReloadConstListUni() {
  try {
    if (std::optional<StoreLoadReport> report = constStore_->LoadOwnChecked())
      ShowLoadReport(std::move(*report), constStore_->path());
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + "\n\r" + constStore_->design().loadErrTag, vbOKOnly);
  }
}

void form4::EqList_Click() {
  PocketState& pocket = program_.part<PocketState>();
  SettingsState& settings = program_.settings();
  StoreState& stores = program_.stores();
  WindowSystem& ws = windows();
  const int i = EqList.ListIndex();
  if (i < 0) return;
  SkipOnError([&] { ZOrder(vbSendToBack); });
  if (ws.isRegistered(win::smallfrm4)) SkipOnError([&] { ws.form(win::smallfrm4).ZOrder(vbBringToFront); });
  stores.gUniEditRefreshflag = 1;
  if (settings.gFontSizeUni == 0) settings.gFontSizeUni = 12;
  SkipOnError([&] {
    FontStyle font = rText1.Font();
    font.name = "Arial";
    font.bold = true;
    font.size = settings.gFontSizeUni;
    rText1.setFont(font);
    cmdCBO1.setFontSize(rText1.FontSize());
  });
  cmdCBO1.setText("");
  rText1.setText(EqList.List(i));
  FitInputHeights();
  SkipOnError([&] { rText1.SetFocus(); });
  if (pocket.gTRechnerOpenflag == -1 && ws.isRegistered(win::form1)) SkipOnError([&] { ws.form(win::form1).Show(); });
  SkipOnError([&] { RelayDeckHoldOnfrmUniEdit1(program_); });
  SkipOnError([&] { RelayDeckHoldOnfrmUniEdit2(program_); });
  DeckHoldOnUni();
}

void form4::KonstList_Click() {
  PocketState& st = program_.part<PocketState>();
  WindowSystem& ws = windows();
  const int i = KonstList.ListIndex();
  if (i < 0) return;
  DeckHoldOnUni();
  if (ws.isRegistered(win::smallfrm4)) SkipOnError([&] { ws.form(win::smallfrm4).ZOrder(vbBringToFront); });
  SkipOnError([&] {
    FontStyle font = rText2.Font();
    font.name = "Arial";
    font.bold = true;
    font.size = rText1.FontSize();
    rText2.setFont(font);
  });
  if (st.gTRechnerOpenflag == -1 && ws.isRegistered(win::form1)) SkipOnError([&] { ws.form(win::form1).Show(); });
  pKonstListFollow = false;
  rText2.setText(KonstList.List(i));
}

void form4::cmd7_Click() { cmdCBO1.Clear(); }

// The user has seen the refused lines of the constant store with its path:
// they leave the file now.
void form4::cmdList2_Click() {
  FrameList2.setVisible(false);
  constStore_->ReleaseReported(reportTicket_);
  reportTicket_ = 0;
}

void form4::mnuRechnungsspeicherloeschen_Click() { eqStore_->ClearAsked(); }

void form4::mnuPlatzhalterspeicherloeschen_Click() { constStore_->ClearAsked(); }

// ---- grouping ----

void form4::ApplyGroupingOrder(Integer order) {
  SettingsState& st = program_.settings();
  st.gGrupeOrdNum = order;
  st.gGrupeOrdNumMenu = order;
  RaiseXClick();
  DeckHoldOnUni();
}

void form4::RaiseXClick() {
  const Integer order = program_.settings().gGrupeOrdNumMenu;
  if (order < 1 || order > 4) return;
  Menu* items[] = {&mnuGrupeAufSteigendUndX, &mnuGrupeAbSteigendUndX, &mnuXundGrupeAufsteigend,
                   &mnuXundGrupeAbsteigend};
  Menu* twins[] = {&mnuTovikGrupeAufSteigendUndX, &mnuTovikGrupeAbSteigendUndX, &mnuTovikXundGrupeAufsteigend,
                   &mnuTovikXundGrupeAbsteigend};
  for (int i = 0; i < 4; ++i) {
    items[i]->setChecked(i + 1 == order);
    twins[i]->setChecked(i + 1 == order);
  }
  DeckHoldOnUni();
}

void form4::cmdG_Click() {
  // One click: a write the folder refuses is said once in it.
  const UserAction action(program_);
  // A store in its order already, as the list shows it, is not read again.
  if (!GroupedJustNow::Holds(program_, EqList) && !GroupedAsShown(program_, 1, eqStore_->path(), EqList))
    ReloadEqListUni();
  SkipOnError([&] { SaveListFile(program_, 11); });
  cmdG2_Click();
}

void form4::cmdG2_Click() {
  const UserAction action(program_);
  // Right after the edit window's save the reload has grouped the store and
  // shows the lines the window checked: they are not grouped and checked again.
  // A store in its order already, as the list shows it, is not read and
  // checked again either.
  if (!GroupedJustNow::Holds(program_, KonstList) && !GroupedAsShown(program_, 2, constStore_->path(), KonstList))
    ReloadConstListUni();
  SkipOnError([&] { SaveListFile(program_, 12); });
  SkipOnError([&] { AlignConstListFile(program_, 12); });
}

}  // namespace kv

namespace kv {

// ---- export and import ----

void form4::ShowLoadReport(StoreLoadReport report, const std::string& path) {
  if (report.rejected.empty() && report.dropped.empty()) return;
  reportTicket_ = report.keptTicket;
  List2.Clear();
  List2.AddItems(LoadReportLines(program_, path, std::move(report), ReportWording::English, txt(Tbl::gTxtCap, 2)));
  PlaceLoadReport();
  FrameList2.setVisible(true);
}

void form4::ExportStore(CalcStore& store, const char* errTag) {
  ExportStoreAsked(program_, Dialog1, store, errTag);
}

void form4::ImportStore(CalcStore& store) {
  const std::string path = ChooseImportFile(program_, Dialog1);
  if (path.empty()) return;
  try {
    if (std::optional<StoreLoadReport> report = store.LoadChecked(path, store.design().loadErrTag))
      ShowLoadReport(std::move(*report), path);
  } catch (const std::exception&) {
    program_.MsgBox(FileMessage(txt(Tbl::gTxtMsg, 1), path, store.design().loadErrTag), vbOKOnly);
  }
}

frmUniSubEq* form4::SubEquationWindow() {
  if (!windows().isRegistered(win::frmUniSubEq)) return nullptr;
  return &windows().form(frmUniSubEq::kWindow);
}

void form4::mnuTeilgl_Click() {
  frmUniSubEq* sub = SubEquationWindow();
  if (!sub) return;
  sub->Show();
  SkipOnError([&] { sub->SubEq_rText1.SetFocus(); });
  SkipOnError([&] { ZOrder(vbSendToBack); });
  sub->ZOrder(vbBringToFront);
}

void form4::mnuTeilgleichungSpeichern_Click() {
  if (frmUniSubEq* sub = SubEquationWindow()) ExportStore(sub->store(), "(ErrUni013)");
}

void form4::mnuTeilgleichungLaden_Click() {
  if (frmUniSubEq* sub = SubEquationWindow()) ImportStore(sub->store());
}

// ---- edit windows ----

namespace {

void OpenEditWindow(form4& w, WindowId<Form> name, bool equations) {
  StoreState& st = w.program().stores();
  if (equations) {
    w.cmdG_Click();
    HandOver(w.EqList, st.gEditEqLines, st.gEditEqCount);
  } else {
    w.cmdG2_Click();
    HandOver(w.KonstList, st.gEditConstLines, st.gEditConstCount);
  }
  w.DeckHoldOnUni();
  if (!w.windows().isRegistered(name)) return;
  Form& edit = w.windows().form(name);
  // A hidden window goes to its stored place; a shown one stays where it is.
  if (auto* e = dynamic_cast<StoreEditWindow*>(&edit); e && !e->Visible()) e->DeckOption();
  ShowBesideOwner(edit, w, *w.services().screen);
  RunRelay(w.program(), equations ? callin::EqListToTextBoxUni : callin::ConstListToTextBoxUni, false);
}

}  // namespace

void form4::cmdEdit1_Click() {
  // Opening the window groups and aligns the store: no write the user asked
  // for, and none said. What cannot be read is said once.
  const UserAction action(program_, WritesAsked::No);
  try {
    OpenEditWindow(*this, win::frmUniEdit1, true);
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + "\n\r" + "(ErrUni_111228009)", vbOKOnly);
  }
}

void form4::cmdEdit2_Click() {
  const UserAction action(program_, WritesAsked::No);
  try {
    OpenEditWindow(*this, win::frmUniEdit2, false);
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + "\n\r" + "(ErrUni_111228010)", vbOKOnly);
  }
}

// After an evaluated line: an edit window that is open shows the store
// again (a text the user changed stays: RebuildText). A hidden one builds
// its text when it is shown (its activation), not at every line.
void form4::RefreshEdit1Uni() {
  StoreState& st = program_.stores();
  HandOver(EqList, st.gEditEqLines, st.gEditEqCount);
  Form* edit = windows().loadedForm(win::frmUniEdit1);
  if (auto* e = dynamic_cast<StoreEditWindow*>(edit); e && e->Visible()) e->RebuildText();
}

void form4::RefreshEdit2Uni() {
  EvaluationState& evaluation = program_.evaluation();
  StoreState& stores = program_.stores();
  if (evaluation.gConstStoredflag == 0) return;
  HandOver(KonstList, stores.gEditConstLines, stores.gEditConstCount);
  Form* edit = windows().loadedForm(win::frmUniEdit2);
  if (auto* e = dynamic_cast<StoreEditWindow*>(edit); e && e->Visible()) e->RebuildText();
}

void form4::mnuSaveFormeln_Click() { ExportStore(*eqStore_, "(ErrUni016)"); }
void form4::mnuSaveKonstanten_Click() { ExportStore(*constStore_, "(ErrUni017)"); }
void form4::mnuFormelnLaden_Click() { ImportStore(*eqStore_); }
void form4::mnuKonstanteLaden_Click() { ImportStore(*constStore_); }

}  // namespace kv
