// The universal calculator window's menus, buttons, popup menu, keys and the
// members other windows call by name.
#include <cmath>
#include <unordered_map>

#include "calc/pocket/form1.h"
#include "calc/pocket/pocket_state.h"
#include "calc/smart/smart_service_relays.h"
#include "calc/universal/form4.h"
#include "common/documents.h"
#include "common/evaluation_state.h"
#include "common/help_pages.h"
#include "common/layout_state.h"
#include "common/navigation_state.h"
#include "common/program.h"
#include "common/rounding.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/store_state.h"
#include "common/window_names.h"
#include "platform/model/text_box.h"
#include "platform/model/window_system.h"

namespace kv {

// Looks the name up and runs the matching method on this window. The match is exact, so a name in
// other letter case counts as unknown. False means that nothing ran; true says that the method was
// called, not that its work succeeded.
bool form4::CallIn(const std::string& member) {
  // Built on the first call and then kept. The methods take no arguments and return nothing, so a
  // member that needs input or gives a result passes it through shared state, as EVinUni_TextWidth
  // does.
  static const std::unordered_map<std::string, void (form4::*)()> kMembers = {
      {callin::DeckHoldOnUni.member, &form4::DeckHoldOnUni},
      {"DeckOptionUni", &form4::DeckOptionUni},
      {callin::RaiseForm4DeckHoldOnUni.member, &form4::RaiseForm4DeckHoldOnUni},
      {callin::RaiseForm4DeckOptionUni.member, &form4::RaiseForm4DeckOptionUni},
      {"R_EVinUni_callDHO", &form4::R_EVinUni_callDHO},
      {"R_EVinUni_CallActivate", &form4::R_EVinUni_CallActivate},
      {"RaiseGradmassClick", &form4::RaiseGradmassClick},
      {"RaiseBogenmassClick", &form4::RaiseBogenmassClick},
      {"RaiseXClick", &form4::RaiseXClick},
      {callin::clickUnicmdGButton.member, &form4::cmdG_Click},
      {callin::clickUnicmdG2Button.member, &form4::cmdG2_Click},
      {"clickUnicmdED1Button", &form4::cmdEdit1_Click},
      {"clickUnicmdED2Button", &form4::cmdEdit2_Click},
      {"EVinUni_TextWidth", &form4::EVinUni_TextWidth},
      {callin::Raiseform4cmdmitVClick.member, &form4::Raiseform4cmdmitVClick},
      {callin::EVform4forKurveClick.member, &form4::EVform4forKurveClick},
      {callin::EVform4forPunktClick.member, &form4::EVform4forPunktClick},
      {"ExtrTabListDatatoPf", &form4::ExtrTabListDatatoPf},
  };
  const auto it = kMembers.find(member);
  if (it == kMembers.end()) return false;
  // Comes after the lookup, so an unknown name does not load the window, and before the call,
  // since the members work on its controls.
  Load();
  (this->*(it->second))();
  return true;
}

void form4::EVinUni_TextWidth() {
  StoreState& st = program_.stores();
  // The caller puts the text in gTextForWidth first and reads the width from gTextWidthResult
  // afterwards. Halves round to the even number by default: 100.5 gives 100, 101.5 gives 102.
  st.gTextWidthResult = static_cast<Long>(std::nearbyint(TextWidth(st.gTextForWidth)));
}

// ---- settings and windows ----

void form4::mnuKommastelle_Click() {
  InputKommastelle(program_);
  // Form_Activate reads the number of places back from DeckUni.BIN, so a new value kept in memory
  // alone would be lost at the next activation.
  DeckHoldOnUni();
}

void form4::mnusmartRechner_Click() {
  SkipOnError([&] { DeckHoldOnUni(); });
  ShowSmartCalculatorFor(program_, "SmartatUni", *this);
}

void form4::mnuInfo_Click() {
  WindowSystem& ws = windows();
  if (ws.isRegistered(win::frmInfo)) SkipOnError([&] { ws.form(win::frmInfo).Hide(); });
  SkipOnError([&] { ShowInfoPageUni(program_); });
}

void form4::OpenDocument(const std::string& path) {
  try {
    // A false result brings up the message; an exception ends the call silently.
    if (!ShellOpenDoc(program_, 0, path, "open")) program_.MsgBox(txt(Tbl::gTxtMsg, 31), vbOKOnly);
  } catch (const std::exception&) {
  }
}

void form4::mnuAboutKVL_Click() { ShowAboutInFront(program_); }

// ---- buttons, keys and clicks ----

void form4::cmdCls_MouseDown(Integer button, Integer shift, Single x, Single y) {
  (void)button, (void)shift, (void)x, (void)y;
  rText1.setText("");
  cmdCBO1.setText("");
  SkipOnError([&] { rText1.SetFocus(); });
}

void form4::cmdCls2_MouseDown(Integer button, Integer shift, Single x, Single y) {
  (void)button, (void)shift, (void)x, (void)y;
  rText2.setText("");
  SkipOnError([&] { rText2.SetFocus(); });
}

void form4::cmdEingabe_Click() {
  // 13 is the carriage return code, so the button takes the same path as Enter pressed in rText2.
  Integer key = 13;
  rText2_KeyPress(key);
}

void form4::Form_KeyUp(Integer& keyCode, Integer shift) {
  // Compared for equality, not as a bit test: Ctrl+Shift+Y does nothing.
  if (shift != vbCtrlMask) return;
  if (keyCode == 'Y') cmdCls_MouseDown(vbLeftButton, 0, 0, 0);
  else if (keyCode == 'B') cmdCls2_MouseDown(vbLeftButton, 0, 0, 0);
}

void form4::PopupMouseDown(Integer button) {
  if (button == vbRightButton) PopupMenu(mnuTovik);
}

void form4::Form_MouseDown(Integer button, Integer shift, Single x, Single y) {
  (void)shift;
  if (button == vbRightButton) PopupMenu(mnuTovik, x, y);
}

void form4::Form_Click() {
  DeckHoldOnUni();
  // -1 means set. mnuRechner_Click sets this flag, and a click on this window then brings the
  // pocket calculator up again.
  if (program_.part<PocketState>().gTRechnerOpenflag == -1 && windows().isRegistered(win::form1))
    SkipOnError([&] { windows().form(win::form1).Show(); });
}

void form4::Form_DblClick() {
  cmdCBO1.Clear();
  cmdCBO1.setText("");
  pSessionListLimit = 0;
}

// ---- items the design keeps hidden ----

void form4::mnuZumLGS_Click() {
  if (windows().isRegistered(win::frmLGS)) windows().form(win::frmLGS).setVisible(true);
}

void form4::mnuZumPlotModul_Click() {
  if (windows().isRegistered(win::frmPlott)) windows().form(win::frmPlott).setVisible(true);
}

void form4::mnuplot_Click() {
  Hide();
  mnuZumPlotModul_Click();
}

void form4::mnuVariList_Click() {
  KonstList.setVisible(true);
  // From now on Form_MouseMove puts the list at the pointer for as long as it is visible.
  pKonstListFollow = true;
}

void form4::mnuRechner_Click() {
  // Set even when the window is not registered; Form_Click and mnuErgebnisAN_Click read it later
  // and test the registration themselves.
  program_.part<PocketState>().gTRechnerOpenflag = -1;
  if (!windows().isRegistered(win::form1)) return;
  Form& pocket = windows().form(win::form1);
  // Left, top, width and height are shares of the reference size. For a pRefWidth of 10000 the
  // window starts at 5307 and is 3500 wide, so it ends at 8807.
  pocket.Move(0.5307f * pRefWidth, 0.6014f * pRefHeight, 0.35f * pRefWidth, 0.45f * pRefHeight);
  pocket.Show();
}

void form4::mnuFinanzMTab_Click() {
  LayoutState& layout = program_.layout();
  NavigationState& navigation = program_.navigation();
  navigation.gFmTabFromUniflag = -1;
  if (!windows().isRegistered(win::FormfmTab)) return;
  Form& table = windows().form(win::FormfmTab);
  table.setTop(0.35f * layout.gBaseHeight);
  table.setLeft(0.38f * layout.gBaseWidth);
  table.Show();
}

void form4::mnuErgebnisAN_Click(bool toA) {
  if (toA) LastResultToPocketA(program_);
  else LastResultToPocketB(program_);
  // The result is handed over in either case; the pocket calculator comes up just when it is
  // marked as open.
  if (program_.part<PocketState>().gTRechnerOpenflag == -1 && windows().isRegistered(win::form1)) windows().form(win::form1).Show();
}

void form4::mnuFensterDrucken_Click() {
  try {
    // Ends a document still pending on the printer, so that the window's picture does not join it.
    // If this fails, PrintForm is not tried and the message appears.
    services().printer->EndDoc();
    PrintForm();
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 3), vbOKOnly);
  }
}

void form4::mnuStart_Click() {
  pConstLineflag = 0;
  if (pRunWithVariable == -1) {
    Integer problem = 0;
    CheckVariExist(problem);
    // CheckVariExist reports through its argument; a value of 1 or more stops the run.
    if (problem < 1) RunVariClickUni();
    return;
  }
  RunClickUni();
  // Read after the run. The branch with a variable has returned by then, so a constant line is
  // stored from a plain run alone, and just when a name is there.
  if (!program_.evaluation().gAssignName.empty()) StoreConstantLineUni();
}

}  // namespace kv
