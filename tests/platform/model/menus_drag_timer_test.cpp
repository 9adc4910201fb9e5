// Menus and popup menus, drag and drop, and timers.
#include "model_fixture.h"

#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/menu.h"
#include "platform/model/text_box.h"
#include "platform/model/timer.h"

namespace kv::test {
namespace {

// Drives menus, drag and drop, and timers through simulated user input and checks the events that
// come out. The handlers wired up in the form's constructor write to the fixture's log, beside the
// window events that the logging base class notes. The test fixture registers the form's class,
// shows one window and empties the log, so each test starts from a loaded, visible window. A test
// then acts, calls takeLog() and compares the whole sequence. Since takeLog() also empties the
// log, each comparison covers just the steps since the one before.
class MenuForm : public LoggingForm {
 public:
  MenuForm(WindowSystem& ws, Log& log)
      : LoggingForm(ws, "frmMenu", log),
        mnuFile(add<Menu>("mnuFile")),
        mnuOpen(add<Menu>("mnuOpen", -1, &mnuFile)),
        mnuSep(add<Menu>("mnuSep", -1, &mnuFile)),
        mnuExit(add<Menu>("mnuExit", -1, &mnuFile)),
        mnuTovik(add<Menu>("mnuTovik")),
        mnuCopy(add<Menu>("mnuCopy", -1, &mnuTovik)),
        txt(add<TextBox>("txt")),
        Frame1(add<Frame>("Frame1")),
        Label1(add<Label>("Label1")),
        Timer1(add<Timer>("Timer1")) {
    // The loop variable m is captured by value: the handlers run long after the loop has ended,
    // and each must keep its own menu.
    for (Menu* m : {&mnuFile, &mnuOpen, &mnuSep, &mnuExit, &mnuTovik, &mnuCopy})
      m->Click = [this, m] { note(m->Name() + ".Click"); };
    mnuFile.setCaption("&File");
    mnuOpen.setCaption("&Open");
    mnuOpen.setShortcut('O');
    mnuSep.setCaption("-");
    mnuExit.setCaption("E&xit");
    mnuTovik.setCaption("Tovik");
    mnuCopy.setCaption("&Copy");
    mnuCopy.setShortcut('C');
    txt.KeyDown = [this](Integer& k, Integer) { note("txt.KeyDown(" + std::to_string(k) + ")"); };
    Frame1.MouseDown = [this](Integer, Integer, Single, Single) { note("Frame1.MouseDown"); };
    Label1.DragOver = [this](Control& s, Single x, Single y, Integer state) {
      note("Label1.DragOver(" + s.Name() + "," + std::to_string(state) + "," + std::to_string(int(x)) + "," +
           std::to_string(int(y)) + ")");
    };
    Label1.DragDrop = [this](Control& s, Single, Single) { note("Label1.DragDrop(" + s.Name() + ")"); };
  }
  // Replaces the base handler without calling it, so loading this window puts no "Load" entry in
  // the log.
  void Form_Load() override {
    mnuExit.setEnabled(false);
    mnuTovik.setVisible(false);  // serves only as a popup
  }
  Menu &mnuFile, &mnuOpen, &mnuSep, &mnuExit, &mnuTovik, &mnuCopy;
  TextBox& txt;
  Frame& Frame1;
  Label& Label1;
  Timer& Timer1;
};

class Interaction : public ModelTest {
 protected:
  Interaction() {
    ws_.registerClass("frmMenu", [this](WindowSystem& ws) { return std::make_unique<MenuForm>(ws, log_); });
    f = &ws_.form<MenuForm>("frmMenu");
    f->Show();
    // Drops the entries made by loading and showing, which would otherwise lead the first
    // comparison of every test.
    takeLog();
  }
  MenuForm* f;
};

TEST_F(Interaction, MenuClicksOpeningAndDisabledItems) {
  f->mnuFile.userOpen();   // opening a menu runs its own Click
  f->mnuOpen.userClick();
  f->mnuSep.userClick();   // separators and disabled items do nothing
  f->mnuExit.userClick();
  EXPECT_EQ(takeLog(), (Log{"frmMenu.mnuFile.Click", "frmMenu.mnuOpen.Click"}));
  EXPECT_TRUE(f->mnuSep.isSeparator());
  EXPECT_EQ(f->mnuOpen.shortcutText(), "Ctrl+O");
  // The hidden mnuTovik is still listed, so topMenus() tells the structure, not what the bar
  // displays.
  EXPECT_EQ(f->topMenus(), (std::vector<Menu*>{&f->mnuFile, &f->mnuTovik}));
  EXPECT_EQ(f->mnuFile.items(), (std::vector<Menu*>{&f->mnuOpen, &f->mnuSep, &f->mnuExit}));
}

TEST_F(Interaction, ShortcutsGoToReachableMenusBeforeTheKeyEvents) {
  // 15 is the character that Ctrl+O produces, O being the 15th letter. The shortcut uses up the
  // key, so no txt.KeyDown entry follows.
  f->txt.userKey('O', vbCtrlMask, 15);
  EXPECT_EQ(takeLog(), (Log{"frmMenu.mnuOpen.Click"}));
  // An item under a hidden top-level menu has no working shortcut.
  f->txt.userKey('C', vbCtrlMask, 3);
  EXPECT_EQ(takeLog(), (Log{"frmMenu.txt.KeyDown(67)"}));
}

TEST_F(Interaction, PopupMenuRunsItsClickAndIsRecordedForAChoice) {
  f->PopupMenu(f->mnuTovik);
  // An assertion that ends the test, because the next lines index element 0.
  ASSERT_EQ(ws_.popups().size(), 1u);
  EXPECT_EQ(ws_.popups()[0].form, f);
  EXPECT_EQ(ws_.popups()[0].menu, &f->mnuTovik);
  EXPECT_EQ(f->pendingPopup(), &f->mnuTovik);
  // The hidden top-level menu still serves as a popup: its item can be chosen.
  f->mnuCopy.userClick();
  EXPECT_EQ(takeLog(), (Log{"frmMenu.mnuTovik.Click", "frmMenu.mnuCopy.Click"}));
}

TEST_F(Interaction, MenuBarTakesRoomFromTheInnerHeight) {
  const Single withBar = f->ScaleHeight();
  f->mnuFile.setVisible(false);  // the last visible top-level menu goes
  // The bar height is in pixels and the scale in twips, hence the factor of 15.
  EXPECT_EQ(f->ScaleHeight(), withBar + ws_.frameMetrics().menuBarHeight * 15);
  EXPECT_EQ(takeLog(), (Log{"frmMenu.Resize"}));
  f->mnuTovik.setVisible(true);
  EXPECT_EQ(f->ScaleHeight(), withBar);
}

TEST_F(Interaction, AutomaticDragReportsEnterOverLeaveAndDrop) {
  f->Frame1.setDragMode(1);
  // The press starts the drag; the dragged control gets no mouse events.
  f->Frame1.userMouseDown(vbLeftButton, 0, 5, 5);
  ASSERT_EQ(ws_.dragSource(), &f->Frame1);
  // State 0 is enter, 2 is over and 1 is leave. A null target means the window itself: the first
  // move enters it and the second stays over it. Moving to Label1 makes the window report leave
  // before the label reports enter, at 2 * 15 = 30 and 3 * 15 = 45. The drop then adds no leave
  // for the label.
  ws_.dragMove(*f, nullptr, 10, 20);
  ws_.dragMove(*f, nullptr, 11, 20);
  ws_.dragMove(*f, &f->Label1, 2, 3);
  ws_.dragDrop(*f, &f->Label1, 2, 3);
  // Positions come in the receiver's scale: twips here, 15 to a pixel.
  EXPECT_EQ(takeLog(), (Log{"frmMenu.DragOver(Frame1,0)", "frmMenu.DragOver(Frame1,2)", "frmMenu.DragOver(Frame1,1)",
                            "frmMenu.Label1.DragOver(Frame1,0,30,45)", "frmMenu.Label1.DragDrop(Frame1)"}));
  EXPECT_EQ(ws_.dragSource(), nullptr);
  // With drag mode 0 the same press reaches MouseDown instead of starting a drag.
  f->Frame1.setDragMode(0);
  f->Frame1.userMouseDown(vbLeftButton, 0, 5, 5);
  EXPECT_EQ(takeLog(), (Log{"frmMenu.Frame1.MouseDown"}));
  ws_.dragDrop(*f, nullptr, 1, 1);  // no drag running: nothing
  EXPECT_TRUE(takeLog().empty());
}

TEST_F(Interaction, TimerFiresOnTheClockWhileEnabledAndLoaded) {
  std::vector<std::int64_t> at;
  f->Timer1.TimerEvent = [&] { at.push_back(ws_.nowMs()); };
  f->Timer1.setInterval(100);
  ws_.advance(350);
  EXPECT_EQ(at, (std::vector<std::int64_t>{100, 200, 300}));
  f->Timer1.setEnabled(false);
  ws_.advance(500);
  f->Timer1.setEnabled(true);  // counts anew from now (850)
  // The clock goes from 850 to 970, which passes the tick due at 950 but not the next at 1050.
  ws_.advance(120);
  EXPECT_EQ(at.back(), 950);
  // An interval of 0 stops the ticks although the timer is still enabled.
  f->Timer1.setInterval(0);
  ws_.advance(1000);
  EXPECT_EQ(at.size(), 4u);
  // The timer is running again here, so the unload alone must stop it; otherwise 1000 ms would
  // bring many more ticks.
  f->Timer1.setInterval(10);
  f->Unload();
  ws_.advance(1000);
  EXPECT_EQ(at.size(), 4u);
}

}  // namespace
}  // namespace kv::test
