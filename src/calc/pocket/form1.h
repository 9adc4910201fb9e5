// The pocket calculator form1: two operands a and b, the four basic
// operations, squares and square roots, logarithms, powers, circular and arc
// functions, a result box, a clock, and one window file per opener.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/menu.h"
#include "platform/model/option_button.h"
#include "platform/model/picture_box.h"
#include "platform/model/text_box.h"
#include "platform/model/timer.h"
#include "platform/services/services.h"
#include "texts/text_tables.h"

namespace kv {

class Program;

// Results beyond this bound count as overflow (the bound is the Double nearest
// to 1.797693E+308, a little below the largest Double).
inline constexpr double kPocketLimit = 1.797693E+308;
// The circle constant as the calculator has always used it: 15 digits only.
inline constexpr double kPocketPI = 3.14159265358979;

// A displayed result as the calculator keeps it: the value its number text
// shows (exponent forms and non-finite values stay as they are).
double KeptAsShown(double value);

// The caller keys that own a window file; any other key reads and writes none.
bool IsPocketWindowKey(const std::string& key);

// The "Ergebnis an (a)" and "Ergebnis an (b)" menus of the calculators and
// finance windows: gLastResult goes into operand a (b) of the pocket
// calculator as its number text and into gTRA (gTRB). The calculator window
// is loaded, hidden, when it does not exist yet.
void LastResultToPocketA(Program& program);
void LastResultToPocketB(Program& program);

class form1 : public Form {
 public:
  static constexpr WindowId<form1> kWindow{win::form1.name};
  form1(Program& program, WindowSystem& windows);

  // ---- controls ----
  Frame& Frame1;
  Label& Label1;
  Label& Label2;
  Label& Label3;
  TextBox& Text1;  // operand a
  TextBox& Text2;  // operand b
  TextBox& TextX;  // never shown; keeps the result box's font size
  OptionButton& Option1;  // degrees
  OptionButton& Option2;  // radians
  PictureBox& P1;         // result box
  CommandButton& cmdPlus;
  CommandButton& cmdminus;
  CommandButton& cmdmuti;
  CommandButton& cmddivide;
  CommandButton& cmdSq;
  CommandButton& cmdSqrt;
  PictureBox& P12;  // date and time
  Timer& Timer1;
  CommonDialogState DialogForm1;

  Menu& mnuSchrift;
  Menu& mnuFSize;
  Menu& mnuFarbe;
  Menu& mnuReset;
  Menu& mnuTrans;
  Menu& mnuatoa;
  Menu& mnuatob;
  Menu& mnubtoa;
  Menu& mnubtob;
  Menu& mnuCHANGEab;
  Menu& mnuTrigo;
  Menu& cmdSin;
  Menu& cmdCos;
  Menu& cmdTan;
  Menu& cmdCot;
  Menu& mnuArcus;
  Menu& mnuArcSin;
  Menu& mnuSininRAD;
  Menu& mnuArcCos;
  Menu& mnuArcCosRad;
  Menu& mnuArcTan;
  Menu& mnuArcTanRad;
  Menu& mnuArcCot;
  Menu& mnuArcCotRad;
  Menu& cmdLnx;
  Menu& cmdlogx;
  Menu& mnuLb;
  Menu& mnuEhocha;
  Menu& cmdaHOCHb;
  Menu& cmdTime;
  Menu& mnuCLS;
  Menu& mnuKommastelle;
  Menu& mnuHoldOn;
  Menu& mnuHelp;
  Menu& mnuInfo;
  Menu& mnuAboutKVL;
  Menu& mnuBack;
  Menu& mnuSchliessen;

  // ---- public variables ----
  double gwerta = 0;  // Result 1, as displayed
  double gwertb = 0;  // Result 2 (squares and square roots of b)
  double gTRA = 0;    // operand a as last confirmed or handed over
  double gTRB = 0;    // operand b
  bool pOptionDEGflag = true;
  bool pOptionRADflag = false;
  bool ArcRadflag = false;  // the next arc result in radians
  Integer gStartTop = 0, gStartLeft = 0, gStartWidth = 0, gStartHeight = 0;
  Long pChosenColor = 0;
  Integer pChosenFontSize = 0;
  ActivationPlace pActivationPlace;

  // The lines the result box and the clock show now, top to bottom.
  const std::vector<std::string>& P1Lines() const { return p1Lines_; }
  const std::vector<std::string>& P12Lines() const { return p12Lines_; }

  // ---- public methods ----
  void CheckInput(std::string& text, Integer& flag);
  // True when the text (blanks ignored) is one number as Val reads it to its
  // end: a sign, digits with points or commas, and an exponent with digits.
  static bool ReadsCompletely(std::string_view text);
  // Checks both operands; an empty one passes and reads as 0.
  Integer Check1and2();
  // Checks operand a alone, for the functions that read only a; the cursor
  // goes into it when it is refused.
  bool OperandAOk();
  void EorderKomma(double& value);
  void HoldOnWindow_TRechner();
  void ReadWindow_TRechner();
  void Form1Font();
  void DialogFarbe();

  // ---- event handlers ----
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_Unload(Integer& cancel) override;
  void Text1_KeyPress(Integer& keyAscii);
  void Text2_KeyPress(Integer& keyAscii);
  void cmdSqrt_LostFocus();
  void mnuCHANGEab_Click();
  void mnuatoa_Click();
  void mnuatob_Click();
  void mnubtoa_Click();
  void mnubtob_Click();

  void cmdPlus_Click();
  void cmdminus_Click();
  void cmdmuti_Click();
  void cmddivide_Click();
  void cmdSq_Click();
  void cmdSqrt_Click();
  void cmdLnx_Click();
  void cmdlogx_Click();
  void mnuLb_Click();
  void mnuEhocha_Click();
  void cmdaHOCHb_Click();

  void Option1_Click();
  void Option2_Click();
  void mnuTrigo_Click();
  void mnuArcus_Click();
  void cmdSin_Click();
  void cmdCos_Click();
  void cmdTan_Click();
  void cmdCot_Click();
  void mnuArcSin_Click();
  void mnuArcCos_Click();
  void mnuArcTan_Click();
  void mnuArcCot_Click();
  void mnuSininRAD_Click();
  void mnuArcCosRad_Click();
  void mnuArcTanRad_Click();
  void mnuArcCotRad_Click();

  void mnuHoldOn_Click();
  void mnuReset_Click();
  void mnuFSize_Click();
  void mnuFarbe_Click();
  void mnuKommastelle_Click();
  void mnuCLS_Click();
  void mnuInfo_Click();
  void mnuAboutKVL_Click();
  void mnuBack_Click();
  void mnuSchliessen_Click();
  void cmdTime_Click();
  void Timer1_Timer();

  // The operation families, each described by a row of data.
  enum class BasicOp { Plus, Minus, Times, Divide };
  enum class LogBase { E, Ten, Two };
  enum class Circular { Sin, Cos, Tan, Cot };
  enum class Arc { Sin, Cos, Tan, Cot };

 private:
  const std::string& txt(Tbl table, int element) const;
  void OperandReturn(TextBox& field, TextBox* next, CommandButton* nextButton, double& mirror, int commaMessage);
  void TransferResult(double result, TextBox& field, double& mirror);
  void RunBasic(BasicOp op);
  void RunLogarithm(LogBase base);
  void RunCircular(Circular fn);
  void RunArc(Arc fn);
  void RadiansItem(Arc fn);
  bool DecimalPointOk(TextBox& field);
  // The result box's height for a two-line result: two and a half lines of
  // its own (bold) font, and at least both lines inside its sunken border.
  Single TwoLineResultHeight() const;
  void AdaptResultHeight();
  void ClearResults();
  void PrintResult(const std::string& line);
  // Rounds a result to the places setting, keeps it in `kept` and prints it
  // after its gTxtTRechnerOut prefix.
  void ShowKept(double result, double& kept, int prefix);
  // Text1 into `a` and Text2 into `b`; a field whose value cannot be read
  // prints its gTxtTRechnerOut element (failA, failB) and gives false.
  bool ReadBothApart(double& a, double& b, int failA, int failB);
  void FocusText1();
  std::string WindowFilePath() const;
  void ApplyOptionColors(OptionButton& chosen, OptionButton& other);
  void Layout();
  // The operation buttons' captions: bold, 8 points when small, else as designed.
  void ButtonFonts(bool small);
  // After a new font size of the result box: the window grows, up to its
  // largest height, until the buttons below the box lie inside the frame;
  // a size that even the largest window cannot hold is lowered until it fits.
  void FitResultFont();
  void ShowDateTime();

  Program& program_;
  std::vector<std::string> p1Lines_;
  std::vector<std::string> p12Lines_;
};

}  // namespace kv
