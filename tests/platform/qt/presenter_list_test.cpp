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
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/model/form.h"
#include "platform/model/frame.h"
#include "platform/model/list_box.h"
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

}  // namespace
}  // namespace kv
