// The universal calculator as the user meets it: opened from the main
// window's button, shown as real widgets on the offscreen platform, a line
// typed and confirmed with Return.
#include <QAction>
#include <QComboBox>
#include <QListView>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include "calc/universal/form4.h"
#include "platform/qt/presenter.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

TEST(UniversalPresenter, MainWindowOpensTheCalculatorAndATypedLineGivesItsResult) {
  Shell shell;
  FormH& main = shell.start();
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  main.cmdfRechner_Click();
  form4& uni = shell.p.windows().form<form4>("form4");
  presenter.flush();
  ASSERT_TRUE(uni.Visible());
  QWidget* window = presenter.windowOf(uni);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle().toStdString(), "Universal calculator");

  // The main controls are shown and do not cover each other.
  const Control* shown[] = {&uni.rText1, &uni.cmdCBO1, &uni.cmdRun, &uni.EqList, &uni.rText2, &uni.KonstList,
                            &uni.cmdEdit1, &uni.cmdEdit2};
  for (const Control* c : shown) {
    QWidget* w = presenter.widgetOf(*c);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
  }
  for (std::size_t i = 0; i + 1 < std::size(shown); ++i)
    for (std::size_t j = i + 1; j < std::size(shown); ++j)
      EXPECT_FALSE(presenter.widgetOf(*shown[i])->geometry().intersects(presenter.widgetOf(*shown[j])->geometry()))
          << i << " " << j;

  QWidget* input = presenter.widgetOf(uni.rText1);
  input->setFocus();
  uni.rText1.setText("");
  presenter.flush();
  QTest::keyClicks(input, "3+4");
  QTest::keyClick(input, Qt::Key_Return);
  presenter.flush();
  EXPECT_EQ(uni.cmdCBO1.Text(), " =  7");
  auto* result = qobject_cast<QComboBox*>(presenter.widgetOf(uni.cmdCBO1));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->currentText().toStdString(), " =  7");
  auto* store = qobject_cast<QListView*>(presenter.widgetOf(uni.EqList));
  ASSERT_NE(store, nullptr);
  ASSERT_GE(store->model()->rowCount(), 1);
  EXPECT_EQ(store->model()->index(0, 0).data().toString().toStdString(), "3+4");
}

// The line the user types into the input line as it opens, after a click
// into it, is stored as typed: nothing the program put there goes with it.
TEST(UniversalPresenter, ALineTypedAfterAClickIntoTheOpenedInputLineIsStoredAsTyped) {
  Shell shell;
  FormH& main = shell.start();
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  main.cmdfRechner.userClick();
  form4& uni = shell.p.windows().form(form4::kWindow);
  presenter.flush();
  QWidget* input = presenter.widgetOf(uni.rText1);
  ASSERT_NE(input, nullptr);
  QTest::mouseClick(input, Qt::LeftButton, Qt::NoModifier, QPoint(input->width() - 5, input->height() / 2));
  QTest::keyClicks(input, "2*(3+4)");
  QTest::keyClick(input, Qt::Key_Return);
  presenter.flush();
  EXPECT_EQ(uni.cmdCBO1.Text(), " =  14");
  auto* store = qobject_cast<QListView*>(presenter.widgetOf(uni.EqList));
  ASSERT_NE(store, nullptr);
  ASSERT_GE(store->model()->rowCount(), 1);
  EXPECT_EQ(store->model()->index(0, 0).data().toString().toStdString(), "2*(3+4)");
  EXPECT_EQ(FileBytes(shell.user() + "/UniEquations.txt"), "2*(3+4)\r\n");
}

// The buttons under the result line stand in one row, each as high as
// the Run button beside it, as the window shows them.
TEST(UniversalPresenter, TheButtonsUnderTheResultLineShowInOneRowOfOneHeight) {
  Shell shell;
  FormH& main = shell.start();
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  main.cmdfRechner.userClick();
  form4& uni = shell.p.windows().form(form4::kWindow);
  presenter.flush();
  const QRect run = presenter.widgetOf(uni.cmdRun)->geometry();
  ASSERT_GT(run.height(), 20);
  for (const CommandButton* b : {&uni.cmdCls, &uni.cmdG, &uni.cmdLineDown, &uni.cmdLineUP, &uni.cmdGLloeschen,
                                 &uni.cmdUnDo}) {
    SCOPED_TRACE(b->Name());
    QWidget* w = presenter.widgetOf(*b);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->geometry().top(), run.top());
    EXPECT_EQ(w->geometry().height(), run.height());
  }
}

// The Settings menu and the popup check the angle unit in use, and only it,
// and say "... are on" beside it alone, as the user switches to radians and back.
TEST(UniversalPresenter, TheAngleMenusCheckOnlyTheUnitInUse) {
  Shell shell;
  FormH& main = shell.start();
  Presenter presenter(shell.p.windows());
  presenter.setQuitWhenNoWindowLoaded(false);
  main.cmdfRechner.userClick();
  form4& uni = shell.p.windows().form(form4::kWindow);
  presenter.flush();
  const struct {
    Menu* chosen;
    bool degrees;
  } steps[] = {{&uni.mnuBogenmass, false}, {&uni.mnuGradmass, true}, {&uni.mnuTovikBogenmass, false},
               {&uni.mnuTovikGradmass, true}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.chosen->Name());
    QAction* chosen = presenter.actionOf(*step.chosen);
    ASSERT_NE(chosen, nullptr);
    chosen->trigger();
    presenter.flush();
    for (Menu* degree : {&uni.mnuGradmass, &uni.mnuTovikGradmass}) {
      EXPECT_EQ(presenter.actionOf(*degree)->isChecked(), step.degrees) << degree->Name();
      EXPECT_EQ(presenter.actionOf(*degree)->text().toStdString(), step.degrees ? "Degrees are on" : "Degree") << degree->Name();
    }
    for (Menu* radian : {&uni.mnuBogenmass, &uni.mnuTovikBogenmass}) {
      EXPECT_EQ(presenter.actionOf(*radian)->isChecked(), !step.degrees) << radian->Name();
      EXPECT_EQ(presenter.actionOf(*radian)->text().toStdString(), step.degrees ? "Radian" : "Radians are on") << radian->Name();
    }
  }
}

}  // namespace
}  // namespace kv::test
