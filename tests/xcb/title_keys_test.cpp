// Menu titles whose click shows a message, an input box or a dialog, used
// with the real pointer and keyboard under openbox: the message answered with
// each key a user may press there, then the drop-down that follows it used
// with keys and the mouse. The program goes on, the next click on the title
// brings its message again, and keys reach the control with the focus. A
// seeded run of random keys and clicks over the same titles ends no program
// either; KV_MENU_SEED=N replays run N, KV_MENU_STEPS sets its length.
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <gtest/gtest.h>

#include "menu_bar.h"
#include "platform/model/editable_control.h"
#include "platform/model/text_box.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

// What has the keyboard: the window under test, a message box or dialog,
// a drop-down, the window's menu bar (after Escape in a drop-down, F10 or
// Alt), or nothing of these (still changing, or lost).
enum class Front { Window, Message, DropDown, Bar, None };

const char* NameOf(Front f) {
  switch (f) {
    case Front::Window: return "window";
    case Front::Message: return "message";
    case Front::DropDown: return "drop-down";
    case Front::Bar: return "menu bar";
    default: return "nothing";
  }
}

Front FrontOf(RealProgram& p, const Form& w) {
  const QWindow* focus = QGuiApplication::focusWindow();
  QWidget* win = p.presenter().windowOf(w);
  if (QWidget* m = QApplication::activeModalWidget()) {
    // A dialog's own parts (a file dialog's completion list) count as the dialog.
    const bool shown = m->isVisible() && m->windowHandle() && m->windowHandle()->isExposed();
    return shown && focus && (!win || focus != win->windowHandle()) ? Front::Message : Front::None;
  }
  if (QWidget* d = QApplication::activePopupWidget())
    return d->isVisible() && focus == d->windowHandle() ? Front::DropDown : Front::None;
  if (!win || !win->isVisible() || focus != win->windowHandle()) return Front::None;
  return qobject_cast<QMenuBar*>(QApplication::focusWidget()) ? Front::Bar : Front::Window;
}

// Plays the user's steps one by one, each once the screen has settled on
// what has the keyboard; then answers what is left open with Escape. It runs
// from a timer, as each message box runs a loop of its own inside the
// handler that opened it.
class Player {
 public:
  // The next step for what has the keyboard now; empty when there is none.
  using Next = std::function<std::string(Front)>;
  using Act = std::function<void(const std::string&)>;

  Player(RealProgram& p, const Form& w, Act act) : p_(p), w_(w), act_(std::move(act)) {
    timer_.setInterval(20);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
  }

  // Plays until `next` has no more steps and the window has the keyboard
  // again; false when the screen did not settle in time.
  bool play(Next next, int ms) {
    next_ = std::move(next);
    trace_.clear();
    seen_.clear();
    stable_ = escapes_ = 0;
    last_ = Front::None;
    ended_ = finished_ = false;
    stalled_ = false;
    since_.restart();
    timer_.start();
    const bool ok = WaitUntil([&] { return finished_; }, ms) && !stalled_;
    timer_.stop();
    if (!ok) trace_ += " | stuck with " + std::string(NameOf(FrontOf(p_, w_))) + " in front";
    return ok;
  }

  // Each step and what had the keyboard before it.
  const std::string& trace() const { return trace_; }
  // What had the keyboard before step i.
  Front before(std::size_t i) const { return i < seen_.size() ? seen_[i] : Front::None; }

 private:
  void tick() {
    if (finished_ || busy_) return;
    p_.presenter().flush();
    const Front f = FrontOf(p_, w_);
    stable_ = f == last_ ? stable_ + 1 : 0;
    last_ = f;
    // Nothing has had the keyboard for seconds: it is lost. Escape, now and
    // then, closes what may still be open, so that the test can end.
    if (since_.elapsedMs() > 10000) {
      stalled_ = ended_ = true;
      if (f != Front::Window) act_("Escape");
      since_.restart();
    }
    if (f == Front::None || stable_ < 6) return;
    busy_ = true;
    std::string step;
    if (!ended_) {
      step = next_(f);
      if (step.empty()) {
        ended_ = true;
        trace_ += " |";
      } else {
        seen_.push_back(f);
      }
    }
    // What is left open then is answered and closed with Escape.
    since_.restart();
    if (ended_ && f == Front::Window) finished_ = true;
    else if (ended_ && ++escapes_ <= 12) step = "Escape";
    else if (ended_) stalled_ = finished_ = true;  // Escape does not bring the window back
    if (!step.empty()) {
      trace_ += std::string(" ") + NameOf(f) + ":" + step;
      stable_ = 0;
      act_(step);
      since_.restart();
    }
    busy_ = false;
  }

  RealProgram& p_;
  const Form& w_;
  Act act_;
  Next next_;
  QTimer timer_;
  std::string trace_;
  std::vector<Front> seen_;
  Front last_ = Front::None;
  int stable_ = 0, escapes_ = 0;
  bool ended_ = false, finished_ = false, busy_ = false, stalled_ = false;
  MachineClock since_;  // since the last step
};

// A window and the titles in it whose click can show a message, an input
// box or a dialog, found in the code of each window's titles.
struct Window {
  const char* name;
  std::vector<std::pair<const char*, const char*>> path;  // (window, control) pressed to open it
  const char* window;
  // Once, after the window opened: what the titles need to show their messages.
  std::function<void(RealProgram&, Form&, Answerer&)> prepare;
  // The fields as the user left them before each click on a title.
  std::vector<std::pair<const char*, const char*>> fields;
  const char* focus;                      // the control the user clicked last
  std::vector<const char*> dropTitles;    // with items that drop down after the message
  std::vector<const char*> plainTitles;   // without items
};

void PrintTo(const Window& c, std::ostream* os) { *os << c.name; }

// The steps after the click on the title. "@title" clicks the title again,
// "@item" the first item of the open drop-down, "@field" the control the
// user had clicked; "@access" is the first item's access key, "@alt" the
// title's own; anything else is a key as xdotool names it.
const std::vector<std::vector<std::string>> kDropSequences = {
    {"space", "space", "Return"},
    {"Return", "Return", "Return"},
    {"KP_Enter", "KP_Enter", "KP_Enter"},
    {"Escape", "Escape", "Escape"},
    {"space", "Down", "Return"},
    {"Return", "Right", "Left", "Return"},
    {"Return", "Up", "space"},
    {"Return", "@access"},
    {"x", "Return", "Alt_L", "Escape"},
    {"space", "F10", "Return"},
    {"Return", "@title", "@title", "Return"},
    {"Return", "@item"},
    {"space", "@field", "space"},
    {"Escape", "@alt", "Return"},
};

// A title without items leaves the bar at rest after its message: the keys
// after the answer go to the window.
const std::vector<std::vector<std::string>> kPlainSequences = {
    {"space", "space"},
    {"Return", "Return"},
    {"KP_Enter", "Escape"},
    {"Escape", "@alt"},
    {"x", "Return", "Alt_L", "F10", "Escape"},
};

const std::set<std::string> kEnds = {"mnuEnd", "mnuEnde", "cmdEND2", "mnuSchliessen"};

// The title's access key as Alt and its letter; without one, Alt and the
// caption's first letter, which a user may press as well.
std::string AltKey(QAction* a) {
  if (!a) return "alt+x";
  const QKeySequence mnemonic = QKeySequence::mnemonic(a->text());
  QString letter = mnemonic.isEmpty() ? a->text().left(1) : mnemonic.toString().right(1);
  if (letter.isEmpty() || !letter.at(0).isLetterOrNumber()) letter = QStringLiteral("x");
  return "alt+" + letter.toLower().toStdString();
}

class TitleKeys {
 public:
  TitleKeys(RealProgram& p, const Window& c) : p_(p), c_(c) {}

  // Opens the window and takes away what would leave it: the items and
  // titles other than those with messages do nothing here, so that no key
  // or click hides the window, ends the program or opens another window.
  Form* open(Answerer& answer) {
    for (const auto& [window, control] : c_.path) p_.press(p_.windows().form(window), control);
    Form& w = p_.windows().form(c_.window);
    if (!p_.framed(w)) return nullptr;
    if (c_.prepare) c_.prepare(p_, w, answer);
    std::set<std::string> keep(c_.plainTitles.begin(), c_.plainTitles.end());
    for (const char* t : c_.dropTitles) {
      keep.insert(t);
      for (const Menu* item : static_cast<Menu&>(w.namedControl(t)).items()) keep.insert(item->Name());
    }
    for (const auto& c : w.controls())
      if (auto* m = dynamic_cast<Menu*>(c.get()); m && m->Click && (!keep.count(m->Name()) || kEnds.count(m->Name())))
        m->Click = [] {};
    w_ = &w;
    return &w;
  }

  // The fields as the user left them, and the pointer's click on the control
  // the user works in.
  bool ready() {
    refill();
    return ClickOn(p_, w_->namedControl(c_.focus)) && WaitUntil([&] {
      p_.presenter().flush();
      return w_->ActiveControl() == &w_->namedControl(c_.focus) && FrontOf(p_, *w_) == Front::Window;
    });
  }

  void refill() {
    for (const auto& [field, text] : c_.fields) static_cast<TextBox&>(w_->namedControl(field)).setText(text);
    p_.presenter().flush();
  }

  // Carries out one step.
  void act(const std::string& step, const Menu& title) {
    if (step.rfind("@title=", 0) == 0) {
      ClickTitle(p_, static_cast<Menu&>(w_->namedControl(step.substr(7))));
    } else if (step == "@title") {
      ClickTitle(p_, title);
    } else if (step == "@field") {
      ClickOn(p_, w_->namedControl(c_.focus));
    } else if (step == "@item" || step == "@access") {
      auto* drop = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      QAction* first = nullptr;
      if (drop)
        for (QAction* a : drop->actions())
          if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
            first = a;
            break;
          }
      if (!first) return;
      if (step == "@item") {
        RealProgram::click(*drop, drop->actionGeometry(first).center());
      } else {
        const QKeySequence mnemonic = QKeySequence::mnemonic(first->text());
        const QString letter = mnemonic.isEmpty() ? first->text().left(1) : mnemonic.toString().right(1);
        Key(letter.toLower().toStdString().c_str());
      }
    } else if (step == "@alt") {
      Key(AltKey(p_.presenter().actionOf(title)).c_str());
    } else {
      Key(step.c_str());
    }
  }

  // Keys typed now reach the control that has the focus: a field takes
  // them, the screen's focus is where the model's is, and no title of the
  // menu bar stays marked.
  void keysReachTheFocus() {
    p_.presenter().flush();
    EXPECT_TRUE(BarAtRest(p_, *w_)) << "a title stays marked";
    Control* c = w_->ActiveControl();
    ASSERT_TRUE(c) << "no control has the focus";
    QWidget* shown = p_.presenter().widgetOf(*c);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(shown && focus && (focus == shown || shown->isAncestorOf(focus)))
        << "the keys go to " << c->Name() << (shown && shown->isVisible() ? "" : " (not shown)")
        << ", the screen shows the focus on "
        << (focus ? focus->metaObject()->className() + std::string(" ") + focus->objectName().toStdString() : "nothing");
    auto* field = dynamic_cast<EditableControl*>(c);
    if (!field) return;
    const std::string before = field->Text();
    Key("7");
    EXPECT_TRUE(WaitUntil([&] {
      p_.presenter().flush();
      return field->Text() != before && field->Text().find('7') != std::string::npos;
    })) << "a key typed into " << c->Name() << " did not arrive";
  }

  Form& window() { return *w_; }

 private:
  RealProgram& p_;
  const Window& c_;
  Form* w_ = nullptr;
};

// The pocket calculator refuses a letter for a; the matrix windows' Load
// asks for the sizes first.
const Window kWindows[] = {
    {"Pocket", {{"FormH", "cmdTRechner"}}, "form1", nullptr, {{"Text1", "abc"}, {"Text2", "1"}}, "Text1",
     {"mnuTrigo", "mnuArcus"}, {"cmdLnx", "cmdlogx", "mnuLb", "mnuEhocha", "cmdaHOCHb", "mnuKommastelle"}},
    {"MatrixSum", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenPM"}}, "FormMatrixABPM", nullptr,
     {{"Texti", ""}, {"Textj", ""}}, "Texti", {"mnuMatrixLaden"}, {"mnuKommastelle"}},
    {"MatrixProduct", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenKM2"}}, "FormMatrixKM2", nullptr,
     {{"Texti", "1"}, {"Textj", "2"}, {"Textk", ""}}, "Texti", {"mnuMatrixLaden"}, {"mnuKommastelle"}},
    {"MatrixThree", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenKM3"}}, "FormMatrixKM3", nullptr,
     {{"Texti", "1"}, {"Textj", "2"}, {"Textk", "2"}}, "Texti", {"mnuMatrixLaden"}, {"mnuKommastelle"}},
    {"MatrixFour", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenKM4"}}, "FormMatrixKM4", nullptr,
     {{"Texti", "1"}, {"Textj", "2"}}, "Texti", {"mnuMatrixLaden"}, {"mnuKommastelle"}},
    // After a spline run a Newton run's output is saved at the click, and
    // the spline's items stay to be chosen.
    {"Interpolation", {{"FormH", "cmdInterPo"}}, "frmInterPo",
     [](RealProgram& p, Form& w, Answerer& answer) {
       const std::string pairs = WritePairs();
       RunMethod(p, answer, w, "cmdCubicS2", pairs);
       ASSERT_TRUE(ClickTitle(p, static_cast<Menu&>(w.namedControl("mnuSave"))));
       ASSERT_TRUE(DropDown());
       Key("Escape");
       ASSERT_TRUE(WaitUntil([] { return !QApplication::activePopupWidget(); }));
       RunMethod(p, answer, w, "cmdNewton", pairs);
     },
     {}, "ListIntervallEq", {"mnuSave"}, {}},
};

// One title with items of a window, or all its titles without: the run of
// every sequence on them.
struct Part {
  const Window* window;
  const char* title;  // nullptr: the titles without items
  std::string name;
};

void PrintTo(const Part& c, std::ostream* os) { *os << c.name; }

std::vector<Part> Parts() {
  std::vector<Part> parts;
  for (const Window& w : kWindows) {
    for (const char* t : w.dropTitles) parts.push_back({&w, t, std::string(w.name) + "_" + t});
    if (!w.plainTitles.empty()) parts.push_back({&w, nullptr, std::string(w.name) + "_Commands"});
  }
  return parts;
}

class TitleKeysTest : public ::testing::TestWithParam<Part> {};

TEST_P(TitleKeysTest, EveryKeyAfterTheMessageLeavesTheProgramWorking) {
  const Window& c = *GetParam().window;
  RealProgram p;
  TitleKeys t(p, c);
  Form* w = nullptr;
  {
    Answerer answer;  // for the dialogs that make the window ready
    w = t.open(answer);
  }
  ASSERT_TRUE(w);
  auto run = [&](const char* name, const std::vector<std::vector<std::string>>& sequences) {
    const Menu& title = static_cast<Menu&>(w->namedControl(name));
    for (const auto& keys : sequences) {
      std::string said = name;
      for (const auto& k : keys) said += " " + k;
      SCOPED_TRACE(said);
      ASSERT_TRUE(t.ready()) << "the field did not take the click";
      // The click on the title, then the keys.
      std::vector<std::string> steps{"@title"};
      steps.insert(steps.end(), keys.begin(), keys.end());
      std::size_t at = 0;
      Player player(p, *w, [&](const std::string& step) { t.act(step, title); });
      const bool settled = player.play([&](Front) { return at < steps.size() ? steps[at++] : std::string(); }, 30000);
      ASSERT_TRUE(settled) << player.trace();
      // The click on the title brought its message: the menu bar took it.
      EXPECT_EQ(player.before(1), Front::Message) << "no message after the click:" << player.trace();
      t.keysReachTheFocus();
      if (HasFatalFailure()) return;
    }
  };
  if (const char* title = GetParam().title) run(title, kDropSequences);
  else
    for (const char* plain : c.plainTitles) run(plain, kPlainSequences);
  EXPECT_FALSE(p.windows().ended());
}

INSTANTIATE_TEST_SUITE_P(Titles, TitleKeysTest, ::testing::ValuesIn(Parts()),
                         [](const ::testing::TestParamInfo<Part>& info) { return info.param.name; });

// Random keys and clicks, each chosen for what has the keyboard then.
class RandomUser {
 public:
  RandomUser(const Window& c, unsigned seed) : rng_(seed) {
    titles_.insert(titles_.end(), c.dropTitles.begin(), c.dropTitles.end());
    titles_.insert(titles_.end(), c.plainTitles.begin(), c.plainTitles.end());
  }

  std::string next(Front f) {
    static const std::vector<std::string> kWindowKeys = {"space", "Return", "x", "Alt_L", "F10", "Escape", "Tab", "@alt"};
    static const std::vector<std::string> kMessageKeys = {"space", "Return", "KP_Enter", "Escape",
                                                          "x",     "Tab",    "Right",    "@title"};
    static const std::vector<std::string> kDropKeys = {"space", "Return", "KP_Enter", "Escape", "Down",   "Up",
                                                       "Left",  "Right",  "x",        "Alt_L",  "F10",    "@access",
                                                       "@item", "@item",  "@title",   "@field", "@other", "@other"};
    static const std::vector<std::string> kBarKeys = {"Escape", "Left", "Right", "Down",  "Return",
                                                      "space",  "x",    "Alt_L", "F10",   "@other"};
    const std::vector<std::string>& keys = f == Front::Message    ? kMessageKeys
                                           : f == Front::DropDown ? kDropKeys
                                           : f == Front::Bar      ? kBarKeys
                                                                  : kWindowKeys;
    // From the window, a title with a message half of the time.
    if (f == Front::Window && pick(2) == 0) return other();
    const std::string& step = keys[pick(keys.size())];
    return step == "@other" ? other() : step;
  }

 private:
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }
  std::string other() { return std::string("@title=") + titles_[pick(titles_.size())]; }

  std::mt19937 rng_;
  std::vector<const char*> titles_;
};

unsigned EnvNumber(const char* name, unsigned fallback) {
  const char* text = std::getenv(name);
  return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : fallback;
}

class TitleKeysRandom : public ::testing::TestWithParam<Window> {};

TEST_P(TitleKeysRandom, RandomKeysAndClicksEndNoProgram) {
  const Window& c = GetParam();
  const unsigned seed = EnvNumber("KV_MENU_SEED", 4);
  const unsigned steps = EnvNumber("KV_MENU_STEPS", 60);
  SCOPED_TRACE("replay with KV_MENU_SEED=" + std::to_string(seed) + " KV_MENU_STEPS=" + std::to_string(steps));
  RealProgram p;
  TitleKeys t(p, c);
  Form* w = nullptr;
  {
    Answerer answer;
    w = t.open(answer);
  }
  ASSERT_TRUE(w);
  ASSERT_TRUE(t.ready());
  const Menu& first = static_cast<Menu&>(w->namedControl(c.dropTitles.front()));
  RandomUser user(c, seed);
  unsigned done = 0;
  Player player(p, *w, [&](const std::string& step) { t.act(step, first); });
  const bool settled = player.play([&](Front f) { return done++ < steps ? user.next(f) : std::string(); }, 240000);
  ASSERT_TRUE(settled) << player.trace();
  ASSERT_FALSE(p.windows().ended());
  // The menu bar takes the next click (the run may have filled in what the
  // message asked for: then the items drop down) and the keys reach the
  // control with the focus.
  t.refill();
  std::size_t at = 0;
  const std::vector<std::string> check = {"@title", "Escape"};
  Player again(p, *w, [&](const std::string& step) { t.act(step, first); });
  ASSERT_TRUE(again.play([&](Front) { return at < check.size() ? check[at++] : std::string(); }, 30000))
      << again.trace();
  EXPECT_NE(again.before(1), Front::Window) << "the click on " << first.Name() << " after the run was lost"
                                            << player.trace();
  t.keysReachTheFocus();
}

INSTANTIATE_TEST_SUITE_P(Windows, TitleKeysRandom, ::testing::ValuesIn(kWindows),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
