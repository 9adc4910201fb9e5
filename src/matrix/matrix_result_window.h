// The separate result window of a matrix window: one grid holding the result
// matrix R, its place kept in its own DeckFile.
#pragma once

#include <string>

#include "common/relays.h"
#include "common/window_positions.h"
#include "platform/model/flex_grid.h"
#include "platform/model/form.h"
#include "texts/text_tables.h"

namespace kv {

class Program;

struct MatrixResultDesign {
  const char* className;
  const char* grid;      // "GridBB", "GridR"
  Tbl captionTable;
  int caption;
  const char* deckFile;  // in the settings folder
  Single defaultHeight;
  Single defaultWidth;
  Color backColor;
  // Where loading puts the window: ofHeight x screen height + ofWidth x screen width + plus.
  double topOfHeight = 0, topOfWidth = 0;
  Single topPlus = 0;
  double leftOfHeight = 0, leftOfWidth = 0;
  Single leftPlus = 0;
  Single marginCap = 0;  // the grid's side margin at most this (0: no cap)
  const char* fixedCaption = nullptr;  // the design's own caption instead of a table text
  bool cornerOnBackColor = false;      // the corner cell on the window's colour
  Color fixedColor = RGB(200, 200, 215);  // the heading cells' own colour, which the corner keeps
};

class MatrixResultWindow : public Form, public CallInWindow {
 public:
  MatrixResultWindow(Program& program, WindowSystem& windows, const MatrixResultDesign& design);

  FlexGrid& Grid;
  Integer pRows = 0, pCols = 0;
  Single pMinColWidth = 900;

  // Sizes and heads the grid for a rows x cols result.
  void Setup(Integer rows, Integer cols);
  // Widens the columns for texts of up to `longest` characters and grows the
  // window, within the screen, to show the whole result where it fits.
  void FitTo(std::size_t longest);
  void DeckHoldOn();
  void DeckOption();

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;
  bool CallIn(const std::string& member) override;
  std::string DeckPath() const;

 private:
  void Heads();
  void Grow();
  Program& program_;
  const MatrixResultDesign& d_;
  ActivationPlace activationPlace_;
};

}  // namespace kv
