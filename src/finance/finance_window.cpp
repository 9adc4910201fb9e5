/*
 * Gives the finance windows a shared frame of menus, focus and navigation, steered by the
 * FinanceFrameDesign that a window passes to its constructor. FinanceResultWindow puts the names
 * of its leading menus into that design before the base builds the menu bar. Activation restores
 * the window's place and focuses the first field; Back and End save the place before they leave.
 * The functions at the end read and check input fields, write grid cells and hold the decimal
 * places setting at its maximum during a run.
 */
#include "finance/finance_window.h"

#include <cmath>

#include "common/help_pages.h"
#include "common/line_checks.h"
#include "common/number_field_checks.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/program_end.h"
#include "common/rounding.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/store_edit_window.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/window_system.h"
#include "platform/services/image.h"

namespace kv {

// frameDesign_ has to be initialised before the menus, since several take their names from it, and
// C++ follows the order of declaration in the class, not this list. leadingCreated_ is there so
// that the leading menus are created ahead of mnuRechner2.
FinanceWindow::FinanceWindow(Program& program, WindowSystem& windows, std::string className, FinanceFrameDesign frameDesign)
    : Form(windows, std::move(className)),
      program_(program),
      frameDesign_(std::move(frameDesign)),
      leadingCreated_(createLeadingMenus()),
      mnuRechner2(add<Menu>("mnuRechner2")),
      mnuKommastelle(createDecimalMenu()),
      mnuHelp(add<Menu>("mnuHelp")),
      mnuInfo(add<Menu>("mnuInfo", -1, &mnuHelp)),
      mnuAboutKVL(add<Menu>("mnuAboutKVL", -1, &mnuHelp)),
      mnuZuruck(add<Menu>("mnuZuruck")),
      cmdEND2(add<Menu>(frameDesign_.endMenu)) {
  // The field the activation focuses is the one the user goes on in when a
  // panel goes, unless the window names another.
  if (const char* home = frameDesign_.homeField ? frameDesign_.homeField : frameDesign_.firstField; *home)
    setFocusHome({home});
  mnuRechner2.Click = [this] { mnuRechner2_Click(); };
  if (mnuKommastelle) mnuKommastelle->Click = [this] { mnuKommastelle_Click(); };
  mnuInfo.Click = [this] { mnuInfo_Click(); };
  mnuAboutKVL.Click = [this] { mnuAboutKVL_Click(); };
  // The call is virtual, so a window with its own Back, such as FormfmTab, is reached through this
  // one handler.
  mnuZuruck.Click = [this] { mnuZuruck_Click(); };
  cmdEND2.Click = [this] { cmdEND2_Click(); };
}

int FinanceWindow::createLeadingMenus() {
  for (const std::string& name : frameDesign_.leadingMenus) add<Menu>(name);
  return static_cast<int>(frameDesign_.leadingMenus.size());
}

Menu* FinanceWindow::createDecimalMenu() {
  if (!frameDesign_.decimalMenu || !*frameDesign_.decimalMenu) return nullptr;
  return &add<Menu>(frameDesign_.decimalMenu);
}

Menu& FinanceWindow::ownMenu(const std::string& name) {
  return dynamic_cast<Menu&>(namedControl(name));
}

// The base constructor has created the four leading menus by the time the members are set, so they
// are looked up by name here and not added a second time. The two result items are new and hang
// below mnuSenden.
FinanceResultWindow::FinanceResultWindow(Program& program, WindowSystem& windows, std::string className,
                                         FinanceFrameDesign frameDesign, const char* printCaption, bool printShown)
    : FinanceWindow(program, windows, std::move(className), withResultMenus(std::move(frameDesign))),
      cmdPrint2(ownMenu("cmdPrint2")),
      mnuSave(ownMenu("mnuSave")),
      mnuSenden(ownMenu("mnuSenden")),
      mnuRechner(ownMenu("mnuRechner")),
      mnuErgebnisANa(add<Menu>("mnuErgebnisANa", -1, &mnuSenden)),
      mnuErgebnisANb(add<Menu>("mnuErgebnisANb", -1, &mnuSenden)) {
  cmdPrint2.setCaption(printCaption);
  mnuSave.setCaption("Speichern");
  mnuSenden.setCaption("Senden");
  mnuErgebnisANa.setCaption("Ergebnis an (a)");
  mnuErgebnisANb.setCaption("Ergebnis an (b)");
  mnuRechner.setCaption("&Rechner");
  if (!printShown) cmdPrint2.setVisible(false);
  for (Menu* m : {&mnuSave, &mnuSenden, &mnuRechner}) m->setVisible(false);
  mnuRechner2.setCaption("Rechner&2");
  if (mnuKommastelle) mnuKommastelle->setCaption("Dezi&malstelle");
  mnuHelp.setCaption("Help");
  mnuInfo.setCaption("Info");
  mnuAboutKVL.setCaption("About KVL");
  // The literal is split because a hex escape takes in every hex digit that follows: unsplit, the
  // c would be read as part of the escape.
  mnuZuruck.setCaption("&Zur\xFC" "ck");
  cmdEND2.setCaption("&Ende");
}

FinanceFrameDesign FinanceResultWindow::withResultMenus(FinanceFrameDesign frameDesign) {
  frameDesign.leadingMenus = {"cmdPrint2", "mnuSave", "mnuSenden", "mnuRechner"};
  return frameDesign;
}

const std::string& FinanceWindow::txt(Tbl table, int element) const { return program_.txt(table, element); }

void FinanceWindow::SetFrameMenuCaptions() {
  mnuRechner2.setCaption(txt(Tbl::gTxtMenu, 5));
  if (mnuKommastelle) mnuKommastelle->setCaption(txt(Tbl::gTxtMenu, 4));
  mnuHelp.setCaption(txt(Tbl::gTxtMenu, 58));
  mnuInfo.setCaption(txt(Tbl::gTxtMenu, 58));
  mnuAboutKVL.setCaption(txt(Tbl::gTxtMenu, 63));
  mnuZuruck.setCaption(txt(Tbl::gTxtMenu, 2));
  cmdEND2.setCaption(txt(Tbl::gTxtMenu, 1));
}

void FinanceWindow::TakeMainWindowIcon() {
  if (Form* main = windows().loadedForm(win::FormH)) setIcon(main->Icon());
}

std::vector<Form::NameTable> FinanceWindow::DesignNameTables() const {
  NameTable fields{"focus fields", {}};
  for (const char* name : {frameDesign_.firstField, frameDesign_.clickField, frameDesign_.homeField})
    if (name && *name) fields.names.emplace_back(name);
  if (frameDesign_.clickNeedsFrame1 || frameDesign_.dblClickShowsFrame1) fields.names.emplace_back("Frame1");
  return {fields};
}

void FinanceWindow::focusField(const char* name) {
  if (!name || !*name) return;
  // The lookup stays outside SkipOnError, so a failure there is not silently passed over. Showing
  // comes before SetFocus because a hidden control cannot take the focus.
  Control& field = namedControl(name);
  SkipOnError([&] { field.setVisible(true); });
  SkipOnError([&] { field.SetFocus(); });
}

// ---- handlers ----

void FinanceWindow::Form_Activate() {
  SkipOnError([&] { RestoreWindowPositionOnActivation(program_, frameDesign_.windowNumber, activationPlace_); });
  // A negative value means the design leaves the program-wide setting alone; 0 is a real value and
  // sets no decimal places.
  if (frameDesign_.activationDecimals >= 0) program_.settings().gDecimalPlaces = frameDesign_.activationDecimals;
  focusField(frameDesign_.firstField);
}

void FinanceWindow::Form_Unload(Integer& cancel) {
  // Closing the window asks the whole program to end; if EndProgram returns false, the nonzero
  // cancel keeps the window open.
  if (!EndProgram(program_)) cancel = 1;
}

void FinanceWindow::Form_Click() {
  if (frameDesign_.clickNeedsFrame1) {
    if (!namedControl("Frame1").Visible()) return;
  }
  focusField(frameDesign_.clickField);
}

void FinanceWindow::Form_DblClick() {
  if (!frameDesign_.dblClickShowsFrame1) return;
  SkipOnError([&] { Cls(); });
  Control& frame = namedControl("Frame1");
  SkipOnError([&] { frame.setVisible(true); });
}

void FinanceWindow::mnuRechner2_Click() {
  if (frameDesign_.smartSavesPosition) SaveFramePosition();
  if (frameDesign_.smartDecimals >= 0) program_.settings().gDecimalPlaces = frameDesign_.smartDecimals;
  ShowSmartCalculator();
}

void FinanceWindow::mnuKommastelle_Click() { InputKommastelle(program_); }

void FinanceWindow::mnuInfo_Click() {
  HideInfoWindow(program_);
  if (frameDesign_.helpPage) frameDesign_.helpPage(program_);
}

void FinanceWindow::mnuAboutKVL_Click() {
  Form& about = windows().form(win::frmAboutKvl);
  about.ZOrder(vbBringToFront);
  ZOrder(vbSendToBack);
  about.setVisible(true);
}

void FinanceWindow::mnuZuruck_Click() {
  // Back hides the smart calculator with its edit windows: a text one holds
  // unwritten is not hidden away unasked, as at every other host's Back.
  if (!UnwrittenTextsMayGo(program_, {win::frmSmartEdit1.name, win::frmSmartEdit2.name})) return;
  // The flag changes when the calculator goes, not whether it does: first, or after the interest
  // menu is up. The separate SkipOnError calls let later steps run when an earlier one fails, so a
  // failed save does not keep the window on screen.
  if (frameDesign_.backHidesSmartFirst) SkipOnError([&] { HideSmartCalculator(); });
  SkipOnError([&] { SaveFramePosition(); });
  SkipOnError([&] { setVisible(false); });
  SkipOnError([&] { ShowInterestMenu(); });
  if (!frameDesign_.backHidesSmartFirst) SkipOnError([&] { HideSmartCalculator(); });
}

void FinanceWindow::cmdEND2_Click() {
  SkipOnError([&] { SaveFramePosition(); });
  EndProgram(program_);
}

// ---- steps ----

void FinanceWindow::SaveFramePosition() { SaveWindowPosition(program_, frameDesign_.windowNumber, *this); }

void FinanceWindow::ShowSmartCalculator() {
  // Written before the check below, so the key of the latest host is stored even when the
  // calculator is not registered; FormfmTab's is SmartFMTab.
  program_.smartHandOver().gSmartHostKey = frameDesign_.smartHostKey;
  // The smart calculator is a window of its own module; without it the menu does nothing.
  if (!windows().isRegistered(win::smallfrm4)) return;
  ShowBesideOwner(windows().form(win::smallfrm4), *this, *services().screen);
}

void FinanceWindow::HideSmartCalculator() {
  if (!windows().isRegistered(win::smallfrm4)) return;
  Form& smart = windows().form(win::smallfrm4);
  if (!smart.Visible()) return;
  // Its edit windows go with it and keep their places, as beside the other hosts.
  for (const char* name : {win::frmSmartEdit1.name, win::frmSmartEdit2.name})
    if (auto* edit = dynamic_cast<StoreEditWindow*>(windows().loadedForm(name)); edit && edit->Visible())
      SkipOnError([&] {
        edit->DeckHoldOn();
        edit->Hide();
      });
  smart.setVisible(false);
}

void FinanceWindow::ShowInterestMenu() { windows().form(win::FormZR).setVisible(true); }

void FinanceWindow::PrintWindowImage() {
  try {
    PrintForm();  // cancels its own job when a step fails
  } catch (const std::exception&) {
    program_.MsgBox(txt(Tbl::gTxtMsg, 3));
  }
}

// ---- tools ----

RunDecimals::RunDecimals(Program& program) : program_(program) {
  // The setting is raised to kMaxDecimalPlaces while the object lives, and places_ keeps what to
  // put back. A setting of 2 comes back as 2; one above the maximum is cut first, so the maximum
  // is what comes back.
  Integer& setting = program_.settings().gDecimalPlaces;
  if (setting > kMaxDecimalPlaces) setting = kMaxDecimalPlaces;
  places_ = setting;
  setting = kMaxDecimalPlaces;
}

RunDecimals::~RunDecimals() { restore(); }

// May run early and again from the destructor; both write the same places_, so a change made to
// the setting in between is lost.
void RunDecimals::restore() { program_.settings().gDecimalPlaces = places_; }

double FieldValue(const std::string& text) { return Val(text); }


double Checked(double value) { return CheckedDouble(value); }

void WriteGridCell(FlexGrid& grid, Long row, Long col, const std::string& text, Color back, Color fore, bool bold,
                   Integer alignment) {
  // Row and column come first because the cell properties and the text apply to the grid's current
  // cell. The grid is left standing on this cell.
  grid.setRow(row);
  grid.setCol(col);
  grid.setCellBackColor(back);
  grid.setCellForeColor(fore);
  grid.setCellFontBold(bold);
  grid.setCellAlignment(alignment);
  grid.setText(text);
}

void WriteGridHeading(FlexGrid& grid, Long row, Long col, const std::string& text, Integer alignment) {
  grid.setRow(row);
  grid.setCol(col);
  grid.setCellAlignment(alignment);
  grid.setText(text);
}

void ShowSummaryOverflow(Program& program, ComboBox& box, Color colour) {
  const std::string& message = program.txt(Tbl::gTxtMsg, 4);
  box.setFontSize(12);
  box.setForeColor(colour);
  box.AddItem(Space(10) + message);
  box.setText(message);
}

void ReturnNormalisesField(Program& program, Integer keyAscii, TextBox& field, Control& next) {
  if (keyAscii != vbKeyReturn) return;
  const auto step = [&program](auto&& f) {
    // A failed step reports message 2 and the next still runs, so the focus moves on even if the
    // text could not be checked.
    if (!SkipOnError(f)) program.MsgBox(program.txt(Tbl::gTxtMsg, 2));
  };
  step([&] { field.setText(CheckInputLine(program, field.Text(), 0)); });
  step([&] { next.SetFocus(); });
}

bool DecimalPointsAccepted(Program& program, std::initializer_list<TextBox*> fields) {
  for (TextBox* f : fields) {
    // The check works on a copy, so the field keeps what the user typed whatever happens to the
    // text there. The first refused field ends the loop, and an empty list is accepted.
    std::string copy = f->Text();
    Integer refused = 0;
    CheckDecimalPoint(program, copy, refused);
    if (refused) return false;
  }
  return true;
}

bool IsPlusNumber(const std::string& text) {
  std::string copy = text;
  Integer refused = 0;
  CheckPlusNumber(copy, refused);
  return refused == 0;
}

namespace {

// Shows `message` with the field's text between "   ***   " and "   ***"; true.
bool FieldTextRefused(Program& program, const TextBox& field, const std::string& message) {
  program.MsgBox(message + "   ***   " + field.Text() + "   ***");
  return true;
}

}  // namespace

// Val alone would take 1.2 from 1.2.3, so the whole text has to read as a number first; 0 is
// refused.
bool ReadsAsPositive(const std::string& text) { return ReadsWholeAsNumber(text) && Val(text) > 0; }

bool PlusNumberRefused(Program& program, const TextBox& field, const std::string& message) {
  // The plus check comes first and the one-number check runs only when it passes, so a text
  // failing both brings one message.
  return !IsPlusNumber(field.Text()) ? FieldTextRefused(program, field, message)
                                     : NotOneNumberRefused(program, field, message);
}

bool NotOneNumberRefused(Program& program, const TextBox& field, const std::string& message) {
  return !ReadsWholeAsNumber(field.Text()) && FieldTextRefused(program, field, message);
}

}  // namespace kv
