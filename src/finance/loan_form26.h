// Form26: the loan with constant redemption. The user types the debt, the
// interest rate and a redemption rate or a first-year monthly payment; the
// run writes the plan year by year into Grid1 and a summary into Text1; the
// plan can be saved as a report and the window printed.
#pragma once

#include <string>

#include "common/window_names.h"
#include "finance/finance_window.h"
#include "finance/loan_window_tools.h"
#include "platform/model/command_button.h"
#include "platform/model/flex_grid.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/text_box.h"
#include "platform/services/services.h"

namespace kv {

inline constexpr Color kLoanBandColor = RGB(255, 255, 160);

class Form26 : public FinanceWindow {
 public:
  static constexpr WindowId<Form26> kWindow{win::Form26.name};
  Form26(Program& program, WindowSystem& windows);

  // ---- menus left of the frame's ----
  Menu& mnuDatei;     // hidden
  Menu& mnuOeffnen;   // hidden
  Menu& mnuDrucken;
  Menu& mnuSpeichern;
  Menu& mnuRechner;   // hidden

  // ---- controls ----
  Frame& Frame1;
  Label& L1;
  Label& L2;
  Label& L3;
  Label& L4;
  Label& L5;
  TextBox& Text2;  // debt
  TextBox& Text3;  // interest rate, percent a year
  TextBox& Text4;  // redemption rate, percent of the debt a year
  TextBox& Text5;  // monthly payment of the first year
  CommandButton& cmdRun;
  TextBox& Text1;  // summary of the last plan
  Frame& Frame2;
  FlexGrid& Grid1;
  CommonDialogState Dialog1;

  // ---- public variables ----
  Integer pRow = 0;        // grid rows at load
  Integer gPlanYears = 0;  // years of the last completed plan
  Integer gLoadHeight = 0;
  Integer gLoadWidth = 0;

  // ---- public methods ----
  void Run();
  void SaveGridAbzDateien();

  // ---- event handlers ----
  void Form_Load() override;
  void Form_Resize() override;
  void Text2_KeyPress(Integer& keyAscii);
  void Text3_KeyPress(Integer& keyAscii);
  void Text4_KeyPress(Integer& keyAscii);
  void Text5_KeyPress(Integer& keyAscii);
  void cmdRun_Click();
  void mnuDrucken_Click();
  void mnuSpeichern_Click();

 private:
  void FieldReturn(Integer keyAscii, TextBox& field, int errorElement, Control& next);
  bool CellRefused(const TextBox& field, int errorElement);
  // "Error! " and the tag of the run's failures.
  void ShowRunFault();
  bool loading_ = false;  // the load sizes the window before its layout exists
};

}  // namespace kv
