/*
 * Shows a text box's text with only the lines needed laid out, so that a very long text stays
 * cheap. The text is read from the box; the view keeps the start of each line, a cache of layouts
 * by line number, and the place (line and row) at its top. showText compares the box's revisions
 * with those last taken and finds the line starts again, wholly or around one edit; it has to run
 * before positions are used against a changed text. Scrolling goes through scrollTo, which limits
 * the place and sets the bars, and caret moves by key or mouse go through moveCaret, which reports
 * them.
 */
#include "platform/qt/long_text_view.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleHints>
#include <QTextLayout>
#include <QWheelEvent>

#include "platform/model/text_box.h"
#include "platform/qt/presenter_input.h"

namespace kv {

namespace {

// The space around the text, as a text document keeps it.
constexpr int kMargin = 4;
// Laid-out lines kept for painting and moving (characters in all of them):
// the lines in sight, and some around them.
constexpr std::size_t kKeptCharacters = std::size_t{1} << 20;
constexpr std::size_t kKeptLines = 2048;

bool Before(long lineA, int rowA, long lineB, int rowB) { return lineA < lineB || (lineA == lineB && rowA < rowB); }

// isalnum is undefined for negative values, hence the unsigned char. Bytes from 0xC0 up count as
// part of a word whatever the locale says.
bool WordCharacter(char c) {
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) != 0 || c == '_' || u >= 0xC0;
}

}  // namespace

LongTextView::LongTextView(QWidget* parent) : QAbstractScrollArea(parent) {
  viewport()->setCursor(Qt::IBeamCursor);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled);
  // The vertical bar counts lines of the text, not pixels, so one step is one line.
  verticalScrollBar()->setSingleStep(1);
}

LongTextView::~LongTextView() = default;

// Needs a box; callers check box_ first.
const std::string& LongTextView::text() const { return box_->Text(); }

// Clearing taken_ makes showText read the new box as a whole text, even if its revision numbers
// happen to equal those of the box before. Null is allowed and leaves an empty view.
void LongTextView::setBox(const TextBox* box) {
  box_ = box;
  taken_ = false;
  showText();
}

void LongTextView::showText() {
  if (!box_) {
    // One start, no layouts and a capacity of one are what the swap below leaves behind, so an
    // already emptied view returns here without painting again.
    if (starts_.size() == 1 && layouts_.empty() && starts_.capacity() == 1) return;
    // The line starts of a text let go go with it (8 MB for a million lines).
    std::vector<std::size_t>(1, 0).swap(starts_);
    forgetLayouts();
    anchor_ = caret_ = 0;
    topLine_ = 0;
    topRow_ = 0;
    updateBars();
    viewport()->update();
    return;
  }
  if (taken_ && revision_ == box_->TextRevision()) return;
  const bool whole = !taken_ || wholeRevision_ != box_->TextSetRevision();
  const TextEdit::Edit& edit = box_->LastTextEdit();
  // One step can be followed only if no edit was missed: with revision 7 taken and the box at 8,
  // its last edit tells the whole change; at 9, the edit that made 8 is gone and all lines are
  // found again.
  const bool oneEdit = !whole && edit.revision == box_->TextRevision() && edit.revision == revision_ + 1;
  taken_ = true;
  revision_ = box_->TextRevision();
  wholeRevision_ = box_->TextSetRevision();
  if (oneEdit)
    takeEdit(edit);
  else
    findLines();
  // The lines in sight may have changed where the view stays.
  viewport()->update();
  const long length = static_cast<long>(text().size());
  anchor_ = std::min(anchor_, length);
  caret_ = std::min(caret_, length);
  // A new text shows from its start; an edit keeps the place in sight.
  if (whole) {
    topLine_ = 0;
    topRow_ = 0;
    left_ = 0;
  }
  // The line is limited before the row, since rowsOf needs a line that still exists after the text
  // became shorter.
  topLine_ = std::min(topLine_, lineCount() - 1);
  topRow_ = std::min(topRow_, rowsOf(topLine_) - 1);
  scrollTo(Place{topLine_, topRow_});
}

void LongTextView::findLines() {
  // Lines end with CR LF; a CR or LF alone stays in its line, shown as a box.
  const std::string& t = text();
  // The first start is 0 even for an empty text, so there is at least one line and lineOf has a
  // result for any position. For "a\r\nb\nc" the starts are 0 and 3: the LF at 4 has no CR before
  // it and begins no line.
  starts_.assign(1, 0);
  const char* data = t.data();
  const std::size_t size = t.size();
  for (std::size_t at = 0; at < size;) {
    const void* found = std::memchr(data + at, '\n', size - at);
    if (!found) break;
    const std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(found) - data);
    if (lf > 0 && data[lf - 1] == '\r') starts_.push_back(lf + 1);
    at = lf + 1;
  }
  // A text much shorter than the one before keeps no room for the old one's lines.
  if (starts_.capacity() > 2 * starts_.size() + 4096) starts_.shrink_to_fit();
  forgetLayouts();
}

void LongTextView::takeEdit(const TextEdit::Edit& edit) {
  // Only the lines the edit touched are found again; the lines behind it
  // move by what it added or took, and keep their layouts.
  const long first = lineOf(static_cast<long>(edit.at));
  // The end of the removed part is looked up in the old starts, so a removal that takes a line
  // break also touches the line after it.
  const long last = lineOf(static_cast<long>(edit.at + edit.removed));
  const long oldCount = lineCount();
  const std::ptrdiff_t delta = static_cast<std::ptrdiff_t>(edit.inserted) - static_cast<std::ptrdiff_t>(edit.removed);
  // The lines behind the edit, from the one after the last touched on.
  std::vector<std::size_t> behind(starts_.begin() + std::min<long>(last + 1, oldCount), starts_.end());
  const std::size_t regionEnd =
      last + 1 < oldCount ? static_cast<std::size_t>(static_cast<std::ptrdiff_t>(starts_[static_cast<std::size_t>(last) + 1]) + delta)
                          : text().size();
  // The region is searched up to the end of its last line's break; a break
  // at the end of the text begins an empty last line.
  const std::string& t = text();
  const bool toEnd = last + 1 >= oldCount;
  starts_.resize(static_cast<std::size_t>(first) + 1);
  for (std::size_t at = starts_.back(); at < regionEnd && at < t.size();) {
    const void* found = std::memchr(t.data() + at, '\n', std::min(regionEnd, t.size()) - at);
    if (!found) break;
    const std::size_t lf = static_cast<std::size_t>(static_cast<const char*>(found) - t.data());
    // A start exactly at regionEnd is the first one in behind and is added from there; taking it
    // here too would list it twice. With no lines behind, nothing else would add it, hence toEnd.
    if (lf > 0 && t[lf - 1] == '\r' && (lf + 1 < regionEnd || toEnd)) starts_.push_back(lf + 1);
    at = lf + 1;
  }
  long touched = last;
  for (std::size_t k = 0; k < behind.size(); ++k) {
    const std::size_t start = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(behind[k]) + delta);
    // An edit between a CR and its LF parts them: no line begins there any
    // more, and the line behind is now part of the edited one.
    if (k == 0 && (start < 2 || t[start - 2] != '\r' || t[start - 1] != '\n')) {
      touched = last + 1;
      continue;
    }
    starts_.push_back(start);
  }
  // Layouts: those before the edit stay, those of the lines it touched go,
  // those behind it are known by their new numbers.
  const long shift = lineCount() - oldCount;
  std::unordered_map<long, std::unique_ptr<QTextLayout>> kept;
  for (auto& [line, layout] : layouts_) {
    if (line < first)
      kept.emplace(line, std::move(layout));
    else if (line > touched)
      kept.emplace(line + shift, std::move(layout));
  }
  layouts_.swap(kept);
  // The edit may have changed the number of rows near the end, so the furthest place to scroll to
  // is worked out anew.
  lastTop_.reset();
}

void LongTextView::setWrap(bool wrap) {
  if (wrap == wrap_) return;
  wrap_ = wrap;
  forgetLayouts();
  left_ = 0;
  // Rows are numbered differently with and without wrapping, so the line at the top is kept but
  // shown from its first row.
  scrollTo(Place{topLine_, 0});
}

void LongTextView::setReadOnly(bool readOnly) {
  if (readOnly == readOnly_) return;
  readOnly_ = readOnly;
  viewport()->update();
}

// Sets the selection from outside and, unlike moveCaret, does not call selectionMoved, so the
// caller gets no echo of its own change. showText comes first so that the positions are limited to
// the present text.
void LongTextView::showSelection(long anchor, long caret) {
  showText();
  const long length = box_ ? static_cast<long>(text().size()) : 0;
  anchor = std::clamp<long>(anchor, 0, length);
  caret = std::clamp<long>(caret, 0, length);
  // An unchanged selection must not pull the view back to the caret after the user has scrolled
  // away, nor restart the blinking.
  if (anchor_ == anchor && caret_ == caret) return;
  anchor_ = anchor;
  caret_ = caret;
  wantedX_ = -1;
  restartBlink();
  ensureCaretInSight();
  viewport()->update();
}

long LongTextView::lineOf(long pos) const {
  const auto it = std::upper_bound(starts_.begin(), starts_.end(), static_cast<std::size_t>(std::max(0L, pos)));
  return static_cast<long>(it - starts_.begin()) - 1;
}

// The end lies before the line's CR LF, two characters ahead of the next start; the last line has
// no break and ends with the text.
long LongTextView::lineEnd(long line) const {
  if (line + 1 < lineCount()) return static_cast<long>(starts_[static_cast<std::size_t>(line) + 1]) - 2;
  return box_ ? static_cast<long>(text().size()) : 0;
}

long LongTextView::shownPosition(long pos) const {
  if (!box_) return 0;
  const std::string& t = text();
  pos = std::clamp<long>(pos, 0, static_cast<long>(t.size()));
  // Between a CR and its LF is before the pair.
  if (pos > 0 && pos < static_cast<long>(t.size()) && t[pos - 1] == '\r' && t[pos] == '\n') --pos;
  return pos;
}

int LongTextView::textWidth() const { return std::max(1, viewport()->width() - 2 * kMargin); }

int LongTextView::rowHeight() const { return std::max(1, static_cast<int>(std::ceil(QFontMetricsF(font()).height()))); }

// Counts whole rows: a viewport 204 high with rows of 20 has 10. At least one, so that a page
// always asks for some movement.
int LongTextView::rowsInSight() const { return std::max(1, (viewport()->height() - kMargin) / rowHeight()); }

int LongTextView::rowCountOf(const QTextLayout& layout) { return layout.lineCount(); }

bool LongTextView::inSight() const { return isVisible() && viewport()->width() > 2 * kMargin; }

// widest_ is left alone here, so the horizontal range does not shrink with each dropped layout; a
// font change resets it.
void LongTextView::forgetLayouts() {
  layouts_.clear();
  laidOutWidth_ = -1;
  lastTop_.reset();
}

// Lays a line out at its first use and keeps it by number. The map holds pointers, so a returned
// reference stays good while further lines are laid out, until the layouts are dropped, as a
// changed wrapping width does here. Without a box this is the layout of an empty line.
QTextLayout& LongTextView::layoutOf(long line) {
  const int width = wrap_ ? textWidth() : -1;
  if (width != laidOutWidth_) {
    layouts_.clear();
    lastTop_.reset();
    laidOutWidth_ = width;
  }
  if (const auto kept = layouts_.find(line); kept != layouts_.end()) return *kept->second;
  const long start = box_ ? lineStart(line) : 0, end = box_ ? lineEnd(line) : 0;
  const std::string piece = box_ ? text().substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start))
                                 : std::string();
  // Offsets from the line's start serve as cursor positions in this layout, so the shown text has
  // to have one character for each byte of the piece.
  auto layout = std::make_unique<QTextLayout>(ShownText(piece, true), font());
  QTextOption option;
  option.setWrapMode(wrap_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  layout->setTextOption(option);
  layout->setCacheEnabled(false);
  layout->beginLayout();
  qreal y = 0;
  for (QTextLine row = layout->createLine(); row.isValid(); row = layout->createLine()) {
    if (wrap_) row.setLineWidth(width);
    row.setPosition(QPointF(0, y));
    y += row.height();
    widest_ = std::max(widest_, static_cast<int>(std::ceil(row.naturalTextWidth())));
  }
  layout->endLayout();
  return *layouts_.emplace(line, std::move(layout)).first->second;
}

LongTextView::Place LongTextView::placeOf(long pos) {
  pos = shownPosition(pos);
  const long line = lineOf(pos);
  if (!inSight()) return Place{line, 0};
  const QTextLayout& layout = layoutOf(line);
  const QTextLine row = layout.lineForTextPosition(static_cast<int>(pos - lineStart(line)));
  return Place{line, row.isValid() ? row.lineNumber() : std::max(0, layout.lineCount() - 1)};
}

// The start and end of the row are given as positions in the whole text: a line starting at 100
// whose second row begins at 40 and has 35 characters gives 140 and 175. Nothing is returned while
// the view is unseen, as rows are not known then.
std::optional<TextEdit::Row> LongTextView::rowAt(long pos) {
  if (!box_ || !inSight()) return std::nullopt;
  showText();
  pos = shownPosition(pos);
  const long line = lineOf(pos), start = lineStart(line);
  const QTextLine row = layoutOf(line).lineForTextPosition(static_cast<int>(pos - start));
  if (!row.isValid()) return std::nullopt;
  return TextEdit::Row{start + row.textStart(), start + row.textStart() + row.textLength()};
}

// Walks one row at a time, from the end of one line to the start of the next, and stops at the
// text's first or last row. A result equal to `from` therefore means there was no way to go, which
// moveByRows and caretInSight test for. Each line passed may be laid out, so the cost grows with
// the rows walked.
LongTextView::Place LongTextView::moved(Place from, long rows) {
  // Unseen, a line counts as one row: its rows are known once it is laid out.
  if (!inSight()) return Place{std::clamp<long>(from.line + rows, 0, lineCount() - 1), 0};
  for (; rows > 0; --rows) {
    if (from.row + 1 < rowsOf(from.line)) {
      ++from.row;
    } else if (from.line + 1 < lineCount()) {
      ++from.line;
      from.row = 0;
    } else {
      break;
    }
  }
  for (; rows < 0; ++rows) {
    if (from.row > 0) {
      --from.row;
    } else if (from.line > 0) {
      --from.line;
      from.row = rowsOf(from.line) - 1;
    } else {
      break;
    }
  }
  return from;
}

// The furthest place the view scrolls to, with the text's last row at the foot: for 10 rows in
// sight, 9 rows above the last one. Found by walking back from the end, so the rows of the lines
// before need not be counted. Kept until layouts, text or size change.
LongTextView::Place LongTextView::lastTop() {
  if (!inSight()) return Place{lineCount() - 1, 0};
  if (!lastTop_) {
    const long last = lineCount() - 1;
    lastTop_ = moved(Place{last, rowsOf(last) - 1}, -(rowsInSight() - 1));
  }
  return *lastTop_;
}

// Limits the wanted place to lastTop and to rows that exist, so callers may pass a place that an
// edit, a new width or a new font has made stale.
void LongTextView::scrollTo(Place top) {
  const Place most = lastTop();
  if (Before(most.line, most.row, top.line, top.row)) top = most;
  top.line = std::clamp<long>(top.line, 0, lineCount() - 1);
  top.row = std::clamp(top.row, 0, rowsOf(top.line) - 1);
  if (top.line != topLine_ || top.row != topRow_) viewport()->update();
  topLine_ = top.line;
  topRow_ = top.row;
  updateBars();
}

void LongTextView::updateBars() {
  // Setting a bar's range or value calls scrollContentsBy, which would take it for a scroll by the
  // user and set the top to a line's first row, losing topRow_.
  settingBars_ = true;
  QScrollBar* v = verticalScrollBar();
  // The range is in lines, since the number of rows is unknown until every line is laid out.
  v->setRange(0, static_cast<int>(std::min<long>(lastTop().line, std::numeric_limits<int>::max())));
  v->setPageStep(rowsInSight());
  v->setValue(static_cast<int>(topLine_));
  QScrollBar* h = horizontalScrollBar();
  const int room = wrap_ ? 0 : std::max(0, widest_ + 2 * kMargin - viewport()->width());
  h->setRange(0, room);
  h->setPageStep(std::max(1, viewport()->width()));
  left_ = std::min(left_, room);
  h->setValue(left_);
  settingBars_ = false;
}

void LongTextView::scrollContentsBy(int, int) {
  if (settingBars_) return;
  const long line = verticalScrollBar()->value();
  // A move of the horizontal bar alone leaves the line as it is, and then the row at the top must
  // stay too.
  if (line != topLine_) scrollTo(Place{line, 0});
  left_ = horizontalScrollBar()->value();
  viewport()->update();
}

void LongTextView::wheelEvent(QWheelEvent* e) {
  // One notch of a wheel is 120 units. Two notches up with 3 lines a notch give -6, so the view
  // goes up six rows, not six lines of the text.
  const QPoint steps = e->angleDelta() / 120;
  if (steps.y() != 0) {
    scrollTo(moved(Place{topLine_, topRow_}, -static_cast<long>(steps.y()) * QApplication::wheelScrollLines()));
  } else if (steps.x() != 0 && !wrap_) {
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - steps.x() * horizontalScrollBar()->singleStep());
  }
  e->accept();
}

void LongTextView::showEvent(QShowEvent* e) {
  QAbstractScrollArea::showEvent(e);
  lastTop_.reset();
  // Lines are laid out from now on: the place at the top is made good.
  scrollTo(Place{topLine_, topRow_});
  if (caretPending_) ensureCaretInSight();
}

void LongTextView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  // A new height changes how many rows are in sight, which the width check in layoutOf would not
  // notice.
  lastTop_.reset();
  scrollTo(Place{topLine_, topRow_});
  if (caretPending_) ensureCaretInSight();
}

void LongTextView::changeEvent(QEvent* e) {
  QAbstractScrollArea::changeEvent(e);
  if (e->type() == QEvent::FontChange) {
    forgetLayouts();
    // widest_ otherwise only grows, so the old font's widest row would keep the horizontal range
    // too long.
    widest_ = 0;
    scrollTo(Place{topLine_, 0});
  }
}

// Gives the position in the text for a point in the viewport. It goes down from the line at the
// top, adding up heights; a point below the text falls to the last row of the last line.
long LongTextView::positionAt(const QPoint& point, bool onCharacter) {
  if (!box_) return 0;
  topRow_ = std::min(topRow_, rowsOf(topLine_) - 1);
  // The top of the whole line, which lies above the viewport if its first rows are scrolled off:
  // with rows 20 high and row 3 at the top, y is 4 - 60 = -56.
  qreal y = kMargin - layoutOf(topLine_).lineAt(topRow_).y();
  for (long line = topLine_; line < lineCount(); ++line) {
    const QTextLayout& layout = layoutOf(line);
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    const qreal height = last.y() + last.height();
    if (point.y() < y + height || line + 1 == lineCount()) {
      int row = 0;
      while (row + 1 < layout.lineCount() && point.y() >= y + layout.lineAt(row + 1).y()) ++row;
      // Above the first row in sight: the row shown first.
      if (line == topLine_ && row < topRow_) row = topRow_;
      const QTextLine::CursorPosition how =
          onCharacter ? QTextLine::CursorOnCharacter : QTextLine::CursorBetweenCharacters;
      const int at = layout.lineAt(row).xToCursor(point.x() - kMargin + left_, how);
      return lineStart(line) + at;
    }
    y += height;
  }
  return static_cast<long>(text().size());
}

// Leaves wantedX_ to the callers: the mouse forgets it, moveByRows keeps it. selectionMoved is
// called last, so that its handler finds anchor, caret and view already in their new state, and it
// is called even if the caret stayed where it was.
void LongTextView::moveCaret(long pos, bool extend) {
  caret_ = shownPosition(pos);
  if (!extend) anchor_ = caret_;
  restartBlink();
  ensureCaretInSight();
  viewport()->update();
  if (selectionMoved) selectionMoved();
}

void LongTextView::moveByRows(long rows, bool extend) {
  if (!box_) return;
  const Place from = placeOf(caret_);
  // The column is measured at the first vertical move and then kept, so a caret passing through a
  // short row returns to its old column in the next long one.
  if (wantedX_ < 0) {
    const QTextLayout& layout = layoutOf(from.line);
    wantedX_ = layout.lineAt(from.row).cursorToX(static_cast<int>(shownPosition(caret_) - lineStart(from.line)));
  }
  const qreal x = wantedX_;
  const Place to = moved(from, rows);
  long pos = caret_;
  if (to == from) {
    // A page beyond the first or last row goes to the start or the end.
    if (rows < -1) pos = 0;
    if (rows > 1) pos = static_cast<long>(text().size());
  } else {
    const QTextLayout& layout = layoutOf(to.line);
    pos = lineStart(to.line) + layout.lineAt(to.row).xToCursor(x);
  }
  moveCaret(pos, extend);
  // Set again, since a handler of selectionMoved may come back through showSelection, which
  // forgets it.
  wantedX_ = x;
}

bool LongTextView::caretInSight() {
  if (!box_) return true;
  const Place c = placeOf(caret_);
  if (Before(c.line, c.row, topLine_, topRow_)) return false;
  // A line has at least one row, so a caret this many lines below the top cannot be in sight; this
  // avoids laying out all the lines between.
  if (c.line - topLine_ >= rowsInSight()) return false;
  long rows = 0;
  for (Place p{topLine_, topRow_}; !(p == c) && rows < rowsInSight(); ++rows) {
    const Place next = moved(p, 1);
    if (next == p) break;
    p = next;
  }
  return rows < rowsInSight();
}

// Scrolls no more than needed: a caret above the view comes to its top row, one below to its foot,
// and one already in sight moves nothing vertically.
void LongTextView::ensureCaretInSight() {
  if (!box_) return;
  // Unseen, the caret is brought in sight once the view shows.
  caretPending_ = !inSight();
  if (caretPending_) return;
  const Place c = placeOf(caret_);
  if (Before(c.line, c.row, topLine_, topRow_)) {
    scrollTo(c);
  } else if (!caretInSight()) {
    // The caret's row at the foot of the view.
    scrollTo(moved(c, -(rowsInSight() - 1)));
  }
  if (!wrap_) {
    const QTextLayout& layout = layoutOf(c.line);
    const int x = static_cast<int>(layout.lineAt(c.row).cursorToX(static_cast<int>(shownPosition(caret_) - lineStart(c.line))));
    // Leaves some text visible beside the caret instead of putting it at the very edge. With a
    // width of 400, a caret at 900 beyond the right edge sets left_ to 600 and shows 300 in; one
    // at 500 beyond the left edge sets it to 400 and shows 100 in.
    if (x < left_) left_ = std::max(0, x - textWidth() / 4);
    if (x > left_ + textWidth()) left_ = x - textWidth() * 3 / 4;
    updateBars();
  }
}

// In viewport pixels and one pixel wide; a null rectangle if the caret is out of sight.
QRect LongTextView::caretRect() {
  if (!box_ || !inSight() || !caretInSight()) return QRect();
  const Place c = placeOf(caret_);
  qreal y = kMargin - layoutOf(topLine_).lineAt(topRow_).y();
  for (long line = topLine_; line < c.line; ++line) {
    const QTextLayout& layout = layoutOf(line);
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    y += last.y() + last.height();
  }
  const QTextLine row = layoutOf(c.line).lineAt(c.row);
  const qreal x = row.cursorToX(static_cast<int>(shownPosition(caret_) - lineStart(c.line)));
  return QRect(static_cast<int>(kMargin + x - left_), static_cast<int>(y + row.y()), 1,
               static_cast<int>(std::ceil(row.height())));
}

// Starts with the caret lit, so it is seen at once after each move. The flash time covers on and
// off together, so 1000 ms gives a timer of 500; at zero or less the caret stays lit without
// blinking.
void LongTextView::restartBlink() {
  blinkOn_ = true;
  const int flash = QApplication::cursorFlashTime();
  if (hasFocus() && flash > 0)
    blink_.start(flash / 2, this);
  else
    blink_.stop();
}

void LongTextView::timerEvent(QTimerEvent* e) {
  if (e->timerId() != blink_.timerId()) return QAbstractScrollArea::timerEvent(e);
  blinkOn_ = !blinkOn_;
  viewport()->update();
}

void LongTextView::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  restartBlink();
  viewport()->update();
}

void LongTextView::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  blink_.stop();
  viewport()->update();
}

QVariant LongTextView::inputMethodQuery(Qt::InputMethodQuery query) const {
  // Finding the caret may lay out lines, which changes the cache, while Qt's query is const.
  if (query == Qt::ImCursorRectangle) return const_cast<LongTextView*>(this)->caretRect();
  if (query == Qt::ImEnabled) return !readOnly_;
  return QAbstractScrollArea::inputMethodQuery(query);
}

void LongTextView::keyPressEvent(QKeyEvent* e) {
  const bool extend = (e->modifiers() & Qt::ShiftModifier) != 0;
  switch (e->key()) {
    case Qt::Key_Up: moveByRows(-1, extend); break;
    case Qt::Key_Down: moveByRows(1, extend); break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      // The view moves by a page with the caret.
      const long page = e->key() == Qt::Key_PageUp ? -rowsInSight() : rowsInSight();
      // The view moves first, so the caret, moved by the same number of rows, is normally in sight
      // already and keeps its height in the view.
      scrollTo(moved(Place{topLine_, topRow_}, page));
      moveByRows(page, extend);
      break;
    }
    // Other keys are left ignored, so that Qt offers them to the parent widget.
    default: e->ignore(); return;
  }
  e->accept();
}

void LongTextView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  dragging_ = true;
  wantedX_ = -1;
  moveCaret(positionAt(e->position().toPoint()), (e->modifiers() & Qt::ShiftModifier) != 0);
}

void LongTextView::mouseMoveEvent(QMouseEvent* e) {
  if (!dragging_ || !(e->buttons() & Qt::LeftButton)) return;
  const QPoint at = e->position().toPoint();
  // Beyond the top or foot the text comes up a row at a time.
  if (at.y() < 0) scrollTo(moved(Place{topLine_, topRow_}, -1));
  if (at.y() > viewport()->height()) scrollTo(moved(Place{topLine_, topRow_}, 1));
  wantedX_ = -1;
  // The point is held inside the viewport, so a drag beyond an edge selects up to the row just
  // scrolled in there.
  moveCaret(positionAt(QPoint(at.x(), std::clamp(at.y(), 0, viewport()->height() - 1))), true);
}

void LongTextView::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) dragging_ = false;
}

void LongTextView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton || !box_) return;
  // The word of the character under the pointer (past a line's end, of its
  // last character), or that character alone when it is no letter or digit.
  long at = positionAt(e->position().toPoint(), true);
  const std::string& t = text();
  const long line = lineOf(at);
  // The end of a line has no character of its own, so the last one is taken. In an empty line
  // nothing is before it either, and the selection stays empty.
  if (at == lineEnd(line) && at > lineStart(line)) --at;
  long from = at, to = at;
  if (at < lineEnd(line)) {
    to = at + 1;
    if (WordCharacter(t[static_cast<std::size_t>(at)])) {
      while (from > lineStart(line) && WordCharacter(t[static_cast<std::size_t>(from - 1)])) --from;
      while (to < lineEnd(line) && WordCharacter(t[static_cast<std::size_t>(to)])) ++to;
    }
  }
  anchor_ = from;
  wantedX_ = -1;
  // Extending keeps the anchor just set at the word's start, so the word is selected with the
  // caret behind it.
  moveCaret(to, true);
}

// Hands over each line in sight with the y of its first row, which is negative if that row is
// scrolled off above. Painting and paintedLines share this walk and so agree on the lines shown.
template <class Paint>
void LongTextView::forLinesInSight(Paint paint) {
  topRow_ = std::min(topRow_, rowsOf(topLine_) - 1);
  qreal y = kMargin - layoutOf(topLine_).lineAt(topRow_).y();
  for (long line = topLine_; line < lineCount() && y < viewport()->height(); ++line) {
    QTextLayout& layout = layoutOf(line);
    paint(line, layout, y);
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    y += last.y() + last.height();
  }
}

void LongTextView::paintEvent(QPaintEvent*) {
  showText();
  std::size_t kept = 0;
  for (const auto& [line, layout] : layouts_) kept += static_cast<std::size_t>(layout->text().size());
  // Dropped before the walk begins, so no layout goes while it is being drawn; the lines in sight
  // are simply laid out again.
  if (kept > kKeptCharacters || layouts_.size() > kKeptLines) layouts_.clear();
  QPainter p(viewport());
  if (!box_) return;
  const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
  p.setPen(palette().color(group, QPalette::Text));
  const long selFrom = selectionStart(), selTo = selectionEnd();
  const bool caretShown = hasFocus() && blinkOn_ && !readOnly_;
  const long caret = shownPosition(caret_);
  const qreal x = kMargin - left_;
  const int blank = fontMetrics().horizontalAdvance(QLatin1Char(' '));
  forLinesInSight([&](long line, QTextLayout& layout, qreal y) {
    const long start = lineStart(line), end = lineEnd(line);
    QList<QTextLayout::FormatRange> selections;
    if (selTo > selFrom && selFrom <= end && selTo > start) {
      QTextLayout::FormatRange range;
      range.start = static_cast<int>(std::max(selFrom, start) - start);
      // For a line from 10 to 15 and a selection from 12 to 30, the range starts at 2 with length
      // 3. If only the line break is selected the length is 0 and just the blank below is painted.
      range.length = static_cast<int>(std::min(selTo, end) - start) - range.start;
      range.format.setBackground(palette().brush(group, QPalette::Highlight));
      range.format.setForeground(palette().brush(group, QPalette::HighlightedText));
      if (range.length > 0) selections.append(range);
    }
    layout.draw(&p, QPointF(x, y), selections);
    const QTextLine last = layout.lineAt(layout.lineCount() - 1);
    // A selected line break shows as a selected blank behind the line.
    if (selFrom <= end && selTo > end && line + 1 < lineCount())
      p.fillRect(QRectF(x + last.naturalTextWidth(), y + last.y(), blank, last.height()),
                 palette().brush(group, QPalette::Highlight));
    // The next line starts two positions after this end, so the caret is drawn in one line only.
    if (caretShown && caret >= start && caret <= end)
      layout.drawCursor(&p, QPointF(x, y), static_cast<int>(caret - start), 1);
  });
}

// Gives the whole text of each line that is at least partly in sight, including its rows scrolled
// off; empty without a box or while unseen.
std::vector<QString> LongTextView::paintedLines() {
  std::vector<QString> lines;
  if (!box_ || !inSight()) return lines;
  showText();
  forLinesInSight([&](long, QTextLayout& layout, qreal) { lines.push_back(layout.text()); });
  return lines;
}

}  // namespace kv
