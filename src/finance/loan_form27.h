// Form27: the annuity loan. A constant yearly payment pays the loan off,
// the last year in whole months; extra repayments listed in Grid1 either
// shorten the duration or lower the payment. The plan goes into Grid2 and a
// summary into Text1; the plan can be saved as a report and the window
// printed.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/grid_cell_editor.h"
#include "common/window_names.h"
#include "finance/finance_window.h"
#include "finance/loan_plans.h"
#include "platform/model/command_button.h"
#include "platform/model/flex_grid.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/text_box.h"
#include "platform/services/services.h"

namespace kv {

inline constexpr Color kAnnuityCountedColor = RGB(255, 255, 100);
inline constexpr Color kAnnuityExtraColor = RGB(255, 255, 0);

// The background colours of the colour cycle of the title line, 1 to 10.
extern const Color kForm27Colors[10];

class Form27 : public FinanceWindow {
 public:
  static constexpr WindowId<Form27> kWindow{win::Form27.name};
  Form27(Program& program, WindowSystem& windows);

  // ---- menus left of the frame's ----
  Menu& mnuDatei;            // hidden
  Menu& mnuOeffnen;          // hidden
  Menu& mnuDrucken;
  Menu& mnuSave;
  Menu& mnuBeende;           // hidden
  Menu& mnuBeitragsenken;    // hidden
  Menu& mnuLaufzeitskurzen;  // hidden
  Menu& mnuSondertilgung;
  Menu& mnuRechner;          // hidden

  // ---- input panel ----
  Frame& Frame1;
  Label& Frame1Label;
  Label& L1;
  TextBox& Text3;  // debt
  Label& L2;
  TextBox& Text4;  // interest rate, percent a year
  Label& L31;
  TextBox& Text5;  // initial redemption rate, percent a year
  Label& L32;
  Label& L33;
  TextBox& Text6;  // monthly payment
  TextBox& Text1;  // summary
  CommandButton& cmdRun;
  CommandButton& Command1;  // extra payments lower the payment
  CommandButton& Command2;  // extra payments shorten the duration
  // ---- plan panel ----
  Frame& Grid2Frame;
  Label& LabelFrameGrid2;
  Label& Label2FrameGrid2;
  FlexGrid& Grid2;
  // ---- extra-payment panel ----
  Frame& Frame2;
  Label& Label1;  // "Close"
  FlexGrid& Grid1;
  TextBox& Text2;  // cell editor
  ListBox& List1;  // never shown
  CommonDialogState Dialog1;

  // ---- public variables ----
  Integer pLoadHeight = 0;
  Integer pLoadWidth = 0;
  Integer pRow = 0;
  bool gnflag = false;
  Integer gZ = 0, gSp = 0;  // cell being edited
  Integer gNrofsTJ = 0;     // extra-payment rows used up in the current run
  Integer gVZ = 0;          // row whose amount applies in the current year
  Integer gIPfehler = 0;    // -1: the extra-payment table was refused
  Integer gTjahr = 0;       // year of the extra payment that applies
  Integer gNjahr = 0;       // last year of the plan in the grid
  Integer pColorCount = 0;  // colour cycle of the title line

  const std::string& PlanTitle() const { return gPlanTitle; }

  // ---- public methods ----
  // False when an input was refused or could not be held (after its one
  // message): no plan was computed from the fields.
  bool RunAnnuityPlan();
  void RunShortenDuration();
  void RunReducePayment();
  void IPSonderTilgung();
  void ChecksTJahr(Integer& year);
  void SaveGridDateien();

  // ---- event handlers ----
  void Form_Load() override;
  void Form_Resize() override;
  void Form_DragOver(Control& source, Single x, Single y, Integer state) override;
  void Text3_KeyPress(Integer& keyAscii);
  void Text4_KeyPress(Integer& keyAscii);
  void Text5_KeyPress(Integer& keyAscii);
  void Text6_KeyPress(Integer& keyAscii);
  void cmdRun_Click();
  void Command1_Click();
  void Command2_Click();
  void Frame1Label_Click();
  void mnuSondertilgung_Click();
  void Label1_Click();
  void Grid1_Click();
  void Text2_Change();
  void Text2_KeyPress(Integer& keyAscii);
  void mnuInfo_Click() override;
  void mnuDrucken_Click();
  void mnuSave_Click();

 private:
  bool FieldRefused(TextBox& field, int errorElement);
  bool RunAnnuityPlanSteps();  // RunAnnuityPlan within its decimal places and overflow message
  void FieldReturn(Integer keyAscii, TextBox& field, int errorElement, Control& next);
  bool ExtraCellsPass();
  void RunWithExtras(AnnuityMode mode);
  std::vector<ExtraPaymentRow> ExtraTable() const;
  // Return and Tab (+1) or Shift+Tab (-1) in the editor: the entry checked,
  // stored, and the editor on to the next or previous cell.
  void EnterCell(int step);
  // On from the current cell, year then amount, row by row within rows 1 to
  // 99; at either end the editor stays where it is.
  void GoOn(int step);
  bool narrowScreen() const;

  std::string gPlanTitle;
  std::unique_ptr<GridCellEditor> cells_;
  bool loading_ = false;  // the load sizes the window before its layout exists
};

}  // namespace kv
