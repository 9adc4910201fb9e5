// The frame every finance window shares: its menu bar items for the smart
// calculator, the decimal places, the help page, the About window, Back and
// End; the activation that restores the window's place by window number and
// focuses its first field; closing, which ends the program; the clicks on the
// background; printing the window; and the small tools the finance runs
// have in common (holding the decimal places, the Return key of an input
// field, grid cells, reading and writing numbers).
//
// How a window uses it:
//
//   class Formzz3 : public FinanceWindow {
//    public:
//     Formzz3(Program& p, WindowSystem& w) : FinanceWindow(p, w, kZZ3Frame), Text1(add<TextBox>("Text1")) ...
//     void Form_Load() override { ...; SetFrameMenuCaptions(); }
//   };
//
// with a FinanceFrameDesign constant holding what differs between the windows
// (window number, smart calculator key, help page, first field, which steps
// a handler takes). The frame's menus are created by the FinanceWindow
// constructor, right after the window's own menus that stand left of them
// in the menu bar (FinanceFrameDesign::leadingMenus; reach them with
// ownMenu(name) in the member initialisers and give them their sub-items
// there). Everything the window adds after the base constructor (controls,
// popup menus) comes after the frame's menus. The handlers are virtual, so a
// window that does more or less overrides one and calls the
// frame's where it fits (for example Back of the finance factor table).
// Form_Load stays the window's own: it calls SetFrameMenuCaptions and, where
// the window takes the main window's icon, TakeMainWindowIcon.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "common/number_field_checks.h"
#include "common/window_positions.h"
#include "platform/model/combo_box.h"
#include "platform/model/flex_grid.h"
#include "platform/model/form.h"
#include "platform/model/menu.h"
#include "platform/model/text_box.h"
#include "platform/runtime/vb.h"
#include "texts/text_tables.h"

namespace kv {

class Program;

// What differs between the finance windows' frames.
struct FinanceFrameDesign {
  Integer windowNumber = 0;            // position file (SaveWindowPosition / RestoreWindowPosition)
  const char* smartHostKey = "";       // gSmartHostKey before the smart calculator is shown
  void (*helpPage)(Program&) = nullptr;  // the Info menu's page; nullptr: nothing but hiding frmInfo
  // The window's own top-level menus left of the frame's, in menu bar order.
  std::vector<std::string> leadingMenus;
  // Name of the decimal places menu ("" when the window has none).
  const char* decimalMenu = "mnuKommastelle";
  const char* endMenu = "cmdEND2";     // name of the End item
  const char* firstField = "Text1";    // focused on activation ("" none)
  // The field the user goes on in, where a window shown again takes the
  // keys; nullptr: firstField.
  const char* homeField = nullptr;
  const char* clickField = "Text1";    // focused by a click on the background ("" none)
  bool clickNeedsFrame1 = false;       // the click focuses only while Frame1 is visible
  bool dblClickShowsFrame1 = false;    // a double click clears the surface and shows Frame1
  Integer activationDecimals = -1;     // gDecimalPlaces set on every activation (-1: not set)
  bool smartSavesPosition = true;      // the smart calculator menu first saves the place
  Integer smartDecimals = -1;          // gDecimalPlaces set by the smart calculator menu (-1: not set)
  bool backHidesSmartFirst = false;    // Back hides the smart calculator before saving the place
};

// The window background of the finance windows and the background of their input fields.
inline constexpr Color kFinanceBackColor = RGB(215, 200, 200);
inline constexpr Color kFinanceFieldColor = RGB(235, 255, 255);
inline constexpr Color kGridFixedColor = RGB(230, 230, 230);
inline constexpr Color kWhite = RGB(255, 255, 255);
inline constexpr Color kBlack = RGB(0, 0, 0);
// Text colour of the overflow display of the savings and daily-interest windows.
inline constexpr Color kOverflowRed = RGB(255, 0, 0);

class FinanceWindow : public Form {
 private:
  // Declared first: they are initialised before the menus below.
  Program& program_;
  FinanceFrameDesign frameDesign_;
  ActivationPlace activationPlace_;
  int leadingCreated_;

 public:
  FinanceWindow(Program& program, WindowSystem& windows, std::string className, FinanceFrameDesign frameDesign);

  Program& program() const { return program_; }
  const FinanceFrameDesign& frameSpec() const { return frameDesign_; }

  // ---- the frame's menus, in menu bar order after the window's own ----
  Menu& mnuRechner2;
  Menu* mnuKommastelle;  // nullptr when the window has no decimal places menu
  Menu& mnuHelp;
  Menu& mnuInfo;         // under mnuHelp
  Menu& mnuAboutKVL;     // under mnuHelp
  Menu& mnuZuruck;
  Menu& cmdEND2;         // the End item, named as FinanceFrameDesign::endMenu

  // Captions of the frame's menus from gTxtMenu (5, 4, 58, 58, 63, 2, 1).
  void SetFrameMenuCaptions();
  // Takes the main window's icon when the main window is loaded.
  void TakeMainWindowIcon();

  // ---- the frame's handlers ----
  void Form_Activate() override;
  void Form_Unload(Integer& cancel) override;
  void Form_Click() override;
  void Form_DblClick() override;
  virtual void mnuRechner2_Click();
  virtual void mnuKommastelle_Click();
  virtual void mnuInfo_Click();
  virtual void mnuAboutKVL_Click();
  virtual void mnuZuruck_Click();
  virtual void cmdEND2_Click();

  // ---- steps the handlers are made of, for windows that vary them ----
  // SaveWindowPosition with the window's number and its present place.
  void SaveFramePosition();
  // The smart calculator beside this window (key set first); nothing when
  // the program has no smart calculator window.
  void ShowSmartCalculator();
  // Hides the smart calculator when it is shown.
  void HideSmartCalculator();
  // Makes the interest menu visible.
  void ShowInterestMenu();
  // Prints the window's image on the default printer and ends the job; a
  // failure shows "Error: No printer!" and cancels the job.
  void PrintWindowImage();

  const std::string& txt(Tbl table, int element) const;
  // The fields the frame focuses, and Frame1 where a click depends on it.
  std::vector<NameTable> DesignNameTables() const override;

 protected:
  // One of the window's own leading menus (FinanceFrameDesign::leadingMenus).
  Menu& ownMenu(const std::string& name);

 private:
  int createLeadingMenus();
  Menu* createDecimalMenu();
  void focusField(const char* name);
};

// A finance window whose own menus left of the frame's are Print, Save,
// Send (with the result items (a) and (b)) and Calculator. Only Print may be
// shown; the others never are and do nothing. The constructor sets the
// design captions of these menus and of the frame's menus.
class FinanceResultWindow : public FinanceWindow {
 public:
  Menu& cmdPrint2;
  Menu& mnuSave;
  Menu& mnuSenden;
  Menu& mnuRechner;
  Menu& mnuErgebnisANa;  // under mnuSenden
  Menu& mnuErgebnisANb;

 protected:
  // `frameDesign.leadingMenus` is replaced by the four menus above.
  FinanceResultWindow(Program& program, WindowSystem& windows, std::string className, FinanceFrameDesign frameDesign,
                      const char* printCaption, bool printShown);

 private:
  static FinanceFrameDesign withResultMenus(FinanceFrameDesign frameDesign);
};

// ---- tools of the finance runs ----

// Holds gDecimalPlaces at 22 while a run computes and sets it back on every
// way out. places() is the setting at the start, capped at 22 (a higher
// setting comes back as 22).
class RunDecimals {
 public:
  explicit RunDecimals(Program& program);
  ~RunDecimals();
  RunDecimals(const RunDecimals&) = delete;
  RunDecimals& operator=(const RunDecimals&) = delete;
  Integer places() const { return places_; }
  // Sets the setting back now (also done on destruction).
  void restore();

 private:
  Program& program_;
  Integer places_;
};

// The leading number of a field's text: blanks ignored, "." as decimal
// point, a sign and an exponent read, 0 when the text begins with no number.
double FieldValue(const std::string& text);

// The result of an arithmetic step, or run-time error 6 (overflow) when it
// is not a finite number (an invalid operation, a division by zero or an
// overflow).
double Checked(double value);

// Writes one grid cell with its format: background, text colour, bold and
// alignment first, then the text. The current cell moves there.
void WriteGridCell(FlexGrid& grid, Long row, Long col, const std::string& text, Color back = kWhite,
                   Color fore = kBlack, bool bold = false, Integer alignment = flexAlignCenterCenter);

// Writes a heading cell: its alignment, then the text; its colours stay
// those of the fixed cells.
void WriteGridHeading(FlexGrid& grid, Long row, Long col, const std::string& text,
                      Integer alignment = flexAlignCenterCenter);

// The overflow display of a summary box: 12-point text in `colour`, ten
// blanks and "Data overflow! " added at the end of its list, and
// "Data overflow! " alone as the text it shows.
void ShowSummaryOverflow(Program& program, ComboBox& box, Color colour);

// True when every field's text (a copy) passes CheckDecimalPoint; a refusal has shown its message.
bool DecimalPointsAccepted(Program& program, std::initializer_list<TextBox*> fields);

// True when CheckPlusNumber accepts the text (a copy is checked).
bool IsPlusNumber(const std::string& text);

// True when the field's text does not read whole as one number
// (ReadsWholeAsNumber); the refusal shows `message`, then the field's text
// between "   ***   " and "   ***".
bool NotOneNumberRefused(Program& program, const TextBox& field, const std::string& message);

// True when the text reads whole as one number above 0 (false for a number
// beyond the Double range).
bool ReadsAsPositive(const std::string& text);

// True when CheckPlusNumber refuses the field's text (a copy is checked) or
// the text is not one number the program can hold (ReadsWholeAsNumber); the
// refusal shows `message`, then the text between "   ***   " and "   ***".
bool PlusNumberRefused(Program& program, const TextBox& field, const std::string& message);

// The Return key in an input field of a finance window that only tidies the
// text: the field's text becomes CheckInputLine(text, 0) (a comma turns into
// a point), then `next` gets the focus. A failing step shows "Input error! "
// and the next step still runs. Returns at once for any key but Return.
void ReturnNormalisesField(Program& program, Integer keyAscii, TextBox& field, Control& next);

}  // namespace kv
