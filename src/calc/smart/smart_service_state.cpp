// The smart calculator's state per host window (its SmartDeckFile and the
// edit windows' position files), its Reset menus, the value-grid export and
// the formula font.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smart_service_shared.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/layout_state.h"
#include "common/program.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/smart_hosting.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

namespace {

constexpr const char* kLfCr = "\n\r";

// A coordinate as a 16-bit word, rounded half to even. One beyond the word's
// range cannot be stored and is written as 0, so that the restore gives the
// window its default place instead of one far off the screen.
Integer SmartDeckValue(Single twips) {
  const double r = std::nearbyint(static_cast<double>(twips));
  if (!(r >= std::numeric_limits<Integer>::min() && r <= std::numeric_limits<Integer>::max())) return 0;
  return static_cast<Integer>(r);
}

DeckRecord SmartDeckPlace(const Form& window) {
  return DeckRecord{SmartDeckValue(window.Top()), SmartDeckValue(window.Left()), SmartDeckValue(window.Height()),
                    SmartDeckValue(window.Width())};
}

// An edit window's place for the current host, when the window is shown and
// the host has edit-window files.
void SaveShownEditPlace(Program& program, WindowId<Form> className, int editWindow) {
  SkipOnError([&] {
    Form* edit = program.windows().loadedForm(className);
    if (!edit || !edit->Visible()) return;
    const FolderState& folders = program.folders();
    const SmartHandOverState& handOver = program.smartHandOver();
    const std::string path =
        SmartFilePath(folders.gDeckFolder, SmartEditDeckFileName(handOver.gSmartHostKey, editWindow));
    if (!path.empty()) WriteDeckRecord(program, path, SmartDeckPlace(*edit));
  });
}

// Text right-aligned in a field of width characters.
std::string RightAligned(const std::string& text, long width) {
  return Len(text) >= width ? text : Space(width - Len(text)) + text;
}

std::string TwoDigits(int v) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}

}  // namespace

void smallfrm4::DeckHoldOnSmart() {
  const FolderState& folders = program_.folders();
  const SettingsState& settings = program_.settings();
  const SmartHandOverState& handOver = program_.smartHandOver();
  smallfrm4& shared = SharedSmart(*this);
  SkipOnError([&] {
    const DeckRecord place = SmartDeckPlace(shared);
    const SmartDeckRecord record{place.top,           place.left,       place.height,
                                 place.width,         settings.gSmartAngleMode, settings.gFontSizeSmart,
                                 settings.gDecimalPlacesSmart, settings.gGrupeOrdNum};
    WriteSmartDeck(program_, SmartFilePath(folders.gDeckFolder, SmartDeckFileName(handOver.gSmartHostKey)), record);
  });
  SaveShownEditPlace(program_, win::frmSmartEdit1, 1);
  SaveShownEditPlace(program_, win::frmSmartEdit2, 2);
}

void smallfrm4::DeckOptionSmart() {
  FolderState& folders = program_.folders();
  SettingsState& settings = program_.settings();
  SmartHandOverState& handOver = program_.smartHandOver();
  smallfrm4& shared = SharedSmart(*this);
  SmartDeckRecord r = kSmartFirstSettings;
  SkipOnError(
      [&] { r = ReadSmartDeck(SmartFilePath(folders.gDeckFolder, SmartDeckFileName(handOver.gSmartHostKey)),
                              *services().screen, shared.screenEdgeAllowance()); });
  if (HoldsSmartPlace(r)) {
    SkipOnError([&] { shared.setTop(r.top); });
    SkipOnError([&] { shared.setLeft(r.left); });
    SkipOnError([&] { shared.setHeight(r.height); });
    SkipOnError([&] { shared.setWidth(r.width); });
  }
  settings.gSmartAngleMode = r.angleMode;
  settings.gFontSizeSmart = r.fontSize;
  settings.gDecimalPlacesSmart = r.decimalPlaces;
  settings.gGrupeOrdNum = r.groupOrder;
  settings.gGrupeOrdNumMenu = r.groupOrder;
  // Beside the windows with angle buttons the smart calculator takes their
  // mode: opening it never switches them.
  if (SharesMatrixAngle(handOver.gSmartHostKey)) settings.gSmartAngleMode = SmartStartAngleMode(program_);
  if (settings.gSmartAngleMode == 1 || settings.gSmartAngleMode == 2)
    SkipOnError([&] { ShowAngleMode(settings.gSmartAngleMode); });
  if (!HoldsSmartPlace(r)) {
    ApplySmartDefaultPlace(program_, shared);
    return;
  }
  // The first start writes the default place for every host: only another
  // place is one the user chose.
  if (!AtSmartDefaultPlace(program_, shared)) shared.takePlaceAsUsers();
}

// ---- Reset ----

namespace {

void ResetSmartState(smallfrm4& w, bool popup) {
  Program& program = w.program();
  FolderState& folders = program.folders();
  LayoutState& layout = program.layout();
  SettingsState& settings = program.settings();
  SmartHandOverState& handOver = program.smartHandOver();
  SkipOnError([&] {
    if (popup) handOver.gSmartInitflag = 0;
    else if (SmartStartAngleMode(program) == 1) w.RaiseGradmClick();
    else w.RaiseBogenmClick();
  });
  SkipOnError([&] {
    const std::string path = SmartFilePath(folders.gSysFolder, SmartDeckFileName(handOver.gSmartHostKey));
    if (!path.empty()) DeleteFile(program, path);
  });
  try {
    w.setLeft(12735);
    w.setTop(1470);
    w.setWidth(5920);
    // The compact size, as low as the layout allows: a lower window lets the
    // edit buttons cover the constant line and its list.
    w.setHeight(w.SmallestClearHeight());
    // On a screen too small for that place the window moves in until it is
    // whole on it, so that every button stays within reach.
    if (const IScreen* screen = w.services().screen.get()) {
      if (w.Left() + w.Width() > screen->Width()) w.setLeft(std::max<Single>(0, screen->Width() - w.Width()));
      if (w.Top() + w.Height() > screen->Height()) w.setTop(std::max<Single>(0, screen->Height() - w.Height()));
    }
    if (popup) {
      settings.gFontSizeSmart = 12;
      settings.gDecimalPlacesSmart = 4;
    }
    w.setBackColor(layout.gSmartBackColor);
    w.BCvonSmallfrm4(w.BackColor());
    const Color back = w.BackColor();
    std::vector<Control*> controls = {&w.Label1, &w.optionDEG, &w.optionRAD, &w.cmdRun};
    if (popup) controls.push_back(&w.cmdCls);
    for (Control* c : {static_cast<Control*>(&w.cmdUnDo), static_cast<Control*>(&w.cmdErgCls),
                       static_cast<Control*>(&w.cmdG), static_cast<Control*>(&w.cmdGLloeschen),
                       static_cast<Control*>(&w.cmdLineDown), static_cast<Control*>(&w.cmdLineUP),
                       static_cast<Control*>(&w.Label2), static_cast<Control*>(&w.cmdG2),
                       static_cast<Control*>(&w.cmdVariLoeschen), static_cast<Control*>(&w.cmdVzeileDown),
                       static_cast<Control*>(&w.cmdVzeileUP), static_cast<Control*>(&w.cmdUnDo2)})
      controls.push_back(c);
    for (Control* c : controls) c->setBackColor(back);
    if (popup) w.Form_Activate();
  } catch (const std::exception&) {
    if (popup) program.MsgBox(program.txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrSmart_111228014)", vbOKOnly);
  }
}

}  // namespace

void smallfrm4::mnuReset_Click() { ResetSmartState(*this, false); }
void smallfrm4::mnuTovikReset_Click() { ResetSmartState(*this, true); }

// ---- value-grid export and formula font ----

void smallfrm4::SaveToKVLoutput() {
  try {
    Dialog1.Flags = cdlOFNOverwritePrompt;
    Dialog1.DialogTitle = txt(Tbl::gTxtDialog, 4);
    Dialog1.CancelError = true;
    Dialog1.Filter = txt(Tbl::gTxtDialog, 2);
    Dialog1.FilterIndex = 3;
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 1) + kLfCr + "(ErrSmart005)", vbOKOnly);
    return;
  }
  bool chosen = false;
  SkipOnError([&] { chosen = services().commonDialog->ShowSave(Dialog1); });
  if (!chosen) return;

  // The file name goes to upper case; the folders keep their letter case.
  const std::string picked = Dialog1.FileName;
  const std::size_t slash = picked.find_last_of("/\\");
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  std::string name = picked.substr(0, start) + UCase(picked.substr(start));
  if (InStr(name, ".") == 0 || kv::Right(name, 3) != "TXT") name += ".TXT";
  pUserSave = name;

  const DateTime now = services().clock->Now();
  const std::string date = TwoDigits(now.month) + "-" + TwoDigits(now.day) + "-" + std::to_string(now.year);
  const std::string time = TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + ":" + TwoDigits(now.second);
  std::vector<std::string> lines = {"   " + pFunction + "  ( " + date + "/" + time + " )", ""};
  for (long row = 1; row <= static_cast<long>(pTotalPoints); ++row) {
    std::string c0, c1, c2;
    SkipOnError([&] { c0 = Grid1.TextMatrix(row, 0); });
    SkipOnError([&] { c1 = Grid1.TextMatrix(row, 1); });
    SkipOnError([&] { c2 = Grid1.TextMatrix(row, 2); });
    lines.push_back(RightAligned(c0, 8) + Replace(RightAligned(c1, 20), ",", ".") + "   " + Replace(c2, ",", "."));
  }
  SkipOnError([&] { WriteLines(program_, pUserSave, lines); });
}

void smallfrm4::FormelFont() {
  SkipOnError([&] {
    Dialog1.Flags = cdlCFBoth;
    SkipOnError([&] { services().commonDialog->ShowFont(Dialog1); });
    SharedSmart(*this).smrText1.setFontSize(Dialog1.Font.size);
  });
}

}  // namespace kv
