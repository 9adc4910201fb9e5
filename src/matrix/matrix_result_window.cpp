/*
 * Shows a result matrix with numbered heads in a window of its own and keeps that window's place
 * in a file named by the design. A result needs Setup first, which shapes and heads the grid, and
 * then FitTo, which sets the smallest column width, grows the window and lays it out. Grow and
 * Form_Resize both work from pRows, pCols and pMinColWidth. The place is written on cell moves and
 * on closing, and read back on activation.
 */
#include "matrix/matrix_result_window.h"

#include <algorithm>
#include <functional>

#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/owner_clearance.h"
#include "common/program.h"
#include "common/skip_on_error.h"
#include "common/window_positions.h"
#include "matrix/matrix_window_detail.h"

namespace kv {

using namespace matrix_detail;

namespace {

// A stored place the window takes; anything else gives it its default place.
bool StoredPlace(const DeckRecord& r, const IScreen& screen) {
  // Both limits are exclusive: a top of 50 is refused outright, while 51 goes on to the screen
  // test.
  return r.top > 50 && r.left > 50 && DeckRecordUsable(r, screen);
}
constexpr Color kHeadCellColor = RGB(230, 230, 200);
}

// The design is kept by reference, so it has to live as long as the window.
MatrixResultWindow::MatrixResultWindow(Program& program, WindowSystem& windows, const MatrixResultDesign& design)
    : Form(windows, design.className), Grid(add<FlexGrid>(design.grid)), program_(program), d_(design) {
  Grid.RowColChange = [this] { DeckHoldOn(); };
}

std::string MatrixResultWindow::DeckPath() const { return program_.folders().gDeckFolder + "\\" + d_.deckFile; }

// Returns false for a name it does not know, so the caller can tell that nothing was run.
bool MatrixResultWindow::CallIn(const std::string& member) {
  if (member == "DeckHoldOn") DeckHoldOn();
  else if (member == "DeckOption") DeckOption();
  else return false;
  return true;
}

void MatrixResultWindow::Form_Load() {
  program_.FillTextTables();
  setCaption(d_.fixedCaption ? std::string(d_.fixedCaption) : program_.txt(d_.captionTable, d_.caption));
  setBackColor(d_.backColor);
  Grid.setVisible(false);
  Grid.setBackColorFixed(d_.fixedColor);
  Grid.setBackColorBkg(kGrey);
  const IScreen& screen = *services().screen;
  const double top = d_.topOfHeight * screen.Height() + d_.topOfWidth * screen.Width() + d_.topPlus;
  const double left = d_.leftOfHeight * screen.Height() + d_.leftOfWidth * screen.Width() + d_.leftPlus;
  // A design that leaves all its place terms at zero is not moved here. With topOfHeight 0.5 and
  // topPlus 100, a screen height of 9000 gives a top of 4600.
  if (top > 0 || left > 0) SkipOnError([&] { Move(static_cast<Single>(left), static_cast<Single>(top)); });
}

void MatrixResultWindow::Heads() {
  Grid.setTextMatrix(0, 0, " Matrix R:");
  auto head = [&](Long r, Long c, const std::string& text) {
    Grid.setRow(r);
    Grid.setCol(c);
    Grid.setCellBackColor(kHeadCellColor);
    Grid.setCellForeColor(kBlack);
    Grid.setCellFontBold(false);
    Grid.setCellFontSize(8);
    Grid.setCellAlignment(flexAlignCenterCenter);
    Grid.setText(text);
  };
  // Every move of the current cell saves the window's place: once for all
  // the heads is the same file.
  {
    // The destructor puts the handler back however the block is left, also by an exception;
    // otherwise later cell moves would no longer save the place.
    struct Restore {
      FlexGrid& grid;
      std::function<void()> handler;
      ~Restore() { grid.RowColChange = std::move(handler); }
    } restore{Grid, std::move(Grid.RowColChange)};
    // A moved-from std::function has no specified content, so it is emptied explicitly.
    Grid.RowColChange = nullptr;
    if (d_.cornerOnBackColor) {
      Grid.setRow(0);
      Grid.setCol(0);
      Grid.setCellBackColor(BackColor());
      Grid.setCellAlignment(flexAlignCenterCenter);
    }
    for (Long r = 1; r <= pRows; ++r) head(r, 0, Str(r));
    for (Long c = 1; c <= pCols; ++c) head(0, c, Str(c));
  }
  DeckHoldOn();
}

void MatrixResultWindow::Setup(Integer rows, Integer cols) {
  pRows = rows;
  pCols = cols;
  Grid.Clear();
  Grid.setRows(rows + 1);
  Grid.setCols(cols + 1);
  Grid.setRowHeightMin(450);
  // The width less 400 is shared among the value columns and the head column. A width of 10400
  // with 3 columns gives 10000 / 4 = 2500, and the head column is then cut to 1500. The added one
  // also keeps the divisor above zero for no columns.
  Single w = S(CLng((Width() - 400) / static_cast<double>(cols + 1)));
  if (w < 1500) w = 1500;
  for (Long c = 0; c <= cols; ++c) Grid.setColWidth(c, w);
  Grid.setColWidth(0, S(CLng(0.6 * w)));
  Heads();
}

void MatrixResultWindow::FitTo(std::size_t longest) {
  // Ten characters give 10 * 110 + 300 = 1400. Up to five stay at the floor of 900.
  pMinColWidth = std::max<Single>(900, static_cast<Single>(longest) * 110 + 300);
  Grow();
  Form_Resize();
}

void MatrixResultWindow::Grow() {
  const IScreen& screen = *services().screen;
  SkipOnError([&] {
    // The window is enlarged here but never shrunk. The 1.1 matches the divisor in Form_Resize,
    // and dividing by 0.9 makes up for the side margins: 3 columns of 900 want 900 * 4.1 / 0.9 +
    // 200 = 4300.
    const Single wantH = std::min<Single>(450 * static_cast<Single>(pRows + 1) + 1000, 0.6f * screen.Height());
    const Single wantW = std::min<Single>(pMinColWidth * (static_cast<Single>(pCols) + 1.1f) / 0.9f + 200,
                                          0.8f * screen.Width());
    if (Height() < wantH) setHeight(wantH);
    if (Width() < wantW) setWidth(wantW);
    // Growing may push the lower or right edge off the screen, so the window moves back by that
    // much, but not past 0.
    if (Top() + Height() > screen.Height()) setTop(std::max<Single>(0, screen.Height() - Height()));
    if (Left() + Width() > screen.Width()) setLeft(std::max<Single>(0, screen.Width() - Width()));
  });
}

void MatrixResultWindow::Form_Activate() {
  DeckRecord r;
  // Read here just to learn whether a usable place is stored; DeckOption reads the file again
  // itself.
  SkipOnError([&] { r = ReadDeckRecord(DeckPath(), *this); });
  if (activationPlace_.Take(*this, DeckPath(), StoredPlace(r, *services().screen))) DeckOption();
  Form_Resize();
}

void MatrixResultWindow::Form_Resize() {
  if (WindowState() == vbMinimized) return;
  SkipOnError([&] {
    if (Width() < 4000) setWidth(4000);
    if (Height() < 2000) setHeight(2000);
    Grid.setBackColorBkg(BackColor());
    // This is both side margins together. A width of 8000 gives 800, so the grid starts at 400 and
    // is 7200 wide unless marginCap is lower.
    Single m = CInt(0.1 * Width());
    if (d_.marginCap > 0 && m >= d_.marginCap) m = d_.marginCap;
    Grid.Move(m / 2, 100, Width() - m, std::max<Single>(ScaleHeight() - 200, 400));
    // Wide enough columns: the grid scrolls rather than squeezing the values.
    Single w = S(CLng(Grid.Width() / (pCols + 1.1)));
    if (w < pMinColWidth) w = pMinColWidth;
    for (Long c = 0; c <= pCols; ++c) Grid.setColWidth(c, w);
  });
}

void MatrixResultWindow::DeckHoldOn() {
  SkipOnError([&] { WriteDeckRecord(program_, DeckPath(), StoredPlaceOf(*this)); });
}

void MatrixResultWindow::DeckOption() {
  DeckRecord r;
  SkipOnError([&] { r = ReadDeckRecord(DeckPath(), *this); });
  const IScreen& screen = *services().screen;
  if (!StoredPlace(r, screen)) {
    SkipOnError([&] {
      Move(S(0.3 * screen.Width()), S(0.6 * screen.Height()), d_.defaultWidth, d_.defaultHeight);
    });
  } else {
    SkipOnError([&] { ApplyDeckRecord(*this, r); });
  }
  // A stored size smaller than the result needs grows to show it.
  Grow();
  // Written after Grow, so the file holds the size the window ended up with.
  DeckHoldOn();
}

void MatrixResultWindow::Form_QueryUnload(Integer& cancel, Integer unloadMode) {
  (void)cancel;
  DeckHoldOn();
  // Done just when the user closes this window itself, not when it is unloaded from code.
  if (unloadMode == vbFormControlMenu) HandKeysToOwner(*this);
}

}  // namespace kv
