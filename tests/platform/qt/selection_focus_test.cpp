// A text field shows its selection only while it has the focus, as the
// design's text boxes hide it when the focus leaves them: one-line fields,
// multi-line and rich fields alike, and the edit part of a combo box. The
// selection itself stays and shows again with the focus.
#include <memory>
#include <string>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/model/combo_box.h"
#include "platform/model/form.h"
#include "platform/model/rich_text_box.h"
#include "platform/model/text_box.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"
#include "platform/testing/headless.h"
#include "support/selection_shown.h"

namespace kv {
namespace {

class Fields : public Form {
 public:
  explicit Fields(WindowSystem& ws)
      : Form(ws, "frmFields"),
        line(add<TextBox>("line")),
        multi(add<TextBox>("multi")),
        rich(add<RichTextBox>("rich")),
        combo(add<ComboBox>("combo")),
        other(add<TextBox>("other")) {
    multi.setMultiLine(true);
    Move(600, 450, 6000, 5000);
    line.Move(120, 120, 3000, 330);
    multi.Move(120, 600, 3000, 900);
    rich.Move(120, 1650, 3000, 600);
    combo.Move(120, 2400, 3000, 330);
    other.Move(120, 3000, 3000, 330);
  }
  TextBox& line;
  TextBox& multi;
  RichTextBox& rich;
  ComboBox& combo;
  TextBox& other;
};

using test::ShowsSelection;

TEST(SelectionWithFocus, AFieldShowsItsSelectionOnlyWhileItHasTheFocus) {
  HeadlessServices headless = MakeHeadless("/tmp");
  WindowSystem ws(headless.services);
  ws.registerClass("frmFields", [](WindowSystem& w) { return std::make_unique<Fields>(w); });
  auto presenter = std::make_unique<Presenter>(ws);
  // What the event loop does between two of the user's actions.
  auto settle = [&] {
    presenter->flush();
    QCoreApplication::processEvents();
    presenter->flush();
  };
  auto& f = ws.form<Fields>("frmFields");
  f.Show();
  presenter->flush();
  QWidget* window = presenter->windowOf(f);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  for (EditableControl* field : std::initializer_list<EditableControl*>{&f.line, &f.multi, &f.rich, &f.combo}) {
    SCOPED_TRACE(field->Name());
    if (auto* t = dynamic_cast<TextBox*>(field)) t->setText("selected text");
    else f.combo.setText("selected text");
    field->SetFocus();
    field->setSelStart(0);
    field->setSelLength(8);
    settle();
    QWidget* w = presenter->widgetOf(*field);
    EXPECT_TRUE(ShowsSelection(*w)) << "no selection to be seen with the focus";
    f.other.SetFocus();
    settle();
    EXPECT_FALSE(ShowsSelection(*w)) << "the selection shows without the focus";
    EXPECT_EQ(field->SelLength(), 8);
    field->SetFocus();
    settle();
    EXPECT_TRUE(ShowsSelection(*w)) << "the selection does not come back with the focus";
  }
  presenter.reset();
}

// The field is left as the user leaves it, by a click on another field or by
// Tab, and Tab or Shift+Tab brings the focus back: the selection is still
// there and shows again. A one-line field drops its selection from view as
// the focus leaves it, which no road may take for the user's choice.
TEST(SelectionWithFocus, AFieldLeftByAClickOrTabShowsItsSelectionAgainWhenTabBringsItBack) {
  HeadlessServices headless = MakeHeadless("/tmp");
  WindowSystem ws(headless.services);
  ws.registerClass("frmFields", [](WindowSystem& w) { return std::make_unique<Fields>(w); });
  auto presenter = std::make_unique<Presenter>(ws);
  auto settle = [&] {
    presenter->flush();
    QCoreApplication::processEvents();
    presenter->flush();
  };
  auto& f = ws.form<Fields>("frmFields");
  f.Show();
  presenter->flush();
  QWidget* window = presenter->windowOf(f);
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  auto key = [&](Qt::Key k, Qt::KeyboardModifiers m) {
    QTest::keyClick(QApplication::focusWidget(), k, m);
    settle();
  };
  // How the focus leaves the field, and the key that brings it back.
  struct Way {
    const char* name;
    bool click;
    bool backwards;  // the field is left forwards, to its successor, and Shift+Tab brings it back
  } const ways[] = {{"a click on the field before it, then Tab", true, false},
                    {"a click on the field after it, then Shift+Tab", true, true},
                    {"Tab, then Shift+Tab", false, true},
                    {"Shift+Tab, then Tab", false, false}};
  for (EditableControl* field : std::initializer_list<EditableControl*>{&f.line, &f.combo, &f.multi, &f.rich}) {
    for (const Way& way : ways) {
      SCOPED_TRACE(field->Name() + ", " + way.name);
      if (auto* t = dynamic_cast<TextBox*>(field)) t->setText("selected text");
      else f.combo.setText("selected text");
      field->SetFocus();
      field->setSelStart(0);
      field->setSelLength(8);
      settle();
      QWidget* w = presenter->widgetOf(*field);
      ASSERT_TRUE(ShowsSelection(*w));
      Control* neighbour = f.nextInTabOrder(!way.backwards);
      ASSERT_TRUE(neighbour);
      if (way.click) {
        QWidget* there = presenter->widgetOf(*neighbour);
        QTest::mouseClick(there, Qt::LeftButton, Qt::NoModifier, QPoint(there->width() / 2, there->height() / 2));
        settle();
      } else {
        key(Qt::Key_Tab, way.backwards ? Qt::NoModifier : Qt::ShiftModifier);
      }
      ASSERT_TRUE(neighbour->hasFocus());
      EXPECT_FALSE(ShowsSelection(*w)) << "the selection shows without the focus";
      key(Qt::Key_Tab, way.backwards ? Qt::ShiftModifier : Qt::NoModifier);
      ASSERT_TRUE(field->hasFocus());
      EXPECT_EQ(field->SelStart(), 0);
      EXPECT_EQ(field->SelLength(), 8);
      EXPECT_TRUE(ShowsSelection(*w)) << "the selection does not show again with the focus";
    }
  }
  presenter.reset();
}

}  // namespace
}  // namespace kv
