// A right-click opens a window's popup menu where the pointer is, on the
// controls and free areas of each window that has one, as real widgets on
// the offscreen platform.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

// The control whose widget holds w (nullptr: the window itself).
const Control* ControlAt(Presenter& presenter, const Form& form, const QWidget* w) {
  for (; w; w = w->parentWidget())
    for (const auto& c : form.controls())
      if (presenter.widgetOf(*c) == w) return c.get();
  return nullptr;
}

// A point of the widget, in global coordinates, where a press reaches the
// control (nullptr: the window's free area), well away from the widget's
// corner; none: (-1, -1).
QPoint PointOn(Presenter& presenter, const Form& form, const QWidget& widget, const Control* control) {
  const QWidget* window = presenter.windowOf(form);
  for (int y = std::min(40, widget.height() / 2); y < widget.height() - 4; y += 7)
    for (int x = std::min(60, widget.width() / 2); x < widget.width() - 4; x += 7) {
      const QPoint global = widget.mapToGlobal(QPoint(x, y));
      const QWidget* hit = window->childAt(window->mapFromGlobal(global));
      if (hit && ControlAt(presenter, form, hit) == control) return global;
    }
  return {-1, -1};
}

struct Case {
  const char* window;
  const char* control;  // "": the window's free area
};

TEST(PopupAtPointer, ARightClickOpensTheMenuWhereThePointerIs) {
  const Case cases[] = {
      {"form4", "rText1"},       {"form4", "EqList"},
      {"form4", "KonstList"},    {"form4", ""},
      {"frmPlott", ""},          {"frmPlott", "PlottEqList"},
      {"frmPlott", "FunListVab"}, {"frmLGS", ""},
      {"frmLGS", "Frame2"},      {"smallfrm4", "FormelsammlungLGS"},
      {"smallfrm4", "ListLGSVab"}, {"smallfrm4", "smrText1"},
      {"smallfrm4", ""},         {"Form2", ""},
      {"Form2", "Frame1"},       {"Form2", "Frame3"},
      {"FormMatrixKM2", ""},     {"FormMatrixKM2", "GridA"},
      {"FormMatrixKM2", "Frame1"}, {"FormMatrixKM4", "GridA"},
      {"FormMatrixInv", "Frame1"}, {"frmMtransposition", "Frame1"},
  };
  Shell shell;
  shell.start();
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  // The open menu: where it stands, then closed.
  std::vector<QRect> opened;
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      opened.push_back(menu->geometry());
      menu->close();
    }
  });
  closer.start(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " " + c.control);
    Form& form = shell.window(c.window);
    form.Show();
    // At the offscreen screen's corner, so that a menu fits below and right
    // of any point in the upper left part of the window.
    form.Move(0, 0);
    form.ZOrder(0);
    presenter.flush();
    QWidget* window = presenter.windowOf(form);
    QWidget* client = presenter.clientOf(form);
    ASSERT_TRUE(window && client && window->isVisible());
    const Control* control = *c.control ? &form.namedControl(c.control) : nullptr;
    const QWidget* area = control ? presenter.widgetOf(*control) : client;
    ASSERT_TRUE(area && area->isVisible());
    const QPoint global = PointOn(presenter, form, *area, control);
    ASSERT_GE(global.x(), 0);
    // Well inside the window, far from its inner corner, where a menu
    // without a place opened before.
    ASSERT_GT((global - client->mapToGlobal(QPoint(0, 0))).manhattanLength(), 40);
    QWidget* target = window->childAt(window->mapFromGlobal(global));
    ASSERT_NE(target, nullptr);
    QCursor::setPos(global);
    opened.clear();
    QTest::mousePress(target, Qt::RightButton, Qt::NoModifier, target->mapFromGlobal(global));
    QTest::mouseRelease(target, Qt::RightButton, Qt::NoModifier, target->mapFromGlobal(global));
    ASSERT_EQ(opened.size(), 1u);
    // Its corner at the pointer; a menu that would leave the screen there
    // keeps to the screen's right edge, or stands above the pointer, as the
    // desktop places it.
    const QRect at = opened[0];
    const QRect screen = QApplication::primaryScreen()->geometry();
    const bool fitsRight = global.x() + at.width() <= screen.right() + 1;
    const bool fitsBelow = global.y() + at.height() <= screen.bottom() + 1;
    EXPECT_NEAR(fitsRight ? at.left() : at.right(), fitsRight ? global.x() : screen.right(), 2);
    EXPECT_NEAR(fitsBelow ? at.top() : at.bottom() + 1, global.y(), 2);
    form.Hide();
    presenter.flush();
  }
}

}  // namespace
}  // namespace kv::test
