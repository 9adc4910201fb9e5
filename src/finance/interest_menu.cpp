/*
 * Leads from one window into the finance windows and back to the main window. Loading gives the
 * buttons their texts and takes cmdZZ as the pattern for their font and size, activation settles
 * the window's place, and resizing lays the buttons out in two columns. A button click goes
 * through Open, which stores the menu's place, prepares and shows the target and then hides the
 * menu. The menu stays loaded while hidden, and its open flag in the navigation state is cleared
 * by Back or by closing, not by opening a finance window.
 */
#include "finance/interest_menu.h"

#include <array>

#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/help_pages.h"
#include "common/navigation_state.h"
#include "common/program.h"
#include "common/program_end.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {

// Caption and tooltip element (gTxtFinModuleName, gTxtFinModuleTip) and tab
// index of each button, in creation order.
struct ButtonText {
  int element;
  int tabIndex;
};
// Entry i belongs to button i of the array in Form_Load, so both must keep the same order. The
// fourth entry {11, 3} gives cmdzz4 text element 11 and tab index 3; cmdmonatlich and cmdjahrlich
// come last in the tab order with 9 and 10.
constexpr std::array<ButtonText, 11> kButtons = {{
    {1, 0}, {2, 1}, {3, 2}, {11, 3}, {4, 4}, {5, 9}, {6, 10}, {7, 5}, {8, 6}, {9, 7}, {10, 8},
}};

// The field each window that the menu opens with a focus gets it in.
constexpr const char* kLoanFocus = "Text3";
constexpr const char* kAnnuityFocus = "TextD1";
constexpr const char* kFactorTableFocus = "TextJahr";

// Only SetFocus is guarded: a field that cannot take the focus is passed over, while a failing
// lookup of the name still reaches the caller.
void FocusField(Form& window, const char* name) {
  Control& field = window.namedControl(name);
  SkipOnError([&] { field.SetFocus(); });
}

// A stored place that the menu takes; anything else gives it its defaults.
bool PlaceUsable(const DeckRecord& r) { return r.top > 50 && r.left > 50 && r.height > 50 && r.width > 50; }

}  // namespace

// Members are initialised in the order the header declares them, so mnuHelp exists before mnuInfo
// and mnuAboutKVL take it as their parent. The literal "mnuZur\xFC" "ck" is split because c is a
// hex digit and would otherwise be read as part of the escape.
FormZR::FormZR(Program& program, WindowSystem& windows)
    : Form(windows, kWindow.name),
      cmdZZ(add<CommandButton>("cmdZZ")),
      cmdZZ2(add<CommandButton>("cmdZZ2")),
      cmdzz3(add<CommandButton>("cmdzz3")),
      cmdzz4(add<CommandButton>("cmdzz4")),
      cmdtaeglich(add<CommandButton>("cmdtaeglich")),
      cmdmonatlich(add<CommandButton>("cmdmonatlich")),
      cmdjahrlich(add<CommandButton>("cmdjahrlich")),
      cmdAblaufD(add<CommandButton>("cmdAblaufD")),
      CmdTilgungsD(add<CommandButton>("CmdTilgungsD")),
      cmdfmTab(add<CommandButton>("cmdfmTab")),
      cmdGrundF(add<CommandButton>("cmdGrundF")),
      mnuReset(add<Menu>("mnuReset")),
      mnuHelp(add<Menu>("mnuHelp")),
      mnuInfo(add<Menu>("mnuInfo", -1, &mnuHelp)),
      mnuAboutKVL(add<Menu>("mnuAboutKVL", -1, &mnuHelp)),
      mnuZurück(add<Menu>("mnuZur\xFC" "ck")),
      mnuEnde(add<Menu>("mnuEnde")),
      program_(program) {
  cmdZZ.setWidth(2892);  // the design width every button copies
  cmdZZ.Click = [this] { cmdZZ_Click(); };
  cmdZZ2.Click = [this] { cmdZZ2_Click(); };
  cmdzz3.Click = [this] { cmdzz3_Click(); };
  cmdzz4.Click = [this] { cmdzz4_Click(); };
  cmdtaeglich.Click = [this] { cmdtaeglich_Click(); };
  cmdmonatlich.Click = [this] { cmdmonatlich_Click(); };
  cmdjahrlich.Click = [this] { cmdjahrlich_Click(); };
  cmdAblaufD.Click = [this] { cmdAblaufD_Click(); };
  CmdTilgungsD.Click = [this] { CmdTilgungsD_Click(); };
  cmdfmTab.Click = [this] { cmdfmTab_Click(); };
  cmdGrundF.Click = [this] { cmdGrundF_Click(); };
  mnuReset.Click = [this] { mnuReset_Click(); };
  mnuInfo.Click = [this] { mnuInfo_Click(); };
  mnuAboutKVL.Click = [this] { mnuAboutKVL_Click(); };
  mnuZurück.Click = [this] { mnuZurück_Click(); };
  mnuEnde.Click = [this] { mnuEnde_Click(); };
}

void FormZR::Form_Load() {
  if (Form* main = windows().loadedForm(win::FormH)) setIcon(main->Icon());
  program_.FillTextTables();
  setCaption(program_.txt(Tbl::gTxtModuleName, 4));

  // Same order as kButtons, because the tooltip and caption loops below pair the two by index.
  const std::array<CommandButton*, 11> buttons{&cmdZZ,        &cmdZZ2,     &cmdzz3,       &cmdzz4,
                                               &cmdtaeglich,  &cmdmonatlich, &cmdjahrlich, &cmdAblaufD,
                                               &CmdTilgungsD, &cmdfmTab,   &cmdGrundF};
  for (CommandButton* b : buttons) b->setVisible(true);
  cmdZZ.setFontBold(false);
  cmdZZ.setFontSize(8);
  for (CommandButton* b : buttons) {
    b->setFontBold(cmdZZ.FontBold());
    b->setFontSize(cmdZZ.FontSize());
  }
  // Placed before the button height is derived from the window: a height of 6750 gives buttons of
  // 0.06 * 6750 = 405.
  PlaceAtFixedPosition();
  cmdZZ.setHeight(0.06f * Height());
  for (CommandButton* b : buttons) {
    b->setWidth(cmdZZ.Width());
    b->setHeight(cmdZZ.Height());
  }
  for (std::size_t i = 0; i < buttons.size(); ++i)
    buttons[i]->setToolTipText(program_.txt(Tbl::gTxtFinModuleTip, kButtons[i].element));
  mnuReset.setCaption(program_.txt(Tbl::gTxtMenu, 9));
  mnuHelp.setCaption(program_.txt(Tbl::gTxtMenu, 58));
  mnuInfo.setCaption(program_.txt(Tbl::gTxtMenu, 58));
  mnuAboutKVL.setCaption(program_.txt(Tbl::gTxtMenu, 63));
  mnuZurück.setCaption(program_.txt(Tbl::gTxtMenu, 2));
  mnuEnde.setCaption(program_.txt(Tbl::gTxtMenu, 1));
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->setCaption(program_.txt(Tbl::gTxtFinModuleName, kButtons[i].element));
    buttons[i]->setTabIndex(kButtons[i].tabIndex);
  }
}

// Each value is set under its own guard, so one that fails does not keep the others from being
// set.
void FormZR::PlaceAtFixedPosition() {
  SkipOnError([&] { setLeft(500); });
  SkipOnError([&] { setTop(1000); });
  SkipOnError([&] { setHeight(6750); });
  SkipOnError([&] { setWidth(8800); });
}

void FormZR::Form_Activate() {
  // The menu opens at its fixed place; coming back to it from another window
  // keeps the place the user has given it since.
  const std::string path = DeckPath();
  // Stays false when there is no path, when reading fails or when the stored place is too small,
  // since the assignment is reached only after a successful read.
  bool usable = false;
  SkipOnError([&] { usable = !path.empty() && PlaceUsable(ReadDeckRecord(path, *this)); });
  const bool take = activationPlace_.Take(*this, path, usable);
  // The stored place is applied first, and the fixed place set at the end of this handler then
  // overrides its left, top, height and width.
  if (take) DeckoptionFormZR();
  program_.navigation().gFormZRopenflag = 1;
  program_.smartHandOver().gSmartInitflag = 0;
  if (take) PlaceAtFixedPosition();
}

// Each button's top follows from the one above it, so the order of the list matters. With buttons
// 405 high the step is 555: the left column stands at 300, 855, 1410 and 1965, then after an extra
// gap of 500 at 3020, 3575 and 4130.
void FormZR::Form_Resize() {
  SkipOnError([&] {
    const Single h = CInt(cmdZZ.Height());
    const Single step = h + 150;
    cmdZZ.Move(800, 300);
    CommandButton* previous = &cmdZZ;
    for (CommandButton* b : {&cmdZZ2, &cmdzz3, &cmdzz4, &cmdtaeglich, &cmdmonatlich, &cmdjahrlich}) {
      b->Move(800, previous->Top() + step + (b == &cmdtaeglich ? 500 : 0));
      previous = b;
    }
    // With the design width of 2892 the right column starts at 800 + 2892 + 1000 = 4692. Its first
    // three buttons share the tops of the left column's first three, and cmdfmTab lines up with
    // cmdjahrlich.
    const Single right = cmdZZ.Left() + cmdZZ.Width() + 1000;
    cmdAblaufD.Move(right, cmdZZ.Top());
    CmdTilgungsD.Move(right, cmdAblaufD.Top() + step);
    cmdGrundF.Move(right, CmdTilgungsD.Top() + step);
    cmdfmTab.Move(right, cmdjahrlich.Top());
  });
}

// A refused end sets cancel, which keeps the window open, and returns before the open flag is
// touched.
void FormZR::Form_Unload(Integer& cancel) {
  if (!ProgramMayEnd(program_)) {
    cancel = 1;
    return;
  }
  program_.navigation().gFormZRopenflag = 0;
  EndProgram(program_);
}

// ---- position file ----

std::string FormZR::DeckPath() const {
  // Callers take the empty result as "no file" and skip reading or writing; without this test the
  // name would point into the root folder.
  const std::string& folder = program_.folders().gDeckFolder;
  return folder.empty() ? "" : folder + "/DeckfrmZR.BIN";
}

void FormZR::DeckHoldOnFormZR() {
  SkipOnError([&] {
    const std::string path = DeckPath();
    if (!path.empty()) WriteDeckRecord(program_, path, StoredPlaceOf(*this));
  });
}

// With no path or a failing read the window stays where it is; the defaults apply only to a record
// that was read but is not usable. The limits are strict, so a stored left of exactly 50 already
// leads to the defaults.
void FormZR::DeckoptionFormZR() {
  SkipOnError([&] {
    const std::string path = DeckPath();
    if (path.empty()) return;
    const DeckRecord r = ReadDeckRecord(path, *this);
    if (PlaceUsable(r)) {
      ApplyDeckRecord(*this, r);
    } else {
      setLeft(800);
      setTop(800);
      setHeight(9500);
      setWidth(5000);
    }
  });
}

// The state goes to normal first because, as in VB, a minimised or maximised form cannot be moved
// or sized. One guard covers all steps, so a failure skips the rest.
void FormZR::Reset() {
  SkipOnError([&] {
    setWindowState(vbNormal);
    setTop(700);
    setLeft(700);
    setWidth(5000);
    setHeight(9500);
    Form_Resize();
    setWindowState(vbNormal);
  });
}

// ---- buttons ----

template <class Before, class After>
void FormZR::Open(WindowId<Form> className, Before&& before, After&& after) {
  // A finance window the program does not have yet leaves the menu open.
  if (!windows().isRegistered(className)) return;
  // Stored while the menu is still on screen, so the file holds the place the user left it in.
  DeckHoldOnFormZR();
  Form& window = windows().form(className);
  // `before` runs ahead of Show so that sizes are set when the window appears; `after` follows
  // Show because a field in a hidden window cannot take the focus.
  before(window);
  window.Show();
  after(window);
  Hide();
}

void FormZR::Open(WindowId<Form> className) {
  Open(className, [](Form&) {}, [](Form&) {});
}

void FormZR::cmdZZ_Click() { Open(win::Form2); }
void FormZR::cmdZZ2_Click() { Open(win::FormZZ2); }
void FormZR::cmdzz3_Click() { Open(win::Formzz3); }
void FormZR::cmdzz4_Click() { Open(win::Formzz4); }
void FormZR::cmdtaeglich_Click() { Open(win::Form2C); }
void FormZR::cmdmonatlich_Click() { Open(win::Form2a); }
void FormZR::cmdjahrlich_Click() { Open(win::Form2b); }
void FormZR::cmdAblaufD_Click() { Open(win::Form26); }

// Built from the same constants the click handlers pass to FocusField, so the declared names and
// the ones looked up stay in step.
std::vector<Form::NameTable> FormZR::DesignNameTables() const {
  return {{"focus on opening", {kLoanFocus}, win::Form27.name},
          {"focus on opening", {kAnnuityFocus}, win::Form2D.name},
          {"focus on opening", {kFactorTableFocus}, win::FormfmTab.name}};
}

void FormZR::CmdTilgungsD_Click() {
  Open(win::Form27, [](Form&) {}, [](Form& loan) { FocusField(loan, kLoanFocus); });
}

void FormZR::cmdGrundF_Click() {
  Open(win::Form2D, [](Form&) {}, [](Form& annuity) { FocusField(annuity, kAnnuityFocus); });
}

void FormZR::cmdfmTab_Click() {
  Open(
      win::FormfmTab,
      [](Form& table) {
        table.setHeight(7000);
        table.setWidth(7000);
      },
      [this](Form& table) {
        // Set only after Show has returned, so code that runs during Show sees the earlier value.
        // The menu is hidden here before the focus moves, and Open's own Hide then finds it hidden
        // already.
        program_.navigation().gFmTabFromZRflag = -1;
        Hide();
        FocusField(table, kFactorTableFocus);
      });
}

// ---- menus ----

void FormZR::mnuReset_Click() { Reset(); }

void FormZR::mnuInfo_Click() {
  HideInfoWindow(program_);
  ShowInfoPageZR(program_);
}

// The stacking is settled before the window is made visible, so that it comes up above the menu.
void FormZR::mnuAboutKVL_Click() {
  Form& about = windows().form(win::frmAboutKvl);
  about.ZOrder(vbBringToFront);
  ZOrder(vbSendToBack);
  about.setVisible(true);
}

// Hides the menu instead of unloading it, so Form_Unload, which ends the program, does not run.
void FormZR::mnuZurück_Click() {
  program_.navigation().gFormZRopenflag = 0;
  DeckHoldOnFormZR();
  Hide();
  windows().form(win::FormH).Show();
}

// The place is stored before the program ends; Form_Unload does not store it itself.
void FormZR::mnuEnde_Click() {
  DeckHoldOnFormZR();
  EndProgram(program_);
}

}  // namespace kv
