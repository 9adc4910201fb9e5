// A multi-line text box holding a text of tens of thousands of lines (an
// edit window on a full store) on the offscreen presenter: it is shown by
// the long view, which reads the model's text where it is; keys, the mouse
// and the lines up and down reach the model as in any text box, and the
// view finds the lines of the text again after every edit.
#include "platform/qt/presenter.h"
#include "platform/testing/headless.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include "platform/model/form.h"
#include "platform/model/text_box.h"
#include "platform/model/window_system.h"
#include "platform/qt/long_text_view.h"
#include "platform/qt/presenter_input.h"
#include "support/caret_reference.h"
#include "support/shown_lines.h"

// Painted lines read as text in a failure's message.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace kv {
namespace {

class Memo : public Form {
 public:
  explicit Memo(WindowSystem& ws) : Form(ws, "frmMemo"), memo(add<TextBox>("memo")), txt(add<TextBox>("txt")) {
    Move(600, 450, 7200, 6000);
    memo.setMultiLine(true);
    memo.setScrollBars(2);
    memo.Move(120, 120, 6000, 4000);
    txt.Move(120, 4300, 3000, 330);
  }
  TextBox& memo;
  TextBox& txt;
};

// Lines "line 0" ... each ended by CR LF.
std::string Lines(int count) {
  std::string text;
  for (int k = 0; k < count; ++k) text += "line " + std::to_string(k) + "\r\n";
  return text;
}

using test::LineStarts;
using test::ShownLines;

class PresenterLongTextTest : public ::testing::Test {
 protected:
  PresenterLongTextTest() : headless_(MakeHeadless("/tmp")), ws_(headless_.services) {
    ws_.registerClass("frmMemo", [](WindowSystem& w) { return std::make_unique<Memo>(w); });
    presenter_ = std::make_unique<Presenter>(ws_);
    f_ = &ws_.form<Memo>("frmMemo");
    f_->Show();
    presenter_->flush();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(presenter_->windowOf(*f_)));
  }
  ~PresenterLongTextTest() override { presenter_.reset(); }

  void Settle() {
    presenter_->flush();
    QCoreApplication::processEvents();
  }
  LongTextView* Long() { return dynamic_cast<LongTextView*>(presenter_->widgetOf(f_->memo)); }
  std::vector<long> Shown(LongTextView& v) {
    std::vector<long> starts;
    for (long line = 0; line < v.lineCount(); ++line) starts.push_back(v.lineStart(line));
    return starts;
  }

  HeadlessServices headless_;
  WindowSystem ws_;
  std::unique_ptr<Presenter> presenter_;
  Memo* f_ = nullptr;
};

TEST_F(PresenterLongTextTest, ALongTextIsShownByTheLongViewAndTakesKeysMouseAndLineMoves) {
  f_->memo.setText(Lines(30'000));
  f_->memo.SetFocus();
  Settle();
  LongTextView* view = Long();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->lineCount(), 30'001);  // the empty line behind the last CR LF
  EXPECT_EQ(view->topLine(), 0);
  // The scroll bar goes by lines, up to the place that shows the last line at the foot.
  EXPECT_GT(view->verticalScrollBar()->maximum(), 29'900);
  EXPECT_LT(view->verticalScrollBar()->maximum(), 30'000);

  // Typed keys are the model's edits; Return breaks the line as CR LF.
  QTest::keyClicks(view, "ab");
  QTest::keyClick(view, Qt::Key_Return);
  Settle();
  EXPECT_EQ(f_->memo.Text().substr(0, 16), "ab\r\nline 0\r\nline");
  EXPECT_EQ(f_->memo.SelStart(), 4);
  EXPECT_EQ(view->lineCount(), 30'002);

  // Down moves the caret a line down at its place in the line; the model follows.
  QTest::keyClick(view, Qt::Key_Right);
  QTest::keyClick(view, Qt::Key_Right);
  QTest::keyClick(view, Qt::Key_Down);
  Settle();
  EXPECT_EQ(f_->memo.SelStart(), view->lineStart(2) + 2);
  QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
  Settle();
  EXPECT_EQ(f_->memo.SelStart(), view->lineStart(2) + 2);
  EXPECT_EQ(f_->memo.SelLength(), view->lineStart(3) - view->lineStart(2));

  // A page down moves the view and the caret by a page.
  QTest::keyClick(view, Qt::Key_PageDown);
  Settle();
  EXPECT_GT(view->topLine(), 5);
  EXPECT_TRUE(view->caretInSight());
  EXPECT_GE(f_->memo.SelStart(), view->lineStart(view->topLine()));

  // Ctrl+End takes the caret to the end of the text, and the view follows it.
  QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
  Settle();
  EXPECT_EQ(f_->memo.SelStart(), static_cast<long>(f_->memo.Text().size()));
  EXPECT_TRUE(view->caretInSight());
  EXPECT_GT(view->topLine(), 29'900);

  // A click puts the caret into the line under the pointer.
  view->verticalScrollBar()->setValue(100);
  Settle();
  ASSERT_EQ(view->topLine(), 100);
  const int rowHeight = view->fontMetrics().height();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(40, 4 + rowHeight * 2 + rowHeight / 2));
  Settle();
  EXPECT_GE(f_->memo.SelStart(), view->lineStart(102));
  EXPECT_LT(f_->memo.SelStart(), view->lineStart(103));
  EXPECT_EQ(f_->memo.SelLength(), 0);

  // A text set anew shows from its start.
  f_->memo.setText(Lines(25'000));
  Settle();
  EXPECT_EQ(view->topLine(), 0);
  EXPECT_EQ(view->lineCount(), 25'001);
}

// The scroll bar moves the view and leaves the caret at the start; a text
// set anew then (a store loaded into its edit window) still shows from its
// first line, not from where the old one was scrolled to.
TEST_F(PresenterLongTextTest, ATextSetAnewShowsFromItsStartAfterTheScrollBarMoved) {
  f_->memo.setText(Lines(30'000));
  Settle();
  LongTextView* view = Long();
  ASSERT_NE(view, nullptr);
  view->verticalScrollBar()->setValue(5'000);
  Settle();
  ASSERT_EQ(view->topLine(), 5'000);
  ASSERT_EQ(f_->memo.SelStart(), 0);

  const std::string text = "new\r\n" + Lines(25'000);
  f_->memo.setText(text);
  Settle();
  ASSERT_EQ(Long(), view);
  EXPECT_EQ(view->topLine(), 0);
  EXPECT_EQ(view->verticalScrollBar()->value(), 0);
  const std::vector<QString> painted = view->paintedLines();
  ASSERT_FALSE(painted.empty());
  EXPECT_EQ(painted, ShownLines(text, 0, painted.size()));
}

// The first pixel row holding text, from the top of the view; -1 for none.
int FirstInkRow(const QImage& image, QRgb background) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background) return y;
  return -1;
}

// Whether the pixel rows from `from` up to `to` hold text.
bool InkBetween(const QImage& image, QRgb background, int from, int to) {
  for (int y = std::max(from, 0); y < std::min(to, image.height()); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != background) return true;
  return false;
}

// A wrapped line scrolled past its first row by the wheel shows from the
// row at the top of the view, as it shows from its first row at the top.
TEST_F(PresenterLongTextTest, AWrappedLineScrolledPastItsFirstRowShowsFromThatRow) {
  std::string numbers;
  for (int k = 0; k < 3'000; ++k) numbers += std::to_string(k) + " ";
  f_->memo.setText("first\r\n" + numbers + "\r\n" + Lines(25'000));
  Settle();
  LongTextView* view = Long();
  ASSERT_NE(view, nullptr);
  auto shown = [&] {
    Settle();
    return view->viewport()->grab().toImage();
  };
  view->verticalScrollBar()->setValue(1);
  const QImage fromFirstRow = shown();
  ASSERT_EQ(view->topLine(), 1);
  ASSERT_EQ(view->topRow(), 0);
  const QRgb background = fromFirstRow.pixel(0, 0);
  const int top = FirstInkRow(fromFirstRow, background);
  ASSERT_GE(top, 0) << "no text shown from the line's first row";
  const int rowHeight = view->fontMetrics().height();

  QWheelEvent wheel(QPointF(40, 40), view->viewport()->mapToGlobal(QPointF(40, 40)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view->viewport(), &wheel);
  const QImage scrolled = shown();
  ASSERT_EQ(view->topLine(), 1);
  ASSERT_GT(view->topRow(), 0);
  EXPECT_NE(scrolled, fromFirstRow);
  // The row at the top shows where the first row showed: its digits fill
  // the same band (the row above may show its foot in the margin).
  EXPECT_TRUE(InkBetween(scrolled, background, top, top + rowHeight / 2)) << "the top row shows nothing";
  const std::vector<QString> painted = view->paintedLines();
  ASSERT_FALSE(painted.empty());
  EXPECT_TRUE(painted.front().startsWith(QStringLiteral("0 1 2 ")));
}

TEST_F(PresenterLongTextTest, TheBoxChangesItsViewOnlyWellBeyondTheBound) {
  struct Step {
    int lines;
    bool longView;
  };
  // A text document up to 20,000 lines, the long view beyond; back only
  // below 10,000, so that typing at the bound does not swap the widget.
  for (const Step step : {Step{15'000, false}, Step{25'000, true}, Step{15'000, true}, Step{5'000, false}}) {
    SCOPED_TRACE(step.lines);
    f_->memo.setText(Lines(step.lines));
    Settle();
    QWidget* w = presenter_->widgetOf(f_->memo);
    EXPECT_EQ(dynamic_cast<LongTextView*>(w) != nullptr, step.longView);
    EXPECT_EQ(qobject_cast<QPlainTextEdit*>(w) != nullptr, !step.longView);
  }
  // The focus the box had stays with its new widget.
  f_->memo.SetFocus();
  Settle();
  f_->memo.setText(Lines(25'000));
  Settle();
  EXPECT_EQ(QApplication::focusWidget(), presenter_->widgetOf(f_->memo));
}

TEST_F(PresenterLongTextTest, TheLinesAreFoundAgainAfterEveryEdit) {
  // Edits anywhere, lines broken and joined, CR and LF parted and put
  // together: the lines the view knows are those of the text each time.
  std::string text = Lines(25'000);
  text.insert(50, "\r");      // a CR alone
  text.insert(200, "\n\r");   // an LF and a CR alone
  f_->memo.setText(text);
  Settle();
  LongTextView* view = Long();
  ASSERT_NE(view, nullptr);
  std::mt19937 random(7);
  const std::vector<std::string> inserts = {"", "x", "\r", "\n", "\r\n", "a\r\nb", "\r\n\r\n", "\n\r"};
  for (int i = 0; i < 400; ++i) {
    const long size = static_cast<long>(f_->memo.Text().size());
    // Mostly near the start, where the random edits meet each other often,
    // and near the end, where the last line ends the text.
    const long near = static_cast<long>(random() % 400);
    const long at = i % 3 == 0 ? static_cast<long>(random() % static_cast<unsigned>(size))
                    : i % 3 == 1 ? near
                                 : std::max(0L, size - near);
    const long length = std::min<long>(static_cast<long>(random() % 5), size - at);
    f_->memo.setSelStart(at);
    f_->memo.setSelLength(length);
    f_->memo.userReplaceSelection(inserts[random() % inserts.size()]);
    view->showText();
    ASSERT_EQ(Shown(*view), LineStarts(f_->memo.Text())) << "edit " << i;
    ASSERT_EQ(view->paintedLines(), ShownLines(f_->memo.Text(), view->topLine(), view->paintedLines().size()))
        << "edit " << i;
  }
}

// The head of the text both views are tried with: 0 "2+2", 3 CR LF,
// 5 "3+3", 8 CR LF, 10 an empty line, 12 "6+6", 15 CR LF, 17 the lines after.
const std::string kHead = "2+2\r\n3+3\r\n\r\n6+6\r\n";

// The same keys, clicks and edits in the text document that shows a short
// text and in the long view: the caret steps over each CR LF as one, never
// stands inside one, and the view paints the model's text and selection.
class MultiLineCaretTest : public PresenterLongTextTest, public ::testing::WithParamInterface<bool> {
 protected:
  bool LongViewWanted() const { return GetParam(); }
  QWidget* View() { return presenter_->widgetOf(f_->memo); }
  QWidget* Surface() {
    if (auto* p = qobject_cast<QPlainTextEdit*>(View())) return p->viewport();
    return static_cast<LongTextView*>(View())->viewport();
  }
  // The view's selection in the model's positions: its fixed end and the caret.
  std::pair<long, long> ViewSelection() {
    if (auto* v = dynamic_cast<LongTextView*>(View())) return {v->anchor(), v->caret()};
    const QTextCursor c = qobject_cast<QPlainTextEdit*>(View())->textCursor();
    const std::string& text = f_->memo.Text();
    return {ModelIndex(text, c.anchor(), true), ModelIndex(text, c.position(), true)};
  }
  // The point of the viewport at a position of the first lines, `into` of
  // the way across the character there.
  QPoint PointAt(long pos, qreal into) {
    const std::string& text = f_->memo.Text();
    const QFontMetricsF metrics(View()->font());
    const QString after = ShownText(text.substr(static_cast<std::size_t>(pos), 1), true);
    const qreal width = after == QStringLiteral("\n") ? 0 : metrics.horizontalAdvance(after);
    if (auto* p = qobject_cast<QPlainTextEdit*>(View())) {
      QTextCursor c(p->document());
      c.setPosition(ShownIndex(text, pos, true));
      const QRect r = p->cursorRect(c);
      return QPoint(static_cast<int>(r.left() + into * width), r.center().y());
    }
    const std::vector<long> starts = LineStarts(text);
    const long line = static_cast<long>(std::upper_bound(starts.begin(), starts.end(), pos) - starts.begin()) - 1;
    const QString before = ShownText(text.substr(static_cast<std::size_t>(starts[line]),
                                                 static_cast<std::size_t>(pos - starts[line])), true);
    return QPoint(static_cast<int>(4 + metrics.horizontalAdvance(before) + into * width),
                  static_cast<int>(4 + (line + 0.5) * metrics.height()));
  }
  // Past the end of a line: at the right edge of the view.
  QPoint PastEnd(long line) {
    const std::vector<long> starts = LineStarts(f_->memo.Text());
    return QPoint(Surface()->width() - 6, PointAt(starts[line], 0).y());
  }
  void ExpectPaintsTheModel() {
    const std::string& text = f_->memo.Text();
    if (auto* v = dynamic_cast<LongTextView*>(View())) {
      const std::vector<QString> painted = v->paintedLines();
      EXPECT_FALSE(painted.empty());
      EXPECT_EQ(painted, ShownLines(text, v->topLine(), painted.size()));
      EXPECT_EQ(v->lineCount(), static_cast<long>(LineStarts(text).size()));
    } else {
      EXPECT_EQ(qobject_cast<QPlainTextEdit*>(View())->toPlainText(), ShownText(text, true));
    }
  }
};

TEST_P(MultiLineCaretTest, KeysAndClicksAtTheEndsOfLines) {
  const std::string tail = Lines(LongViewWanted() ? 25'000 : 20);
  const std::string text = kHead + tail;
  const long end = static_cast<long>(text.size());
  auto keys = [this](std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> list) {
    return [this, list] {
      // Keys that type no character, as the keyboard sends them.
      for (const auto& [key, modifiers] : list) QTest::sendKeyEvent(QTest::Click, View(), key, QString(), modifiers);
    };
  };
  const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier;
  struct Case {
    const char* what;
    long caret;  // where code puts the caret first
    std::function<void()> act;
    long anchor, caretAfter;  // the selection after it, in model positions
    std::string textAfter;    // empty: the text as it was
  };
  const Case cases[] = {
      {"Right at a line's end", 3, keys({{Qt::Key_Right, none}}), 5, 5, ""},
      {"Left at a line's start", 5, keys({{Qt::Key_Left, none}}), 3, 3, ""},
      {"Right over an empty line", 8, keys({{Qt::Key_Right, none}, {Qt::Key_Right, none}}), 12, 12, ""},
      {"Shift+Right at a line's end", 3, keys({{Qt::Key_Right, shift}}), 3, 5, ""},
      {"Shift+Left at a line's start", 5, keys({{Qt::Key_Left, shift}}), 5, 3, ""},
      {"Home", 7, keys({{Qt::Key_Home, none}}), 5, 5, ""},
      {"End", 5, keys({{Qt::Key_End, none}}), 8, 8, ""},
      {"End on the first line", 0, keys({{Qt::Key_End, none}}), 3, 3, ""},
      {"Shift+Home", 7, keys({{Qt::Key_Home, shift}}), 7, 5, ""},
      {"Ctrl+Home", 7, keys({{Qt::Key_Home, ctrl}}), 0, 0, ""},
      {"Ctrl+End", 1, keys({{Qt::Key_End, ctrl}}), end, end, ""},
      // 17 "line 0", 22 "0", 23 CR LF, 25 "line 1".
      {"Ctrl+Right over a word and a blank", 17, keys({{Qt::Key_Right, ctrl}}), 22, 22, ""},
      {"Ctrl+Right to a line's end and over its break", 17,
       keys({{Qt::Key_Right, ctrl}, {Qt::Key_Right, ctrl}, {Qt::Key_Right, ctrl}}), 25, 25, ""},
      {"Ctrl+Left at a line's start, then to a word's start", 25,
       keys({{Qt::Key_Left, ctrl}, {Qt::Key_Left, ctrl}}), 22, 22, ""},
      {"Ctrl+Right over a sign to a line's end", 12,
       keys({{Qt::Key_Right, ctrl}, {Qt::Key_Right, ctrl}, {Qt::Key_Right, ctrl}}), 15, 15, ""},
      {"Shift+Ctrl+Left from a line's end", 23, keys({{Qt::Key_Left, ctrl | shift}, {Qt::Key_Left, ctrl | shift}}),
       23, 17, ""},
      {"Shift+Ctrl+Right over a line break", 22, keys({{Qt::Key_Right, ctrl | shift}, {Qt::Key_Right, ctrl | shift}}),
       22, 25, ""},
      {"Ctrl+Right from a selection goes on from its caret", 17,
       keys({{Qt::Key_Right, shift}, {Qt::Key_Right, ctrl}}), 22, 22, ""},
      {"a character typed after Ctrl+Right", 17,
       [this] {
         QTest::sendKeyEvent(QTest::Click, View(), Qt::Key_Right, QString(), Qt::ControlModifier);
         QTest::keyClicks(View(), "Y");
       },
       23, 23, kHead + "line Y" + tail.substr(5)},
      {"Down from a line's end, over an empty line", 3,
       keys({{Qt::Key_Down, none}, {Qt::Key_Down, none}, {Qt::Key_Down, none}}), 15, 15, ""},
      {"Up from a line's start", 5, keys({{Qt::Key_Up, none}}), 0, 0, ""},
      {"Shift+Up, then Shift+Right moves the caret", 8, keys({{Qt::Key_Up, shift}, {Qt::Key_Right, shift}}), 8, 5,
       ""},
      {"Shift+Down, then Shift+Left moves the caret", 3, keys({{Qt::Key_Down, shift}, {Qt::Key_Left, shift}}), 3, 7,
       ""},
      {"a character typed after Right at a line's end", 3,
       [this] {
         QTest::sendKeyEvent(QTest::Click, View(), Qt::Key_Right, QString(), Qt::NoModifier);
         QTest::keyClicks(View(), "Y");
       },
       6, 6, "2+2\r\nY3+3\r\n\r\n6+6\r\n" + tail},
      {"Return after End and Right", 1, keys({{Qt::Key_End, none}, {Qt::Key_Right, none}, {Qt::Key_Return, none}}),
       7, 7, "2+2\r\n\r\n3+3\r\n\r\n6+6\r\n" + tail},
      {"Backspace after Right at a line's end", 3, keys({{Qt::Key_Right, none}, {Qt::Key_Backspace, none}}), 3, 3,
       "2+23+3\r\n\r\n6+6\r\n" + tail},
      {"Return at the end of the text", 0,
       [this] {
         QTest::sendKeyEvent(QTest::Click, View(), Qt::Key_End, QString(), Qt::ControlModifier);
         QTest::keyClicks(View(), "Y");
         QTest::sendKeyEvent(QTest::Click, View(), Qt::Key_Return, QString(), Qt::NoModifier);
       },
       end + 3, end + 3, text + "Y\r\n"},
      {"Delete at a line's end", 8, keys({{Qt::Key_Delete, none}}), 8, 8, "2+2\r\n3+3\r\n6+6\r\n" + tail},
      {"a paste of lone CR and LF after Right at a line's end", 3,
       [this] {
         QGuiApplication::clipboard()->setText(QStringLiteral("p\rq\nr"));
         QTest::sendKeyEvent(QTest::Click, View(), Qt::Key_Right, QString(), Qt::NoModifier);
         QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier);
       },
       12, 12, "2+2\r\np\r\nq\r\nr3+3\r\n\r\n6+6\r\n" + tail},
      {"a click past a line's end", 0, [this] { QTest::mouseClick(Surface(), Qt::LeftButton, {}, PastEnd(1)); }, 8,
       8, ""},
      {"a click past the end of an empty line", 0,
       [this] { QTest::mouseClick(Surface(), Qt::LeftButton, {}, PastEnd(2)); }, 10, 10, ""},
      {"a double click on the + of 6+6", 0,
       [this] { QTest::mouseDClick(Surface(), Qt::LeftButton, {}, PointAt(13, 0.35)); }, 12 + 1, 14, ""},
      {"a drag to past a line's end", 0,
       [this] {
         QTest::mousePress(Surface(), Qt::LeftButton, {}, PointAt(1, 0));
         QTest::mouseMove(Surface(), PastEnd(1));
         QTest::mouseRelease(Surface(), Qt::LeftButton, {}, PastEnd(1));
       },
       1, 8, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    f_->memo.setText(text);
    f_->memo.SetFocus();
    f_->memo.setSelStart(c.caret);
    Settle();
    ASSERT_EQ(dynamic_cast<LongTextView*>(View()) != nullptr, LongViewWanted());
    c.act();
    Settle();
    // (Compared whole, shown by its head: a long text's diff takes minutes.)
    const std::string& expected = c.textAfter.empty() ? text : c.textAfter;
    EXPECT_TRUE(f_->memo.Text() == expected) << testing::PrintToString(f_->memo.Text().substr(0, 40)) << " for "
                                             << testing::PrintToString(expected.substr(0, 40));
    EXPECT_EQ(f_->memo.SelStart(), std::min(c.anchor, c.caretAfter));
    EXPECT_EQ(f_->memo.SelLength(), std::abs(c.caretAfter - c.anchor));
    EXPECT_EQ(ViewSelection(), std::make_pair(c.anchor, c.caretAfter));
    ExpectPaintsTheModel();
  }
}

// A line that wraps shows on rows: Home and End go to the ends of the
// caret's row, with Shift selecting to them, wherever the caret stands in
// the line, and land where Qt's own text cursor puts them on the text laid
// out at the view's width.
TEST_P(MultiLineCaretTest, HomeAndEndGoToTheEndsOfTheCaretsRow) {
  // Words of a few lengths, one longer than a row (broken inside it).
  std::string wrapped;
  for (int k = 0; wrapped.size() < 150; ++k) wrapped += std::string(1 + k % 6, static_cast<char>('a' + k % 26)) + " ";
  wrapped += std::string(80, 'w') + " x=1";
  const std::string text = kHead + wrapped + "\r\n" + Lines(LongViewWanted() ? 25'000 : 20);
  const long first = static_cast<long>(kHead.size()), last = first + static_cast<long>(wrapped.size());
  f_->memo.setText(text);
  f_->memo.SetFocus();
  Settle();
  ASSERT_EQ(dynamic_cast<LongTextView*>(View()) != nullptr, LongViewWanted());
  test::QtCaret qt(View()->font(), Surface()->width());
  std::set<long> rowStarts;
  for (long pos = first; pos <= last; ++pos) {
    for (const auto& [key, modifiers] : {std::pair{Qt::Key_Home, Qt::NoModifier}, std::pair{Qt::Key_End, Qt::NoModifier},
                                         std::pair{Qt::Key_Home, Qt::ShiftModifier},
                                         std::pair{Qt::Key_End, Qt::ShiftModifier}}) {
      // Shift selects by the same rows: at some of the places.
      if (modifiers && (pos - first) % 7 != 0) continue;
      SCOPED_TRACE(testing::Message() << "from " << pos << (modifiers ? " Shift+" : " ")
                                      << (key == Qt::Key_Home ? "Home" : "End"));
      f_->memo.setSelStart(pos);
      Settle();
      QTest::sendKeyEvent(QTest::Click, View(), key, QString(), modifiers);
      Settle();
      const auto expected = qt.move(text, pos, pos, key, modifiers);
      ASSERT_TRUE(expected);
      EXPECT_EQ(std::make_pair(f_->memo.anchor(), f_->memo.caret()), *expected);
      EXPECT_EQ(ViewSelection(), *expected);
      if (key == Qt::Key_Home && !modifiers) rowStarts.insert(f_->memo.caret());
    }
  }
  // The line showed on several rows, one of them the long word's.
  EXPECT_GE(rowStarts.size(), 4u);
  ExpectPaintsTheModel();

  // With the caret's line scrolled out of sight the keys go by its rows
  // all the same, and the caret comes back in sight.
  auto caretInSight = [this] {
    if (auto* v = dynamic_cast<LongTextView*>(View())) return v->caretInSight();
    auto* p = qobject_cast<QPlainTextEdit*>(View());
    return p->viewport()->rect().contains(p->cursorRect().center());
  };
  const long inside = *std::next(rowStarts.begin()) + 1;
  for (const Qt::Key key : {Qt::Key_Home, Qt::Key_End}) {
    f_->memo.setSelStart(inside);
    Settle();
    auto* bar = static_cast<QAbstractScrollArea*>(View())->verticalScrollBar();
    bar->setValue(bar->maximum());
    Settle();
    ASSERT_FALSE(caretInSight());
    QTest::sendKeyEvent(QTest::Click, View(), key, QString(), Qt::NoModifier);
    Settle();
    EXPECT_EQ(std::make_pair(f_->memo.anchor(), f_->memo.caret()), qt.move(text, inside, inside, key, {}));
    EXPECT_TRUE(caretInSight());
  }
}

INSTANTIATE_TEST_SUITE_P(Views, MultiLineCaretTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "LongView" : "TextDocument";
                         });

}  // namespace
}  // namespace kv
