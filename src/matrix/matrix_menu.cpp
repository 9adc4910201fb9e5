/*
 * Shows six buttons that each open one matrix window, and keeps this menu's own place in a file
 * under the deck folder. A button's number indexes kTargets, which names the window to show and
 * the field that gets the focus there. OpenWindow, Back and Exit save the place first;
 * Form_Activate reads it back and lets DeckoptionMatrix apply it. Form_Load works out pRefWidth
 * and pResetWidth, which the default place and Reset use later.
 */
#include "matrix/matrix_menu.h"

#include "common/documents.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/help_pages.h"
#include "common/layout_state.h"
#include "common/program.h"
#include "common/program_end.h"
#include "common/skip_on_error.h"
#include "common/window_positions.h"
#include "platform/model/text_box.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

namespace {

// The windows of the six buttons, and their first size fields.
struct Target {
  WindowId<Form> window;
  const char* sizeField;
  bool hidesMain;
};
// The position in this table is the button number, so its order has to match buttons_ and the text
// elements read in Form_Load. Button 4, for example, opens FormMatrixInv, focuses its Text1 and
// hides FormH as well.
constexpr std::array<Target, 6> kTargets = {{
    {win::FormMatrixABPM, "Texti", false},
    {win::FormMatrixKM2, "Texti", false},
    {win::FormMatrixKM3, "Texti", false},
    {win::FormMatrixKM4, "Texti", false},
    {win::FormMatrixInv, "Text1", true},
    {win::frmMtransposition, "Texti", true},
}};

}  // namespace

formMatrixDeck::formMatrixDeck(Program& program, WindowSystem& windows)
    : Form(windows, kWindow.name),
      cmdMatrizenPM(add<CommandButton>("cmdMatrizenPM")),
      cmdMatrizenKM2(add<CommandButton>("cmdMatrizenKM2")),
      cmdMatrizenKM3(add<CommandButton>("cmdMatrizenKM3")),
      cmdMatrizenKM4(add<CommandButton>("cmdMatrizenKM4")),
      cmdMatrixInv(add<CommandButton>("cmdMatrixInv")),
      cmdTransponieren(add<CommandButton>("cmdTransponieren")),
      mnuReset(add<Menu>("mnuReset")),
      mnuHelp(add<Menu>("mnuHelp")),
      mnuInfo(add<Menu>("mnuInfo", -1, &mnuHelp)),
      mnuAboutKVL(add<Menu>("mnuAboutKVL", -1, &mnuHelp)),
      mnuZurueck(add<Menu>("mnuZurueck")),
      mnuEnde(add<Menu>("mnuEnde")),
      buttons_{&cmdMatrizenPM, &cmdMatrizenKM2, &cmdMatrizenKM3, &cmdMatrizenKM4, &cmdMatrixInv, &cmdTransponieren},
      program_(program) {
  setWidth(11955);
  setHeight(7605);
  // The number is captured by value, because b is gone by the time a click arrives.
  for (int b = 0; b < 6; ++b) buttons_[static_cast<std::size_t>(b)]->Click = [this, b] { OpenWindow(b); };
  mnuReset.Click = [this] { DeckResetMatrix(); };
  mnuInfo.Click = [this] {
    SkipOnError([&] {
      if (Form* info = this->windows().loadedForm(win::frmInfo)) info->Hide();
    });
    ShowInfoPageMatrix(program_);
  };
  mnuAboutKVL.Click = [this] { ShowAboutOver(*this); };
  // Each step has its own guard, so a failed save still hides the menu and brings FormH back.
  mnuZurueck.Click = [this] {
    SkipOnError([&] { DeckHoldOnMatrix(); });
    SkipOnError([&] { Hide(); });
    SkipOnError([&] { this->windows().form(win::FormH).Show(); });
  };
  mnuEnde.Click = [this] {
    SkipOnError([&] { DeckHoldOnMatrix(); });
    EndProgram(program_);
  };
}

std::string formMatrixDeck::DeckPath() const { return program_.folders().gDeckFolder + "\\DeckMatrix.BIN"; }

void formMatrixDeck::Form_Load() {
  LayoutState& s = program_.layout();
  program_.FillTextTables();
  setCaption(program_.txt(Tbl::gTxtModuleName, 6));
  SkipOnError([&] { setIcon(windows().form(win::FormH).Icon()); });
  const IScreen& screen = *services().screen;
  const bool narrow = screen.Width() < 12200;
  // Below a screen width of 12200 the buttons shrink with these two sizes. With a gBaseWidth of
  // 10000, pRefWidth becomes 8500, while pResetWidth is 9500 on either kind of screen.
  pRefWidth = CInt(narrow ? 0.85 * s.gBaseWidth : s.gBaseWidth);
  pRefHeight = CInt(narrow ? 0.75 * s.gBaseHeight : s.gBaseHeight);
  pResetWidth = CInt(0.95 * s.gBaseWidth);
  Single top = S(0.0603 * pRefHeight);
  for (int b = 0; b < 6; ++b) {
    CommandButton& button = *buttons_[static_cast<std::size_t>(b)];
    button.setVisible(true);
    button.Move(360, top, S(0.2433 * pRefWidth), S(0.0687 * pRefHeight));
    // The next button starts 100 below the real bottom edge of this one, read back from the
    // control instead of computed from the requested size.
    top = button.Top() + button.Height() + 100;
    button.setToolTipText(program_.txt(Tbl::gTxtMatrixModuleTip, b + 1));
    button.setCaption(program_.txt(Tbl::gTxtMatrixModuleName, b + 1));
    button.setTabIndex(b);
  }
  mnuReset.setCaption(program_.txt(Tbl::gTxtMenu, 9));
  mnuHelp.setCaption(program_.txt(Tbl::gTxtMenu, 58));
  mnuInfo.setCaption(program_.txt(Tbl::gTxtMenu, 58));
  mnuAboutKVL.setCaption(program_.txt(Tbl::gTxtMenu, 63));
  mnuZurueck.setCaption(program_.txt(Tbl::gTxtMenu, 2));
  mnuEnde.setCaption(program_.txt(Tbl::gTxtMenu, 1));
  SkipOnError([&] {
    // A quarter of the free height goes above the window: 4000 free gives a top of 1000. A window
    // as large as the screen or larger keeps its present top or left.
    if (screen.Height() - Height() > 0) setTop((screen.Height() - Height()) * 0.25f);
    if (screen.Width() - Width() > 0) setLeft((screen.Width() - Width()) / 2);
  });
}

void formMatrixDeck::Form_Activate() {
  std::vector<Integer> v;
  SkipOnError([&] { v = ReadDeckValues(DeckPath(), 4, *this); });
  // If the read fails, v stays empty and counts as nothing stored, just like four zeros.
  const bool stored = v.size() == 4 && (v[0] != 0 || v[1] != 0 || v[2] != 0 || v[3] != 0);
  if (activationPlace_.Take(*this, DeckPath(), stored)) DeckoptionMatrix();
}

void formMatrixDeck::Form_Resize() {
  if (WindowState() == vbMinimized) return;
  SkipOnError([&] {
    if (Width() <= 3560) setWidth(3560);
    if (Height() <= 6000) setHeight(6000);
  });
}

void formMatrixDeck::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  (void)unloadMode;
  // Closing this window ends the whole program. When EndProgram refuses, a nonzero cancel keeps
  // the window open.
  if (!EndProgram(program_)) cancel = 1;
}

void formMatrixDeck::DeckoptionMatrix() {
  const std::string path = DeckPath();
  bool empty = true;
  // If the check itself fails, empty stays true and the window is left where it is.
  SkipOnError([&] { empty = !FileExists(path) || FileLength(path) == 0; });
  std::vector<Integer> v;
  SkipOnError([&] { v = ReadDeckValues(path, 4); });
  if (empty || v.size() < 4) return;
  bool applied = false;
  // Values of 0 keep the present ones. The place they make up is fitted to
  // the screen as a whole, so that a value fitted to 0 cannot keep a present
  // one that no longer suits it; one that hides the title bar above the
  // screen is not taken.
  const IScreen& screen = *services().screen;
  // The values come as top, left, height, width. A file with 0, 500, 0, 9000 keeps the present top
  // and height and takes left 500 and width 9000.
  const DeckRecord place = FitDeckRecord(
      DeckRecord{v[0] != 0 ? v[0] : DeckValue(Top()), v[1] != 0 ? v[1] : DeckValue(Left()),
                 v[2] != 0 ? v[2] : DeckValue(Height()), v[3] != 0 ? v[3] : DeckValue(Width())},
      *this);
  const bool stored = v[0] != 0 || v[1] != 0 || v[2] != 0 || v[3] != 0;
  if (stored && DeckRecordUsable(place, screen)) SkipOnError([&] {
    // Set before the record is applied, so a failure while applying does not also bring on the
    // default place below.
    applied = true;
    ApplyDeckRecord(*this, place);
  });
  // Reached when the file holds four values but they are all zero or make up an unusable place. A
  // missing or short file has already returned above and changes nothing.
  if (!applied) {
    SkipOnError([&] {
      setHeight(8000);
      setWidth(pRefWidth);
      if (screen.Height() - Height() > 0) setTop((screen.Height() - Height()) * 0.25f);
      if (screen.Width() - Width() > 0) setLeft((screen.Width() - Width()) / 2);
    });
  }
}

void formMatrixDeck::DeckHoldOnMatrix() {
  SkipOnError([&] { WriteDeckRecord(program_, DeckPath(), StoredPlaceOf(*this)); });
}

void formMatrixDeck::DeckResetMatrix() {
  // The file goes first, and the window is then sized afresh. The next DeckHoldOnMatrix writes a
  // new file from wherever the window is by then.
  SkipOnError([&] { DeleteFile(program_, DeckPath()); });
  const IScreen& screen = *services().screen;
  SkipOnError([&] {
    setWidth(pResetWidth);
    setHeight(8000);
    if (screen.Height() - Height() > 0) setTop((screen.Height() - Height()) * 0.25f);
    if (screen.Width() - Width() > 0) setLeft((screen.Width() - Width()) / 2);
  });
}

void formMatrixDeck::OpenWindow(int button) {
  const Target& t = kTargets[static_cast<std::size_t>(button)];
  // Saved while the menu is still shown and before another window takes over.
  DeckHoldOnMatrix();
  if (t.hidesMain) SkipOnError([&] { windows().form(win::FormH).Hide(); });
  Hide();
  SkipOnError([&] {
    Form& w = windows().form(t.window);
    w.Show();
    // The cast throws if the named control is not a TextBox. The guard then ends the block with
    // the matrix window already shown, just without the focus set.
    TextBox& field = dynamic_cast<TextBox&>(w.namedControl(t.sizeField));
    field.setAlignment(2);
    field.setVisible(true);
    field.SetFocus();
  });
}

std::vector<Form::NameTable> formMatrixDeck::DesignNameTables() const {
  std::vector<NameTable> tables;
  // Built from kTargets, so the names listed here are the very ones OpenWindow looks up when a
  // button is clicked.
  for (const Target& t : kTargets) tables.push_back({"first size field", {t.sizeField}, t.window.name});
  return tables;
}

}  // namespace kv
