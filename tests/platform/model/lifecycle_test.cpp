// Window life cycle: loading on first reference, activation between the
// program's own windows, Resize, closing and the end of the program.
#include "model_fixture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/model/text_box.h"
#include "platform/model/timer.h"
#include "support/vb_error.h"

namespace kv::test {
namespace {

class Lifecycle : public ModelTest {
 protected:
  // Defines and loads frmA and frmB, then shows them in that order: frmB
  // ends active and on top.
  void showAThenB() {
    define("frmA");
    define("frmB");
    LoggingForm& a = form("frmA");
    LoggingForm& b = form("frmB");
    a.Show();
    b.Show();
  }
};

TEST_F(Lifecycle, FirstReferenceLoadsHiddenAndOnlyOnce) {
  define("frmA");
  EXPECT_EQ(ws_.loadedForm("frmA"), nullptr);
  LoggingForm& a = form("frmA");
  EXPECT_TRUE(a.IsLoaded());
  EXPECT_FALSE(a.Visible());
  EXPECT_EQ(&form("frmA"), &a);
  EXPECT_EQ(ws_.loadedForm("frmA"), &a);
  EXPECT_EQ(takeLog(), (Log{"frmA.Load"}));
  EXPECT_EQ(ws_.activeForm(), nullptr);
}

// Work kept until the windows are drawn runs at once where nothing draws
// first; where something does, it waits, and still comes before any window
// that was not loaded yet loads (it may read what the work writes), once.
TEST_F(Lifecycle, WorkAfterTheDrawingComesBeforeTheNextWindowLoads) {
  define("frmA");
  define("frmB");
  ws_.afterDrawn([this] { log_.push_back("work at once"); });
  EXPECT_EQ(takeLog(), (Log{"work at once"}));

  ws_.setDrawFirst(true);
  form("frmA");
  ws_.afterDrawn([this] {
    log_.push_back("work");
    ws_.afterDrawn([this] { log_.push_back("more work"); });
  });
  form("frmA").Show();
  EXPECT_TRUE(ws_.workAfterDrawnWaiting());
  form("frmB");
  form("frmB");
  EXPECT_FALSE(ws_.workAfterDrawnWaiting());
  ws_.runWorkAfterDrawn();
  EXPECT_EQ(takeLog(), (Log{"frmA.Load", "frmA.Resize", "frmA.Activate", "frmA.Paint", "work", "more work",
                            "frmB.Load"}));
}

TEST_F(Lifecycle, AgentInstanceLoadsOnFirstMemberReferenceApartFromTheDefault) {
  struct WithBox : Form {
    WithBox(WindowSystem& ws, Log& log) : Form(ws, "frmBox"), log_(log) { add<TextBox>("Text1"); }
    void Form_Load() override { log_.push_back(isDefaultInstance() ? "default.Load" : "agent.Load"); }
    Log& log_;
  };
  ws_.registerClass("frmBox", [this](WindowSystem& ws) { return std::make_unique<WithBox>(ws, log_); });
  std::unique_ptr<Form> agent = ws_.createInstance("frmBox");
  EXPECT_FALSE(agent->IsLoaded());
  agent->control<TextBox>("Text1").setText("x");
  EXPECT_TRUE(agent->IsLoaded());
  EXPECT_EQ(ws_.loadedForm("frmBox"), nullptr);
  EXPECT_EQ(ws_.form("frmBox").control<TextBox>("Text1").Text(), "");
  EXPECT_EQ(takeLog(), (Log{"agent.Load", "default.Load"}));
}

// A window or control looked up by a name nothing carries raises the
// model's error at once, naming what was asked for; the look-ups meant for
// something that may be missing answer nullptr (or false) instead.
TEST_F(Lifecycle, ALookUpByAMissingNameRaisesAnErrorThatNamesIt) {
  struct WithBox : Form {
    explicit WithBox(WindowSystem& ws) : Form(ws, "frmBox") { add<TextBox>("Text1"); }
  };
  ws_.registerClass("frmBox", [](WindowSystem& ws) { return std::make_unique<WithBox>(ws); });
  std::unique_ptr<Form> agent = ws_.createInstance("frmBox");
  struct Case {
    const char* what;
    std::function<void()> lookUp;
    int number;
    const char* named;
  };
  const Case cases[] = {
      {"window", [&] { ws_.form("frmNone"); }, 424, "'frmNone'"},
      {"new instance", [&] { ws_.createInstance("frmNone"); }, 424, "'frmNone'"},
      {"control", [&] { agent->control<TextBox>("Text9"); }, 730, "'Text9' not found in frmBox"},
      {"design control", [&] { agent->namedControl("Text9"); }, 730, "'Text9'"},
      {"array member", [&] { agent->namedControl("Text1", 3); }, 730, "'Text1(3)'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.lookUp();
      ADD_FAILURE() << "no error";
    } catch (const VbError& e) {
      EXPECT_EQ(e.number(), c.number);
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
  }
  EXPECT_FALSE(ws_.isRegistered("frmNone"));
  EXPECT_EQ(ws_.loadedForm("frmNone"), nullptr);
  EXPECT_EQ(agent->findControl("Text9"), nullptr);
  EXPECT_EQ(&agent->namedControl("Text1"), agent->findControl("Text1"));
}

TEST_F(Lifecycle, AWindowWhoseLoadFailedIsNotKeptAndLoadsAnewNextTime) {
  struct Failing : Form {
    Failing(WindowSystem& ws, int& loads) : Form(ws, "frmFail"), loads_(loads) {}
    void Form_Load() override {
      if (++loads_ == 1) throw VbError(kErrFileNotFound);
    }
    int& loads_;
  };
  int loads = 0;
  ws_.registerClass("frmFail", [&loads](WindowSystem& ws) { return std::make_unique<Failing>(ws, loads); });
  EXPECT_EQ(VbErrorOf([&] { ws_.form("frmFail"); }), kErrFileNotFound);
  EXPECT_EQ(ws_.loadedForm("frmFail"), nullptr);
  Form& again = ws_.form("frmFail");
  EXPECT_TRUE(again.IsLoaded());
  EXPECT_EQ(loads, 2);
  EXPECT_EQ(ws_.loadedForm("frmFail"), &again);
}

TEST_F(Lifecycle, ConstructorSetsDesignValuesWithoutLoading) {
  struct Designed : LoggingForm {
    Designed(WindowSystem& ws, Log& log) : LoggingForm(ws, "frmD", log) {
      setCaption("Design caption");
      Move(100, 200, 11955, 7605);
      setBackColor(RGB(200, 200, 210));
    }
  };
  ws_.registerClass("frmD", [this](WindowSystem& ws) { return std::make_unique<Designed>(ws, log_); });
  std::unique_ptr<Form> agent = ws_.createInstance("frmD");
  EXPECT_FALSE(agent->IsLoaded());
  EXPECT_TRUE(takeLog().empty());  // no Load, no Resize while designing
  EXPECT_EQ(agent->Width(), 11955);
  agent->setCaption("Run time");  // after construction a member reference loads
  EXPECT_EQ(takeLog(), (Log{"frmD.Load"}));
  EXPECT_EQ(ws_.form("frmD").Caption(), "Design caption");
}

TEST_F(Lifecycle, FirstShowRunsResizeActivatePaintOnce) {
  define("frmA");
  LoggingForm& a = form("frmA");
  takeLog();
  a.Show();
  EXPECT_TRUE(a.Visible());
  EXPECT_EQ(ws_.activeForm(), &a);
  EXPECT_EQ(takeLog(), (Log{"frmA.Resize", "frmA.Activate", "frmA.Paint"}));
  a.Show();  // already shown and active
  EXPECT_TRUE(takeLog().empty());
  a.Hide();
  a.Show();  // shown again: no first-show Resize
  EXPECT_EQ(takeLog(), (Log{"frmA.Activate", "frmA.Paint"}));
}

// A dialog belongs to the window whose action raised it: while it is up the
// platform may activate another window of ours (a window manager's choice as
// the dialog goes), and that window does not take the activation; once the
// dialog has closed the window it belongs to has the keys.
TEST_F(Lifecycle, ADialogGivesTheActivationBackToTheWindowItBelongsTo) {
  showAThenB();
  LoggingForm& a = form("frmA");
  LoggingForm& b = form("frmB");
  takeLog();
  EXPECT_EQ(ws_.dialogOpening(), &b);
  ws_.activate(a);
  EXPECT_EQ(ws_.activeForm(), &b);
  // A dialog opened from inside it belongs to the same window.
  EXPECT_EQ(ws_.dialogOpening(), &b);
  ws_.dialogClosed();
  ws_.activate(a);
  ws_.dialogClosed();
  EXPECT_EQ(ws_.activeForm(), &b);
  EXPECT_EQ(ws_.dialogRaiser(), nullptr);
  EXPECT_TRUE(takeLog().empty());
  ws_.SendKeys("7");
  EXPECT_EQ(takeLog(), (Log{"frmB.KeyDown(55)", "frmB.KeyPress(55)"}));
  // With no dialog up the platform's choice stands again.
  ws_.activate(a);
  EXPECT_EQ(takeLog(), (Log{"frmB.Deactivate", "frmA.Activate"}));

  // The window it belongs to goes while the dialog is up (the platform
  // hides it): the activation passes on as always, and nothing comes back
  // to the hidden window when the dialog closes.
  b.Show();
  takeLog();
  ws_.dialogOpening();
  b.Hide();
  EXPECT_EQ(ws_.activeForm(), &a);
  ws_.dialogClosed();
  EXPECT_EQ(ws_.activeForm(), &a);
  EXPECT_EQ(takeLog(), (Log{"frmB.Deactivate", "frmA.Activate"}));
  // Unloaded meanwhile, it is forgotten.
  b.Show();
  ws_.dialogOpening();
  b.Unload();
  ws_.dialogClosed();
  EXPECT_EQ(ws_.activeForm(), &a);
}

// A dialog raised while the user acts in a window belongs to that window,
// also while another is still the active one (a window the program asked
// the platform to activate, a window that computes for the one the user is
// in): the activation comes back to where the user acted once it closes.
// Without a user's action (a timer), it belongs to the active window.
TEST_F(Lifecycle, ADialogBelongsToTheWindowInWhichTheUserActs) {
  showAThenB();
  LoggingForm& a = form("frmA");
  LoggingForm& b = form("frmB");
  ASSERT_EQ(ws_.activeForm(), &b);
  {
    const ActingIn acting(ws_, &a);
    EXPECT_EQ(ws_.dialogOpening(), &a);
    {
      // A timer inside the dialog's loop acts in no window: its dialog
      // belongs to the active one, which takes nothing from the outer one.
      const ActingIn timer(ws_, nullptr);
      EXPECT_EQ(ws_.dialogOpening(), &b);
      ws_.dialogClosed();
      EXPECT_EQ(ws_.activeForm(), &b);
    }
    EXPECT_EQ(ws_.userActingIn(), &a);
    ws_.dialogClosed();
  }
  EXPECT_EQ(ws_.activeForm(), &a);
  EXPECT_EQ(ws_.userActingIn(), nullptr);
  EXPECT_EQ(ws_.dialogOpening(), &a);
  ws_.dialogClosed();
  // A window the user acted in that is hidden meanwhile raises nothing of its own.
  const ActingIn acting(ws_, &b);
  b.Hide();
  EXPECT_EQ(ws_.dialogOpening(), &a);
  ws_.dialogClosed();
}

TEST_F(Lifecycle, ActivateOnlyWhenActivationMovesBetweenOwnWindows) {
  showAThenB();
  LoggingForm& a = form("frmA");
  LoggingForm& b = form("frmB");
  takeLog();

  // Another application takes the focus and gives it back: nothing fires.
  ws_.applicationDeactivated();
  ws_.applicationActivated();
  ws_.activate(b);
  // A message box of the program does not move the activation either.
  fakes().messageBox->MsgBox("note");
  EXPECT_TRUE(takeLog().empty());

  ws_.activate(a);
  EXPECT_EQ(takeLog(), (Log{"frmB.Deactivate", "frmA.Activate"}));
  b.SetFocus();
  EXPECT_EQ(takeLog(), (Log{"frmA.Deactivate", "frmB.Activate"}));
  // Hiding the active window passes the activation to the one behind it.
  b.Hide();
  EXPECT_EQ(takeLog(), (Log{"frmB.Deactivate", "frmA.Activate"}));
  EXPECT_EQ(ws_.activeForm(), &a);
  // Hiding the last one leaves the program inactive without events; the
  // next window shown is activated.
  a.Hide();
  EXPECT_TRUE(takeLog().empty());
  EXPECT_EQ(ws_.activeForm(), nullptr);
  b.Show();
  EXPECT_EQ(takeLog(), (Log{"frmB.Activate", "frmB.Paint"}));
}

// A window that goes while it is active (hidden or unloaded by its own
// button) gives the activation to the window the user goes on in: the one
// whose command opened it, else the one it belongs to, else the topmost;
// never merely the window that lies on top, as another window beside the
// opener does once the opener sent itself behind the others. A message its
// action raises after that belongs to the same window.
TEST(LifecycleOfAWindowThatGoes, TheActivationGoesToTheWindowTheUserGoesOnIn) {
  enum class Goes { Hides, Unloads };
  struct Case {
    const char* what;
    Goes goes;
    const char* owner;                                   // the window it belongs to by name; "" none
    std::function<void(LoggingForm& opener)> meanwhile;  // after it opened, before it goes
    const char* expected;
  };
  const Case cases[] = {
      {"hidden, back to its opener", Goes::Hides, "", {}, "frmOpener"},
      {"unloaded, back to its opener", Goes::Unloads, "", {}, "frmOpener"},
      {"opener hidden meanwhile: the window it belongs to", Goes::Hides, "frmOwner",
       [](LoggingForm& opener) { opener.Hide(); }, "frmOwner"},
      {"opener minimised: the window it belongs to", Goes::Unloads, "frmOwner",
       [](LoggingForm& opener) { opener.setWindowState(vbMinimized); }, "frmOwner"},
      {"opener hidden and no owner: the topmost", Goes::Hides, "", [](LoggingForm& opener) { opener.Hide(); },
       "frmBeside"},
      {"owner not loaded: the topmost", Goes::Hides, "frmNone", [](LoggingForm& opener) { opener.Hide(); },
       "frmBeside"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Log log;
    HeadlessServices headless = MakeHeadless("/tmp");
    WindowSystem ws(headless.services);
    auto form = [&](const char* name) -> LoggingForm& {
      if (!ws.isRegistered(name))
        ws.registerClass(name, [&log, name](WindowSystem& w) { return std::make_unique<LoggingForm>(w, name, log); });
      return ws.form<LoggingForm>(name);
    };
    LoggingForm& owner = form("frmOwner");
    LoggingForm& opener = form("frmOpener");
    LoggingForm& beside = form("frmBeside");
    LoggingForm& going = form("frmGoing");
    owner.Show();
    beside.Show();
    opener.Show();
    // The opener's command shows the window and sends itself behind the others.
    going.setOwnerName(c.owner);
    going.Show();
    opener.ZOrder(vbSendToBack);
    beside.ZOrder(vbBringToFront);
    going.ZOrder(vbBringToFront);
    if (c.meanwhile) c.meanwhile(opener);
    ASSERT_EQ(ws.activeForm(), &going);
    log.clear();
    if (c.goes == Goes::Hides)
      going.Hide();
    else
      going.Unload();
    const Form* active = ws.activeForm();
    EXPECT_EQ(active ? active->ClassName() : "(none)", c.expected);
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string(c.expected) + ".Activate"), 1);
    // A message of the action now belongs to that window, and comes back to it.
    EXPECT_EQ(ws.dialogOpening(), active);
    ws.activate(beside);
    ws.dialogClosed();
    EXPECT_EQ(ws.activeForm(), active);
  }
}

TEST_F(Lifecycle, ActivateCanBeCalledDirectlyOnAHiddenWindow) {
  define("frmA");
  LoggingForm& a = form("frmA");
  takeLog();
  a.Form_Activate();
  EXPECT_EQ(takeLog(), (Log{"frmA.Activate"}));
  EXPECT_FALSE(a.Visible());
  EXPECT_EQ(VbErrorOf([&] { a.SetFocus(); }), kErrInvalidCall);
}

TEST_F(Lifecycle, ResizeOnlyWhenTheSizeChanges) {
  define("frmA");
  LoggingForm& a = form("frmA");
  a.Move(100, 100, 6000, 4000);
  takeLog();
  struct Step {
    const char* what;
    std::function<void()> act;
    int resizes;
  };
  const Step steps[] = {
      {"same width", [&] { a.setWidth(6000); }, 0},
      {"same height", [&] { a.setHeight(4000); }, 0},
      {"move only", [&] { a.Move(500, 600); }, 0},
      {"new width", [&] { a.setWidth(6100); }, 1},
      {"new height", [&] { a.setHeight(4100); }, 1},
      {"move and size", [&] { a.Move(0, 0, 7000, 5000); }, 1},
      {"maximise", [&] { a.setWindowState(vbMaximized); }, 1},
      {"maximise again", [&] { a.setWindowState(vbMaximized); }, 0},
      {"restore", [&] { a.setWindowState(vbNormal); }, 1},
      {"user drags the border", [&] { a.userMoveResize(0, 0, 7200, 5000); }, 1},
      {"user moves only", [&] { a.userMoveResize(10, 10, 7200, 5000); }, 0},
  };
  for (const Step& s : steps) {
    s.act();
    EXPECT_EQ(static_cast<int>(takeLog().size()), s.resizes) << s.what;
  }
  EXPECT_EQ(a.Width(), 7200);
  EXPECT_EQ(a.Left(), 10);
}

TEST_F(Lifecycle, ResizeIsSynchronousAndReentrant) {
  define("frmA");
  LoggingForm& a = form("frmA");
  a.setWidth(5000);
  takeLog();
  // A handler that enforces a minimum width sets the size inside Resize: the
  // nested Resize runs at once and sees the new width.
  std::vector<Single> seen;
  a.onResize = [&] {
    seen.push_back(a.Width());
    if (a.Width() < 3000) a.setWidth(3000);
  };
  a.setWidth(2000);
  EXPECT_EQ(seen, (std::vector<Single>{2000, 3000}));
  EXPECT_EQ(a.Width(), 3000);
}

TEST_F(Lifecycle, InnerSizeFollowsFrameAndState) {
  define("frmA");
  LoggingForm& a = form("frmA");
  a.Move(0, 0, 6000, 4500);
  const FrameMetrics& m = ws_.frameMetrics();
  // Sizable border: 4 pixels each side; caption 19 pixels; 15 twips a pixel.
  EXPECT_EQ(a.ScaleWidth(), 6000 - 2 * m.sizableBorder * 15);
  EXPECT_EQ(a.ScaleHeight(), 4500 - (2 * m.sizableBorder + m.captionHeight) * 15);
  a.setWindowState(vbMinimized);
  EXPECT_EQ(a.ScaleWidth(), 0);
  EXPECT_EQ(a.ScaleHeight(), 0);
  a.setWindowState(vbMaximized);
  EXPECT_EQ(a.ScaleWidth(), fakes().screen->width);
  a.setWindowState(vbNormal);
  EXPECT_EQ(a.Width(), 6000);
}

TEST_F(Lifecycle, PositionOrSizeWhileMinimisedOrMaximisedIsError384) {
  define("frmA");
  LoggingForm& a = form("frmA");
  for (Integer state : {vbMinimized, vbMaximized}) {
    a.setWindowState(state);
    const std::function<void()> setters[] = {
        [&] { a.setLeft(1); }, [&] { a.setTop(1); }, [&] { a.setWidth(5000); },
        [&] { a.setHeight(5000); }, [&] { a.Move(1, 1); }, [&] { a.Move(1, 1, 5000, 5000); }};
    for (const auto& set : setters) EXPECT_EQ(VbErrorOf(set), kErrCantMoveMinMax) << "state " << state;
  }
  a.setWindowState(vbNormal);
  EXPECT_EQ(VbErrorOf([&] { a.setLeft(1); }), 0);
}

TEST_F(Lifecycle, QueryUnloadAndUnloadCanCancel) {
  define("frmA");
  LoggingForm& a = form("frmA");
  a.Show();
  takeLog();
  a.cancelQuery = -1;
  EXPECT_FALSE(a.userClose());
  EXPECT_EQ(takeLog(), (Log{"frmA.QueryUnload(0)"}));
  a.cancelQuery = 0;
  a.cancelUnload = 1;
  EXPECT_FALSE(a.Unload());
  EXPECT_EQ(takeLog(), (Log{"frmA.QueryUnload(1)", "frmA.Unload"}));
  EXPECT_TRUE(a.IsLoaded());
  EXPECT_TRUE(a.Visible());
}

TEST_F(Lifecycle, UnloadedDefaultInstanceIsCreatedAnewAndActivationMovesOn) {
  showAThenB();
  LoggingForm& b = form("frmB");
  takeLog();
  EXPECT_TRUE(b.userClose());
  // No Deactivate for the window that goes; the one behind it activates.
  EXPECT_EQ(takeLog(), (Log{"frmB.QueryUnload(0)", "frmB.Unload", "frmA.Activate"}));
  EXPECT_FALSE(b.IsLoaded());
  EXPECT_EQ(ws_.loadedForm("frmB"), nullptr);
  LoggingForm& b2 = form("frmB");
  EXPECT_NE(&b2, &b);
  EXPECT_EQ(takeLog(), (Log{"frmB.Load"}));
  ws_.collectUnloaded();
  EXPECT_EQ(ws_.allForms().size(), 2u);
}

TEST_F(Lifecycle, EndStopsAtOnceWithoutClosingHandlers) {
  define("frmA");
  struct Ticking : Form {
    explicit Ticking(WindowSystem& ws, int& ticks) : Form(ws, "frmT") {
      auto& t = add<Timer>("Timer1");
      t.setInterval(100);
      t.TimerEvent = [&ticks] { ++ticks; };
    }
  };
  int ticks = 0;
  ws_.registerClass("frmT", [&](WindowSystem& ws) { return std::make_unique<Ticking>(ws, ticks); });
  form("frmA").Show();
  ws_.form("frmT");
  ws_.advance(250);
  EXPECT_EQ(ticks, 2);
  takeLog();
  ws_.End(3);
  EXPECT_EQ(fakes().programControl->exitCodes, (std::vector<int>{3}));
  EXPECT_TRUE(ws_.ended());
  ws_.advance(1000);
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(takeLog().empty());
}

TEST_F(Lifecycle, EndingFromQueryUnloadRunsNoFurtherHandler) {
  define("frmMain");
  LoggingForm& m = form("frmMain");
  m.Show();
  takeLog();
  struct Ender : LoggingForm {
    using LoggingForm::LoggingForm;
    void Form_QueryUnload(Integer& cancel, Integer mode) override {
      LoggingForm::Form_QueryUnload(cancel, mode);
      windows().End();
    }
  };
  ws_.registerClass("frmEnd", [this](WindowSystem& ws) { return std::make_unique<Ender>(ws, "frmEnd", log_); });
  Form& e = ws_.form("frmEnd");
  e.Show();
  takeLog();
  e.userClose();
  EXPECT_EQ(takeLog(), (Log{"frmEnd.QueryUnload(0)"}));  // no Unload, no Activate of frmMain
  EXPECT_EQ(fakes().programControl->exitCodes, (std::vector<int>{0}));
}

TEST_F(Lifecycle, ZOrderAndVisibleWindows) {
  showAThenB();
  LoggingForm& a = form("frmA");
  LoggingForm& b = form("frmB");
  EXPECT_EQ(ws_.zOrder(), (std::vector<Form*>{&a, &b}));
  b.ZOrder(vbSendToBack);
  EXPECT_EQ(ws_.zOrder(), (std::vector<Form*>{&b, &a}));
  b.ZOrder(vbBringToFront);
  EXPECT_EQ(ws_.zOrder(), (std::vector<Form*>{&a, &b}));
  a.setVisible(false);
  EXPECT_EQ(ws_.zOrder(), (std::vector<Form*>{&b}));
}

}  // namespace
}  // namespace kv::test
