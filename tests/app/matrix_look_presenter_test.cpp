// The matrix windows as the screen shows them, on both screen sizes: the
// product window's result list closes with a button in the list's grey, the
// chain products centre their grids' names, and their result windows show
// the corner " Matrix R:" on the window's own colour.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include "matrix/matrix_result_window.h"
#include "matrix/matrix_windows.h"
#include "platform/model/text_box.h"
#include "platform/qt/presenter.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

struct Screen {
  float width, height;
};
const Screen kScreens[] = {{28800, 16200}, {15360, 11520}};

// "r,g,b" of the pixel at a control's point.
std::string Pixel(const QImage& image, const Presenter& presenter, const Form& form, const Control& c, QPoint at) {
  const QColor p(image.pixel(presenter.widgetOf(c)->mapTo(presenter.clientOf(form), at)));
  return std::to_string(p.red()) + "," + std::to_string(p.green()) + "," + std::to_string(p.blue());
}

void Enter(TextBox& box, const std::string& text) {
  box.setText("");
  box.userType(text);
  box.userKey(13, 0, 13);
}

// The dark pixels of a grid cell's text: how far they stand from the
// cell's left and right edges, in pixels.
struct Margins {
  int left = -1, right = -1;
};
Margins TextMargins(const QImage& image, const Presenter& presenter, const Form& form, const FlexGrid& g, Long row,
                    Long col) {
  const int x0 = static_cast<int>(g.columnLeft(col) / 15), w = static_cast<int>(g.ColWidth(col) / 15);
  const int y0 = static_cast<int>(g.rowTop(row) / 15), h = static_cast<int>(g.RowHeight(row) / 15);
  const QPoint origin = presenter.widgetOf(g)->mapTo(presenter.clientOf(form), QPoint(x0, y0));
  int first = w, last = -1;
  for (int x = 2; x < w - 2; ++x)
    for (int y = 2; y < h - 2; ++y)
      if (qGray(image.pixel(origin + QPoint(x, y))) < 100) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
  if (last < 0) return {};
  return {first, w - 1 - last};
}

TEST(MatrixLookPresenter, TheProductWindowsListClosesWithAButtonInTheListsGrey) {
  for (const Screen screen : kScreens) {
    SCOPED_TRACE(screen.width);
    Shell shell(screen.width, screen.height);
    shell.start();
    Presenter presenter(shell.p.windows());
    presenter.setQuitWhenNoWindowLoaded(false);
    FormMatrixKM2& w = shell.p.windows().form(FormMatrixKM2::kWindow);
    w.Show();
    w.mnuShowList_Click(0);
    presenter.flush();
    const CommandButton& close = *w.listCloseButtons[0];
    ASSERT_TRUE(presenter.widgetOf(close)->isVisible());
    const QImage image = w.WindowImage().qimage();
    const int h = presenter.widgetOf(close)->height();
    // Beside the caption, inside the button's edge.
    EXPECT_EQ(Pixel(image, presenter, w, close, QPoint(6, h / 2)), "180,180,180");
  }
}

TEST(MatrixLookPresenter, ChainProductsCentreTheirGridNamesAndShowTheirResultCornerOnTheirColour) {
  for (const Screen screen : kScreens) {
    SCOPED_TRACE(screen.width);
    Shell shell(screen.width, screen.height);
    shell.start();
    Presenter presenter(shell.p.windows());
    presenter.setQuitWhenNoWindowLoaded(false);
    struct Case {
      MatrixWindow* w;
      const char* result;
    };
    for (const Case& k : {Case{&shell.p.windows().form(FormMatrixKM4::kWindow), frmKM4ResultMatrix::kWindow.name},
                          Case{&shell.p.windows().form(FormMatrixKM3::kWindow), frmKM3ResultMatrix::kWindow.name}}) {
      MatrixWindow& w = *k.w;
      SCOPED_TRACE(w.design().className);
      w.Show();
      presenter.flush();
      // At opening ("Matrix A") and once built (" Matrix A "), the name
      // stands in the middle of its corner.
      auto centred = [&](const char* when) {
        const QImage image = w.WindowImage().qimage();
        for (const FlexGrid* g : w.grids) {
          const Margins m = TextMargins(image, presenter, w, *g, 0, 0);
          ASSERT_GE(m.left, 0) << when << " " << g->Name();
          EXPECT_LE(std::abs(m.left - m.right), 3) << when << " " << g->Name() << " " << m.left << " " << m.right;
        }
      };
      centred("at opening");
      for (TextBox* f : w.sizeFields) Enter(*f, "1");
      for (std::size_t g = 0; g < w.grids.size(); ++g) Enter(*w.editors[static_cast<std::size_t>(w.pEditing)], "2");
      presenter.flush();
      centred("built");
      w.Command1.userClick();
      auto& result = shell.p.windows().form<MatrixResultWindow>(k.result);
      ASSERT_TRUE(result.Visible());
      presenter.flush();
      EXPECT_EQ(result.Grid.TextMatrix(0, 0), " Matrix R:");
      const QImage image = result.WindowImage().qimage();
      const QPoint corner(static_cast<int>(result.Grid.columnLeft(0) / 15) + 3,
                          static_cast<int>(result.Grid.rowTop(0) / 15) + 3);
      EXPECT_EQ(Pixel(image, presenter, result, result.Grid, corner), "210,163,142");
    }
  }
}

// Every list panel of the six matrix windows shows its list and its Close
// whole, the list's right edge and scroll bar inside the panel.
TEST(MatrixLookPresenter, TheListsAndTheirCloseStandWhollyInsideTheirPanels) {
  for (const Screen screen : kScreens) {
    SCOPED_TRACE(screen.width);
    Shell shell(screen.width, screen.height);
    shell.start();
    Presenter presenter(shell.p.windows());
    presenter.setQuitWhenNoWindowLoaded(false);
    for (const char* name : {FormMatrixInv::kWindow.name, frmMtransposition::kWindow.name, FormMatrixKM4::kWindow.name,
                             FormMatrixKM3::kWindow.name, FormMatrixKM2::kWindow.name, FormMatrixABPM::kWindow.name}) {
      SCOPED_TRACE(name);
      auto& w = shell.p.windows().form<MatrixWindow>(name);
      w.Show();
      for (std::size_t l = 0; l < w.lists.size(); ++l) {
        w.mnuShowList_Click(static_cast<int>(l));
        presenter.flush();
        const QWidget* panel = presenter.widgetOf(*w.listFrames[l]);
        ASSERT_TRUE(panel && panel->isVisible()) << "list " << l;
        for (const Control* c : {static_cast<const Control*>(w.lists[l]), static_cast<const Control*>(w.listCloseButtons[l])}) {
          const QWidget* shown = presenter.widgetOf(*c);
          ASSERT_TRUE(shown && shown->isVisible()) << c->Name();
          const QRect place(shown->mapTo(panel, QPoint(0, 0)), shown->size());
          EXPECT_TRUE(panel->rect().contains(place)) << c->Name() << " at " << place.x() << "," << place.y() << " "
                                                     << place.width() << "x" << place.height() << " in a panel "
                                                     << panel->width() << "x" << panel->height();
        }
        w.listFrames[l]->setVisible(false);
      }
      w.Hide();
    }
  }
}

}  // namespace
}  // namespace kv::test
