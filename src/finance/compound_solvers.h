// The three compound-interest solver windows of one design: three input
// fields, a run button and a five-by-five grid with one row per compounding
// frequency. FormZZ2 solves for the duration, Formzz3 for the interest rate,
// Formzz4 for the start capital; what differs is a SolverVariant.
#pragma once

#include <array>

#include "common/window_names.h"
#include "finance/finance_window.h"
#include "platform/model/command_button.h"
#include "platform/model/flex_grid.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/text_box.h"

namespace kv {

enum class SolverKind { Duration, InterestRate, StartCapital };

struct SolverVariant {
  SolverKind kind;
  int title;                      // gTxtFinModuleName
  int description;                // gTxtSolverCap, Label1
  std::array<int, 3> labels;      // gTxtFin, L1 to L3
  std::array<int, 3> tips;        // gTxtFinTip, Text1 to Text3
  std::array<int, 3> fieldErrors; // gTxtFin, a field refused by the character test
  std::array<int, 4> headings;    // gTxtFin, grid row 0, columns 1 to 4
  const char* errorTag;           // run-time error of a run
  Single gridGap;                 // grid top below Frame1
  // The load puts the grid's left edge at half the frame's width less the
  // grid's (0, the two being equally wide) instead of at the frame's left
  // edge; the first resize aligns it with the frame either way.
  bool gridLeftFromWidths;
};

class CompoundSolverWindow : public FinanceWindow {
 public:
  CompoundSolverWindow(Program& program, WindowSystem& windows, std::string className, FinanceFrameDesign frame,
                       const SolverVariant& variant);

  Frame& Frame1;
  Label& LabelFrame1;
  Label& Label1;
  Label& L1;
  Label& L2;
  Label& L3;
  TextBox& Text1;
  TextBox& Text2;
  TextBox& Text3;
  CommandButton& cmdRun;
  FlexGrid& Grid1;

  void Form_Load() override;
  void Form_Resize() override;
  void Text1_KeyPress(Integer& keyAscii);
  void Text2_KeyPress(Integer& keyAscii);
  void Text3_KeyPress(Integer& keyAscii);
  void cmdRun_Click();

  // Load-time height and width of the window (whole twips).
  Integer LoadHeight() const { return h_; }
  Integer LoadWidth() const { return w_; }

 private:
  void RunSolver();
  void WriteHeadings();
  // The first failed plausibility test's gTxtFin element, or 0.
  int Implausible(double a, double b, double c) const;
  double Solve(double a, double b, double c, Integer perYear) const;

  const SolverVariant& variant_;
  Integer h_ = 0, w_ = 0;
};

// The duration solver (window number 12).
class FormZZ2 : public CompoundSolverWindow {
 public:
  static constexpr WindowId<FormZZ2> kWindow{win::FormZZ2.name};
  FormZZ2(Program& program, WindowSystem& windows);
};

// The interest-rate solver (window number 13).
class Formzz3 : public CompoundSolverWindow {
 public:
  static constexpr WindowId<Formzz3> kWindow{win::Formzz3.name};
  Formzz3(Program& program, WindowSystem& windows);
  Menu& mnuDrucken;  // hidden
  Menu& mnuRechner;  // hidden
};

// The start-capital solver (window number 14).
class Formzz4 : public CompoundSolverWindow {
 public:
  static constexpr WindowId<Formzz4> kWindow{win::Formzz4.name};
  Formzz4(Program& program, WindowSystem& windows);
  Menu& mnuDrucken;  // hidden
  Menu& mnuRechner;  // hidden
};

}  // namespace kv
