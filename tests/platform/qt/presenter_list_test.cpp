// Lists on the offscreen presenter: a list whose lines change while its
// frame or window is hidden is left alone until it shows, and then shows
// exactly what a list kept up to date all along shows.
#include "platform/qt/presenter.h"
#include "platform/testing/headless.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/model/form.h"
#include "platform/model/frame.h"
#include "platform/model/list_box.h"
#include "platform/model/window_image.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter_widgets.h"

namespace kv {
namespace {

// Two frames side by side, each holding a list of the same size at the same place.
class TwoLists : public Form {
 public:
  explicit TwoLists(WindowSystem& ws, const std::string& name = "frmLists")
      : Form(ws, name), shownFrame(add<Frame>("fraShown")), hiddenFrame(add<Frame>("fraHidden")),
        shown(add<ListBox>("lstShown")), hidden(add<ListBox>("lstHidden")) {
    Move(600, 450, 9600, 6000);
    shownFrame.Move(120, 120, 4500, 4500);
    hiddenFrame.Move(4800, 120, 4500, 4500);
    for (auto [frame, list] : {std::pair{&shownFrame, &shown}, std::pair{&hiddenFrame, &hidden}}) {
      list->setContainer(frame);
      list->Move(150, 300, 4200, 3000);
      list->setMultiSelect(1);
      list->setTabStops({40, 90});
    }
    hiddenFrame.setVisible(false);
  }
  Frame& shownFrame;
  Frame& hiddenFrame;
  ListBox& shown;
  ListBox& hidden;
};

// What a user sees of a list view: its rows in the viewport, the chosen and
// the current row, the scroll ranges and the drawn pixels.
struct Seen {
  int rows = 0;
  std::vector<std::string> visible;
  std::vector<int> rowHeights;
  std::vector<int> selected;
  int current = -1;
  int vMax = 0, vValue = 0, vPage = 0, hMax = 0, hPage = 0;
  QImage pixels;
  bool operator==(const Seen&) const = default;
};

Seen SeenOf(QListView& view) {
  Seen s;
  s.rows = view.model()->rowCount();
  std::set<int> rows;
  for (int y = 0; y < view.viewport()->height(); ++y) {
    const QModelIndex i = view.indexAt(QPoint(2, y));
    if (i.isValid() && rows.insert(i.row()).second) {
      s.visible.push_back(i.data().toString().toStdString());
      s.rowHeights.push_back(view.visualRect(i).height());
    }
  }
  for (const QModelIndex& i : view.selectionModel()->selectedIndexes()) s.selected.push_back(i.row());
  std::sort(s.selected.begin(), s.selected.end());
  s.current = view.currentIndex().row();
  s.vMax = view.verticalScrollBar()->maximum();
  s.vValue = view.verticalScrollBar()->value();
  s.vPage = view.verticalScrollBar()->pageStep();
  s.hMax = view.horizontalScrollBar()->maximum();
  s.hPage = view.horizontalScrollBar()->pageStep();
  s.pixels = view.viewport()->grab().toImage();
  return s;
}

class PresenterListTest : public ::testing::Test {
 protected:
  PresenterListTest() : headless_(MakeHeadless("/tmp")), ws_(headless_.services) {
    ws_.registerClass("frmLists", [](WindowSystem& w) { return std::make_unique<TwoLists>(w); });
    presenter_ = std::make_unique<Presenter>(ws_);
    f_ = &ws_.form<TwoLists>("frmLists");
    f_->Show();
    presenter_->flush();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(presenter_->windowOf(*f_)));
  }
  ~PresenterListTest() override { presenter_.reset(); }

  QListView& View(const ListBox& l) { return *qobject_cast<QListView*>(presenter_->widgetOf(l)); }
  // Both lists changed alike.
  template <class F>
  void Both(F&& change) {
    change(f_->shown);
    change(f_->hidden);
  }
  void Settle() {
    presenter_->flush();
    QCoreApplication::processEvents();
  }
  // The hidden list shown, then compared with the list that showed all along.
  void ExpectAlike(const char* when) {
    Settle();
    const Seen shown = SeenOf(View(f_->shown)), hidden = SeenOf(View(f_->hidden));
    EXPECT_EQ(hidden.rows, f_->hidden.ListCount()) << when;
    EXPECT_EQ(hidden.visible, shown.visible) << when;
    EXPECT_EQ(hidden.selected, shown.selected) << when;
    EXPECT_EQ(hidden.current, shown.current) << when;
    EXPECT_EQ(hidden.vMax, shown.vMax) << when;
    EXPECT_EQ(hidden.vValue, shown.vValue) << when;
    EXPECT_EQ(hidden.vPage, shown.vPage) << when;
    EXPECT_EQ(hidden.hMax, shown.hMax) << when;
    EXPECT_EQ(hidden.hPage, shown.hPage) << when;
    EXPECT_TRUE(hidden.pixels == shown.pixels) << when;
  }

  HeadlessServices headless_;
  WindowSystem ws_;
  std::unique_ptr<Presenter> presenter_;
  TwoLists* f_ = nullptr;
};

std::vector<std::string> Lines(int n, int wideAt) {
  std::vector<std::string> lines;
  for (int k = 0; k < n; ++k) {
    std::string line = "\t" + std::to_string(k) + "\t" + std::to_string(k * 0.37) + "\t-" + std::to_string(k % 97);
    if (k == wideAt) line += "\tWAVE AVAWAY " + std::string(40, 'W') + " \xC4\xD6\xDC end";
    lines.push_back(line);
  }
  return lines;
}

TEST_F(PresenterListTest, AHiddenListWaitsAndThenShowsWhatAListShownAllAlongShows) {
  constexpr int kRows = 20000;
  Both([](ListBox& l) {
    l.AddItems(Lines(kRows, 12345));
    l.setSelected(3, true);
    l.setSelected(12345, true);
    l.setListIndex(12345);
    l.setTopIndex(12300);
  });
  Settle();
  // The hidden frame's list is not brought up to date.
  EXPECT_EQ(View(f_->hidden).model()->rowCount(), 0);
  ASSERT_EQ(View(f_->shown).model()->rowCount(), kRows);

  // Its rows are of one height, and as wide as the widest line with its tabs.
  QListView& shownView = View(f_->shown);
  const Seen seen = SeenOf(shownView);
  ASSERT_FALSE(seen.visible.empty());
  EXPECT_EQ(seen.visible.front(), Lines(kRows, 12345)[12300]);
  for (int h : seen.rowHeights) EXPECT_EQ(h, seen.rowHeights.front());
  const auto* delegate = static_cast<const TabStopDelegate*>(shownView.itemDelegate());
  const QFontMetrics fm(shownView.font());
  int widest = 0;
  for (int k = 0; k < kRows; ++k)
    widest = std::max(widest, delegate->lineWidth(shownView.model()->index(k, 0).data().toString(), fm));
  const int beyond = widest + 8 - shownView.viewport()->width();
  EXPECT_GE(seen.hMax, beyond);
  EXPECT_LE(seen.hMax, beyond + fm.averageCharWidth());

  f_->hiddenFrame.setVisible(true);
  ExpectAlike("frame shown");

  // Changed again while its frame is hidden: lines gone, added, another choice.
  f_->hiddenFrame.setVisible(false);
  Settle();
  Both([](ListBox& l) {
    l.RemoveItem(0);
    l.AddItem("\tnew\tWAVE " + std::string(80, 'W'), 5);
    l.setSelected(12345, false);
    l.setListIndex(40);
    l.setTopIndex(30);
  });
  Settle();
  EXPECT_EQ(View(f_->hidden).currentIndex().row(), 12345);  // the view reads lines, not choices, of its own
  f_->hiddenFrame.setVisible(true);
  ExpectAlike("frame shown again");

  // Changed while the whole window is hidden.
  f_->Hide();
  Settle();
  Both([](ListBox& l) {
    l.Clear();
    l.AddItems(Lines(300, 7));
    l.setTopIndex(100);
  });
  Settle();
  EXPECT_EQ(View(f_->hidden).model()->rowCount(), kRows);
  f_->Show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(presenter_->windowOf(*f_)));
  ExpectAlike("window shown");
}

// A list changed before its window first shows, then again once it shows:
// both changes reach the screen.
TEST_F(PresenterListTest, AListChangedBeforeAndAfterItsWindowFirstShowsShowsEveryLine) {
  ws_.registerClass("frmLater", [](WindowSystem& w) { return std::make_unique<TwoLists>(w, "frmLater"); });
  auto& later = ws_.form<TwoLists>("frmLater");  // loaded hidden: no widgets yet
  later.shown.AddItem("first");
  Settle();
  later.Show();
  Settle();
  ASSERT_EQ(View(later.shown).model()->rowCount(), 1);
  later.shown.AddItem("second");
  Settle();
  EXPECT_EQ(View(later.shown).model()->rowCount(), 2);
  EXPECT_EQ(View(later.shown).model()->index(1, 0).data().toString(), "second");
}

// An image of a window shows its lists as they stand, though it is hidden.
TEST_F(PresenterListTest, AnImageOfAHiddenWindowShowsItsListsUpToDate) {
  f_->Hide();
  Settle();
  f_->shown.AddItems(Lines(50, -1));
  Settle();
  EXPECT_EQ(View(f_->shown).model()->rowCount(), 0);
  presenter_->grab(*f_);
  EXPECT_EQ(View(f_->shown).model()->rowCount(), 50);
}

// A list with a line wider than itself shows a horizontal scroll bar over
// its lower rows: End, Down on the last rows and a scroll to the bottom show
// the last row whole above it.
TEST_F(PresenterListTest, TheLastRowShowsWholeAboveTheHorizontalScrollBar) {
  ListBox& list = f_->shown;
  list.setMultiSelect(0);
  list.AddItems(Lines(200, 3));
  list.setListIndex(0);
  f_->setFocusControl(&list);
  Settle();
  QListView& view = View(list);
  ASSERT_TRUE(view.horizontalScrollBar()->isVisible());
  const int last = list.ListCount() - 1;
  auto lastRowWhole = [&](const char* when) {
    Settle();
    const QRect row = view.visualRect(view.model()->index(last, 0));
    EXPECT_TRUE(row.top() >= 0 && row.bottom() < view.viewport()->height()) << when << ": row " << row.top() << ".." << row.bottom()
                                                       << ", viewport " << view.viewport()->height();
    EXPECT_EQ(list.TopIndex(), view.verticalScrollBar()->value()) << when;
  };
  QTest::keyClick(&view, Qt::Key_End);
  EXPECT_EQ(list.ListIndex(), last);
  lastRowWhole("End");

  QTest::keyClick(&view, Qt::Key_Home);
  Settle();
  list.setListIndex(last - 2);
  Settle();
  QTest::keyClick(&view, Qt::Key_Down);
  QTest::keyClick(&view, Qt::Key_Down);
  EXPECT_EQ(list.ListIndex(), last);
  lastRowWhole("Down");

  list.setTopIndex(0);
  Settle();
  list.setTopIndex(last);
  lastRowWhole("TopIndex to the end");

  list.setTopIndex(0);
  Settle();
  view.verticalScrollBar()->setValue(view.verticalScrollBar()->maximum());
  lastRowWhole("scroll bar at the bottom");
}

// Lays out and draws every line whole, as the list's painter did before it
// drew only what the viewport shows: the reference for the pixels.
class WholeLineDelegate : public QStyledItemDelegate {
 public:
  WholeLineDelegate(const QAbstractItemDelegate& sized, std::vector<int> tabStops, QObject* parent)
      : QStyledItemDelegate(parent), sized_(sized), stops_(std::move(tabStops)) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return sized_.sizeHint(option, index);
  }
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem o(option);
    initStyleOption(&o, index);
    if (!(o.state & QStyle::State_Selected)) o.state &= ~QStyle::State_HasFocus;
    const QString text = o.text;
    o.text.clear();
    QStyle* style = o.widget->style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
    const QRect r = style->subElementRect(QStyle::SE_ItemViewItemText, &o, o.widget);
    const bool selected = (o.state & QStyle::State_Selected) != 0;
    painter->save();
    painter->setFont(o.font);
    painter->setPen(o.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(r);
    const QFontMetrics fm(o.font);
    const QStringList parts = text.split(u'\t');
    int x = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
      if (i > 0) x = NextTabStop(x, stops_, fm.averageCharWidth());
      painter->drawText(QRect(r.left() + x, r.top(), r.width() - x, r.height()),
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts[i]);
      x += fm.horizontalAdvance(parts[i]);
    }
    painter->restore();
  }

 private:
  const QAbstractItemDelegate& sized_;
  std::vector<int> stops_;
};

// Long lines of a polynomial's terms, tab-separated, as the interpolation
// window lists them: the viewport shows the same pixels whether the painter
// lays out the whole lines or only what shows, at every sideways position.
TEST_F(PresenterListTest, DrawingOnlyTheVisiblePartOfLongLinesShowsTheSamePixels) {
  ListBox& list = f_->shown;
  list.setMultiSelect(0);
  const std::vector<int>& stops = list.tabStops();
  std::vector<std::string> lines;
  for (int k = 0; k < 60; ++k) {
    std::string line = "P" + std::to_string(k) + "(x)\t=";
    for (int t = 0; t <= 40 + k * 7; ++t)
      line += (t % 2 ? " - " : " + ") + std::to_string(0.123456789 * (t + 1) * (k + 1)) + "*(x-" +
              std::to_string(t) + ".5)" + (t % 9 == 0 ? "\tWAV Ty\xC4" : "");
    lines.push_back(line);
  }
  list.AddItems(lines);
  list.setListIndex(4);
  list.setTopIndex(2);
  Settle();
  QListView& view = View(list);
  QScrollBar& bar = *view.horizontalScrollBar();
  ASSERT_GT(bar.maximum(), 20 * view.viewport()->width());
  QAbstractItemDelegate* painter = view.itemDelegate();
  auto* reference = new WholeLineDelegate(*painter, stops, &view);
  auto grabWith = [&](QAbstractItemDelegate* delegate, int at) {
    view.setItemDelegate(delegate);
    view.doItemsLayout();
    bar.setValue(at);
    view.verticalScrollBar()->setValue(2);
    EXPECT_EQ(bar.value(), at);
    return view.viewport()->grab().toImage();
  };
  const int end = bar.maximum();
  for (const int at : {0, 1, 37, end / 3, end - 5, end}) {
    SCOPED_TRACE(at);
    const QImage shown = grabWith(painter, at);
    const QImage whole = grabWith(reference, at);
    ASSERT_EQ(shown.size(), whole.size());
    EXPECT_TRUE(shown == whole);
  }
  grabWith(painter, 0);
}

}  // namespace
}  // namespace kv
