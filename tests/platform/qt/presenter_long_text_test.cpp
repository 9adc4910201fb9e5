// A multi-line text box holding a text of tens of thousands of lines (an
// edit window on a full store) on the offscreen presenter: it is shown by
// the long view, which reads the model's text where it is; keys, the mouse
// and the lines up and down reach the model as in any text box, and the
// view finds the lines of the text again after every edit.
#include "platform/qt/presenter.h"
#include "platform/testing/headless.h"

#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/model/form.h"
#include "platform/model/text_box.h"
#include "platform/model/window_system.h"
#include "platform/qt/long_text_view.h"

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

// Where the lines of a model text begin: after each CR LF.
std::vector<long> LineStarts(const std::string& text) {
  std::vector<long> starts{0};
  for (std::size_t i = 1; i < text.size(); ++i)
    if (text[i] == '\n' && text[i - 1] == '\r') starts.push_back(static_cast<long>(i) + 1);
  return starts;
}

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

  // End takes the caret to the end of the text, and the view follows it.
  QTest::keyClick(view, Qt::Key_End);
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
    // Mostly near the start, where the random edits meet each other often.
    const long at = static_cast<long>(random() % static_cast<unsigned>(i % 2 ? 400 : size));
    const long length = std::min<long>(static_cast<long>(random() % 5), size - at);
    f_->memo.setSelStart(at);
    f_->memo.setSelLength(length);
    f_->memo.userReplaceSelection(inserts[random() % inserts.size()]);
    view->showText();
    ASSERT_EQ(Shown(*view), LineStarts(f_->memo.Text())) << "edit " << i;
  }
}

}  // namespace
}  // namespace kv
