// The graph window FormP1: the canvas P1 on which the plot window draws,
// its layout at 95 % of the client area, the menus for printing and saving
// the picture, multi-plot, the colour and width of the coordinate cross and
// clearing the graph, and the five legend boxes on the canvas.
#pragma once

#include <array>
#include <string>

#include "common/window_names.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/menu.h"
#include "platform/model/picture_box.h"
#include "platform/model/text_box.h"
#include "platform/services/services.h"

namespace kv {

class Program;

inline constexpr const char* kGraphWindow = win::FormP1.name;
// The bitmap every print of the graph goes through, in the user folder.
inline constexpr const char* kPrintBitmapName = "KVLPlot1.BMP";

class FormP1 : public Form {
 public:
  FormP1(Program& program, WindowSystem& windows);

  PictureBox& P1;
  Frame& Frame1;                     // legend panel
  std::array<TextBox*, 6> TextLB{};  // legend boxes TextLB1 .. TextLB5 at 1 .. 5
  // The rows of the legend panel, at 1 .. 5: "Legend n:", "n-Font colour",
  // "n-Field colour", "n-Font size".
  std::array<Label*, 6> LegendLabel{}, LegendForec{}, LegendBackc{}, LegendFont{};
  Label& LabelFrame1;
  CommandButton& Command1;
  CommonDialogState Dialog1;
  CommonDialogState Dialog1P1;

  Menu& mnuDrucken;
  Menu& mnuHochformat;
  Menu& mnuQuerformat;
  Menu& mnuGraphSpeichern;
  Menu& mnuMultiPlot;
  Menu& mnuMultiPlotEin;
  Menu& mnuMultiPlotAus;
  Menu& mnuKoorKreuz;
  Menu& mnuFabeKoordinatenKreuz;
  Menu& mnuLinieDickeKoordinatenKreuz;
  std::array<Menu*, 7> mnuDicke{};  // "Dicke 1" .. "Dicke 6" at 1 .. 6
  Menu& mnuBeschriftung;
  Menu& mnuTextRahmenbP;
  Menu& mnuTextRahmenbm;
  Menu& mnuTextRahmenHP;
  Menu& mnuTextRahmenmHM;
  Menu& mnuUnvisible;
  Menu& mnuFrame;
  std::array<Menu*, 6> mnucancelBeschriftung{};  // at 1 .. 5
  Menu& mnuBildloeschen;

  Integer gN = 0;  // current legend box, 0 for none

  // ---- public members ----
  // Clear request of the plot window: clears the graph, legend boxes stay.
  void EVmnuCLSCLICK();
  void VexoActionformP1formatQ();
  void VexoActionformP1formatH();
  // Saves the canvas picture under gGraphFileName; failures reach the caller.
  void VexoActionformP1();
  void GrafikColor() { KoorFarbe(); }
  void KoorFarbe();
  void AllTextLBvisifalse();
  // Field colour, font colour and font size of the current legend box gN.
  void BackgcCLICK();
  void ForecCLICK();
  void FontCLICK();
  void AllTextLbMove();
  void AllTextLbDragM0();
  void mnuBeschriftung_Click();
  // The frame-size items: the current box's width or height by 10 %.
  void ResizeLegendBox(bool width, bool grow);
  // Moves the dragged panel or legend box to the pointer's place on the canvas.
  void P1_DragOver(Control& source, Single x, Single y);

  // ---- handlers ----
  void Form_Load() override;
  void Form_Activate() override;
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;
  void P1_Resize();
  // The canvas takes the window's outer size, which its layout fits to 95 %
  // of the client area. During a multi-plot the canvas keeps its size: the
  // picture's scale must hold for every curve and cross added to it.
  void FitCanvasToWindow();
  void ClearGraph(bool fromMenu);
  void mnuGraphSpeichern_Click();

 private:
  void PrintGraph(int orientation);
  void BuildLegendPanel();
  void LayOutLegendPanel();
  std::string PrintBitmapPath() const;

  Program& program_;
  bool layingOut_ = false;
};

}  // namespace kv
