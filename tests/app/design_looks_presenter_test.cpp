// Fonts and colours as the screen shows them, on both screen sizes: the
// pocket calculator's operation buttons, the product and sum result windows,
// the inversion grid once built and a matrix grid once loaded. The colours
// are read from the window's picture.
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <QFont>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include "app/form_h.h"
#include "calc/pocket/form1.h"
#include "matrix/matrix_file.h"
#include "matrix/matrix_result_window.h"
#include "matrix/matrix_windows.h"
#include "platform/model/text_box.h"
#include "platform/qt/presenter.h"
#include "platform/services/files.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

struct Screen {
  const char* name;
  float width, height;
};
const Screen kScreens[] = {{"1920x1080", 28800, 16200}, {"1024x768", 15360, 11520}};

// "r,g,b" of the window's picture at a point of a control.
std::string Pixel(const QImage& image, const Presenter& presenter, const Form& form, const Control& c, QPoint at) {
  const QColor p(image.pixel(presenter.widgetOf(c)->mapTo(presenter.clientOf(form), at)));
  return std::to_string(p.red()) + "," + std::to_string(p.green()) + "," + std::to_string(p.blue());
}
std::string Pixel(const QImage& image, QPoint at) {
  const QColor p(image.pixel(at));
  return std::to_string(p.red()) + "," + std::to_string(p.green()) + "," + std::to_string(p.blue());
}

void Enter(TextBox& box, const std::string& text) {
  box.setText("");
  box.userType(text);
  box.userKey(13, 0, 13);
}

// A point of a grid's empty area: below its last row, in its first data column.
QPoint BelowTheCells(const FlexGrid& g) {
  const Long last = g.Rows() - 1;
  return {static_cast<int>((g.columnLeft(1) + g.ColWidth(1) / 2) / 15),
          static_cast<int>((g.rowTop(last) + g.RowHeight(last)) / 15) + 4};
}

struct Opened {
  Shell shell;
  Presenter presenter;
  explicit Opened(const Screen& s) : shell(s.width, s.height), presenter((shell.start(), shell.p.windows())) {
    presenter.setQuitWhenNoWindowLoaded(false);
  }
};

// Opened from the main window, the calculator shows its buttons in the
// design's sizes where the window is large enough (1920 x 1080) and in
// 8 points where it is not (1024 x 768); grown larger again, they grow back.
TEST(DesignLooksPresenter, PocketCalculatorButtonsTakeTheirSizeFromTheWindowsSize) {
  const std::vector<float> design = {24, 24, 13.5f, 13.5f, 9.75f, 9.75f};
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    Opened o(screen);
    o.shell.main().cmdTRechner_Click();
    form1& f = o.shell.p.windows().form(form1::kWindow);
    ASSERT_TRUE(f.Visible());
    o.presenter.flush();
    const bool large = f.ScaleWidth() > 5000 && f.ScaleHeight() > 5000;
    EXPECT_EQ(large, screen.width > 20000) << f.ScaleWidth() << " x " << f.ScaleHeight();
    auto sizes = [&] {
      std::vector<float> model, shown;
      for (const CommandButton* b : {&f.cmdPlus, &f.cmdminus, &f.cmdmuti, &f.cmddivide, &f.cmdSq, &f.cmdSqrt}) {
        model.push_back(b->FontSize());
        shown.push_back(static_cast<float>(o.presenter.widgetOf(*b)->font().pointSizeF()));
        EXPECT_TRUE(o.presenter.widgetOf(*b)->font().bold()) << b->Name();
      }
      return std::pair{model, shown};
    };
    const std::vector<float> small(6, 8.0f);
    auto [model, shown] = sizes();
    EXPECT_EQ(model, large ? design : small);
    EXPECT_EQ(shown, model);

    f.userMoveResize(300, 300, 4500, 4500);
    o.presenter.flush();
    EXPECT_EQ(sizes().first, small);
    f.userMoveResize(300, 300, 10000, 6500);
    o.presenter.flush();
    std::tie(model, shown) = sizes();
    EXPECT_EQ(model, design);
    EXPECT_EQ(shown, design);
  }
}

// The product's result window on its own colour, the corner of its grid on
// that colour too; the sum's result window keeps its corner white.
TEST(DesignLooksPresenter, ProductAndSumResultWindowsShowTheirOwnColours) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    Opened o(screen);
    struct Case {
      MatrixWindow* w;
      const char* result;
      const char* windowColour;
      const char* cornerColour;
    };
    for (const Case& k : {Case{&o.shell.p.windows().form(FormMatrixKM2::kWindow), frmKM2ResultMatrix::kWindow.name,
                               "216,163,142", "216,163,142"},
                          Case{&o.shell.p.windows().form(FormMatrixABPM::kWindow), frmPMResultMatrix::kWindow.name,
                               "210,163,142", "255,255,255"}}) {
      MatrixWindow& w = *k.w;
      SCOPED_TRACE(w.design().className);
      w.Show();
      for (TextBox* f : w.sizeFields) Enter(*f, "1");
      for (std::size_t g = 0; g < w.grids.size(); ++g) Enter(*w.editors[static_cast<std::size_t>(w.pEditing)], "2");
      w.Command1.userClick();
      auto& result = o.shell.p.windows().form<MatrixResultWindow>(k.result);
      ASSERT_TRUE(result.Visible());
      o.presenter.flush();
      const QImage image = result.WindowImage().qimage();
      EXPECT_EQ(Pixel(image, QPoint(2, 2)), k.windowColour);
      // Inside the corner cell, clear of its text and its lines.
      const QPoint corner(static_cast<int>(result.Grid.columnLeft(0) / 15) + 3,
                          static_cast<int>(result.Grid.rowTop(0) / 15) + 3);
      EXPECT_EQ(Pixel(image, o.presenter, result, result.Grid, corner), k.cornerColour);
      // The heads keep their own colour.
      const QPoint head(static_cast<int>(result.Grid.columnLeft(1) / 15) + 3,
                        static_cast<int>(result.Grid.rowTop(0) / 15) + 3);
      EXPECT_EQ(Pixel(image, o.presenter, result, result.Grid, head), "230,230,200");
      result.Hide();
      w.Hide();
    }
  }
}

// Once the inversion grid is built, the area beyond its cells is in the
// colour of its heads; a matrix loaded into the four-matrix window leaves
// its grid's area in the window's colour.
TEST(DesignLooksPresenter, BuiltAndLoadedGridsShowTheirAreaInTheirOwnColour) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    Opened o(screen);
    auto area = [&](MatrixWindow& w, const FlexGrid& g) {
      o.presenter.flush();
      const QPoint at = BelowTheCells(g);
      EXPECT_LT(at.y(), o.presenter.widgetOf(g)->height() - 4) << g.Name();
      return Pixel(w.WindowImage().qimage(), o.presenter, w, g, at);
    };

    MatrixWindow& inv = o.shell.p.windows().form(FormMatrixInv::kWindow);
    inv.Show();
    Enter(*inv.sizeFields[0], "2");
    EXPECT_EQ(area(inv, *inv.grids[0]), "200,200,215");
    inv.Hide();

    MatrixWindow& km4 = o.shell.p.windows().form(FormMatrixKM4::kWindow);
    km4.Show();
    for (TextBox* f : km4.sizeFields) Enter(*f, "1");
    const std::string file = o.shell.tp.root / "a.txt";
    WriteLines(file, MatrixFileLines("h", "s", "t", 1, 1, {"7"}));
    o.shell.tp.commonDialog().ChooseFile(file);
    km4.LoadMatrix(0);
    ASSERT_EQ(km4.grids[0]->TextMatrix(1, 1), "7");
    EXPECT_EQ(area(km4, *km4.grids[0]), "200,200,210");
  }
}

}  // namespace
}  // namespace kv::test
