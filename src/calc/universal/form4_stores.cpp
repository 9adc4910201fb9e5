// The universal calculator's stores in its window: reload, recall, the clear
// menus, the session list buttons and the grouping.
#include "calc/universal/form4.h"
#include "common/program.h"
#include "common/relays.h"
#include "common/skip_on_error.h"
#include "common/store_files.h"
#include "common/store_grouping.h"
#include "platform/model/window_system.h"

namespace kv {

void form4::ReloadEqListUni() { eqStore_->Reload(); }

void form4::ReloadConstListUni() { constStore_->Reload(); }

void form4::EqList_Click() {
  ProgramState& st = program_.state();
  WindowSystem& ws = windows();
  const int i = EqList.ListIndex();
  if (i < 0) return;
  SkipOnError([&] { ZOrder(vbSendToBack); });
  if (ws.isRegistered("smallfrm4")) SkipOnError([&] { ws.form("smallfrm4").ZOrder(vbBringToFront); });
  st.gUniEditRefreshflag = 1;
  if (st.gFontSizeUni == 0) st.gFontSizeUni = 12;
  SkipOnError([&] {
    FontSpec font = rText1.Font();
    font.name = "Arial";
    font.bold = true;
    font.size = st.gFontSizeUni;
    rText1.setFont(font);
    cmdCBO1.setFontSize(rText1.FontSize());
  });
  cmdCBO1.setText("");
  rText1.setText(EqList.List(i));
  FitInputHeights();
  SkipOnError([&] { rText1.SetFocus(); });
  if (st.gTRechnerOpenflag == -1 && ws.isRegistered("form1")) SkipOnError([&] { ws.form("form1").Show(); });
  SkipOnError([&] { RelayDeckHoldOnfrmUniEdit1(program_); });
  SkipOnError([&] { RelayDeckHoldOnfrmUniEdit2(program_); });
  DeckHoldOnUni();
}

void form4::KonstList_Click() {
  ProgramState& st = program_.state();
  WindowSystem& ws = windows();
  const int i = KonstList.ListIndex();
  if (i < 0) return;
  DeckHoldOnUni();
  if (ws.isRegistered("smallfrm4")) SkipOnError([&] { ws.form("smallfrm4").ZOrder(vbBringToFront); });
  SkipOnError([&] {
    FontSpec font = rText2.Font();
    font.name = "Arial";
    font.bold = true;
    font.size = rText1.FontSize();
    rText2.setFont(font);
  });
  if (st.gTRechnerOpenflag == -1 && ws.isRegistered("form1")) SkipOnError([&] { ws.form("form1").Show(); });
  pKonstListFollow = false;
  rText2.setText(KonstList.List(i));
}

void form4::cmd7_Click() { cmdCBO1.Clear(); }

void form4::cmdList2_Click() { FrameList2.setVisible(false); }

void form4::mnuRechnungsspeicherloeschen_Click() { eqStore_->ClearAsked(); }

void form4::mnuPlatzhalterspeicherloeschen_Click() { constStore_->ClearAsked(); }

// ---- grouping ----

void form4::ApplyGroupingOrder(Integer order) {
  ProgramState& st = program_.state();
  st.gGrupeOrdNum = order;
  st.gGrupeOrdNumMenu = order;
  RaiseXClick();
  DeckHoldOnUni();
}

void form4::RaiseXClick() {
  const Integer order = program_.state().gGrupeOrdNumMenu;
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
  SkipOnError([&] {
    clsDatenOrdnen sorter(program_);
    sorter.setaInputfileUni(eqStore_->path());
  });
  ReloadEqListUni();
  SkipOnError([&] { SaveListFile(program_, 11); });
  cmdG2_Click();
}

void form4::cmdG2_Click() {
  SkipOnError([&] {
    clsDatenOrdnen sorter(program_);
    sorter.setbInputfileUni(constStore_->path());
  });
  ReloadConstListUni();
  SkipOnError([&] { SaveListFile(program_, 12); });
  SkipOnError([&] { AlignConstListFile(program_, 12); });
}

}  // namespace kv
