// The interpolation and approximation window: reads value pairs, runs one of
// the methods, lists the result, hands polynomials to the plot module's
// stores and writes the spline tables the plot module plots as data.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/store_guard.h"
#include "common/window_positions.h"
#include "interpolation/polynomial_methods.h"
#include "interpolation/spline_methods.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/menu.h"
#include "platform/model/text_box.h"
#include "platform/services/services.h"

namespace kv {

class Program;

class frmInterPo : public Form {
 public:
  frmInterPo(Program& program, WindowSystem& windows);

  Frame& Frame1;
  CommandButton& cmdNewton;
  CommandButton& cmdLagrange;
  CommandButton& cmdDirekt;
  CommandButton& cmdQuadrat;
  CommandButton& cmdCubicS2;
  Frame& Frame3;
  CommandButton& cmdGrad1;
  CommandButton& cmdGrad2;
  CommandButton& cmdGrad3;
  CommandButton& cmdGrad4;
  CommandButton& cmdGrad5;
  CommandButton& cmdGotoPlotten;
  Frame& Frame2;
  Label& LFrame2Cap;
  Label& Label1;
  TextBox& Text1;
  Label& Label2;
  TextBox& Text2;
  CommandButton& cmdRun;
  CommandButton& cmdAbbr;
  ListBox& ListIntervallEq;
  TextBox& rText1;  // the result field: holds the last function line, never shown
  Label& Label3;
  Label& LabelAnzeige;
  CommonDialogState Dialog1;

  Menu& mnuSave;
  Menu& mnuSavePolynom;
  Menu& mnuSaveWertepaar;
  Menu& mnuHelp;
  Menu& mnuInfo;
  Menu& mnuAboutKVL;
  Menu& mnuBack;
  Menu& mnuEnd;

  // Window state.
  interpolation::ValuePairs pairs;  // the pairs of the last successful read
  Integer pNPoint = 0;              // pairs handed to the next run
  std::string pDataTitle;
  Integer pMethod = 0;  // 1 Newton, 2 Lagrange, 3 direct, 4 cubic, 41 quadratic, 5 approximation
  Integer pDegree = -1;
  interpolation::SplineTable pSplineTab;
  Long pSplineLast = 0;
  double pStepWidth = 0;
  std::string pFunName;    // name of the function line, as typed in Text1
  std::string pSubEqName;  // stem of the sub-equation names (or the step width), as typed in Text2

  void MethodButton(Integer method);
  void Approxi_xDegree(Integer degree, Integer kind);
  void cmdGrad4_Click();
  void cmdRun_Click();
  void cmdAbbr_Click() { Frame2.setVisible(false); }
  void cmdGotoPlotten_Click();
  bool Check_XDat(Integer n);

  void mnuSave_Click();
  void mnuSavePolynom_Click();
  void mnuSaveWertepaar_Click();
  void mnuInfo_Click();
  void mnuAboutKVL_Click();
  void mnuBack_Click();
  void mnuEnd_Click();

  void DeckHoldOnInterPo();
  void DeckOptionInterPo();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;

  // Most pairs the window takes (16-bit counts, arrays to n+1).
  static constexpr int kMaxPairs = 32766;

 private:
  // Asks for a value-pair file and reads it; the count of pairs read, or -1
  // when nothing was read (cancel, refused name, failed read).
  int ReadValuePairs();
  void NameFieldKey(TextBox& field, Integer fontSize, std::string& name, CommandButton& next, Integer keyAscii);
  void ShowNameFields(const std::string& funName, const std::string& label2Caption,
                      const std::string& second, bool offerSecond);
  void RunPolynomial(interpolation::MethodResult r, const std::string& tag);
  void RunSpline(bool cubic);
  void Fail(const std::string& tag);
  void HandOver(const std::string& line, std::vector<std::string> subEquations);
  void FillList(std::vector<std::string> lines);
  std::string DeckPath() const;
  void LoadLayout();
  // Frame2 half as wide as Frame1, its fields and buttons in it.
  void LayOutFrame2();
  // The narrowest window in which every caption of the method buttons and
  // of the name frame fits: 9000 twips or more.
  Single SmallestWidth();
  // The focus on the method's button after its run.
  void FocusMethodButton();
  // The chosen save name after the name rule, or "" when cancelled.
  std::string ChooseSaveName(const std::string& errorTag);

  Program& program_;
  ActivationPlace activationPlace_;
};

// A store file the hand-over could not write, and why.
struct HandOverRefusal {
  std::string path;
  StoreFault fault;
};

// Puts the line at the top of the plot module's equation store file, and the
// sub-equation lines (in order) at the top of its sub-equation store file,
// dropping older lines of the same names. A store file that is there but
// cannot be read (a folder or pipe in its place, a link that leads in a
// loop, too large) is refused as the stores refuse it, never written over.
// Returns nullopt, or the store file that could not be written and why.
std::optional<HandOverRefusal> HandToPlotStores(Program& program, const std::string& line,
                                                const std::vector<std::string>& subEquations, bool subEquationsFirst);

// The save name rule: upper-cases the file-name part only and appends ".TXT"
// unless it ends in "TXT".
std::string SaveNameRule(const std::string& path);

}  // namespace kv
