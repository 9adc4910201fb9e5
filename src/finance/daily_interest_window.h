// The daily interest window Form2C: start capital, duration in days and
// yearly rate in; one line per day in the list below the frame, the
// summaries in cbo4 and the interest earned in Text1.
#pragma once

#include "common/window_names.h"
#include "finance/finance_window.h"
#include "platform/model/combo_box.h"
#include "platform/model/command_button.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/text_box.h"

namespace kv {

inline constexpr Color kDailyBackColor = RGB(190, 170, 170);
inline constexpr Color kDailyResultBlue = RGB(0, 0, 255);

class Form2C : public FinanceResultWindow {
 public:
  static constexpr WindowId<Form2C> kWindow{win::Form2C.name};
  Form2C(Program& program, WindowSystem& windows);

  // ---- controls ----
  Frame& Frame1;
  Label& L1;
  Label& L2;
  Label& L3;
  CommandButton& cmdRun;
  ComboBox& cbo4;   // summaries, newest first
  TextBox& Text1;   // interest earned
  TextBox& Text3;   // start capital
  TextBox& Text4;   // duration in days
  TextBox& Text5;   // interest rate, percent a year
  CommandButton& Command1;  // Delete
  ListBox& List1;   // one line per day

  // ---- public variables ----
  Integer xg = 0;  // day lines since the last empty line
  Integer gLoadHeight = 0;
  Integer gLoadWidth = 0;

  // ---- event handlers ----
  void Form_Load() override;
  void Form_Resize() override;
  void Text3_KeyPress(Integer& keyAscii);
  void Text4_KeyPress(Integer& keyAscii);
  void Text5_KeyPress(Integer& keyAscii);
  void cmdRun_Click();
  void Command1_Click();

 private:
  void FieldReturn(Integer keyAscii, int field);
  // After the list was emptied.
  void RunDays();
  // Empties the list, the summary and the interest field, so that no result
  // of an earlier run stands beside the inputs of a failed one.
  void ClearResults();
  void EndWithMessage(const std::string& message);
};

}  // namespace kv
