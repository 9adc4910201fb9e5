// The savings plan windows: Form2a (monthly payment) and Form2b (yearly
// payment). One design: three input fields (payment, duration, interest
// rate), the run button, the summary box cbo4 with its Delete button, and the
// plan list below the frame. The two windows differ only in the data of a
// SavingsDesign.
#pragma once

#include <string>

#include "common/window_names.h"
#include "finance/finance_window.h"
#include "platform/model/combo_box.h"
#include "platform/model/command_button.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/text_box.h"
#include "texts/text_tables.h"

namespace kv {

inline constexpr Color kSavingsBackColor = RGB(190, 170, 170);

// One entry of the text tables.
struct TextRef {
  Tbl table;
  int element;
};

// What differs between the monthly and the yearly window.
struct SavingsDesign {
  const char* className;
  Integer windowNumber;
  const char* smartHostKey;
  void (*helpPage)(Program&);
  int moduleName;         // gTxtFinModuleName element of the caption
  TextRef frameCaption;   // how interest is credited
  TextRef paymentLabel;   // L1
  TextRef durationLabel;  // L2
  TextRef paymentMessage; // Text1 refused by the character check
  TextRef periodWord;     // "After month = "
  TextRef summaryBefore;  // "Final amount after "
  TextRef summaryAfter;   // " month(s): "
  TextRef tooLong;        // a duration beyond what the period counter holds
  double rateDivisor;     // q = p / rateDivisor + 1
  int groupSize;          // an empty line after every this many periods
  int stampIndent;        // blanks before the time stamp heading line
  bool summaryOnTop;      // a new summary goes to the top of cbo4 (else the bottom)
  bool yearly;            // duration held as a Single; Return in Text2 checks it
  bool heightFirst;       // Form_Load sets the height before the width
  double frameHeight, frameWidth;  // Frame1 as fractions of the load size
  double fieldGap;        // between the labels and the fields, fraction of the load height
  Single runMargin;       // cmdRun's width: frame width - right edge of Text3 - this
  Single listNarrower;    // List1 is this much narrower than Frame1
  const char* returnTags[3];  // "Error! " tags of Return failures in Text1..Text3
  const char* runTag;         // "Error! " tag of a run-time failure in the run
};

class SavingsWindow : public FinanceResultWindow {
 public:
  SavingsWindow(Program& program, WindowSystem& windows, const SavingsDesign& design);

  const SavingsDesign& design() const { return design_; }

  // ---- controls ----
  Frame& Frame1;
  Label& L1;
  Label& L2;
  Label& L3;
  TextBox& Text1;  // payment per period
  TextBox& Text2;  // duration in periods
  TextBox& Text3;  // interest rate, percent a year
  CommandButton& cmdRun;
  ComboBox& cbo4;  // summaries
  CommandButton& Command1;  // Delete
  ListBox& List1;  // the plan

  // ---- public variables ----
  Integer xg = 0;  // period lines since the last empty line
  Integer gLoadHeight = 0;
  Integer gLoadWidth = 0;

  // ---- event handlers ----
  void Form_Load() override;
  void Form_Resize() override;
  void Text1_KeyPress(Integer& keyAscii);
  void Text2_KeyPress(Integer& keyAscii);
  void Text3_KeyPress(Integer& keyAscii);
  void cmdRun_Click();
  void cbo4_Click();
  void Command1_Click();

 private:
  void FieldReturn(Integer keyAscii, int field);
  // The checks and the plan.
  void RunPlan();
  // Ends a run with a message: no list or summary of an earlier run stays
  // beside the inputs that were refused.
  void EndWithMessage(const std::string& message);

  SavingsDesign design_;
};

class Form2a : public SavingsWindow {
 public:
  static constexpr WindowId<Form2a> kWindow{win::Form2a.name};
  Form2a(Program& program, WindowSystem& windows);
};

class Form2b : public SavingsWindow {
 public:
  static constexpr WindowId<Form2b> kWindow{win::Form2b.name};
  Form2b(Program& program, WindowSystem& windows);
};

}  // namespace kv
