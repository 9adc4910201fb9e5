// List boxes, combo boxes and the flex grid.
#include "model_fixture.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/model/combo_box.h"
#include "platform/model/flex_grid.h"
#include "platform/model/list_box.h"
#include "support/grid_view.h"
#include "support/vb_error.h"

namespace kv::test {
namespace {

class ListForm : public Form {
 public:
  explicit ListForm(WindowSystem& ws)
      : Form(ws, "frmList"), lst(add<ListBox>("lst")), cbo(add<ComboBox>("cbo")), grid(add<FlexGrid>("grid")) {}
  ListBox& lst;
  ComboBox& cbo;
  FlexGrid& grid;
};

class ListControls : public ModelTest {
 protected:
  ListControls() {
    ws_.registerClass("frmList", [](WindowSystem& ws) { return std::make_unique<ListForm>(ws); });
    f = &ws_.form<ListForm>("frmList");
  }
  // The items of a list or combo box.
  template <class Box>
  std::vector<std::string> items(const Box& box) {
    std::vector<std::string> out;
    for (int i = 0; i < box.ListCount(); ++i) out.push_back(box.List(i));
    return out;
  }
  ListForm* f;
};

// A list filled again with a snapshot of its lines shares them until it
// changes one in place; the snapshot's holder keeps the lines it had.
TEST_F(ListControls, ListBoxRefilledFromASnapshotSharesItUntilAChange) {
  ListBox& l = f->lst;
  l.AddItems({"a", "b", "c"});
  l.setListIndex(1);
  const std::shared_ptr<const std::vector<std::string>> held = l.ItemsSnapshot();
  const std::uint64_t revision = l.itemsRevision();
  l.Clear();
  l.AddItems(held);
  EXPECT_EQ(&l.items(), held.get());
  EXPECT_EQ(l.itemsRevision(), revision + 2);
  EXPECT_EQ(l.ListIndex(), -1);
  EXPECT_EQ(l.NewIndex(), 2);
  l.setList(0, "x");
  l.AddItem("d");
  EXPECT_EQ(items(l), (std::vector<std::string>{"x", "b", "c", "d"}));
  EXPECT_EQ(*held, (std::vector<std::string>{"a", "b", "c"}));
  // Into a list that holds lines, the snapshot's lines are added behind them.
  l.AddItems(held);
  EXPECT_EQ(items(l), (std::vector<std::string>{"x", "b", "c", "d", "a", "b", "c"}));
}

TEST_F(ListControls, ListBoxInsertKeepsTheSelectionOnItsItem) {
  ListBox& l = f->lst;
  for (const char* s : {"a", "b", "c"}) l.AddItem(s);
  l.setListIndex(1);
  l.AddItem("x", 0);
  EXPECT_EQ(items(l), (std::vector<std::string>{"x", "a", "b", "c"}));
  EXPECT_EQ(l.ListIndex(), 2);
  EXPECT_EQ(l.Text(), "b");
  l.AddItem("end", l.ListCount());
  EXPECT_EQ(l.NewIndex(), 4);
  l.RemoveItem(0);
  EXPECT_EQ(l.Text(), "b");
  l.RemoveItem(l.ListIndex());
  EXPECT_EQ(l.ListIndex(), -1);
  EXPECT_EQ(items(l), (std::vector<std::string>{"a", "c", "end"}));
  EXPECT_EQ(l.List(-1), "");
  EXPECT_EQ(l.List(3), "");
  l.Clear();
  EXPECT_EQ(l.ListCount(), 0);
  EXPECT_EQ(l.TopIndex(), 0);
}

TEST_F(ListControls, ListBoxErrors) {
  ListBox& l = f->lst;
  l.AddItem("a");
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"AddItem past the end", [&] { l.AddItem("x", 2); }},
      {"AddItem below -1", [&] { l.AddItem("x", -2); }},
      {"RemoveItem outside", [&] { l.RemoveItem(1); }},
  };
  for (const auto& [what, act] : cases) EXPECT_EQ(VbErrorOf(act), kErrInvalidCall) << what;
  EXPECT_EQ(VbErrorOf([&] { l.setListIndex(1); }), kErrInvalidPropertyValue);
  EXPECT_EQ(VbErrorOf([&] { l.setListIndex(-2); }), kErrInvalidPropertyValue);
}

TEST_F(ListControls, ListBoxClickOnChangeAndScrollIntoView) {
  ListBox& l = f->lst;
  int clicks = 0;
  l.Click = [&] {
    ++clicks;
    EXPECT_GE(l.ListIndex(), 0);  // the new index is in place when Click runs
  };
  // Items are 14 pixels (210 twips) high; 1000 twips less the border hold 4.
  l.setHeight(1000);
  for (int i = 0; i < 10; ++i) l.AddItem("line " + std::to_string(i) + "\t" + std::to_string(i * i));
  EXPECT_EQ(l.List(3), "line 3\t9");
  EXPECT_EQ(l.visibleRows(), 4);
  l.setListIndex(7);
  EXPECT_EQ(l.TopIndex(), 4);
  l.setListIndex(7);
  l.setListIndex(2);
  EXPECT_EQ(l.TopIndex(), 2);
  EXPECT_EQ(clicks, 2);
  // The user clicking the selected item again is reported; a double click
  // selects first.
  l.userSelect(2);
  EXPECT_EQ(clicks, 3);
  int doubles = 0;
  l.DblClick = [&] {
    ++doubles;
    EXPECT_EQ(l.ListIndex(), 5);
  };
  l.userDblClickItem(5);
  EXPECT_EQ(clicks, 4);
  EXPECT_EQ(doubles, 1);
  l.setTopIndex(9);  // not past the last page
  EXPECT_EQ(l.TopIndex(), 6);
}

// A horizontal scroll bar over the lower rows takes them from the visible
// rows: the last page starts later, and the chosen line that showed whole
// still does as the bar comes or goes.
TEST_F(ListControls, AHorizontalScrollBarTakesRowsFromTheView) {
  ListBox& l = f->lst;
  l.setHeight(1000);  // 4 rows of 210 twips
  for (int i = 0; i < 10; ++i) l.AddItem("line " + std::to_string(i));
  l.setListIndex(9);
  EXPECT_EQ(l.TopIndex(), 6);
  l.viewHorizontalBar(255);  // 17 pixels: 3 whole rows remain
  EXPECT_EQ(l.visibleRows(), 3);
  EXPECT_EQ(l.TopIndex(), 7);
  l.setTopIndex(9);
  EXPECT_EQ(l.TopIndex(), 7);
  l.setListIndex(0);
  l.setListIndex(8);
  EXPECT_EQ(l.TopIndex(), 6);
  // A line scrolled out of view stays out; the last page is kept.
  l.userScroll(2);
  l.viewHorizontalBar(0);
  EXPECT_EQ(l.TopIndex(), 2);
  l.viewHorizontalBar(255);
  l.userScroll(7);
  l.viewHorizontalBar(0);
  EXPECT_EQ(l.TopIndex(), 6);
}

// A list filled anew keeps the rows the user looked at, or as many of them
// as are left (on its last page); where none is left it shows from its
// first line. The chosen line stays in view.
TEST_F(ListControls, AListFilledAnewKeepsTheViewOrStartsAtItsTop) {
  const struct {
    const char* name;
    int lines, top, chosen;  // the list filled anew, the top row and the choice before
    int topAfter;
  } cases[] = {{"the same lines, at the top", 20, 0, -1, 0},
               {"the same lines, scrolled", 20, 5, -1, 5},
               {"a line more, scrolled", 21, 5, -1, 5},
               {"fewer lines, the last rows looked at left", 7, 5, -1, 3},
               {"as many lines as the top row", 5, 5, -1, 0},
               {"fewer lines than a page", 3, 5, -1, 0},
               {"fewer lines than a page, a row looked at left", 3, 2, -1, 0},
               {"the chosen line in view", 20, 5, 7, 5},
               {"the chosen line below the view", 20, 5, 12, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ListBox& l = f->lst;
    l.Clear();
    l.setHeight(1000);  // 4 rows
    for (int i = 0; i < 20; ++i) l.AddItem("line " + std::to_string(i));
    l.setTopIndex(c.top);
    std::vector<std::string> again;
    for (int i = 0; i < c.lines; ++i) again.push_back("line " + std::to_string(i));
    l.Clear();
    l.AddItems(std::move(again));
    l.keepChosen(c.chosen, c.top);
    EXPECT_EQ(l.TopIndex(), c.topAfter);
    EXPECT_EQ(l.ListIndex(), c.chosen);
  }
}

TEST_F(ListControls, SortedListBoxIgnoresLetterCase) {
  ListBox& l = f->lst;
  l.setSorted(true);
  for (const char* s : {"beta", "Alpha", "gamma", "Delta"}) l.AddItem(s);
  EXPECT_EQ(items(l), (std::vector<std::string>{"Alpha", "beta", "Delta", "gamma"}));
}

TEST_F(ListControls, ComboKeepsAHistoryNewestFirst) {
  ComboBox& c = f->cbo;
  std::vector<std::string> changes;
  int clicks = 0;
  c.Change = [&] { changes.push_back(c.Text()); };
  c.Click = [&] { ++clicks; };
  for (const char* result : {"A = 2", "5", "7.5"}) {
    c.setText(result);
    c.AddItem(result, 0);
  }
  EXPECT_EQ(items(c), (std::vector<std::string>{"7.5", "5", "A = 2"}));
  EXPECT_EQ(c.Text(), "7.5");
  EXPECT_EQ(changes, (std::vector<std::string>{"A = 2", "5", "7.5"}));
  // Choosing from the list sets the text and fires Click, not Change.
  c.userSelect(2);
  EXPECT_EQ(c.Text(), "A = 2");
  EXPECT_EQ(c.ListIndex(), 2);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(changes.size(), 3u);
  // Typing edits the text and fires Change.
  c.setSelStart(static_cast<long>(c.Text().size()));
  c.userType("0");
  EXPECT_EQ(changes.back(), "A = 20");
  EXPECT_EQ(c.ListIndex(), -1);
  c.Clear();
  EXPECT_EQ(c.ListCount(), 0);
  EXPECT_EQ(c.Text(), "");
  EXPECT_EQ(VbErrorOf([&] { c.AddItem("x", 1); }), kErrInvalidCall);
}

TEST_F(ListControls, ComboHeightFollowsTheFontOnly) {
  ComboBox& c = f->cbo;
  // 198 twips of text -> 14 pixels, plus 8 pixels of frame.
  EXPECT_EQ(c.Height(), 22 * 15);
  c.setHeight(2000);
  EXPECT_EQ(c.Height(), 22 * 15);
  c.setFontSize(12);  // 288 twips -> 20 pixels
  EXPECT_EQ(c.Height(), 28 * 15);
  c.setStyle(vbComboDropdownList);
  c.AddItem("one");
  EXPECT_EQ(VbErrorOf([&] { c.setText("two"); }), 383);
  c.setText("one");
  EXPECT_EQ(c.ListIndex(), 0);
}

class Grid : public ListControls {
 protected:
  Grid() : g(f->grid) {
    g.Move(0, 0, 5000, 3000);
    g.setRows(4);
    g.setCols(4);
    g.setColWidth(-1, 1000);
    g.setColWidth(0, 600);
    g.setRowHeight(2, 400);
  }
  FlexGrid& g;
};

TEST_F(Grid, CellGeometryIsDeterministic) {
  // Border 2 px (30 twips), default row 17 px (255), grid line 1 px (15).
  struct Case {
    Long row, col;
    Single left, top, width, height;
  };
  const Case cases[] = {
      {0, 0, 30, 30, 585, 240},
      {1, 1, 630, 285, 985, 240},
      {2, 3, 2630, 540, 985, 385},
      {3, 2, 1630, 940, 985, 240},
  };
  for (const Case& c : cases) {
    g.setRow(c.row);
    g.setCol(c.col);
    EXPECT_EQ(g.CellLeft(), c.left) << c.row << "," << c.col;
    EXPECT_EQ(g.CellTop(), c.top) << c.row << "," << c.col;
    EXPECT_EQ(g.CellWidth(), c.width) << c.row << "," << c.col;
    EXPECT_EQ(g.CellHeight(), c.height) << c.row << "," << c.col;
  }
  g.setRowHeightMin(300);
  g.setRow(2);
  g.setCol(1);
  EXPECT_EQ(g.CellTop(), 30 + 300 + 300);
  // A narrow grid scrolls the current cell into view behind the fixed column.
  g.setWidth(2000);
  g.setCol(3);
  EXPECT_EQ(g.LeftCol(), 3);
  EXPECT_EQ(g.CellLeft(), 630);
}

TEST_F(Grid, ScrollIntoViewAndPositionsMatchAWalkOverEveryRowAndColumn) {
  g.setRows(300);
  g.setCols(200);
  // Sizes changed one at a time, all at once and through the minimum height,
  // each followed by moves into and out of view.
  for (Long r = 1; r < 300; r += 7) g.setRowHeight(r, 240 + 15 * (r % 5));
  for (Long c = 1; c < 200; c += 3) g.setColWidth(c, 600 + 15 * (c % 11));
  auto check = [&](Long row, Long col) {
    const Long topBefore = g.TopRow(), leftBefore = g.LeftCol();
    g.setRow(row);
    g.setCol(col);
    const Single innerW = g.Width() - 60, innerH = g.Height() - 60;
    Single h = 0, w = 0;
    for (Long r = g.TopRow(); r <= row; ++r) h += g.RowHeight(r);
    for (Long c = g.LeftCol(); c <= col; ++c) w += g.ColWidth(c);
    // The current cell shows and the view starts no later than it must.
    EXPECT_LE(g.RowHeight(0) + h, innerH + (g.TopRow() == row ? h : 0)) << row;
    EXPECT_LE(g.ColWidth(0) + w, innerW + (g.LeftCol() == col ? w : 0)) << col;
    if (g.TopRow() > topBefore && g.TopRow() < row) {
      EXPECT_GT(g.RowHeight(0) + h + g.RowHeight(g.TopRow() - 1), innerH);
    }
    if (g.LeftCol() > leftBefore && g.LeftCol() < col) {
      EXPECT_GT(g.ColWidth(0) + w + g.ColWidth(g.LeftCol() - 1), innerW);
    }
    Single top = 30 + g.RowHeight(0), left = 30 + g.ColWidth(0);
    for (Long r = g.TopRow(); r < row; ++r) top += g.RowHeight(r);
    for (Long c = g.LeftCol(); c < col; ++c) left += g.ColWidth(c);
    EXPECT_EQ(g.CellTop(), top) << row;
    EXPECT_EQ(g.CellLeft(), left) << col;
  };
  const std::pair<Long, Long> moves[] = {{299, 199}, {150, 3}, {1, 1}, {77, 120}, {78, 121}, {299, 199}, {2, 198}};
  for (auto [r, c] : moves) check(r, c);
  g.setRowHeight(150, 2000);
  g.setColWidth(120, 3000);
  for (auto [r, c] : moves) check(r, c);
  g.setRowHeightMin(400);
  g.setColWidth(-1, 700);
  for (auto [r, c] : moves) check(r, c);
  g.setRows(500);
  for (auto [r, c] : moves) check(r + 200, c);
}

// The scroll bars the screen shows cover the cells' far edges: the current
// cell, moved to with the keys or by the program, is scrolled clear of them.
TEST_F(Grid, TheCurrentCellIsScrolledClearOfTheScrollBars) {
  const Single bar = 255;  // 17 pixels
  g.viewScrollBarThickness(bar, bar);
  struct Case {
    Long rows, cols;
    bool vertical, horizontal;  // the bars shown
  };
  // 10 rows fit the grid's height, but not beside a horizontal bar.
  const Case cases[] = {{10, 20, true, true}, {60, 20, true, true}, {60, 4, true, false}, {9, 20, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, " + std::to_string(c.cols) + " columns");
    g.setRows(c.rows);
    g.setCols(c.cols);
    g.setTopRow(1);
    g.setLeftCol(1);
    ASSERT_EQ(g.showsVerticalBar(), c.vertical);
    ASSERT_EQ(g.showsHorizontalBar(), c.horizontal);
    const Single right = g.Width() - 30 - (c.vertical ? bar : 0);
    const Single bottom = g.Height() - 30 - (c.horizontal ? bar : 0);
    auto clear = [&](const char* how) {
      SCOPED_TRACE(std::string(how) + " to " + std::to_string(g.Row()) + "," + std::to_string(g.Col()));
      EXPECT_LE(g.CellTop() + g.RowHeight(g.Row()), bottom);
      EXPECT_LE(g.CellLeft() + g.ColWidth(g.Col()), right);
      EXPECT_TRUE(g.currentCellInView());
    };
    g.setRow(1);
    g.setCol(1);
    for (Long r = 1; r < c.rows; ++r) {
      g.userKey(vbKeyDown);
      clear("Down");
    }
    EXPECT_EQ(g.Row(), c.rows - 1);
    g.userKey(vbKeyEnd);
    EXPECT_EQ(g.Col(), c.cols - 1);
    clear("End");
    g.setRow(1);
    clear("program");
    g.setRow(c.rows - 1);
    g.setCol(1);
    clear("program");
  }
}

// A change that takes a scroll bar away leaves nothing to bring back a row
// or column scrolled out of view that way: the view starts at the first.
TEST_F(Grid, ABarThatGoesTakesTheViewBackToTheFirstRowOrColumn) {
  ScreenBars(g);
  struct Case {
    const char* change;
    std::function<void()> apply;
  };
  const Case cases[] = {
      {"rows cut", [&] { g.setRows(5); }},
      {"columns cut", [&] { g.setCols(3); }},
      {"columns narrowed", [&] { g.setColWidth(-1, 500); }},
      {"one column narrowed", [&] { g.setColWidth(4, 900); }},
      {"rows lowered", [&] { g.setRowHeight(-1, 30); }},
      {"grid enlarged", [&] { g.Move(0, 0, 9000, 30000); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // 60 rows under a vertical bar; five columns that fit only beside none,
    // scrolled to the last row and column as a run writing them leaves it.
    g.Move(0, 0, 5000, 3000);
    g.setRows(60);
    g.setCols(5);
    g.setRowHeight(-1, -1);
    g.setColWidth(-1, 1000);
    g.setColWidth(0, 600);
    g.setColWidth(4, 1200);
    g.setRow(59);
    g.setCol(4);
    ASSERT_TRUE(g.showsVerticalBar() && g.showsHorizontalBar());
    ASSERT_GT(g.TopRow(), 1);
    ASSERT_GT(g.LeftCol(), 1);
    c.apply();
    ASSERT_FALSE(g.showsVerticalBar() && g.showsHorizontalBar());
    EXPECT_EQ(HiddenWithoutABar(g), "");
  }
}

TEST_F(Grid, ClearEmptiesTextsOrTextsAndFormats) {
  auto fill = [&] {
    g.setRow(1);
    g.setCol(1);
    g.setText("a 1, 1");
    g.setCellBackColor(RGB(255, 220, 220));
    g.setCellFontBold(true);
    g.setCellAlignment(flexAlignCenterCenter);
  };
  fill();
  g.ClearTexts();
  EXPECT_EQ(g.TextMatrix(1, 1), "");
  EXPECT_EQ(g.CellBackColor(), RGB(255, 220, 220));
  EXPECT_TRUE(g.CellFontBold());
  fill();
  g.Clear();
  EXPECT_EQ(g.TextMatrix(1, 1), "");
  EXPECT_EQ(g.CellBackColor(), 0u);
  EXPECT_FALSE(g.CellFontBold());
  EXPECT_EQ(g.CellAlignment(), flexAlignGeneral);
  EXPECT_EQ(g.Rows(), 4);
  EXPECT_EQ(g.Cols(), 4);
}

// With flexFillRepeat, Text and the cell formats go to every cell from
// Row, Col to RowSel, ColSel; cells that shared a format keep their own
// afterwards, and a change of the column count keeps what each cell holds.
TEST_F(Grid, FillRepeatAppliesToTheSelectionAndCellsKeepTheirOwnFormats) {
  g.setRow(1);
  g.setCol(1);
  g.setRowSel(3);
  g.setColSel(2);
  g.setFillStyle(flexFillRepeat);
  g.setCellBackColor(RGB(1, 2, 3));
  g.setCellFontBold(true);
  g.setText("r");
  g.setFillStyle(flexFillSingle);
  for (Long r = 0; r < 4; ++r)
    for (Long c = 0; c < 4; ++c) {
      const bool in = r >= 1 && c >= 1 && c <= 2;
      EXPECT_EQ(g.TextMatrix(r, c), in ? "r" : "") << r << "," << c;
      EXPECT_EQ(g.cellAt(r, c).format.back, in ? std::optional<Color>(RGB(1, 2, 3)) : std::nullopt) << r << "," << c;
      EXPECT_EQ(g.cellAt(r, c).format.bold, in ? std::optional<bool>(true) : std::nullopt) << r << "," << c;
    }
  g.setRow(2);
  g.setCol(2);
  g.setCellBackColor(RGB(9, 9, 9));
  g.setText("own");
  EXPECT_EQ(g.CellBackColor(), RGB(9, 9, 9));
  g.setCol(1);
  EXPECT_EQ(g.CellBackColor(), RGB(1, 2, 3));
  EXPECT_TRUE(g.CellFontBold());
  EXPECT_EQ(g.Text(), "r");

  g.setCols(6);
  EXPECT_EQ(g.TextMatrix(2, 2), "own");
  EXPECT_EQ(g.cellAt(2, 2).format.back, std::optional<Color>(RGB(9, 9, 9)));
  EXPECT_EQ(g.cellAt(3, 1).format.back, std::optional<Color>(RGB(1, 2, 3)));
  EXPECT_EQ(g.TextMatrix(2, 5), "");
  g.setCols(2);
  EXPECT_EQ(g.TextMatrix(3, 1), "r");
  EXPECT_EQ(VbErrorOf([&] { g.setFillStyle(2); }), kErrInvalidPropertyValue);
}

// A cell keeps a short text in place and a longer one apart: every length
// on both sides of that bound reads back after overwrites, after the cells
// move (more rows, more columns) and after a cell takes its own text.
TEST_F(Grid, TextsOfEveryLengthReadBackAfterOverwritesAndMoves) {
  const std::vector<std::string> texts = {"", "7", "-0.12345678", "-0.123456789", std::string("\xE9\0x", 3),
                                          std::string(300, 'w') + "\xFF"};
  for (const std::string& first : texts)
    for (const std::string& then : texts) {
      g.setTextMatrix(1, 1, first);
      g.setTextMatrix(1, 1, then);
      EXPECT_EQ(g.TextMatrix(1, 1), then) << first.size() << " then " << then.size();
    }
  // Text k in row 1 + k % 3, column 1 + k / 3: the longest in (3, 2).
  const auto row = [](std::size_t k) { return 1 + static_cast<Long>(k % 3); };
  const auto col = [](std::size_t k) { return 1 + static_cast<Long>(k / 3); };
  for (std::size_t k = 0; k < texts.size(); ++k) g.setTextMatrix(row(k), col(k), texts[k]);
  g.setRows(40);
  g.setCols(9);
  for (std::size_t k = 0; k < texts.size(); ++k) EXPECT_EQ(g.TextMatrix(row(k), col(k)), texts[k]) << k;
  // Its own text, into itself and, with the fill, over a block it lies in.
  g.setTextMatrix(3, 2, g.TextMatrix(3, 2));
  EXPECT_EQ(g.TextMatrix(3, 2), texts[5]);
  g.setTextMatrix(1, 1, g.TextMatrix(3, 2));
  g.setRow(1);
  g.setCol(1);
  g.setRowSel(3);
  g.setColSel(2);
  g.setFillStyle(flexFillRepeat);
  g.setText(g.Text());
  for (Long r = 1; r <= 3; ++r)
    for (Long c = 1; c <= 2; ++c) EXPECT_EQ(g.TextMatrix(r, c), texts[5]) << r << "," << c;
}

TEST_F(Grid, RowColChangeOnEveryMoveByCodeOrMouse) {
  Log log;
  g.RowColChange = [&] { log.push_back("RowColChange " + std::to_string(g.Row()) + "," + std::to_string(g.Col())); };
  g.MouseDown = [&](Integer b, Integer, Single, Single) { log.push_back("MouseDown " + std::to_string(b)); };
  g.Click = [&] { log.push_back("Click"); };
  g.setRow(2);
  g.setRow(2);
  g.setCol(3);
  g.userClickCell(1, 1);
  g.userClickCell(0, 2);                 // a heading cell does not become current
  g.userClickCell(3, 3, vbRightButton);  // nor does the right button move it
  EXPECT_EQ(log, (Log{"RowColChange 2,1", "RowColChange 2,3", "RowColChange 1,1", "MouseDown 1", "Click",
                      "MouseDown 1", "Click", "MouseDown 2", "Click"}));
  EXPECT_EQ(g.MouseRow(), 3);
  EXPECT_EQ(g.MouseCol(), 3);
}

// A grid that names the cells the user makes current (here every column
// but 2, a separator): the arrows, Home and End step over the others and
// stop at the last one that way, and a left press on one of them, on a
// heading or beside the cells moves nothing and marks the click as off the
// cells. Without the names every cell outside the headings is the user's.
TEST_F(Grid, TheUsersCellsBoundTheKeysAndTheMouse) {
  g.setUserCells([](Long, Long col) { return col != 2; });
  struct Row {
    Long row, col;
    Integer key;
    Long toRow, toCol;
  };
  const Row rows[] = {
      {1, 1, vbKeyRight, 1, 3}, {1, 3, vbKeyLeft, 1, 1}, {1, 3, vbKeyRight, 1, 3}, {2, 1, vbKeyEnd, 2, 3},
      {2, 3, vbKeyHome, 2, 1},  {1, 1, vbKeyUp, 1, 1},   {3, 3, vbKeyDown, 3, 3},  {2, 3, vbKeyDown, 3, 3},
      // From a cell the program made current, the keys go to the user's.
      {0, 1, vbKeyDown, 1, 1},  {2, 2, vbKeyRight, 2, 3},
  };
  for (const Row& r : rows) {
    g.setRow(r.row);
    g.setCol(r.col);
    g.userKey(r.key, 0, 0);
    EXPECT_EQ(std::make_pair(g.Row(), g.Col()), std::make_pair(r.toRow, r.toCol))
        << r.row << "," << r.col << " key " << r.key;
  }
  std::vector<bool> off;
  g.Click = [&] { off.push_back(g.clickOffCells()); };
  g.setRow(3);
  g.setCol(1);
  for (const auto& [row, col] : {std::pair<Long, Long>{1, 2}, {0, 3}, {2, 0}}) g.userClickCell(row, col);
  EXPECT_EQ(std::make_pair(g.Row(), g.Col()), std::make_pair(Long{3}, Long{1}));
  g.userClickCell(1, 3);
  EXPECT_EQ(std::make_pair(g.Row(), g.Col()), std::make_pair(Long{1}, Long{3}));
  EXPECT_EQ(off, (std::vector<bool>{true, true, true, false}));
  EXPECT_FALSE(g.clickOffCells());

  g.setUserCells(nullptr);
  g.setCol(1);
  g.userKey(vbKeyEnd, 0, 0);
  EXPECT_EQ(g.Col(), 3);
  g.userClickCell(2, 2);
  EXPECT_EQ(std::make_pair(g.Row(), g.Col()), std::make_pair(Long{2}, Long{2}));
}

TEST_F(Grid, StructureAndErrors) {
  g.setTextMatrix(3, 3, "keep");
  g.setRows(6);
  EXPECT_EQ(g.TextMatrix(3, 3), "keep");
  EXPECT_EQ(g.TextMatrix(5, 3), "");
  g.setRow(5);
  g.setRows(3);
  EXPECT_EQ(g.Row(), 2);
  EXPECT_EQ(VbErrorOf([&] { g.setRow(3); }), kErrFlexRow);
  EXPECT_EQ(VbErrorOf([&] { g.setCol(-1); }), kErrFlexCol);
  EXPECT_EQ(VbErrorOf([&] { (void)g.TextMatrix(3, 0); }), 381);
  EXPECT_EQ(VbErrorOf([&] { g.setRows(0); }), kErrInvalidPropertyValue);
  EXPECT_EQ(VbErrorOf([&] { g.setCellAlignment(10); }), kErrInvalidPropertyValue);
}

}  // namespace
}  // namespace kv::test
