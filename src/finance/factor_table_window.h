// The finance factor table FormfmTab: for a duration n and an interest rate p
// it shows the six finance factors (accumulation, discount, present value,
// annuity, final value and residual value factor), rounded to the decimal
// places setting. Return in the rate field computes; the run button stays
// hidden. The menus and navigation are the finance window frame's, with a
// Back and a double-click that return to the window that opened the table.
#pragma once

#include <array>

#include "common/window_names.h"
#include "finance/finance_window.h"
#include "platform/model/command_button.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/text_box.h"

namespace kv {

class FormfmTab : public FinanceResultWindow {
 public:
  static constexpr WindowId<FormfmTab> kWindow{win::FormfmTab.name};
  FormfmTab(Program& program, WindowSystem& windows);

  Menu& mnuEnde;  // the frame's End item

  // ---- controls, all inside Frame1 ----
  Frame& Frame1;
  Label& Label1;
  Label& LJahr;
  TextBox& TextJahr;
  Label& LZinssatz;
  TextBox& TextZinssatz;
  Label &L1, &L2, &L3, &L4, &L5, &L6;
  TextBox& TextAufz;  // accumulation factor
  TextBox& TextAbz;   // discount factor
  TextBox& TextDSF;   // present value factor
  TextBox& TextKWF;   // annuity factor
  TextBox& TextEWF;   // final value factor
  TextBox& TextRVF;   // residual value factor
  CommandButton& cmdRun;

  Integer pLoadHeight() const { return pLoadHeight_; }
  Integer pLoadWidth() const { return pLoadWidth_; }
  Integer pLabel1Top() const { return pLabel1Top_; }

  // ---- event handlers ----
  void Form_Load() override;
  void Form_Resize() override;
  void Form_DblClick() override;
  void Frame1_DblClick();
  void TextJahr_KeyPress(Integer& keyAscii);
  void TextZinssatz_KeyPress(Integer& keyAscii);
  void cmdRun_Click() { Compute(false); }
  void cmdPrint2_Click();
  void mnuZuruck_Click() override;
  void mnuEnde_Click() { cmdEND2_Click(); }

 private:
  // Back to the window that opened the table (double-click).
  void returnToOpener();
  // The computation; rateTold: the rate's line check has named its fault.
  void Compute(bool rateTold);
  std::array<TextBox*, 6> results() { return {&TextAufz, &TextAbz, &TextDSF, &TextKWF, &TextEWF, &TextRVF}; }

  Integer pLoadHeight_ = 0;
  Integer pLoadWidth_ = 0;
  Integer pLabel1Top_ = 0;
  // The layout waits until the set-up has taken its base.
  bool layoutBaseTaken_ = false;
};

}  // namespace kv
