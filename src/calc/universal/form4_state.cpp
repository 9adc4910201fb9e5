// The universal calculator window's state file DeckUni.BIN, its reset,
// activation, angle mode, Back and the end of the program.
#include <initializer_list>
#include <vector>

#include "calc/smart/smart_service_relays.h"
#include "calc/universal/form4.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/navigation_state.h"
#include "common/program.h"
#include "common/program_end.h"
#include "common/relays.h"
#include "common/rounding.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/store_edit_window.h"
#include "common/store_files.h"
#include "common/store_state.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

namespace {

constexpr Color kGrey = RGB(170, 170, 170);
// Must agree with the field lists in ReadUniDeck and WriteUniDeck; the shortest accepted file
// length is worked out from it as well.
constexpr int kDeckValues = 10;
constexpr Single kFirstWidth = 12165;
constexpr Single kFirstHeight = 7200;

void HideIfRegistered(WindowSystem& ws, WindowId<Form> name) {
  // A window that fails to hide is skipped, so a caller hiding several goes on with the next one.
  if (ws.isRegistered(name)) SkipOnError([&] { ws.form(name).Hide(); });
}

}  // namespace

UniDeckRecord ReadUniDeck(const std::string& path) {
  // Gives the values as stored, without fitting them to the screen. mnuBack_Click and
  // Form_Activate compare two such records, and a change of screen does not make those differ.
  const std::vector<Integer> v = ReadDeckValues(path, kDeckValues);
  UniDeckRecord r;
  // The order is that of the file and has to match the list in WriteUniDeck; swapping two entries
  // in one place alone would load values into the wrong settings.
  Integer* fields[] = {&r.top,          &r.left,     &r.height,        &r.width,
                       &r.fontSize,     &r.colorScheme, &r.gradmass,   &r.decimalPlaces,
                       &r.decimalPlacesSmart, &r.groupOrder};
  // Stops at the shorter of the two lists: a file with four values fills the place alone and the
  // other fields keep their defaults, while surplus values are ignored.
  for (int i = 0; i < kDeckValues && i < static_cast<int>(v.size()); ++i) *fields[i] = v[static_cast<std::size_t>(i)];
  return r;
}

UniDeckRecord ReadUniDeck(const std::string& path, const IScreen& screen, const EdgeAllowance& edges) {
  // Fits just the place and the font size. The other values are still as read, so DeckOptionUni
  // checks the ranges of decimal places and grouping order itself.
  UniDeckRecord r = ReadUniDeck(path);
  const DeckRecord place = FitDeckRecord(DeckRecord{r.top, r.left, r.height, r.width}, screen, edges);
  r.top = place.top;
  r.left = place.left;
  r.height = place.height;
  r.width = place.width;
  r.fontSize = DeckFontSize(r.fontSize);
  return r;
}

void WriteUniDeck(Program& program, const std::string& path, const UniDeckRecord& r) {
  WriteDeckValues(program, path,
                  {r.top, r.left, r.height, r.width, r.fontSize, r.colorScheme, r.gradmass, r.decimalPlaces,
                   r.decimalPlacesSmart, r.groupOrder});
}

// Put together at each call, so a changed gDeckFolder counts from the next read or write on.
std::string form4::DeckPath() const { return program_.folders().gDeckFolder + "\\DeckUni.BIN"; }

void form4::DeckHoldOnUni() {
  SettingsState& st = program_.settings();
  // Callers change their setting first and then call this, since the whole record is collected
  // from the present state. A failed write is skipped and leaves the setting in memory valid.
  SkipOnError([&] {
    const DeckRecord place = StoredPlaceOf(*this);
    UniDeckRecord r{place.top,
                    place.left,
                    place.height,
                    place.width,
                    st.gFontSizeUni,
                    program_.part<UniversalState>().gColorSchemeUni,
                    pGradmass,
                    st.gDecimalPlaces,
                    st.gDecimalPlacesSmart,
                    st.gGrupeOrdNum};
    WriteUniDeck(program_, DeckPath(), r);
  });
}

void form4::DeckOptionUni() {
  SettingsState& st = program_.settings();
  UniDeckRecord r;
  // Stays 0 when reading fails, which leads into the branch with the defaults.
  long length = 0;
  SkipOnError([&] {
    r = ReadUniDeck(DeckPath(), *services().screen, screenEdgeAllowance());
    length = FileLength(DeckPath());
  });
  // A missing, short or zeroed record (after Reset All, for instance) would
  // put the window in a corner at no size with 0 places and no grouping
  // order: the first-start defaults serve instead.
  if (length < 2 * 2 * kDeckValues || r.height <= 0 || r.width <= 0) {
    // This also writes a new record, so the next read finds a complete one.
    ApplyFirstStartDefaults();
    // As a restore does: the labels and mode buttons take the window's colour.
    ApplyBackColorToLabels(true);
    Form_Resize();
    return;
  }
  const IScreen& screen = *services().screen;
  const DeckRecord place{r.top, r.left, r.height, r.width};
  if (pKeepPlace) {
    // Coming back from another window: the window stays where the user put
    // it, as far as it lies wholly on the screen; a part beyond an edge
    // comes back onto it, as every window's stored place does.
    const DeckRecord here = DeckRecordOf(*this);
    const DeckRecord fitted = FitDeckRecord(here, *this);
    if (fitted != here) ApplyDeckRecord(*this, fitted);
  } else if (DeckRecordUsable(place, screen)) {
    // Reached when the place is not to be kept, for instance when DeckOptionUni is called by name.
    ApplyDeckRecord(*this, place);
  } else {
    SkipOnError([&] {
      // A stored place that cannot be used gives way to the first-start size, set in by a
      // twentieth of the screen.
      Move(0.05f * screen.Width(), 0.05f * screen.Height(), kFirstWidth, kFirstHeight);
    });
  }
  st.gFontSizeUni = r.fontSize;
  SkipOnError([&] {
    if (r.fontSize > 0) setFontSize(r.fontSize);
  });
  pGradmass = r.gradmass;
  // 0 is a valid number of places; a value below it or above the limit becomes 4.
  st.gDecimalPlaces = r.decimalPlaces >= 0 && r.decimalPlaces <= kMaxDecimalPlaces ? r.decimalPlaces : 4;
  st.gDecimalPlacesSmart = r.decimalPlacesSmart;
  // Orders run from 1 to 4, so a stored 0 or 7 turns into 1.
  const Integer order = r.groupOrder >= 1 && r.groupOrder <= 4 ? r.groupOrder : 1;
  st.gGrupeOrdNum = order;
  st.gGrupeOrdNumMenu = order;
  RaiseXClick();
  // Kept for a scheme number without a colour, such as the 39 that ResetSettingsUni sets: the
  // window then stays as it is.
  const Color noted = BackColor();
  // Set before the write below, which would otherwise store the scheme number from before the
  // read.
  program_.part<UniversalState>().gColorSchemeUni = r.colorScheme;
  setBackColor(UniSchemeColor(r.colorScheme).value_or(noted));
  for (Control* c : std::initializer_list<Control*>{&Label1, &Label2, &LabelDEGRAD, &cmdRad, &cmdDEG, &cmdMitV,
                                                    &cmdOhneV, &cmdDefineVari})
    c->setBackColor(BackColor());
  // Writes the corrected values back, so a place, font size or order that was out of range is also
  // put right in the file.
  DeckHoldOnUni();
  program_.part<UniversalState>().gColorSchemeUni = r.colorScheme;
  Form_Resize();
}

void form4::mnuResetUni_Click() { SkipOnError([&] { ResetSettingsUni(); }); }

void form4::ResetSettingsUni() {
  NavigationState& navigation = program_.navigation();
  SettingsState& settings = program_.settings();
  // An emptied file has no usable record, so nothing of the old settings can be read back after
  // the reset.
  SkipOnError([&] { WriteLines(program_, DeckPath(), {}); });
  // WriteLines ends every line; an empty list leaves an empty file.
  setWindowState(vbNormal);
  // Makes Form_Activate, called at the end, apply the first-start defaults.
  navigation.gFirstStartflag = 0;
  pGradmass = 0;
  settings.gFontSizeUni = 12;
  // Form_Resize may have replaced these captions with shorter or longer ones; the saved texts come
  // back first.
  cmd7.setCaption(savedCmd7_);
  cmdLineUP.setCaption(savedLineUp_);
  cmdLineDown.setCaption(savedLineDown_);
  cmdVzeileUP.setCaption(savedVzeileUp_);
  cmdVzeileDown.setCaption(savedVzeileDown_);
  // Lies just past the last scheme. The first-start defaults turn the window grey and store this
  // number, and DeckOptionUni finds no colour for it and leaves the grey.
  program_.part<UniversalState>().gColorSchemeUni = 39;
  pColorRestart = true;
  for (Control* c : std::initializer_list<Control*>{&Label1, &LabelDEGRAD, &Label2, &cmdDEG, &cmdRun, &cmdG,
                                                    &cmdLineDown, &cmdLineUP, &cmdGLloeschen, &cmdUnDo, &cmdEdit1,
                                                    &cmdEdit2, &cmdDefineVari})
    c->setBackColor(BackColor());
  cmdCls.setBackColor(RGB(220, 180, 250));
  // Has to come last: it relies on the flag being 0 and the file being empty.
  Form_Activate();
}

// ---- activation ----

void form4::ApplyFirstStartDefaults() {
  NavigationState& navigation = program_.navigation();
  SettingsState& settings = program_.settings();
  SmartHandOverState& handOver = program_.smartHandOver();
  WindowSystem& ws = windows();
  {
    // Keeps later activations from applying the defaults again until a reset sets the flag back to
    // 0.
    navigation.gFirstStartflag = 1;
    settings.gDecimalPlaces = 4;
    settings.gFontSizeUni = 12;
    SetFontSizeChecks();
    SkipOnError([&] {
      rText1.setFontSize(settings.gFontSizeUni);
      rText2.setFontSize(rText1.FontSize());
      cmdCBO1.setFontSize(rText1.FontSize());
    });
    setBackColor(kGrey);
    const IScreen& screen = *services().screen;
    SkipOnError([&] { Move(0.05f * screen.Width(), 0.05f * screen.Height(), kFirstWidth, kFirstHeight); });
    DeckHoldOnUni();
    // Both are needed because they are placed side by side. On a screen 20000 wide the first
    // starts at 2000 and, being 4400 wide, puts the second at 6450 with a gap of 50.
    if (ws.isRegistered(win::frmUniEdit1) && ws.isRegistered(win::frmUniEdit2)) {
      SkipOnError([&] {
        Form& e1 = ws.form(win::frmUniEdit1);
        Form& e2 = ws.form(win::frmUniEdit2);
        e1.Move(0.1f * screen.Width(), 0.65f * screen.Height(), 4400, 3200);
        e2.Move(0.1f * screen.Width() + 4400 + 50, 0.65f * screen.Height(), 4400, e1.Height());
        RunRelay(program_, callin::HoldOnEdit1Uni, false);
        RunRelay(program_, callin::HoldOnEdit2Uni, false);
      });
    }
    // The same key that mnusmartRechner_Click passes when it opens the smart calculator for this
    // window.
    handOver.gSmartHostKey = "SmartatUni";
    HideIfRegistered(ws, win::smallfrm4);
    RaiseBogenmassClick();
    ApplyGroupingOrder(1);
    RaiseXClick();
    // Written a second time because the angle mode and the grouping order were set after the first
    // write.
    DeckHoldOnUni();
  }
}

void form4::Form_Activate() {
  NavigationState& navigation = program_.navigation();
  SettingsState& settings = program_.settings();
  StoreState& stores = program_.stores();
  stores.gUniEditRefreshflag = 0;
  // Runs before the file is read, so that the read below finds the record just written.
  if (navigation.gFirstStartflag == 0) ApplyFirstStartDefaults();
  // Only the place depends on the rule; the settings are read back every time.
  SkipOnError([&] {
    const UniDeckRecord r = ReadUniDeck(DeckPath(), *services().screen, screenEdgeAllowance());
    const bool usable = FileLength(DeckPath()) >= 2 * 2 * kDeckValues &&
                        DeckRecordUsable(DeckRecord{r.top, r.left, r.height, r.width}, *services().screen);
    // The place on screen is kept when Take declines the stored one, or when the file still holds
    // what mnuBack_Click noted. If the record was changed in between and Take accepts it, the
    // window moves to the new place.
    pKeepPlace = !pActivationPlace.Take(*this, DeckPath(), usable) ||
                 (usable && pDeckAtBack && *pDeckAtBack == ReadUniDeck(DeckPath()));
  });
  // The noted record counts for one activation.
  pDeckAtBack.reset();
  DeckOptionUni();
  // Set for the one call above. Left on, it would make a later call of DeckOptionUni by name
  // ignore the stored place.
  pKeepPlace = false;
  // The same range as the font menu offers, 10 to 20; 8 or 24 becomes 12.
  if (settings.gFontSizeUni < 10 || settings.gFontSizeUni > 20) settings.gFontSizeUni = 12;
  SkipOnError([&] {
    FontStyle font = rText1.Font();
    font.name = "Arial";
    font.bold = true;
    font.size = settings.gFontSizeUni;
    rText1.setFont(font);
    rText2.setFontSize(rText1.FontSize());
    cmdCBO1.setFontSize(rText1.FontSize());
  });
  SetFontSizeChecks();
  // Comes after the font size is restored, since the height is measured from the text.
  FitInputHeights();
  // pGradmass was just read from the file; this brings the menus, the label and the shared flags
  // into line with it.
  if (pGradmass == 1) RaiseGradmassClick();
  else if (pGradmass == 0) RaiseBogenmassClick();
  // A hidden window cannot take the focus.
  if (Visible()) SkipOnError([&] { rText1.SetFocus(); });
}

// ---- angle mode ----

void form4::RaiseGradmassClick() {
  SettingsState& st = program_.settings();
  // Changes the mode in memory without writing it, so that Form_Activate can use it for a restore;
  // the menu handler adds the write. The chosen mode's entry shows text 33 and the other one text
  // 6, where RaiseBogenmassClick uses 34 and 5.
  pGradmass = 1;
  mnuGradmass.setCaption(txt(Tbl::gTxtCap, 33));
  mnuTovikGradmass.setCaption(mnuGradmass.Caption());
  LabelDEGRAD.setCaption(txt(Tbl::gTxtCap, 33));
  LabelDEGRAD.setForeColor(RGB(0, 0, 255));
  mnuGradmass.setChecked(true);
  mnuTovikGradmass.setChecked(true);
  mnuBogenmass.setCaption(txt(Tbl::gTxtCap, 6));
  mnuTovikBogenmass.setCaption(mnuBogenmass.Caption());
  mnuBogenmass.setChecked(false);
  mnuTovikBogenmass.setChecked(false);
  // The two flags are opposites, with -1 for the active mode, and must be changed together.
  st.gDEGflag = -1;
  st.gRADflag = 0;
}

void form4::RaiseBogenmassClick() {
  SettingsState& st = program_.settings();
  // 0 is also what a reset leaves, so this is the mode of a first start.
  pGradmass = 0;
  mnuBogenmass.setCaption(txt(Tbl::gTxtCap, 34));
  mnuTovikBogenmass.setCaption(mnuBogenmass.Caption());
  LabelDEGRAD.setCaption(txt(Tbl::gTxtCap, 34));
  LabelDEGRAD.setForeColor(RGB(255, 0, 0));
  mnuBogenmass.setChecked(true);
  mnuTovikBogenmass.setChecked(true);
  mnuGradmass.setCaption(txt(Tbl::gTxtCap, 5));
  mnuTovikGradmass.setCaption(mnuGradmass.Caption());
  mnuGradmass.setChecked(false);
  mnuTovikGradmass.setChecked(false);
  st.gDEGflag = 0;
  st.gRADflag = -1;
}

void form4::mnuGradmass_Click() {
  RaiseGradmassClick();
  // Without this write the next activation would bring back the mode stored before.
  DeckHoldOnUni();
}

void form4::mnuBogenmass_Click() {
  RaiseBogenmassClick();
  DeckHoldOnUni();
}

// ---- Back and end ----

void form4::mnuBack_Click() {
  // Back hides the edit windows of both calculators: a text one holds
  // unwritten is not hidden away unasked.
  if (!UnwrittenTextsMayGo(program_, {win::frmUniEdit1.name, win::frmUniEdit2.name, win::frmSmartEdit1.name,
                                      win::frmSmartEdit2.name}))
    return;
  SmartHandOverState& st = program_.smartHandOver();
  WindowSystem& ws = windows();
  st.gSmartHostKey = "SmartatUni";
  // Each window's state is held before that window is hidden, and every step is guarded by itself,
  // so one failure does not keep the others open.
  SkipOnError([&] { RelayDeckHoldOnSmart(program_); });
  HideIfRegistered(ws, win::smallfrm4);
  SkipOnError([&] { RelayDeckHoldOnfrmUniEdit1(program_); });
  HideIfRegistered(ws, win::frmUniEdit1);
  SkipOnError([&] { RelayDeckHoldOnfrmUniEdit2(program_); });
  HideIfRegistered(ws, win::frmUniEdit2);
  // Noted for the next Form_Activate, which compares it with the file to see whether the record
  // changed while the window was hidden.
  SkipOnError([&] { pDeckAtBack = ReadUniDeck(DeckPath()); });
  Hide();
  if (ws.isRegistered(win::FormH)) SkipOnError([&] { ws.form(win::FormH).Show(); });
}

// Unloading passes through Form_QueryUnload, so the menu entry gets the same question and the same
// clean-up as closing the window.
void form4::mnuEnd_Click() { Unload(vbFormCode); }

void form4::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  (void)unloadMode;
  // Asked before anything is written or hidden: when it is refused, the window stays open with all
  // its partners as they were.
  if (!ProgramMayEnd(program_)) {
    cancel = 1;
    return;
  }
  SmartHandOverState& st = program_.smartHandOver();
  WindowSystem& ws = windows();
  st.gSmartHostKey = "SmartatUni";
  SkipOnError([&] { RelayDeckHoldOnfrmUniEdit1(program_); });
  HideIfRegistered(ws, win::frmUniEdit1);
  SkipOnError([&] { RelayDeckHoldOnfrmUniEdit2(program_); });
  HideIfRegistered(ws, win::frmUniEdit2);
  SkipOnError([&] { RelayDeckHoldOnSmart(program_); });
  HideIfRegistered(ws, win::smallfrm4);
  // The window's own record has to be written before EndProgram.
  DeckHoldOnUni();
  EndProgram(program_);
}

void form4::Form_DragOver(Control& source, Single x, Single y, Integer state) {
  (void)state;
  // The dragged control follows the pointer with its upper left corner; Form_DragDrop sets the
  // final place in the same way.
  source.setLeft(x);
  source.setTop(y);
}

void form4::Form_DragDrop(Control& source, Single x, Single y) {
  source.setLeft(x);
  source.setTop(y);
}

}  // namespace kv
