// The annuity window Form2D: six questions on an annuity paid in arrears,
// one frame each (A present value, B final value, C and D the duration from
// either, E and F the yearly payment from either), each with three input
// fields, a result box holding the history of its results and a run button.
// The menus, navigation and window place are the finance window frame's.
#pragma once

#include <array>
#include <string>

#include "common/window_names.h"
#include "finance/annuity_formulas.h"
#include "finance/finance_window.h"
#include "platform/model/combo_box.h"
#include "platform/model/command_button.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/text_box.h"

namespace kv {

class Form2D : public FinanceResultWindow {
 public:
  static constexpr WindowId<Form2D> kWindow{win::Form2D.name};
  Form2D(Program& program, WindowSystem& windows);

  // ---- one frame per application ----
  Frame& Frame1;  // C
  Frame& Frame2;  // D
  Frame& Frame3;  // B
  Frame& Frame4;  // A
  Frame& Frame5;  // E
  Frame& Frame6;  // F
  Label &L1, &L2, &L3, &L4;
  Label &L21, &L22, &L23, &L24;
  Label &L31, &L32, &L33, &L34;
  Label &L41, &L42, &L43, &L44;
  Label &L51, &L52, &L53, &L54;
  Label &L61, &L62, &L63, &L64;
  TextBox &TextA1, &TextA2, &TextA3;  // C: P, R, p
  TextBox &TextB1, &TextB2, &TextB3;  // D: F, R, p
  TextBox &TextC1, &TextC2, &TextC3;  // B: R, n, p
  TextBox &TextD1, &TextD2, &TextD3;  // A: R, n, p
  TextBox &TextE1, &TextE2, &TextE3;  // E: P, n, p
  TextBox &TextF1, &TextF2, &TextF3;  // F: F, n, p
  ComboBox& cbo4;   // C
  ComboBox& cbo42;  // D
  ComboBox& cbo43;  // B
  ComboBox& cbo44;  // A
  ComboBox& cbo45;  // E
  ComboBox& cbo46;  // F
  CommandButton& cmdRun;   // C
  CommandButton& cmdRun2;  // D
  CommandButton& cmdRun3;  // B
  CommandButton& cmdRun4;  // A
  CommandButton& cmdRun5;  // E
  CommandButton& cmdRun6;  // F

  // The window's size at the end of its set-up, the base of its layout.
  Integer pLoadHeight() const { return pLoadHeight_; }
  Integer pLoadWidth() const { return pLoadWidth_; }

  // ---- event handlers ----
  void Form_Load() override;
  void Form_Resize() override;
  void cmdRun_Click();
  void cmdRun2_Click();
  void cmdRun3_Click();
  void cmdRun4_Click();
  void cmdRun5_Click();
  void cmdRun6_Click();

  // The Return key of an input field (TextA1_KeyPress ... TextF3_KeyPress):
  // the field's own handler, by its name.
  void FieldKeyPress(TextBox& field, Integer& keyAscii);
  std::vector<NameTable> DesignNameTables() const override;

  // What one application is made of.
  struct Application {
    AnnuityApp app;
    Frame* frame;
    Label* labels[4];       // three input labels, then the result label
    TextBox* fields[3];
    ComboBox* box;
    CommandButton* run;
    TextBox* focusAfter;    // nullptr: the focus stays
  };
  const Application& application(AnnuityApp app) const;

 private:
  void placeInFrame(const Application& a);
  void runApplication(const Application& a);
  void paintBoxBlue(ComboBox& box);

  std::array<Application, 6> apps_{};  // in letter order A to F
  Integer pLoadHeight_ = 0;
  Integer pLoadWidth_ = 0;
  // Resize events while the set-up sizes the window would lay it out on a
  // base not taken yet: the layout waits for the set-up's own call.
  bool layoutBaseTaken_ = false;
};

}  // namespace kv
