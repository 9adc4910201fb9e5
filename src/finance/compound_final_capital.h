// The final-capital window Form2: a start capital grows by compound interest
// over a duration in years, for a base rate and up to five extra rates side
// by side, compounded yearly, half-yearly, quarterly or monthly. Year rows in
// a grid, one summary line per rate, and the base rate's final amount as the
// program's last result.
#pragma once

#include <array>
#include <string>

#include "common/window_names.h"
#include "finance/finance_window.h"
#include "platform/model/combo_box.h"
#include "platform/model/command_button.h"
#include "platform/model/flex_grid.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/menu.h"
#include "platform/model/text_box.h"

namespace kv {

// Light yellow of every fifth year row.
inline constexpr Color kFifthYearColor = RGB(255, 255, 160);
inline constexpr Color kBlue = RGB(0, 0, 255);
inline constexpr Color kRed = RGB(255, 0, 0);

// The most rows a result grid takes: the 16-bit year counter ends every run
// by year 32767, so no run needs more (duration + 5 rows).
inline constexpr Long kMaxResultGridRows = 32772;

class Form2 : public FinanceWindow {
 public:
  static constexpr WindowId<Form2> kWindow{win::Form2.name};
  Form2(Program& program, WindowSystem& windows);

  // ---- controls ----
  Frame& Frame1;
  Label& LabelFrame1;
  Label& L1;
  Label& L2;
  Label& L3;
  TextBox& Text1;  // start capital
  TextBox& Text2;  // duration in years
  TextBox& Text3;  // interest rate, percent a year
  CommandButton& Command2;
  CommandButton& cmdRun;
  ComboBox& cbo4;
  CommandButton& Command3;  // always hidden
  Frame& Frame3;
  Label& Label1;
  FlexGrid& Grid1;
  Frame& Frame2;
  Label& LabelZ1;
  Label& LabelZ2;
  Label& LabelZ3;
  Label& LabelZ4;
  Label& Labelz5;
  TextBox& TextZ1;
  TextBox& TextZ2;
  TextBox& TextZ3;
  TextBox& TextZ4;
  TextBox& Textz5;
  CommandButton& Command1;

  // ---- menus ----
  Menu& mnuVerzinsung;
  Menu& mnujährlich;
  Menu& mnuhalbjährlich;
  Menu& mnuvierteljährlich;
  Menu& mnumonatlich;
  Menu& mnuTovik;  // hidden: the popup
  Menu& mnuz1;
  Menu& mnuTovikjährlich;
  Menu& mnuTovikhalbjährlich;
  Menu& mnuTovikvierteljährlich;
  Menu& mnuTovikmonatlich;
  Menu& mnuTovikbl;
  Menu& mnuTovikKommaStelle;
  Menu& mnuend;

  // ---- public variables ----
  double pK = 0;       // start capital
  Integer pJahr = 0;   // duration rounded to whole years
  double pZins = 0;    // base rate, percent a year
  double gGanzjahr = 0;  // whole years of the last run
  double gRestJahr = 0;  // fraction of a year of the last run
  Integer h = 0, w = 0;  // height and width right after the load
  Integer Verzinsung() const { return pVerzinsung; }

  // ---- handlers ----
  void Form_Load() override;
  void Form_Resize() override;
  void Form_MouseDown(Integer button, Integer shift, Single x, Single y) override;
  void Frame1_MouseDown(Integer button);
  void Frame3_MouseDown(Integer button);
  void Frame2_DblClick();
  void mnujährlich_Click();
  void mnuhalbjährlich_Click();
  void mnuvierteljährlich_Click();
  void mnumonatlich_Click();
  void Text1_Change();
  void Text2_Change();
  void Text3_Change();
  void Text1_KeyPress(Integer& keyAscii);
  void Text2_KeyPress(Integer& keyAscii);
  void Text3_KeyPress(Integer& keyAscii);
  void TextZ_KeyPress(int index, Integer& keyAscii);  // index 1 to 5
  void cmdRun_Click();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

 private:
  struct Family;
  void ChooseFrequency(Integer perYear, int captionElement, Color colour);
  void FieldReturn(int index, Integer& keyAscii);
  void Run(const Family& family);
  void RunRates(const Family& family, Integer places);

  Integer pVerzinsung = 1;
  std::array<TextBox*, 5> extraFields_;
};

}  // namespace kv
