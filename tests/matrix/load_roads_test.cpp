// Loaded cells reach a matrix grid as one block; the grid must end as the
// cell-by-cell road leaves it: texts, formats, the current cell, the
// selection, the fill style and the view.
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "matrix/matrix_window_detail.h"
#include "platform/model/form.h"
#include "platform/model/window_system.h"
#include "platform/testing/headless.h"

namespace kv {
namespace {

using matrix_detail::FillLoadedCells;
using matrix_detail::LoadRoad;

class TwoGrids : public Form {
 public:
  explicit TwoGrids(WindowSystem& ws) : Form(ws, "frmTwoGrids"), a(add<FlexGrid>("a")), b(add<FlexGrid>("b")) {}
  FlexGrid& a;
  FlexGrid& b;
};

std::string State(const FlexGrid& g) {
  std::ostringstream o;
  o << "row " << g.Row() << " col " << g.Col() << " sel " << g.RowSel() << "," << g.ColSel() << " top " << g.TopRow()
    << " left " << g.LeftCol() << " fill " << g.FillStyle() << "\n";
  for (Long r = 0; r < g.Rows(); ++r)
    for (Long c = 0; c < g.Cols(); ++c) {
      const auto cell = g.cellAt(r, c);
      const auto& f = cell.format;
      o << r << "," << c << " [" << cell.text << "] " << f.alignment.value_or(-1) << " " << f.back.value_or(1) << " "
        << f.fore.value_or(1) << " " << (f.bold ? int(*f.bold) : -1) << " " << f.size.value_or(-1) << " "
        << f.fontName.value_or("-") << "\n";
    }
  return o.str();
}

class LoadRoadsTest : public ::testing::Test {
 protected:
  LoadRoadsTest() : headless_(MakeHeadless("/tmp")), ws_(headless_.services) {
    ws_.registerClass("frmTwoGrids", [](WindowSystem& ws) { return std::make_unique<TwoGrids>(ws); });
    f_ = &ws_.form<TwoGrids>("frmTwoGrids");
  }

  // Brings a grid into a state drawn from seed: its size, what a user or an
  // earlier load left in it, the current cell, the view and the fill style.
  static void Stir(FlexGrid& g, unsigned seed, Long rows, Long cols) {
    std::mt19937 random(seed);
    auto pick = [&](int n) { return static_cast<Long>(random() % static_cast<unsigned>(n)); };
    g.Move(0, 0, static_cast<Single>(1500 + pick(6000)), static_cast<Single>(900 + pick(4000)));
    g.setRows(rows + 1 + pick(3));
    g.setCols(cols + 1 + pick(3));
    if (pick(2) == 0) g.setColWidth(-1, static_cast<Single>(600 + pick(900)));
    for (int k = 0; k < 40; ++k) {
      g.setRow(pick(static_cast<int>(g.Rows())));
      g.setCol(pick(static_cast<int>(g.Cols())));
      switch (pick(6)) {
        case 0: g.setCellBackColor(static_cast<Color>(pick(3) * 0x404040)); break;
        case 1: g.setCellAlignment(static_cast<Integer>(pick(10))); break;
        case 2: g.setCellFontBold(pick(2) == 0); break;
        case 3: g.setCellForeColor(static_cast<Color>(pick(3))); break;
        case 4: g.setCellFontSize(static_cast<Single>(8 + pick(3))); break;
        default: g.setText("t" + std::to_string(k)); break;
      }
    }
    g.setRow(pick(static_cast<int>(g.Rows())));
    g.setCol(pick(static_cast<int>(g.Cols())));
    g.setTopRow(pick(static_cast<int>(g.Rows())));
    g.setLeftCol(pick(static_cast<int>(g.Cols())));
    g.setFillStyle(static_cast<Integer>(pick(2)));
  }

  HeadlessServices headless_;
  WindowSystem ws_;
  TwoGrids* f_ = nullptr;
};

TEST_F(LoadRoadsTest, TheBlockLeavesTheGridAsTheCellByCellRoadDoes) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    const Long rows = 1 + static_cast<Long>(seed % 13), cols = 1 + static_cast<Long>(seed * 7 % 11);
    const bool plain = seed % 2 == 0;
    std::vector<std::string> entries;
    for (Long k = 0; k < rows * cols; ++k) entries.push_back(std::to_string(seed) + "." + std::to_string(k));
    const std::vector<std::string_view> views(entries.begin(), entries.end());
    Stir(f_->a, seed, rows, cols);
    Stir(f_->b, seed, rows, cols);
    ASSERT_EQ(State(f_->a), State(f_->b));
    FillLoadedCells(f_->a, rows, cols, views, plain, LoadRoad::Block);
    FillLoadedCells(f_->b, rows, cols, views, plain, LoadRoad::CellByCell);
    ASSERT_EQ(State(f_->a), State(f_->b)) << "seed " << seed;
    // Then the head loop of a load and its final move: still the same.
    for (FlexGrid* g : {&f_->a, &f_->b}) {
      g->setRow(0);
      g->setCol(0);
      g->setRow(1);
      g->setCol(1);
    }
    ASSERT_EQ(State(f_->a), State(f_->b)) << "seed " << seed;
  }
}

}  // namespace
}  // namespace kv
