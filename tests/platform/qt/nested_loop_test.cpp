// A window unloaded, or a control's widget rebuilt, while a popup, message
// box or dialog that one of its events opened runs its own event loop: no
// widget goes away before that loop has returned, since Qt goes on with the
// event that opened it (a right-button press, a click) once it returns.
#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/list_box.h"
#include "platform/model/menu.h"
#include "platform/model/text_box.h"
#include "platform/model/timer.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"
#include "platform/qt/qt_services.h"
#include "platform/testing/headless.h"

namespace kv {
namespace {

// What a handler opens that runs an event loop of its own.
enum class Opens { Popup, MessageBox, InputBox, OpenDialog, ColorDialog, FontDialog };
// What happens while it is open.
enum class Inside { CloseWindow, TimerUnloads, RebuildPressed, ItemUnloads };

class Loops : public Form {
 public:
  explicit Loops(WindowSystem& ws)
      : Form(ws, "frmLoops"), lst(add<ListBox>("lst")), txt(add<TextBox>("txt")), cmd(add<CommandButton>("cmd")),
        mnuPop(add<Menu>("mnuPop")), mnuItem(add<Menu>("mnuItem", -1, &mnuPop)), tmr(add<Timer>("tmr")) {
    Move(600, 450, 7200, 5400);
    lst.Move(120, 120, 3000, 1800);
    txt.Move(120, 2100, 3000, 330);
    cmd.Move(3300, 120, 1500, 450);
    mnuPop.setCaption("Pop");
    mnuPop.setVisible(false);
    mnuItem.setCaption("Item");
    tmr.setEnabled(false);
    tmr.setInterval(10);
    auto rightPress = [this](Integer button, Integer, Single, Single) {
      if (button == vbRightButton) waitIn([this] { PopupMenu(mnuPop); });
    };
    lst.MouseDown = rightPress;
    txt.MouseDown = rightPress;
    cmd.Click = [this] { waitIn(opener); };
    mnuItem.Click = [this] { Unload(); };
    tmr.TimerEvent = [this] {
      tmr.setEnabled(false);
      Unload();
    };
  }
  void Form_Load() override {
    lst.AddItem("alpha");
    lst.AddItem("beta");
  }

  // Runs what opens a loop; the handler then goes on with its own window's
  // model, as the program's handlers do.
  void waitIn(const std::function<void()>& open) {
    *waiting = true;
    open();
    *waiting = false;
    *after = lst.ListCount() + static_cast<int>(txt.Text().size()) + (IsLoaded() ? 100 : 0);
  }

  ListBox& lst;
  TextBox& txt;
  CommandButton& cmd;
  Menu& mnuPop;
  Menu& mnuItem;
  Timer& tmr;
  std::function<void()> opener;
  // Shared with the test: the model of an unloaded window goes once idle.
  std::shared_ptr<bool> waiting = std::make_shared<bool>(false);
  std::shared_ptr<int> after = std::make_shared<int>(-1);
};

struct Case {
  const char* name;  // of the test
  Opens opens;
  Inside inside;
};

// Each case a test of its own: without the guard the first one ends the
// program, and the others would go untried.
class NestedLoops : public ::testing::TestWithParam<Case> {};

TEST_P(NestedLoops, NoWidgetGoesAwayWhileALoopItsEventOpenedRuns) {
  const Case& c = GetParam();
  {
    HeadlessServices headless = MakeHeadless("/tmp");
    headless.services.messageBox = std::make_unique<QtMessageBox>();
    headless.services.inputBox = std::make_unique<QtInputBox>();
    headless.services.commonDialog = std::make_unique<QtCommonDialog>();
    WindowSystem ws(headless.services);
    ws.registerClass("frmLoops", [](WindowSystem& w) { return std::make_unique<Loops>(w); });
    auto presenter = std::make_unique<Presenter>(ws);
    presenter->setQuitWhenNoWindowLoaded(false);
    Loops& f = ws.form<Loops>("frmLoops");
    const std::shared_ptr<bool> waiting = f.waiting;
    const std::shared_ptr<int> after = f.after;
    f.Show();
    presenter->flush();
    QWidget* window = presenter->windowOf(f);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    Control& pressedControl = c.opens != Opens::Popup ? static_cast<Control&>(f.cmd)
                              : c.inside == Inside::RebuildPressed ? static_cast<Control&>(f.txt)
                                                                   : static_cast<Control&>(f.lst);
    QPointer<QWidget> pressed = presenter->widgetOf(pressedControl);
    ASSERT_TRUE(pressed);
    QPointer<QWidget> windowAlive = window;
    // Whatever the window or the pressed widget loses while the loop runs.
    bool goneInside = false;
    for (QWidget* w : {window, pressed.data()})
      QObject::connect(w, &QObject::destroyed, [&goneInside, waiting] { goneInside = goneInside || *waiting; });

    CommonDialogState state;
    f.opener = [&] {
      IMessageBox& box = *headless.services.messageBox;
      ICommonDialog& dialogs = *headless.services.commonDialog;
      switch (c.opens) {
        case Opens::MessageBox: box.MsgBox("Open", vbOKOnly); break;
        case Opens::InputBox: headless.services.inputBox->InputBox("Value?"); break;
        case Opens::OpenDialog: dialogs.ShowOpen(state); break;
        case Opens::ColorDialog: dialogs.ShowColor(state); break;
        case Opens::FontDialog: dialogs.ShowFont(state); break;
        case Opens::Popup: break;
      }
    };
    // Once the loop runs: what happens inside it, then the loop is left as
    // the user would leave it.
    bool done = false;
    bool popupOutlived = false;
    int popupTicks = 0;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
      QWidget* open = QApplication::activePopupWidget();
      if (!open) open = QApplication::activeModalWidget();
      if (!open || !*waiting) return;
      if (!done) {
        done = true;
        switch (c.inside) {
          case Inside::CloseWindow: window->close(); break;
          case Inside::TimerUnloads: f.tmr.setEnabled(true); break;
          case Inside::RebuildPressed: f.txt.setMultiLine(true); break;  // a widget of another kind
          case Inside::ItemUnloads: {
            auto* menu = static_cast<QMenu*>(open);
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                              menu->actionGeometry(presenter->actionOf(f.mnuItem)).center());
            break;
          }
        }
        return;
      }
      if (f.IsLoaded() && c.inside != Inside::RebuildPressed) return;  // the timer has not fired yet
      if (auto* menu = qobject_cast<QMenu*>(open)) {
        // A popup of a window that is gone goes with it: one still open
        // after a while is closed here, so that the test ends, and counted.
        if (c.inside != Inside::RebuildPressed) {
          if (++popupTicks < 10) return;
          popupOutlived = true;
        }
        menu->close();
      }
      else if (auto* dialog = qobject_cast<QDialog*>(open)) dialog->reject();
      else open->close();
    });
    driver.start(15);

    const QPoint at = pressed->mapTo(window, QPoint(pressed->width() / 2, pressed->height() / 2));
    const Qt::MouseButton button = c.opens == Opens::Popup ? Qt::RightButton : Qt::LeftButton;
    // Long after the last case's press, which no release may have followed.
    QTest::mousePress(window->windowHandle(), button, Qt::NoModifier, at, 2000);
    if (windowAlive) QTest::mouseRelease(window->windowHandle(), button, Qt::NoModifier, at);
    driver.stop();
    EXPECT_TRUE(done);
    EXPECT_FALSE(popupOutlived) << "the popup stayed open after its window was unloaded";
    EXPECT_FALSE(goneInside);
    // The handler went on with its window's model after the loop returned.
    EXPECT_FALSE(*waiting);
    EXPECT_GE(*after, 2);
    // Once the loop has returned, what was let go of goes.
    QTest::qWait(20);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (c.inside == Inside::RebuildPressed) {
      EXPECT_TRUE(f.IsLoaded());
      EXPECT_FALSE(pressed);
      EXPECT_NE(presenter->widgetOf(f.txt), nullptr);
    } else {
      EXPECT_EQ(ws.loadedForm("frmLoops"), nullptr);
      EXPECT_FALSE(windowAlive);
    }
    presenter.reset();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NestedLoops,
    ::testing::Values(Case{"PopupOfAListWindowClosed", Opens::Popup, Inside::CloseWindow},
                      Case{"PopupOfAListTimerUnloadsWindow", Opens::Popup, Inside::TimerUnloads},
                      Case{"PopupOfAListItsItemUnloadsWindow", Opens::Popup, Inside::ItemUnloads},
                      Case{"PopupOfATextBoxItsWidgetRebuilt", Opens::Popup, Inside::RebuildPressed},
                      Case{"MessageBoxTimerUnloadsWindow", Opens::MessageBox, Inside::TimerUnloads},
                      Case{"InputBoxTimerUnloadsWindow", Opens::InputBox, Inside::TimerUnloads},
                      Case{"FileDialogTimerUnloadsWindow", Opens::OpenDialog, Inside::TimerUnloads},
                      Case{"ColourDialogTimerUnloadsWindow", Opens::ColorDialog, Inside::TimerUnloads},
                      Case{"FontDialogTimerUnloadsWindow", Opens::FontDialog, Inside::TimerUnloads}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv
