// The smart calculator's call-in members, agent calls, edit-window refreshes
// and angle mode, and the shared procedures that reach them.
#include <memory>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smart_edit_windows.h"
#include "calc/smart/smart_hand_over.h"
#include "calc/smart/smart_service_relays.h"
#include "calc/smart/smart_service_shared.h"
#include "common/angle_mode.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/relays.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/smart_hosting.h"
#include "common/window_names.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {

constexpr const char* kLfCr = "\n\r";

// An agent call: a temporary instance of the target window, held in the
// link variable for the one call, then released.
template <class T, class F>
void AgentCall(Program& program, std::unique_ptr<Form>& link, WindowId<Form> className, F&& call) {
  WindowSystem& ws = program.windows();
  // An unregistered window class makes the call a silent no-op, and the link variable keeps what
  // it held.
  if (!ws.isRegistered(className)) return;
  link = ws.createInstance(className);
  // The destructor empties the link variable on every way out, also when call throws, so the
  // temporary instance does not outlive the call.
  struct Release {
    std::unique_ptr<Form>& l;
    ~Release() { l.reset(); }
  } release{link};
  if (auto* target = dynamic_cast<T*>(link.get())) call(*target);
}

void CallInAgent(Program& program, std::unique_ptr<Form>& link, const CallInId& callIn) {
  AgentCall<CallInWindow>(program, link, callIn.window, [&](CallInWindow& w) { w.CallIn(callIn.member); });
}

// Looks up the window that the program shares under this name, as opposed to the temporary
// instances of AgentCall. The result is null when the class is not registered or the form is not a
// T, so callers test it before use. The window system keeps ownership.
template <class T>
T* SharedWindow(Program& program, WindowId<Form> className) {
  WindowSystem& ws = program.windows();
  if (!ws.isRegistered(className)) return nullptr;
  return dynamic_cast<T*>(&ws.form(className));
}

}  // namespace

// ---- buttons and activation ----

void smallfrm4::clickSmartcmdED1Button() { cmdEdit1_Click(); }
void smallfrm4::clickSmartcmdED2Button() { cmdEdit2_Click(); }
void smallfrm4::clickSmartcmdGButton() { cmdG_Click(); }
void smallfrm4::clickSmartcmdG2Button() { cmdG2_Click(); }
void smallfrm4::R_EVin_Smart_Activate() { Form_Activate(); }
void smallfrm4::R_EVinSmart_CallActivate() { Form_Activate(); }

void smallfrm4::R_0EVinSmart_CallmnuHoldOn() { SkipOnError([&] { DeckHoldOnSmart(); }); }

void smallfrm4::R_EVinSmart_CallmnuHoldOn() {
  // Each step has its own guard, so a failure in saving the layout or hiding one window does not
  // keep the others from being hidden.
  SkipOnError([&] { DeckHoldOnSmart(); });
  SkipOnError([&] { SharedSmart(*this).Hide(); });
  for (WindowId<Form> edit : {win::frmSmartEdit1, win::frmSmartEdit2})
    SkipOnError([&] {
      if (Form* w = SharedWindow<Form>(program_, edit)) w->Hide();
    });
}

void smallfrm4::RaiseGrpClick_Smart() {
  try {
    const Integer order = program_.settings().gGrupeOrdNumMenu;
    // A setting outside 1 to 4 names no menu entry, so the present check marks stay as they are.
    if (order < 1 || order > 4) return;
    smallfrm4& shared = SharedSmart(*this);
    Menu* items[] = {&shared.mnuTovikGrupeAufSteigendUndX, &shared.mnuTovikGrupeAbSteigendUndX,
                     &shared.mnuTovikXundGrupeAufsteigend, &shared.mnuTovikXundGrupeAbsteigend};
    // Sets all four marks in one go, so exactly one remains: order 3 checks the entry at k = 2 and
    // clears the other three. The marks go to the shared window, since this object may be a
    // passing instance.
    for (Integer k = 0; k < 4; ++k) items[k]->setChecked(k + 1 == order);
    DeckHoldOnSmart();
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrSmart_111228003)", vbOKOnly);
  }
}

// ---- agent calls ----

void smallfrm4::CallAgent_DHO_Plott() { CallInAgent(program_, evPlott, callin::R_EVinfrmPlott_CallDHO); }
void smallfrm4::CallAgent_DOP_Plott() { CallInAgent(program_, evPlott, callin::R_EVinfrmPlott_CallDOP); }
void smallfrm4::CallAgent_DHO_LGS() { CallInAgent(program_, evLGS, callin::R_EVinfrmLGS_CallDHO); }
void smallfrm4::CallAgent_DOP_LGS() { CallInAgent(program_, evLGS, callin::R_EVinfrmLGS_CallDOP); }
void smallfrm4::CallAgent_DHO_frmSmartED1() { HoldOnEdit1Smart(); }
void smallfrm4::CallAgent_DHO_frmSmartED2() { HoldOnEdit2Smart(); }

// The shown edit window saves its place (the passing instance does nothing of its own).
void smallfrm4::HoldOnEdit1Smart() {
  AgentCall<StoreEditWindow>(program_, aVent1, win::frmSmartEdit1,
                             [this](StoreEditWindow&) { RelayDeckHoldOnSmartEdit1(program_); });
}

void smallfrm4::HoldOnEdit2Smart() {
  AgentCall<StoreEditWindow>(program_, aVent2, win::frmSmartEdit2,
                             [this](StoreEditWindow&) { RelayDeckHoldOnSmartEdit2(program_); });
}

// ---- edit-window refreshes ----

// A shown edit window shows the store again as its activation does (its
// place restored, its text built anew unless the user changed it), without
// being hidden and shown: it keeps its place among the windows, and the
// activation and the keys stay with the smart calculator the user types in.
// No passing instance builds the text (64 MB for a store of a million lines,
// released at once unseen): the shown window builds its own from the
// hand-over.
void smallfrm4::RefreshEdit1Smart() {
  SmartEditHandOver& hand = program_.part<SmartEditHandOver>();
  Form* shared = nullptr;
  // The lookup is guarded apart from the hand-over: if it fails, shared stays null and the list is
  // still handed over for a later opening of the edit window.
  SkipOnError([&] { shared = SharedWindow<Form>(program_, win::frmSmartEdit1); });
  SkipOnError([&] { HandOver(FormelsammlungLGS, hand.gEditEqLines, hand.gEditEqCount); });
  // Must follow the hand-over, because the activation builds the window's text from those lines. A
  // window that is not visible is left alone.
  if (shared && shared->Visible()) SkipOnError([&] { shared->Form_Activate(); });
}

void smallfrm4::RefreshEdit2Smart() {
  SmartEditHandOver& hand = program_.part<SmartEditHandOver>();
  // While this flag is 0, neither the hand-over nor the shown window is touched. Unlike the
  // refresh of the first edit window, errors in the steps below reach the caller.
  if (program_.smartHandOver().gSmartConstStoredflag == 0) return;
  Form* shared = SharedWindow<Form>(program_, win::frmSmartEdit2);
  HandOver(ListLGSVab, hand.gEditConstLines, hand.gEditConstCount);
  if (shared && shared->Visible()) shared->Form_Activate();
}

// ---- angle mode ----

void smallfrm4::optionDEG_Click() {
  SettingsState& s = program_.settings();
  // The flags use -1 for true and 0 for false. Each pair must stay opposite, and the calculator's
  // pair is switched together with the matrix pair so that both work in the same angle unit.
  s.gDEGflag = -1;
  s.gRADflag = 0;
  s.gMatrixDEGflag = -1;
  s.gMatrixRADflag = 0;
  optionDEG.setCaption("GRD");
  optionRAD.setCaption("RAD");
  ApplyAngleFace(*this, optionDEG, optionRAD, true);
  SetGradModeMatrix(program_);
}

void smallfrm4::optionRAD_Click() {
  SettingsState& s = program_.settings();
  s.gDEGflag = 0;
  s.gRADflag = -1;
  s.gMatrixDEGflag = 0;
  s.gMatrixRADflag = -1;
  optionDEG.setCaption("GRD");
  optionRAD.setCaption("RAD");
  ApplyAngleFace(*this, optionDEG, optionRAD, false);
  SetRadModeMatrix(program_);
}

void smallfrm4::RaiseGradmClick() {
  SettingsState& s = program_.settings();
  // Menus and label are changed on the shared window, so the call also works from a passing
  // instance. The settings are program-wide and need no such detour.
  smallfrm4& w = SharedSmart(*this);
  s.gSmartAngleMode = 1;
  w.LabelDEGRAD.setCaption(txt(Tbl::gTxtCap, 33));
  w.mnuTovikGradmass.setChecked(true);
  w.mnuGradmass.setChecked(true);
  w.mnuTovikBogenmass.setCaption(txt(Tbl::gTxtCap, 6));
  w.mnuBogenmass.setCaption(txt(Tbl::gTxtCap, 6));
  w.mnuTovikBogenmass.setChecked(false);
  w.mnuBogenmass.setChecked(false);
  // Only the calculator's own pair is set here; the matrix pair is switched by optionDEG_Click,
  // which ClickOption runs first.
  s.gDEGflag = -1;
  s.gRADflag = 0;
}

void smallfrm4::RaiseBogenmClick() {
  SettingsState& s = program_.settings();
  smallfrm4& w = SharedSmart(*this);
  // Mode 2 stands for radians and mode 1 for degrees, the same numbers that ClickOption and
  // SwitchSmartAngle take.
  s.gSmartAngleMode = 2;
  w.mnuGradmass.setCaption(txt(Tbl::gTxtCap, 5));
  w.mnuTovikGradmass.setCaption(txt(Tbl::gTxtCap, 5));
  w.mnuTovikGradmass.setChecked(false);
  w.mnuGradmass.setChecked(false);
  w.LabelDEGRAD.setCaption(txt(Tbl::gTxtCap, 34));
  w.mnuTovikBogenmass.setChecked(true);
  w.mnuBogenmass.setChecked(true);
  s.gDEGflag = 0;
  s.gRADflag = -1;
}

void smallfrm4::ClickOption(Integer& mode) {
  // Any other mode leaves the settings, the menus and the restored layout untouched.
  if (mode != 1 && mode != 2) return;
  if (mode == 1) {
    optionDEG_Click();
    mnuGradmass_Click();
  } else {
    optionRAD_Click();
    mnuBogenmass_Click();
  }
  // The restore reads back the state just saved for the host. A host key
  // without a state file (the one the first-run set-up leaves, or none)
  // has nothing to read back: restoring would give radians, font size and
  // places 0 and undo a switch to degrees.
  if (!SmartDeckFileName(program_.smartHandOver().gSmartHostKey).empty()) RelayDeckOptionSmart(program_);
}

void smallfrm4::functionimSmartCallGradmassClick() {
  // The menu handler runs on this instance, but the repaint goes to the shared window, which is
  // the one the user sees.
  mnuGradmass_Click();
  SharedSmart(*this).Refresh();
}

void smallfrm4::functionimSmartCallBogenmassClick() {
  mnuBogenmass_Click();
  SharedSmart(*this).Refresh();
}

// ---- shared procedures ----

void RelayclickSmartcmdGButton(Program& p) {
  if (auto* w = SharedWindow<smallfrm4>(p, win::smallfrm4)) w->clickSmartcmdGButton();
}
void RelayclickSmartcmdG2Button(Program& p) {
  if (auto* w = SharedWindow<smallfrm4>(p, win::smallfrm4)) w->clickSmartcmdG2Button();
}
void RelayclickSmartcmdED1Button(Program& p) {
  if (auto* w = SharedWindow<smallfrm4>(p, win::smallfrm4)) w->clickSmartcmdED1Button();
}
void RelayclickSmartcmdED2Button(Program& p) {
  if (auto* w = SharedWindow<smallfrm4>(p, win::smallfrm4)) w->clickSmartcmdED2Button();
}
void RelayDeckHoldOnSmartEdit1(Program& p) {
  if (auto* w = SharedWindow<StoreEditWindow>(p, win::frmSmartEdit1)) w->DeckHoldOn();
}
void RelayDeckHoldOnSmartEdit2(Program& p) {
  if (auto* w = SharedWindow<StoreEditWindow>(p, win::frmSmartEdit2)) w->DeckHoldOn();
}
void RelayDeckOptionSmartEdit1(Program& p) {
  if (auto* w = SharedWindow<StoreEditWindow>(p, win::frmSmartEdit1)) w->DeckOption();
}
void RelayDeckOptionSmartEdit2(Program& p) {
  if (auto* w = SharedWindow<StoreEditWindow>(p, win::frmSmartEdit2)) w->DeckOption();
}

void RelayDeckHoldOnSmart(Program& p) {
  WindowSystem& ws = p.windows();
  // Asks for a loaded form only, so nothing is saved or hidden when the calculator is not loaded
  // or not visible.
  auto* smart = dynamic_cast<smallfrm4*>(ws.loadedForm(win::smallfrm4));
  if (!smart || !smart->Visible()) return;
  if (Form* e1 = ws.loadedForm(win::frmSmartEdit1); e1 && e1->Visible()) {
    // The edit window saves its place before it is hidden, so the saved state is that of a window
    // still on show.
    RelayDeckHoldOnSmartEdit1(p);
    e1->Hide();
  }
  if (Form* e2 = ws.loadedForm(win::frmSmartEdit2); e2 && e2->Visible()) {
    RelayDeckHoldOnSmartEdit2(p);
    e2->Hide();
  }
  // The calculator comes last, after both edit windows have been dealt with.
  smart->DeckHoldOnSmart();
}

void RelayDeckOptionSmart(Program& p) {
  if (auto* w = SharedWindow<smallfrm4>(p, win::smallfrm4)) w->DeckOptionSmart();
}

void ShowSmartCalculatorFor(Program& p, const std::string& hostKey, const Form& host, bool focusInput) {
  WindowSystem& ws = p.windows();
  // Set before the restore on the next line, which reads back the state that belongs to this host
  // key.
  p.smartHandOver().gSmartHostKey = hostKey;
  // A failed restore is skipped, so the calculator is still shown beside its host.
  SkipOnError([&] { RelayDeckOptionSmart(p); });
  if (!ws.isRegistered(win::smallfrm4)) return;
  SkipOnError([&] {
    Form& smart = ws.form(win::smallfrm4);
    ShowBesideOwner(smart, host, *p.services().screen);
    // The focus is set after the window is shown, since a control on a hidden window cannot take
    // it.
    if (focusInput) smart.control(host::smallfrm4::smrText1.control).SetFocus();
  });
}

namespace {

void SwitchSmartAngle(Program& p, Integer mode) {
  auto* shared = SharedWindow<smallfrm4>(p, win::smallfrm4);
  if (!shared) return;
  const bool degrees = mode == 1;
  // The faces are set directly on the shared window because the ClickOption call below runs on a
  // separate instance, whose option handlers change only that instance's own buttons.
  shared->optionDEG.setFontSize(8);
  shared->optionDEG.setFontBold(degrees);
  shared->optionRAD.setFontSize(8);
  shared->optionRAD.setFontBold(!degrees);
  if (!degrees) {
    shared->optionDEG.setCaption("GRD");
    shared->optionRAD.setCaption("RAD");
  }
  // The passing instance lives until the end of this function. Its ClickOption switches the
  // settings and reaches the shared window through the menu handlers and the restore.
  std::unique_ptr<Form> agent = p.windows().createInstance(win::smallfrm4);
  if (auto* smart = dynamic_cast<smallfrm4*>(agent.get())) smart->ClickOption(mode);
}

}  // namespace

void SetGradModeSmart(Program& p) { SwitchSmartAngle(p, 1); }
void SetRadModeSmart(Program& p) { SwitchSmartAngle(p, 2); }

void SwitchAngleByButton(Program& p, bool degrees) {
  SwitchSmartAngle(p, degrees ? 1 : 2);
  // Runs after the switch, and also when that returned early for want of a calculator window, so
  // the flags follow the button in either case.
  SetAngleFlags(p.settings(), degrees);
}

}  // namespace kv
