// A multi-line text box whose text is too long for a text document: an edit
// window on a store of a million lines. A text document keeps an object for
// every line and lays every line out when its width changes (seconds and
// hundreds of megabytes); this view reads the text where the model keeps it,
// finds where its lines begin, and lays out only the lines in sight.
//
// Keys that edit go to the model, as for every text box; the view moves the
// caret and the selection with the mouse and with the keys for lines and
// pages up and down, and reports that through selectionMoved; it tells the
// model where the rows of a wrapped line begin and end (Home and End). It
// scrolls by lines and, inside a line that wraps over more rows than fit,
// by rows.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <QAbstractScrollArea>
#include <QBasicTimer>

#include "platform/model/text_box.h"

class QTextLayout;

namespace kv {

class LongTextView : public QAbstractScrollArea {
 public:
  explicit LongTextView(QWidget* parent);
  ~LongTextView() override;

  // The text box shown (nullptr once it is gone: the view then shows nothing).
  void setBox(const TextBox* box);
  // Takes the box's text again when it changed since it was last taken.
  void showText();
  // Wraps lines at the view's width (else one row a line, scrolled sideways).
  void setWrap(bool wrap);
  void setReadOnly(bool readOnly);
  // Shows the model's selection from its anchor to the caret; a selection
  // other than the one shown brings the caret in sight.
  void showSelection(long anchor, long caret);
  long selectionStart() const { return std::min(anchor_, caret_); }
  long selectionEnd() const { return std::max(anchor_, caret_); }
  // The selection's fixed end and its moving end, where the caret shows.
  long anchor() const { return anchor_; }
  long caret() const { return caret_; }
  // The line at the top of the view and the row of it that shows first.
  long topLine() const { return topLine_; }
  int topRow() const { return topRow_; }
  long lineCount() const { return static_cast<long>(starts_.size()); }
  // Where a line begins in the model's text.
  long lineStart(long line) const { return static_cast<long>(starts_[static_cast<std::size_t>(line)]); }
  // The row a position shows on, in the model's positions; none while the
  // view is not laid out.
  std::optional<TextEdit::Row> rowAt(long pos);
  // Whether the caret's row is in sight.
  bool caretInSight();
  // The lines it paints, from the top line down to the foot of the view,
  // each as the text it is laid out with.
  std::vector<QString> paintedLines();

  // The user moved the caret or the selection.
  std::function<void()> selectionMoved;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void timerEvent(QTimerEvent* e) override;
  void changeEvent(QEvent* e) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

 private:
  struct Place {
    long line = 0;
    int row = 0;
    bool operator==(const Place&) const = default;
  };

  const std::string& text() const;
  // The line of a position, its first position and its end (before its CR LF).
  long lineOf(long pos) const;
  long lineEnd(long line) const;
  // The laid-out line, kept while it may be needed again.
  QTextLayout& layoutOf(long line);
  int rowsOf(long line) { return inSight() ? std::max(1, rowCountOf(layoutOf(line))) : 1; }
  // Whether lines are laid out: not before the view is shown at its size.
  bool inSight() const;
  static int rowCountOf(const QTextLayout& layout);
  int rowHeight() const;
  int rowsInSight() const;
  int textWidth() const;
  // Where a position shows: its line and row.
  Place placeOf(long pos);
  // The place `rows` rows below (above, negative) a place, within the text.
  Place moved(Place from, long rows);
  // The topmost place that still fills the view.
  Place lastTop();
  void scrollTo(Place top);
  void updateBars();
  void forgetLayouts();
  // Finds where every line begins.
  void findLines();
  // Follows one edit of the text: its lines are found again, the others kept.
  void takeEdit(const TextEdit::Edit& edit);
  // The position under a point of the viewport: the nearest place between
  // characters, or (onCharacter) the character the point is on.
  long positionAt(const QPoint& point, bool onCharacter = false);
  // A model position that is not between a CR and its LF.
  long shownPosition(long pos) const;
  void moveCaret(long pos, bool extend);
  void moveByRows(long rows, bool extend);
  void ensureCaretInSight();
  void restartBlink();
  QRect caretRect();
  // Runs paint(line, layout, y) for each line in sight, top to foot; y is
  // where the line's first row would stand.
  template <class Paint>
  void forLinesInSight(Paint paint);

  const TextBox* box_ = nullptr;
  std::uint64_t revision_ = 0, wholeRevision_ = 0;
  bool taken_ = false;
  std::vector<std::size_t> starts_{0};  // where each line begins
  std::unordered_map<long, std::unique_ptr<QTextLayout>> layouts_;
  int laidOutWidth_ = -1;
  std::optional<Place> lastTop_;
  bool wrap_ = true;
  bool readOnly_ = false;
  long topLine_ = 0;
  int topRow_ = 0;
  int left_ = 0;     // scrolled sideways, in pixels
  int widest_ = 0;   // the widest row laid out so far
  long anchor_ = 0, caret_ = 0;
  qreal wantedX_ = -1;  // where the caret goes on rows up and down
  bool dragging_ = false;
  bool caretPending_ = false;  // the caret to be brought in sight once the view shows
  bool settingBars_ = false;
  bool blinkOn_ = true;
  QBasicTimer blink_;
};

}  // namespace kv
