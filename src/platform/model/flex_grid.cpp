/*
 * Models a grid with fixed leading rows and columns, a current cell, a selection and a scroll
 * position. Cells lie row by row in one vector, and equal cell formats share one table entry. Row
 * and column sizes are summed in caches built on demand; positions, scroll bars and scrolling read
 * them, so code that changes a size must adjust or invalidate them. Setters that affect the layout
 * then settle the scroll position and tell the presenter. Mouse presses and keys end in moveTo,
 * which fires the cell events.
 */
#include "platform/model/flex_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/model/form.h"
#include "platform/model/model_error.h"
#include "platform/model/window_system.h"

namespace kv {

namespace {
constexpr Single kDefaultColWidth = 960;  // 64 pixels at 15 twips per pixel
// Taken on each side, so the inner room is the control's size less twice this.
constexpr int kBorderPixels = 2;
constexpr int kGridLinePixels = 1;
}  // namespace

FlexGrid::FlexGrid(Form& owner, std::string name, int index)
    : Control(owner, std::move(name), index, vbWindowBackground, vbWindowText) {
  // A grid of 2 by 2 cells. The four vectors must stay in step with rows_ and cols_, by which they
  // are indexed; a size of -1 means the default.
  cells_.assign(4, Stored{});
  rowHeight_.assign(2, -1);
  colWidth_.assign(2, -1);
  colAlignment_.assign(2, flexAlignGeneral);
}

const FlexGrid::Stored& FlexGrid::stored(Long row, Long col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) ThrowModelError(381);
  // With 3 columns, row 2 and column 1 lie at 2 * 3 + 1 = 7. The vector itself checks no range,
  // hence the test above.
  return cells_[static_cast<std::size_t>(row * cols_ + col)];
}

FlexGrid::Stored& FlexGrid::stored(Long row, Long col) {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) ThrowModelError(381);
  return cells_[static_cast<std::size_t>(row * cols_ + col)];
}

std::uint32_t FlexGrid::internFormat(const CellFormat& f) {
  // The next free index is offered as the number: a new format takes it and is appended at that
  // place, while a known one keeps its earlier number.
  const auto [it, added] = formatIds_.try_emplace(f, static_cast<std::uint32_t>(formats_.size()));
  if (added) formats_.push_back(f);
  return it->second;
}

// ---- structure ----

void FlexGrid::setRows(Long n) {
  if (n < fixedRows_ || n < 0) ThrowModelError(kErrInvalidPropertyValue);
  // Cells lie row by row, so a new row count only adds or cuts at the end and the remaining cells
  // keep their places.
  cells_.resize(static_cast<std::size_t>(n * cols_));
  rows_ = n;
  rowHeight_.resize(n, -1);
  rowSumsValid_ = false;
  // Cut from 10 rows to 5, a current row of 8 becomes 4; with no rows left it is 0. No cell events
  // fire for this.
  if (row_ >= n) row_ = std::max<Long>(n - 1, 0);
  if (rowSel_ >= n) rowSel_ = row_;
  if (topRow_ >= n) topRow_ = std::max(fixedRows_, n - 1);
  settleScroll();
  changed();
}

void FlexGrid::setCols(Long n) {
  if (n < fixedCols_ || n < 0) ThrowModelError(kErrInvalidPropertyValue);
  // A new column count shifts the cells of every row but the first: going from 2 to 3 columns,
  // cell (1, 0) moves from index 2 to 3. So the cells are moved over one by one.
  if (n != cols_) {
    std::vector<Stored> next(static_cast<std::size_t>(rows_ * n));
    const Long kept = std::min(n, cols_);
    for (Long r = 0; r < rows_; ++r)
      for (Long c = 0; c < kept; ++c)
        next[static_cast<std::size_t>(r * n + c)] = std::move(cells_[static_cast<std::size_t>(r * cols_ + c)]);
    // cols_ still holds the old count up to here, as the copy reads the old layout with it.
    cells_ = std::move(next);
  }
  cols_ = n;
  colWidth_.resize(n, -1);
  colAlignment_.resize(n, flexAlignGeneral);
  colSumsValid_ = false;
  if (col_ >= n) col_ = std::max<Long>(n - 1, 0);
  if (colSel_ >= n) colSel_ = col_;
  if (leftCol_ >= n) leftCol_ = std::max(fixedCols_, n - 1);
  settleScroll();
  changed();
}

void FlexGrid::setFixedRows(Long n) {
  if (n < 0 || n > Rows()) ThrowModelError(kErrInvalidPropertyValue);
  fixedRows_ = n;
  // The current cell is pushed out of the fixed rows and the selection shrinks to it, without cell
  // events. When all rows are fixed it stays where it is.
  if (row_ < n && n < Rows()) row_ = rowSel_ = n;
  topRow_ = std::max(topRow_, std::min(n, Rows() - 1));
  settleScroll();
  changed();
}

void FlexGrid::setFixedCols(Long n) {
  if (n < 0 || n > cols_) ThrowModelError(kErrInvalidPropertyValue);
  fixedCols_ = n;
  if (col_ < n && n < cols_) col_ = colSel_ = n;
  leftCol_ = std::max(leftCol_, std::min(n, cols_ - 1));
  settleScroll();
  changed();
}

// ---- current cell ----

void FlexGrid::moveTo(Long row, Long col) {
  // Must be taken before row_ and col_ are overwritten, as the events below depend on it. The
  // callers check the range.
  const bool moved = row != row_ || col != col_;
  // LeaveCell runs while row_ and col_ still name the old cell, so its handler can read or store
  // that cell; EnterCell and RowColChange see the new one.
  if (moved) fire(LeaveCell);
  // Even a move to the same cell shrinks the selection to it.
  row_ = rowSel_ = row;
  col_ = colSel_ = col;
  scrollIntoView();
  changed();
  if (moved) {
    fire(EnterCell);
    fire(RowColChange);
  }
}

void FlexGrid::setRow(Long r) {
  if (r < 0 || r >= Rows()) ThrowModelError(kErrFlexRow);
  moveTo(r, col_);
}

void FlexGrid::setCol(Long c) {
  if (c < 0 || c >= cols_) ThrowModelError(kErrFlexCol);
  moveTo(row_, c);
}

void FlexGrid::setRowSel(Long r) {
  if (r < 0 || r >= Rows()) ThrowModelError(kErrFlexRow);
  // Moves only the far end of the selection: the current cell and the scroll position stay, and no
  // event fires.
  rowSel_ = r;
  changed();
}

void FlexGrid::setColSel(Long c) {
  if (c < 0 || c >= cols_) ThrowModelError(kErrFlexCol);
  colSel_ = c;
  changed();
}

void FlexGrid::setTopRow(Long r) {
  if (r < 0 || r >= Rows()) ThrowModelError(kErrFlexRow);
  // Fixed rows never scroll: with one fixed row, a request for 0 gives 1.
  topRow_ = std::max(r, fixedRows_);
  settleScroll();
  changed();
}

void FlexGrid::setLeftCol(Long c) {
  if (c < 0 || c >= cols_) ThrowModelError(kErrFlexCol);
  leftCol_ = std::max(c, fixedCols_);
  settleScroll();
  changed();
}

void FlexGrid::showFromStart() {
  if (topRow_ == fixedRows_ && leftCol_ == fixedCols_) return;
  topRow_ = fixedRows_;
  leftCol_ = fixedCols_;
  changed();
}

// ---- texts ----

void FlexGrid::setFillStyle(Integer v) {
  CheckPropertyRange(v, flexFillSingle, flexFillRepeat);
  fillStyle_ = v;
}

void FlexGrid::setText(std::string_view text) {
  // The text may be a cell's own, which the fill replaces.
  const std::string kept(text);
  forEachFilled([&](Stored& c) { c.text.assign(kept); });
  changed();
}

std::string_view FlexGrid::TextMatrix(Long row, Long col) const { return stored(row, col).text.view(); }

void FlexGrid::setTextMatrix(Long row, Long col, std::string_view text) {
  // Writes just this cell, whatever the fill style, and leaves the current cell alone. A bad index
  // throws before anything changes.
  stored(row, col).text.assign(text);
  changed();
}

void FlexGrid::Clear() {
  for (Stored& c : cells_) c = Stored{};
  // The cells and the format table are reset together, because numbers given out earlier mean
  // nothing in the new table. The default format stays at 0, so the next new one gets 1.
  formats_.assign(1, CellFormat{});
  formatIds_ = {{CellFormat{}, 0}};
  changed();
}

void FlexGrid::ClearTexts() {
  // Only the texts go; the formats stay, unlike in Clear.
  for (Stored& c : cells_) c.text.clear();
  changed();
}

// ---- sizes ----

Single FlexGrid::defaultRowHeight() const {
  // Measured once per font: every move asks for it.
  if (defaultRowHeight_ < 0) {
    const auto& tm = owner().services().textMetrics;
    const float tpp = windows().twipsPerPixelY();
    const float h = tm ? tm->TextHeight("Ag", Font()) : 13 * tpp;
    // Rounded up to whole pixels plus 3 more. Without text metrics, at 15 twips per pixel: 13
    // pixels become 16, which is 240 twips.
    defaultRowHeight_ = (std::ceil(h / tpp) + 3) * tpp;
  }
  return defaultRowHeight_;
}

void FlexGrid::fontChanged() {
  // The default height and all sums built on it are stale with a new font. Column widths do not
  // depend on the font, so their sums stay valid.
  defaultRowHeight_ = -1;
  rowSumsValid_ = false;
  settleScroll();
}

// A larger control may now have room for everything, which ends any scrolling.
void FlexGrid::geometryChanged() { settleScroll(); }

void FlexGrid::setScrollBars(Integer v) {
  scrollBars_ = v;
  settleScroll();
  changed();
}

const SizeSums& FlexGrid::rowSums() const {
  if (!rowSumsValid_) {
    std::vector<double> h(static_cast<std::size_t>(Rows()));
    // Goes through RowHeight, so that the sums already include default heights and the minimum
    // height.
    for (Long r = 0; r < Rows(); ++r) h[static_cast<std::size_t>(r)] = RowHeight(r);
    rowSums_.assign(h);
    rowSumsValid_ = true;
  }
  return rowSums_;
}

const SizeSums& FlexGrid::colSums() const {
  if (!colSumsValid_) {
    std::vector<double> w(static_cast<std::size_t>(cols_));
    for (Long c = 0; c < cols_; ++c) w[static_cast<std::size_t>(c)] = ColWidth(c);
    colSums_.assign(w);
    colSumsValid_ = true;
  }
  return colSums_;
}

double FlexGrid::rowSpan(Long from, Long to) const {
  // The span covers from up to, but not including, to. With rows of 240, rowSpan(2, 5) is 1200 -
  // 480 = 720; an empty or reversed range gives 0.
  if (to <= from) return 0;
  const SizeSums& sums = rowSums();
  return sums.prefix(static_cast<std::size_t>(to)) - sums.prefix(static_cast<std::size_t>(from));
}

double FlexGrid::colSpan(Long from, Long to) const {
  if (to <= from) return 0;
  const SizeSums& sums = colSums();
  return sums.prefix(static_cast<std::size_t>(to)) - sums.prefix(static_cast<std::size_t>(from));
}

Single FlexGrid::totalHeight() const { return static_cast<Single>(rowSpan(0, Rows())); }
Single FlexGrid::totalWidth() const { return static_cast<Single>(colSpan(0, cols_)); }

Single FlexGrid::ColWidth(Long col) const {
  if (col < 0 || col >= cols_) ThrowModelError(381);
  // A negative entry means the default width; 0 is a real width, with which the column takes no
  // room.
  return colWidth_[col] < 0 ? kDefaultColWidth : colWidth_[col];
}

void FlexGrid::setColWidth(Long col, Single width) {
  // Column -1 stands for all columns, and width -1 restores the default.
  if (col < -1 || col >= cols_) ThrowModelError(381);
  if (width < -1) ThrowModelError(kErrInvalidPropertyValue);
  if (col == -1) {
    std::fill(colWidth_.begin(), colWidth_.end(), width);
    colSumsValid_ = false;
  } else {
    // Read before the new width is stored, since the sums are corrected by the difference of the
    // effective widths: from the default 960 to 1200 adds 240. Invalid sums need no correction, as
    // they are rebuilt on the next use.
    const Single before = ColWidth(col);
    colWidth_[col] = width;
    if (colSumsValid_) colSums_.add(static_cast<std::size_t>(col), double(ColWidth(col)) - before);
  }
  settleScroll();
  changed();
}

Single FlexGrid::RowHeight(Long row) const {
  if (row < 0 || row >= Rows()) ThrowModelError(381);
  const Single h = rowHeight_[row] < 0 ? defaultRowHeight() : rowHeight_[row];
  // The minimum also applies to heights set explicitly, even to 0.
  return std::max(h, rowHeightMin_);
}

void FlexGrid::setRowHeight(Long row, Single height) {
  if (row < -1 || row >= Rows()) ThrowModelError(381);
  if (height < -1) ThrowModelError(kErrInvalidPropertyValue);
  if (row == -1) {
    std::fill(rowHeight_.begin(), rowHeight_.end(), height);
    rowSumsValid_ = false;
  } else {
    // Compares effective heights: with a minimum of 300, a change from 240 to 280 alters the sums
    // by 0.
    const Single before = RowHeight(row);
    rowHeight_[row] = height;
    if (rowSumsValid_) rowSums_.add(static_cast<std::size_t>(row), double(RowHeight(row)) - before);
  }
  settleScroll();
  changed();
}

void FlexGrid::setRowHeightMin(Single v) {
  if (v < 0) ThrowModelError(kErrInvalidPropertyValue);
  rowHeightMin_ = v;
  // The minimum may affect every row, so the sums are rebuilt rather than corrected.
  rowSumsValid_ = false;
  settleScroll();
  changed();
}

Integer FlexGrid::ColAlignment(Long col) const {
  if (col < 0 || col >= cols_) ThrowModelError(381);
  return colAlignment_[col];
}

void FlexGrid::setColAlignment(Long col, Integer alignment) {
  // Column -1 sets all present columns; columns added later start with the general alignment.
  if (col < -1 || col >= cols_) ThrowModelError(381);
  CheckPropertyRange(alignment, flexAlignLeftTop, flexAlignGeneral);
  if (col == -1)
    std::fill(colAlignment_.begin(), colAlignment_.end(), alignment);
  else
    colAlignment_[col] = alignment;
  changed();
}

// ---- formats of the current cell ----

Integer FlexGrid::CellAlignment() const { return currentFormatOr(&CellFormat::alignment, colAlignment_[col_]); }

void FlexGrid::setCellAlignment(Integer alignment) {
  CheckPropertyRange(alignment, flexAlignLeftTop, flexAlignGeneral);
  setCurrentFormat(&CellFormat::alignment, alignment);
}

// The fallback handed over for both colours is 0, not the grid's own colours, whereas the bold,
// size and name below use the grid's font.
Color FlexGrid::CellBackColor() const { return currentFormatOr(&CellFormat::back, Color{0}); }
void FlexGrid::setCellBackColor(Color c) { setCurrentFormat(&CellFormat::back, c); }
Color FlexGrid::CellForeColor() const { return currentFormatOr(&CellFormat::fore, Color{0}); }
void FlexGrid::setCellForeColor(Color c) { setCurrentFormat(&CellFormat::fore, c); }
bool FlexGrid::CellFontBold() const { return currentFormatOr(&CellFormat::bold, Font().bold); }
void FlexGrid::setCellFontBold(bool v) { setCurrentFormat(&CellFormat::bold, v); }
Single FlexGrid::CellFontSize() const { return currentFormatOr(&CellFormat::size, Font().size); }

void FlexGrid::setCellFontSize(Single v) {
  if (v <= 0) ThrowModelError(kErrInvalidPropertyValue);
  setCurrentFormat(&CellFormat::size, v);
}

const std::string& FlexGrid::CellFontName() const { return currentFormatOr(&CellFormat::fontName, Font().name); }
void FlexGrid::setCellFontName(const std::string& v) { setCurrentFormat(&CellFormat::fontName, v); }

// ---- geometry ----

Single FlexGrid::borderTwips() const { return kBorderPixels * windows().twipsPerPixelX(); }
Single FlexGrid::gridLineTwipsX() const { return kGridLinePixels * windows().twipsPerPixelX(); }
Single FlexGrid::gridLineTwipsY() const { return kGridLinePixels * windows().twipsPerPixelY(); }

Single FlexGrid::columnLeft(Long col) const {
  // -1 means the column has no position, because it does not exist or is scrolled out on the left.
  // Real positions start at the border, so callers can test for a negative value.
  if (col < 0 || col >= cols_) return -1;
  if (col >= fixedCols_ && col < leftCol_) return -1;
  // Fixed columns count from 0, the others from leftCol_. With a border of 30, widths of 960, one
  // fixed column and leftCol_ 3, column 4 starts at 30 + 960 + 960 = 1950. A column beyond the
  // right edge gets a position too.
  double x = borderTwips() + colSpan(0, std::min(fixedCols_, col));
  if (col >= fixedCols_) x += colSpan(leftCol_, col);
  return static_cast<Single>(x);
}

Single FlexGrid::rowTop(Long row) const {
  if (row < 0 || row >= Rows()) return -1;
  if (row >= fixedRows_ && row < topRow_) return -1;
  double y = kBorderPixels * windows().twipsPerPixelY() + rowSpan(0, std::min(fixedRows_, row));
  if (row >= fixedRows_) y += rowSpan(topRow_, row);
  return static_cast<Single>(y);
}

void FlexGrid::viewScrollBarThickness(Single width, Single height) {
  barWidth_ = width;
  barHeight_ = height;
  // The bars take room from the cells, so a new thickness can decide whether everything fits.
  settleScroll();
}

bool FlexGrid::rowsPass(Single less) const {
  const Single innerH = Height() - 2 * kBorderPixels * windows().twipsPerPixelY();
  // Bit 2 of scrollBars_ permits the vertical bar and bit 1 the horizontal one. "less" is the room
  // that the other bar takes.
  return (scrollBars_ & 2) != 0 && Rows() > fixedRows_ && totalHeight() > innerH - less;
}

bool FlexGrid::colsPass(Single less) const {
  return (scrollBars_ & 1) != 0 && cols_ > fixedCols_ && totalWidth() > Width() - 2 * borderTwips() - less;
}

// One bar can bring on the other: with 1000 inside, rows of 900 in all and a bar of 240, the rows
// pass only once the horizontal bar shows. Both methods ask rowsPass and colsPass, as asking each
// other would never end.
bool FlexGrid::showsVerticalBar() const { return rowsPass(0) || (colsPass(0) && rowsPass(barHeight_)); }
bool FlexGrid::showsHorizontalBar() const { return colsPass(0) || (rowsPass(0) && colsPass(barWidth_)); }

void FlexGrid::viewRoom(Single& width, Single& height) const {
  // The room includes the fixed columns and rows, and can be negative in a very small control.
  width = Width() - 2 * borderTwips() - (showsVerticalBar() ? barWidth_ : 0);
  height = Height() - 2 * kBorderPixels * windows().twipsPerPixelY() - (showsHorizontalBar() ? barHeight_ : 0);
}

void FlexGrid::scrollIntoView() {
  Single innerW = 0, innerH = 0;
  viewRoom(innerW, innerH);
  // The first row (column) from which the current one's far edge shows: the
  // smallest t with fixed + span(t, current + 1) <= inner, found on the sums.
  if (row_ >= fixedRows_) {
    if (row_ < topRow_) topRow_ = row_;
    const SizeSums& sums = rowSums();
    // With rows of 240, one fixed row, 1200 inside and current row 9, the target is 2400 - 960 =
    // 1440. Row 6 is the first to reach it, and rows 6 to 9 fill the 960.
    const double target = sums.prefix(static_cast<std::size_t>(row_ + 1)) - (innerH - rowSpan(0, fixedRows_));
    const Long t = static_cast<Long>(sums.firstReaching(target));
    // The inner max leaves the view alone if the row already shows. The outer min keeps the top of
    // a row taller than the room in view, where t would be the row after it.
    topRow_ = std::min(row_, std::max(topRow_, t));
  }
  if (col_ >= fixedCols_) {
    if (col_ < leftCol_) leftCol_ = col_;
    const SizeSums& sums = colSums();
    const double target = sums.prefix(static_cast<std::size_t>(col_ + 1)) - (innerW - colSpan(0, fixedCols_));
    const Long t = static_cast<Long>(sums.firstReaching(target));
    leftCol_ = std::min(col_, std::max(leftCol_, t));
  }
  settleScroll();
}

void FlexGrid::settleScroll() {
  Single w = 0, h = 0;
  viewRoom(w, h);
  // When everything fits, the view returns to the first row that is not fixed. This neither
  // notifies nor fires Scroll; that is left to the callers.
  if (totalHeight() <= h) topRow_ = fixedRows_;
  if (totalWidth() <= w) leftCol_ = fixedCols_;
}

bool FlexGrid::currentCellInView() const {
  const Single x = columnLeft(col_), y = rowTop(row_);
  Single w = 0, h = 0;
  viewRoom(w, h);
  // A cell scrolled out has position -1 and fails at once; otherwise its far edges must also lie
  // within the room.
  return x >= 0 && y >= 0 && x + ColWidth(col_) <= borderTwips() + w &&
         y + RowHeight(row_) <= kBorderPixels * windows().twipsPerPixelY() + h;
}

void FlexGrid::showCurrentCell() {
  const Long top = topRow_, left = leftCol_;
  scrollIntoView();
  // Tells the presenter only if the view really moved, and fires no Scroll event.
  if (topRow_ != top || leftCol_ != left) changed();
}

Single FlexGrid::CellLeft() const {
  const Single x = columnLeft(col_);
  return x < 0 ? 0 : x;
}

Single FlexGrid::CellTop() const {
  const Single y = rowTop(row_);
  return y < 0 ? 0 : y;
}

// The grid line belongs to the column: 960 leaves 945 at 15 twips per pixel. A column of width 0
// gives 0, not a negative width.
Single FlexGrid::CellWidth() const { return std::max(0.0f, ColWidth(col_) - gridLineTwipsX()); }

Single FlexGrid::CellHeight() const { return std::max(0.0f, RowHeight(row_) - gridLineTwipsY()); }

bool FlexGrid::cellAtPoint(Single xTwips, Single yTwips, Long& row, Long& col) const {
  // Row and column are searched independently, so a point right of the last column can still yield
  // its row, with col at -1 and the result false.
  row = col = -1;
  for (Long c = 0; c < cols_; ++c) {
    const Single x = columnLeft(c);
    // The far edge is excluded, so an edge belongs to the next column and a column of width 0 is
    // never hit.
    if (x >= 0 && xTwips >= x && xTwips < x + ColWidth(c)) {
      col = c;
      break;
    }
  }
  for (Long r = 0; r < Rows(); ++r) {
    const Single y = rowTop(r);
    if (y >= 0 && yTwips >= y && yTwips < y + RowHeight(r)) {
      row = r;
      break;
    }
  }
  return row >= 0 && col >= 0;
}

// ---- user input ----

void FlexGrid::trackMouse(int xPixels, int yPixels) {
  Long r, c;
  cellAtPoint(scaleXFromPixels(xPixels), scaleYFromPixels(yPixels), r, c);
  mouseRow_ = r;
  mouseCol_ = c;
}

void FlexGrid::userMouseDown(Integer button, Integer shift, int xPixels, int yPixels) {
  if (!effectivelyEnabled() || !effectivelyVisible()) return;
  // Tracked before the focus moves and events fire, so that handlers find the mouse cell up to
  // date.
  trackMouse(xPixels, yPixels);
  if (!hasFocus()) owner().setFocusControl(this);
  if (button == vbLeftButton) {
    // A left press on a fixed cell, beside the cells or on one that userCells_ refuses leaves the
    // current cell alone and is remembered until the button goes up.
    clickOffCells_ = !userCell(mouseRow_, mouseCol_);
    if (!clickOffCells_) moveTo(mouseRow_, mouseCol_);
  }
  if (MouseDown) MouseDown(button, shift, scaleXFromPixels(xPixels), scaleYFromPixels(yPixels));
}

void FlexGrid::userMouseMove(Integer button, Integer shift, int xPixels, int yPixels) {
  if (!effectivelyEnabled() || !effectivelyVisible()) return;
  trackMouse(xPixels, yPixels);
  if (MouseMove) MouseMove(button, shift, scaleXFromPixels(xPixels), scaleYFromPixels(yPixels));
}

void FlexGrid::userMouseUp(Integer button, Integer shift, int xPixels, int yPixels) {
  if (!effectivelyEnabled() || !effectivelyVisible()) return;
  trackMouse(xPixels, yPixels);
  if (MouseUp) MouseUp(button, shift, scaleXFromPixels(xPixels), scaleYFromPixels(yPixels));
  fire(Click);
  // Cleared only after Click, whose handler may still need to know where the press landed.
  clickOffCells_ = false;
}

void FlexGrid::userClickCell(Long row, Long col, Integer button) {
  const Single x = columnLeft(col), y = rowTop(row);
  if (x < 0 || y < 0) return;
  const float tppX = windows().twipsPerPixelX(), tppY = windows().twipsPerPixelY();
  // A point just inside the cell's top left corner: at 15 twips per pixel, x = 990 gives pixel 67,
  // which is 1005 twips.
  const int px = static_cast<int>((x + 1) / tppX + 1), py = static_cast<int>((y + 1) / tppY + 1);
  userMouseDown(button, 0, px, py);
  userMouseUp(button, 0, px, py);
}

void FlexGrid::userDblClickCell(Long row, Long col) {
  userClickCell(row, col);
  // Asked again here, as a handler of the click may have disabled the grid.
  if (effectivelyEnabled()) fire(DblClick);
}

void FlexGrid::userScroll(Long topRow, Long leftCol) {
  const Long top = topRow_, left = leftCol_;
  // std::clamp needs a lower bound no greater than the upper one. With 2 rows, both fixed, Rows()
  // - 1 is 1, so the max raises it to 2.
  topRow_ = std::clamp(topRow, fixedRows_, std::max(fixedRows_, Rows() - 1));
  leftCol_ = std::clamp(leftCol, fixedCols_, std::max(fixedCols_, cols_ - 1));
  settleScroll();
  changed();
  // Compared after settleScroll, so a scroll that it undid fires no event.
  if (topRow_ != top || leftCol_ != left) fire(Scroll);
}

bool FlexGrid::userCell(Long row, Long col) const {
  // The range tests come first, so userCells_ is asked only about existing cells outside the fixed
  // ones, and the -1 of a missed hit is refused.
  return row >= fixedRows_ && col >= fixedCols_ && row < rows_ && col < cols_ && (!userCells_ || userCells_(row, col));
}

bool FlexGrid::stepToUserCell(Long& row, Long& col, Long dRow, Long dCol) const {
  // Starts one step beyond the given cell and skips cells that are refused. At least one of dRow
  // and dCol must not be 0, or the loop may never end. row and col change only on success.
  for (Long r = row + dRow, c = col + dCol; r >= 0 && c >= 0 && r < rows_ && c < cols_; r += dRow, c += dCol)
    if (userCell(r, c)) {
      row = r;
      col = c;
      return true;
    }
  return false;
}

void FlexGrid::keyDownDefault(Integer keyCode, Integer shift) {
  (void)shift;
  Long r = row_, c = col_;
  switch (keyCode) {
    case vbKeyUp: stepToUserCell(r, c, -1, 0); break;
    case vbKeyDown: stepToUserCell(r, c, 1, 0); break;
    case vbKeyLeft: stepToUserCell(r, c, 0, -1); break;
    case vbKeyRight: stepToUserCell(r, c, 0, 1); break;
    case vbKeyHome:
      // Starting one column outside lets the first step test column 0, as End does from cols_ with
      // the last one. If no cell qualifies, the displaced c is put back.
      c = -1;
      if (!stepToUserCell(r, c, 0, 1)) c = col_;
      break;
    case vbKeyEnd:
      c = cols_;
      if (!stepToUserCell(r, c, 0, -1)) c = col_;
      break;
    default: return;
  }
  // Reached even when no step was possible: the cell events stay silent then, but the selection
  // shrinks to the current cell and it scrolls into view.
  moveTo(r, c);
}

}  // namespace kv
