// The keys the user types go where he goes on, on the real screen under the
// window manager:
// - after a message, a question, an input box or a file dialog that the
//   smart calculator raises beside another window, the smart calculator has
//   the keys, not the window beside it that the window manager activates as
//   the dialog goes;
// - while a drop-down is open, every key is the menu's: none reaches the
//   field behind it, however the drop-down was opened;
// - a title's letter typed after Alt or F10 chooses what Alt with the letter
//   chooses, also where two titles share the letter;
// - a field shows its selection only while it has the focus, and shows it
//   again when Tab brings the focus back, also after a click elsewhere.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMenu>

#include <gtest/gtest.h>

#include "field_values.h"
#include "menu_bar.h"
#include "platform/model/list_box.h"
#include "platform/model/text_box.h"
#include "real_program.h"
#include "support/selection_shown.h"
#include "user_input.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

bool Until(RealProgram& p, const std::function<bool()>& condition) {
  return WaitUntil([&] {
    p.presenter().flush();
    return condition();
  });
}

// An item of a title's drop-down clicked with the real pointer.
bool ClickItem(RealProgram& p, Menu& title, Menu& item) {
  if (!ClickTitle(p, title)) return false;
  QMenu* drop = DropDown();
  QAction* a = p.presenter().actionOf(item);
  if (!drop || !a || !drop->actions().contains(a)) return false;
  return RealProgram::click(*drop, drop->actionGeometry(a).center());
}

std::function<void()> Press(const char* key) {
  return [key] { Key(key); };
}

// ---- the smart calculator beside each window that hosts it ----

struct Host {
  const char* name;
  std::vector<std::pair<const char*, const char*>> path;  // (window, button) pressed to open it
  const char* window;
  const char* smartMenu;  // the host's title that shows the smart calculator
  const char* setUp;      // keys typed into the host first ("~" is Return), so that a key would change it
};

void PrintTo(const Host& h, std::ostream* os) { *os << h.name; }

const Host kHosts[] = {
    {"Universal", {{"FormH", "cmdfRechner"}}, "form4", "mnusmartRechner", "3+4"},
    {"Plot", {{"FormH", "cmdFkt"}}, "frmPlott", "mnusmartRechner", "X^2"},
    {"EquationSystem", {{"FormH", "cmdLGL"}}, "frmLGS", "mnusmartRechner", "2~8"},
    {"Inversion",
     {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrixInv"}},
     "FormMatrixInv",
     "mnuKonstante",
     "2~8"},
    {"FourMatrices",
     {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenKM4"}},
     "FormMatrixKM4",
     "mnuKonstante",
     "1"},
    {"ThreeMatrices",
     {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenKM3"}},
     "FormMatrixKM3",
     "mnuKonstante",
     "1"},
    {"Transposition",
     {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdTransponieren"}},
     "frmMtransposition",
     "mnuKonstante",
     "5"},
};


// One way a dialog comes up in the smart calculator, and how the user answers it.
struct Raised {
  const char* name;
  std::function<void(RealProgram&, Form& smart, Answerer&)> raise;
};

// A file of blank lines, blanks and a tab: nothing to load.
std::string EmptyFile() {
  const std::string path = std::string(std::getenv("HOME")) + "/Documents/nothing.txt";
  std::ofstream(path, std::ios::binary) << "\r\n \r\n\t\r\n";
  return path;
}

const Raised kRaised[] = {
    {"DivisionByZeroOkClicked",
     [](RealProgram&, Form&, Answerer& a) {
       a.arm(ClickDefaultButton());
       Type("1/0");
       Key("Return");
     }},
    {"DivisionByZeroReturn",
     [](RealProgram&, Form&, Answerer& a) {
       a.arm(Press("Return"));
       Type("1/0");
       Key("Return");
     }},
    {"InputMissing",
     [](RealProgram&, Form&, Answerer& a) {
       a.arm(Press("Return"));
       Key("Return");
     }},
    {"ClearQuestionEscape",
     [](RealProgram& p, Form& smart, Answerer& a) {
       a.arm(Press("Escape"));
       ASSERT_TRUE(ClickItem(p, static_cast<Menu&>(smart.namedControl("mnuDatei")),
                             static_cast<Menu&>(smart.namedControl("mnuFormelnfeldloeschen"))));
     }},
    {"LoadDialogCancelled",
     [](RealProgram& p, Form& smart, Answerer& a) {
       a.arm(Press("Escape"));
       ASSERT_TRUE(ClickItem(p, static_cast<Menu&>(smart.namedControl("mnuDatei")),
                             static_cast<Menu&>(smart.namedControl("mnuFormelnLaden"))));
     }},
    {"NothingToLoad",
     [](RealProgram& p, Form& smart, Answerer& a) {
       // The file dialog, then the message that the file holds nothing to load.
       a.arm([path = EmptyFile(), n = 0]() mutable {
         if (n++ == 0) TypePath(path)();
         else Key("Return");
       }, 2);
       ASSERT_TRUE(ClickItem(p, static_cast<Menu&>(smart.namedControl("mnuDatei")),
                             static_cast<Menu&>(smart.namedControl("mnuFormelnLaden"))));
     }},
};

class SmartBeside : public ::testing::TestWithParam<Host> {};

TEST_P(SmartBeside, TheSmartCalculatorKeepsTheKeysAfterItsDialogs) {
  const Host& host = GetParam();
  RealProgram p;
  for (const auto& [window, button] : host.path) p.press(p.windows().form(window), button);
  Form& w = p.windows().form(host.window);
  QWidget* hostWindow = p.settled(w);
  ASSERT_TRUE(hostWindow);
  ASSERT_TRUE(HasKeyboard(*hostWindow));
  TypeKeys(host.setUp);
  ASSERT_TRUE(ClickTitle(p, static_cast<Menu&>(w.namedControl(host.smartMenu))));
  ASSERT_TRUE(Until(p, [&] { return p.loaded("smallfrm4") && p.loaded("smallfrm4")->Visible(); }));
  Form& smart = *p.loaded("smallfrm4");
  QWidget* smartWindow = p.settled(smart);
  ASSERT_TRUE(smartWindow);
  auto& line = static_cast<TextBox&>(smart.namedControl("smrText1"));
  Answerer answer;
  for (const Raised& r : kRaised) {
    SCOPED_TRACE(r.name);
    line.setText("");
    ASSERT_TRUE(ClickOn(p, line));
    ASSERT_TRUE(Focused(p, line));
    ASSERT_TRUE(HasKeyboard(*smartWindow));
    const auto before = FieldValues(w);
    r.raise(p, smart, answer);
    ASSERT_TRUE(answer.done()) << "no dialog came up";
    // The keys typed next reach the smart calculator's line.
    Type("7");
    EXPECT_TRUE(Until(p, [&] { return line.Text().find('7') != std::string::npos; }))
        << "the key did not reach the smart calculator: its line holds \"" << line.Text() << "\"";
    // And it keeps them: the window manager gives it the activation back.
    EXPECT_TRUE(Until(p, [&] { return QGuiApplication::focusWindow() == smartWindow->windowHandle(); }));
    QTest::qWait(1500);
    p.presenter().flush();
    EXPECT_EQ(QGuiApplication::focusWindow(), smartWindow->windowHandle());
    EXPECT_EQ(p.windows().activeForm(), &smart);
    EXPECT_EQ(ChangedValues(before, FieldValues(w)), "") << "the window beside took the keys";
  }
  EXPECT_EQ(answer.unexpected(), "");
}

INSTANTIATE_TEST_SUITE_P(Hosts, SmartBeside, ::testing::ValuesIn(kHosts),
                         [](const ::testing::TestParamInfo<Host>& info) { return std::string(info.param.name); });

// ---- a drop-down open: its keys are the menu's ----

struct DropCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> path;
  const char* window;
  const char* field;  // the field the user types in
  const char* title;  // the first title of the bar, whose drop-down opens
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

const DropCase kDropCases[] = {
    {"Universal", {{"FormH", "cmdfRechner"}}, "form4", "rText1", "mnuDatei"},
    {"Plot", {{"FormH", "cmdFkt"}}, "frmPlott", "rText1", "mnuDatei"},
};

// How the user opens the drop-down.
enum class Opens { Click, AltDown, F10Down };
const std::pair<Opens, const char*> kOpens[] = {
    {Opens::Click, "a click on its title"}, {Opens::AltDown, "Alt, then Down"}, {Opens::F10Down, "F10, then Down"}};

// Letters none of the drop-down's items has for its access key.
std::string LettersNoItemTakes(const QMenu& drop) {
  std::string taken;
  for (const QAction* a : drop.actions()) {
    const QString t = a->text();
    const qsizetype amp = t.indexOf(u'&');
    if (amp >= 0 && amp + 1 < t.size()) taken += static_cast<char>(t.at(amp + 1).toLower().toLatin1());
  }
  std::string free;
  for (char c : std::string("zqxjwvk"))
    if (taken.find(c) == std::string::npos && free.size() < 2) free += c;
  return free;
}

class DropDownKeys : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropDownKeys, NoKeyReachesTheFieldBehindAnOpenDropDown) {
  const DropCase& c = GetParam();
  RealProgram p;
  for (const auto& [window, button] : c.path) p.press(p.windows().form(window), button);
  Form& w = p.windows().form(c.window);
  QWidget* shown = p.settled(w);
  ASSERT_TRUE(shown);
  auto& field = static_cast<TextBox&>(w.namedControl(c.field));
  auto& title = static_cast<Menu&>(w.namedControl(c.title));
  Answerer answer;
  for (const auto& [opens, how] : kOpens) {
    SCOPED_TRACE(how);
    field.setText("");
    ASSERT_TRUE(ClickOn(p, field));
    ASSERT_TRUE(Focused(p, field));
    ASSERT_TRUE(HasKeyboard(*shown));
    Type("2+2");
    ASSERT_TRUE(Holds(p, field, "2+2"));
    switch (opens) {
      case Opens::Click: ASSERT_TRUE(ClickTitle(p, title)); break;
      case Opens::AltDown:
        Key("alt");
        Key("Down");
        break;
      case Opens::F10Down:
        Key("F10");
        Key("Down");
        break;
    }
    QMenu* drop = DropDown();
    ASSERT_TRUE(drop) << "no drop-down";
    ASSERT_EQ(drop, p.presenter().submenuOf(title));
    const auto before = FieldValues(w);
    const std::string letters = LettersNoItemTakes(*drop);
    ASSERT_EQ(letters.size(), 2u);
    Type(letters);
    QTest::qWait(300);
    p.presenter().flush();
    EXPECT_EQ(QApplication::activePopupWidget(), drop) << "the drop-down closed on a letter of no item";
    EXPECT_EQ(ChangedValues(before, FieldValues(w)), "") << "a key went past the drop-down";
    Key("Escape");
    Key("Escape");
    ASSERT_TRUE(Until(p, [&] { return !QApplication::activePopupWidget() && BarAtRest(p, w); }));
    ASSERT_TRUE(Until(p, [&] { return field.hasFocus(); }));
    Type("1");
    EXPECT_TRUE(Holds(p, field, "2+21")) << field.Text();
    EXPECT_EQ(field.Text(), "2+21");
  }
  EXPECT_EQ(answer.unexpected(), "");
}

INSTANTIATE_TEST_SUITE_P(Windows, DropDownKeys, ::testing::ValuesIn(kDropCases),
                         [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.name); });

// The smart calculator's own drop-down, beside the universal calculator.
TEST(SmartDropDownKeys, NoKeyReachesTheSmartCalculatorsLineBehindItsDropDown) {
  RealProgram p;
  p.press(p.main(), "cmdfRechner");
  Form& uni = p.windows().form("form4");
  ASSERT_TRUE(p.settled(uni));
  ASSERT_TRUE(ClickTitle(p, static_cast<Menu&>(uni.namedControl("mnusmartRechner"))));
  ASSERT_TRUE(Until(p, [&] { return p.loaded("smallfrm4") && p.loaded("smallfrm4")->Visible(); }));
  Form& smart = *p.loaded("smallfrm4");
  QWidget* shown = p.settled(smart);
  ASSERT_TRUE(shown);
  auto& line = static_cast<TextBox&>(smart.namedControl("smrText1"));
  ASSERT_TRUE(ClickOn(p, line));
  ASSERT_TRUE(Focused(p, line));
  Type("2+2");
  ASSERT_TRUE(Holds(p, line, "2+2"));
  ASSERT_TRUE(ClickTitle(p, static_cast<Menu&>(smart.namedControl("mnuDatei"))));
  QMenu* drop = DropDown();
  ASSERT_TRUE(drop);
  const auto smartBefore = FieldValues(smart);
  const auto uniBefore = FieldValues(uni);
  Type(LettersNoItemTakes(*drop));
  QTest::qWait(300);
  Key("Escape");
  Key("Escape");
  ASSERT_TRUE(Until(p, [&] { return !QApplication::activePopupWidget() && line.hasFocus(); }));
  EXPECT_EQ(ChangedValues(smartBefore, FieldValues(smart)), "");
  EXPECT_EQ(ChangedValues(uniBefore, FieldValues(uni)), "");
}

// ---- a letter two titles share ----

// The paint window's "&Empty" and "&Exit KVL": Alt with E chooses Empty, and
// so does E after Alt or after F10; Exit is never chosen by it.
TEST(SharedAccessLetter, TheLetterAfterAltOrF10ChoosesWhatAltWithItChooses) {
  RealProgram p;
  p.press(p.main(), "mnuZusatzpro");
  p.press(p.main(), "cmdMalen");
  Form& paint = p.windows().form("Form3");
  QWidget* shown = p.settled(paint);
  ASSERT_TRUE(shown);
  ASSERT_TRUE(HasKeyboard(*shown));
  auto& empty = static_cast<Menu&>(paint.namedControl("mnuLeeren"));
  auto& exit = static_cast<Menu&>(paint.namedControl("mnuEnd"));
  ASSERT_EQ(AccessKey(p, empty), "e");
  ASSERT_EQ(AccessKey(p, exit), "e");
  int emptied = 0, exits = 0;
  empty.Click = [&] { ++emptied; };
  exit.Click = [&] { ++exits; };
  const std::vector<std::pair<const char*, std::vector<const char*>>> ways = {
      {"Alt+E", {"alt+e"}}, {"Alt, then E", {"alt", "e"}}, {"F10, then E", {"F10", "e"}}};
  int expected = 0;
  for (const auto& [how, keys] : ways) {
    SCOPED_TRACE(how);
    for (const char* k : keys) Key(k);
    ++expected;
    EXPECT_TRUE(Until(p, [&] { return emptied == expected; })) << "Empty ran " << emptied << " times";
    EXPECT_EQ(exits, 0);
    if (emptied != expected) {
      // Out of the bar for the next way.
      Key("Escape");
      Key("Escape");
      expected = emptied;
    }
    ASSERT_TRUE(Until(p, [&] { return BarAtRest(p, paint); }));
  }
}

// ---- the selection shows only with the focus ----

TEST(SelectionWithFocus, AFieldHidesItsSelectionWhenTheFocusLeavesIt) {
  RealProgram p;
  p.press(p.main(), "cmdfRechner");
  Form& uni = p.windows().form("form4");
  QWidget* shown = p.settled(uni);
  ASSERT_TRUE(shown);
  auto& input = static_cast<TextBox&>(uni.namedControl("rText1"));
  auto& constant = static_cast<TextBox&>(uni.namedControl("rText2"));
  ASSERT_TRUE(ClickOn(p, input));
  ASSERT_TRUE(Focused(p, input));
  Type("abc+def");
  ASSERT_TRUE(Holds(p, input, "abc+def"));
  Key("shift+Home");
  ASSERT_TRUE(Until(p, [&] { return input.SelLength() == 7; }));
  QWidget* inputWidget = p.presenter().widgetOf(input);
  ASSERT_TRUE(Until(p, [&] { return ShowsSelection(*inputWidget); })) << "the selection does not show with the focus";
  ASSERT_TRUE(ClickOn(p, constant));
  ASSERT_TRUE(Focused(p, constant));
  Type("Z");
  ASSERT_TRUE(Holds(p, constant, "Z"));
  EXPECT_EQ(input.SelLength(), 7) << "the selection itself stays";
  EXPECT_TRUE(Until(p, [&] { return !ShowsSelection(*inputWidget); })) << "the selection shows without the focus";
}

// A one-line field, the plot window's start value, left by a click on the
// field before or after it: Tab or Shift+Tab brings the focus back, and the
// selection with it.
TEST(SelectionWithFocus, AOneLineFieldLeftByAClickShowsItsSelectionAgainWithTab) {
  RealProgram p;
  p.press(p.main(), "cmdFkt");
  Form& plot = p.windows().form("frmPlott");
  ASSERT_TRUE(p.settled(plot));
  auto& start = static_cast<TextBox&>(plot.namedControl("TextAW"));
  QWidget* startWidget = p.presenter().widgetOf(start);
  for (const bool backwards : {false, true}) {
    SCOPED_TRACE(backwards ? "the field after it, then Shift+Tab" : "the field before it, then Tab");
    start.setText("-5.5");
    ASSERT_TRUE(ClickOn(p, start));
    ASSERT_TRUE(Focused(p, start));
    Key("End");
    Key("shift+Home");
    ASSERT_TRUE(Until(p, [&] { return start.SelStart() == 0 && start.SelLength() == 4; }));
    ASSERT_TRUE(Until(p, [&] { return ShowsSelection(*startWidget); })) << "no selection to be seen with the focus";
    auto* other = dynamic_cast<TextBox*>(plot.nextInTabOrder(!backwards));
    ASSERT_TRUE(other) << "no field beside it in the tab order";
    ASSERT_TRUE(ClickOn(p, *other));
    ASSERT_TRUE(Focused(p, *other));
    EXPECT_TRUE(Until(p, [&] { return !ShowsSelection(*startWidget); })) << "the selection shows without the focus";
    Key(backwards ? "shift+Tab" : "Tab");
    ASSERT_TRUE(Focused(p, start));
    EXPECT_EQ(start.SelStart(), 0);
    EXPECT_EQ(start.SelLength(), 4);
    EXPECT_TRUE(Until(p, [&] { return ShowsSelection(*startWidget); })) << "the selection does not show again";
    Shot(std::string("selection-back-") + (backwards ? "shift-tab" : "tab") + ".png");
  }
}

}  // namespace
}  // namespace kv::test
