#pragma once

#include <algorithm>
#include <compare>
#include <functional>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/model/cell_text.h"
#include "platform/model/control.h"
#include "platform/model/size_sums.h"

namespace kv {

enum FlexAlignment : Integer {
  flexAlignLeftTop = 0, flexAlignLeftCenter = 1, flexAlignLeftBottom = 2,
  flexAlignCenterTop = 3, flexAlignCenterCenter = 4, flexAlignCenterBottom = 5,
  flexAlignRightTop = 6, flexAlignRightCenter = 7, flexAlignRightBottom = 8, flexAlignGeneral = 9
};
// Whether Text and the cell formats apply to the current cell or to every
// selected cell (Row..RowSel by Col..ColSel).
enum FlexFillStyle : Integer { flexFillSingle = 0, flexFillRepeat = 1 };
// "Invalid Row value" / "Invalid Col value".
constexpr int kErrFlexRow = 30009;
constexpr int kErrFlexCol = 30010;

// Flex grid: a table of texts with fixed heading rows and columns.
//
// Cell geometry is deterministic: columns lie side by side from the grid's
// inner left edge (behind a 2-pixel border), the fixed ones first, then the
// scrollable ones from LeftCol; rows likewise from TopRow. A cell's width
// and height leave out the one-pixel grid line at its right and bottom.
// Moving the current cell by code scrolls it into view. Row and column
// positions come from running sums, so a move, a write and a scroll into view
// cost O(log n) however large the grid.
class FlexGrid : public Control {
 public:
  FlexGrid(Form& owner, std::string name, int index = -1);

  Long Rows() const { return rows_; }
  void setRows(Long n);  // error 380 below FixedRows
  Long Cols() const { return cols_; }
  void setCols(Long n);
  Long FixedRows() const { return fixedRows_; }
  void setFixedRows(Long n);  // error 380 above Rows
  Long FixedCols() const { return fixedCols_; }
  void setFixedCols(Long n);

  // The current cell; a change by code or by the user fires RowColChange.
  Long Row() const { return row_; }
  void setRow(Long r);  // error 30009 outside 0..Rows-1
  Long Col() const { return col_; }
  void setCol(Long c);  // error 30010 outside 0..Cols-1
  Long RowSel() const { return rowSel_; }
  void setRowSel(Long r);
  Long ColSel() const { return colSel_; }
  void setColSel(Long c);
  Long TopRow() const { return topRow_; }
  void setTopRow(Long r);
  Long LeftCol() const { return leftCol_; }
  void setLeftCol(Long c);
  // The view from the first scrollable row and column; the current cell
  // stays where it is.
  void showFromStart();
  // The cells the user makes current with the arrows, Home, End and the
  // mouse: by default every cell outside the fixed rows and columns. A grid
  // whose other cells take nothing (a separator, a column of row numbers)
  // names the ones that do: the keys step over the others, and a press on
  // one leaves the current cell where it is.
  void setUserCells(std::function<bool(Long row, Long col)> cells) { userCells_ = std::move(cells); }
  bool userCell(Long row, Long col) const;
  // While Click fires: the left press of that click fell on no cell the
  // user makes current (a heading, a separator, the area beside the cells).
  bool clickOffCells() const { return clickOffCells_; }
  // The cell under the mouse at the last mouse event (-1 outside).
  Long MouseRow() const { return mouseRow_; }
  Long MouseCol() const { return mouseCol_; }

  Integer FillStyle() const { return fillStyle_; }
  void setFillStyle(Integer v);  // error 380 outside 0..1

  // Text of the current cell and of any cell (error 381 outside the grid);
  // valid until the grid changes.
  std::string_view Text() const { return stored(row_, col_).text.view(); }
  void setText(std::string_view text);
  std::string_view TextMatrix(Long row, Long col) const;
  void setTextMatrix(Long row, Long col, std::string_view text);

  // Sizes in twips; index -1 sets every row or column.
  Single ColWidth(Long col) const;
  void setColWidth(Long col, Single width);
  Single RowHeight(Long row) const;
  void setRowHeight(Long row, Single height);
  Single RowHeightMin() const { return rowHeightMin_; }
  void setRowHeightMin(Single v);
  Integer ColAlignment(Long col) const;
  void setColAlignment(Long col, Integer alignment);

  // Formats of the current cell.
  Integer CellAlignment() const;
  void setCellAlignment(Integer alignment);  // error 380 outside 0..9
  Color CellBackColor() const;                // 0 when not set: the grid's colours apply
  void setCellBackColor(Color c);
  Color CellForeColor() const;
  void setCellForeColor(Color c);
  bool CellFontBold() const;
  void setCellFontBold(bool v);
  Single CellFontSize() const;
  void setCellFontSize(Single v);
  const std::string& CellFontName() const;
  void setCellFontName(const std::string& v);

  // Geometry of the current cell in twips, relative to the grid.
  Single CellLeft() const;
  Single CellTop() const;
  Single CellWidth() const;
  Single CellHeight() const;

  // Colours of the grid.
  Color BackColorFixed() const { return backColorFixed_; }
  void setBackColorFixed(Color c) { backColorFixed_ = c; changed(); }
  Color ForeColorFixed() const { return foreColorFixed_; }
  void setForeColorFixed(Color c) { foreColorFixed_ = c; changed(); }
  Color BackColorBkg() const { return backColorBkg_; }
  void setBackColorBkg(Color c) { backColorBkg_ = c; changed(); }
  Color BackColorSel() const { return backColorSel_; }
  void setBackColorSel(Color c) { backColorSel_ = c; changed(); }
  Color ForeColorSel() const { return foreColorSel_; }
  void setForeColorSel(Color c) { foreColorSel_ = c; changed(); }
  Color GridColor() const { return gridColor_; }
  void setGridColor(Color c) { gridColor_ = c; changed(); }
  Integer ScrollBars() const { return scrollBars_; }
  void setScrollBars(Integer v);
  bool Redraw() const { return redraw_; }
  void setRedraw(bool v) { redraw_ = v; if (v) changed(); }

  // Empties every cell: texts and formats (Clear), or texts only.
  void Clear();
  void ClearTexts();

  std::function<void()> RowColChange;
  std::function<void()> EnterCell;
  std::function<void()> LeaveCell;
  // The user scrolled the view (scroll bar, wheel).
  std::function<void()> Scroll;

  // ---- for the presenter ----
  struct CellFormat {
    std::optional<Integer> alignment;
    std::optional<Color> back, fore;
    std::optional<bool> bold;
    std::optional<Single> size;
    std::optional<std::string> fontName;
    auto operator<=>(const CellFormat&) const = default;
    bool operator==(const CellFormat&) const = default;
  };
  // A cell as the presenter reads it; valid until the grid changes.
  struct Cell {
    std::string_view text;
    const CellFormat& format;
  };
  Cell cellAt(Long row, Long col) const {
    const Stored& c = stored(row, col);
    return {c.text.view(), formats_[c.format]};
  }
  // Position of a row or column in twips from the grid's edge as shown now
  // (-1 when scrolled out of view), and the cell at a point (false outside).
  Single columnLeft(Long col) const;
  Single rowTop(Long row) const;
  // Whether the current cell shows whole in the view, and the scroll that
  // brings it there (as a move by code does).
  bool currentCellInView() const;
  void showCurrentCell();
  // How thick the screen draws the scroll bars (a vertical one's width, a
  // horizontal one's height); none are counted until the presenter says.
  void viewScrollBarThickness(Single width, Single height);
  // The scroll bars the view shows: where the cells pass the room inside the
  // border and ScrollBars allows one; each bar takes room from the other
  // direction. The cells show in the room the bars leave.
  bool showsVerticalBar() const;
  bool showsHorizontalBar() const;
  bool cellAtPoint(Single xTwips, Single yTwips, Long& row, Long& col) const;
  Single borderTwips() const;
  // The height of all rows and the width of all columns.
  Single totalHeight() const;
  Single totalWidth() const;
  Single gridLineTwipsX() const;
  Single gridLineTwipsY() const;

  // A mouse press on a data cell makes it current (RowColChange), then
  // MouseDown fires; Click follows the release.
  void userMouseDown(Integer button, Integer shift, int xPixels, int yPixels) override;
  void userMouseUp(Integer button, Integer shift, int xPixels, int yPixels) override;
  void userMouseMove(Integer button, Integer shift, int xPixels, int yPixels) override;
  void userClickCell(Long row, Long col, Integer button = vbLeftButton);
  void userDblClickCell(Long row, Long col);
  void userScroll(Long topRow, Long leftCol);

 protected:
  void keyDownDefault(Integer keyCode, Integer shift) override;
  void fontChanged() override;
  void geometryChanged() override;

 private:
  // A cell as kept: its text and the index of its format in formats_ (0: no
  // format of its own), 16 bytes. Grids of a million cells share a handful of
  // formats.
  struct Stored {
    CellText text;
    std::uint32_t format = 0;
  };
  const Stored& stored(Long row, Long col) const;
  Stored& stored(Long row, Long col);
  std::uint32_t internFormat(const CellFormat& f);
  // A format of the current cell, or the fallback where the cell has none.
  template <class T>
  const T& currentFormatOr(const std::optional<T> CellFormat::*part, const T& fallback) const {
    const std::optional<T>& v = formats_[stored(row_, col_).format].*part;
    return v ? *v : fallback;
  }
  template <class T>
  void setCurrentFormat(std::optional<T> CellFormat::*part, const T& v) {
    // Neighbouring cells mostly share a format: its successor is found once.
    std::uint32_t from = 0, to = 0;
    bool known = false;
    forEachFilled([&](Stored& c) {
      if (!known || c.format != from) {
        CellFormat f = formats_[c.format];
        f.*part = v;
        from = c.format;
        to = internFormat(f);
        known = true;
      }
      c.format = to;
    });
    changed();
  }
  // Calls f on the current cell, or on every selected cell with flexFillRepeat.
  template <class F>
  void forEachFilled(F f) {
    if (fillStyle_ != flexFillRepeat) {
      f(stored(row_, col_));
      return;
    }
    const Long r0 = std::min(row_, rowSel_), r1 = std::max(row_, rowSel_);
    const Long c0 = std::min(col_, colSel_), c1 = std::max(col_, colSel_);
    for (Long r = r0; r <= r1; ++r)
      for (Long c = c0; c <= c1; ++c) f(cells_[static_cast<std::size_t>(r * cols_ + c)]);
  }
  Single defaultRowHeight() const;
  // Sum of the heights of rows [from, to) and of the widths of columns [from, to).
  double rowSpan(Long from, Long to) const;
  double colSpan(Long from, Long to) const;
  const SizeSums& rowSums() const;
  const SizeSums& colSums() const;
  void moveTo(Long row, Long col);
  // From (row, col) on by (dRow, dCol) to the nearest cell the user makes
  // current; false when there is none that way.
  bool stepToUserCell(Long& row, Long& col, Long dRow, Long dCol) const;
  void scrollIntoView();
  // Rows (columns) that fit the room beside the bars have no bar to bring
  // back a scrolled-out one: the view goes back to the first scrollable one.
  // Every change of the grid's size, its cells' sizes or its room ends here.
  void settleScroll();
  // The room for the cells inside the border and beside the scroll bars.
  void viewRoom(Single& width, Single& height) const;
  // The rows (columns) pass the room inside the border less `less`, and
  // ScrollBars allows them a bar.
  bool rowsPass(Single less) const;
  bool colsPass(Single less) const;
  void trackMouse(int xPixels, int yPixels);

  std::vector<Stored> cells_;  // row by row
  Long rows_ = 2, cols_ = 2;
  std::vector<CellFormat> formats_{CellFormat{}};
  std::map<CellFormat, std::uint32_t> formatIds_{{CellFormat{}, 0}};
  Long fixedRows_ = 1, fixedCols_ = 1;
  Long row_ = 1, col_ = 1, rowSel_ = 1, colSel_ = 1;
  Long topRow_ = 1, leftCol_ = 1;
  Long mouseRow_ = -1, mouseCol_ = -1;
  std::function<bool(Long, Long)> userCells_;
  bool clickOffCells_ = false;
  std::vector<Single> colWidth_;   // < 0: default
  std::vector<Single> rowHeight_;  // < 0: default
  std::vector<Integer> colAlignment_;
  Single rowHeightMin_ = 0;
  Color backColorFixed_ = vbButtonFace, foreColorFixed_ = vbButtonText;
  Color backColorBkg_ = vbApplicationWorkspace;
  Color backColorSel_ = vbHighlight, foreColorSel_ = vbHighlightText;
  Color gridColor_ = 0xC0C0C0;
  Integer scrollBars_ = 3;
  Single barWidth_ = 0, barHeight_ = 0;
  Integer fillStyle_ = flexFillSingle;
  bool redraw_ = true;
  // Caches of the sizes as shown; rebuilt in O(n) after a change of every
  // row or column at once, updated in O(log n) after a change of one.
  mutable SizeSums rowSums_, colSums_;
  mutable bool rowSumsValid_ = false, colSumsValid_ = false;
  mutable Single defaultRowHeight_ = -1;
};

// Held by a run that writes a grid cell by cell, each cell it writes made
// current and so scrolled into view: however the run ends, the grid then
// shows from its first scrollable row and column, not from its last cell.
class GridRunView {
 public:
  explicit GridRunView(FlexGrid& grid) : grid_(grid) {}
  ~GridRunView() {
    try {
      grid_.showFromStart();
    } catch (...) {
      // Only the view is lost; the run's cells stand.
    }
  }
  GridRunView(const GridRunView&) = delete;
  GridRunView& operator=(const GridRunView&) = delete;

 private:
  FlexGrid& grid_;
};

}  // namespace kv
