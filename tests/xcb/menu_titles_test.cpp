// Menu titles clicked with the real pointer under openbox: a title whose
// click runs a command (saves, opens a dialog or message box, goes to another
// window) runs it at every click, also after a dialog or message box it
// opened was answered; after it, a title with items to show drops them down,
// where they can be chosen, and one without leaves the menu bar as it found
// it; a drop-down closed with Escape leaves the next click on a title
// working, as do messages answered with the keyboard.
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/model/editable_control.h"
#include "platform/model/list_box.h"
#include "platform/model/text_box.h"
#include "menu_bar.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

// Escape closes the drop-down that is open.
void CloseDropDown() {
  Key("Escape");
  WaitUntil([] { return !QApplication::activePopupWidget(); });
}

int ShownItems(const QMenu& drop) {
  int shown = 0;
  for (QAction* a : drop.actions()) shown += a->isVisible() ? 1 : 0;
  return shown;
}

TEST(MenuTitles, InterpolationSaveOutputWorksAfterEachSaveOfEveryMethod) {
  RealProgram p;
  Answerer answer;
  const std::string pairs = WritePairs();
  const std::string docs = std::string(std::getenv("HOME")) + "/Documents/";
  p.press(p.main(), "cmdInterPo");
  Form& w = p.windows().form("frmInterPo");
  ASSERT_TRUE(p.framed(w));
  Menu& save = static_cast<Menu&>(w.namedControl("mnuSave"));

  // Newton: the title saves at once; saved the first time, cancelled the second.
  RunMethod(p, answer, w, "cmdNewton", pairs);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("Newton, click " + std::to_string(round + 1));
    answer.arm([&, round] {
      if (round == 0) Shot("interpolation-save-after-newton.png");
      if (round == 0) TypePath(docs + "newton")();
      else Key("Escape");
    });
    ASSERT_TRUE(ClickTitle(p, save));
    ASSERT_TRUE(answer.done()) << "no save dialog";
    EXPECT_TRUE(WaitUntil([&] { return BarAtRest(p, w); }));
  }
  EXPECT_TRUE(std::filesystem::exists(docs + "NEWTON.TXT"));

  // Cubic spline: the title drops its two items down, every time, also
  // after one of them saved or was cancelled.
  RunMethod(p, answer, w, "cmdCubicS2", pairs);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("cubic spline, click " + std::to_string(round + 1));
    ASSERT_TRUE(ClickTitle(p, save));
    QMenu* drop = DropDown();
    ASSERT_TRUE(drop) << "no drop-down";
    EXPECT_EQ(drop, p.presenter().submenuOf(save));
    EXPECT_EQ(ShownItems(*drop), 2);
    if (round == 0) Shot("interpolation-save-after-spline.png");
    if (round < 2) {
      Menu& item = static_cast<Menu&>(w.namedControl(round == 0 ? "mnuSavePolynom" : "mnuSaveWertepaar"));
      answer.arm(round == 0 ? TypePath(docs + "spline") : Escape());
      ASSERT_TRUE(RealProgram::click(*drop, drop->actionGeometry(p.presenter().actionOf(item)).center()));
      ASSERT_TRUE(answer.done()) << "no save dialog";
    } else {
      Key("Escape");
      ASSERT_TRUE(WaitUntil([] { return !QApplication::activePopupWidget(); }));
    }
  }
  EXPECT_TRUE(std::filesystem::exists(docs + "SPLINE.TXT"));

  // Newton again: the title saves at once again, and its items, which
  // stay, drop down after the dialog.
  RunMethod(p, answer, w, "cmdNewton", pairs);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("Newton after the spline, click " + std::to_string(round + 1));
    answer.arm([round] {
      if (round == 0) Shot("interpolation-save-after-newton-again.png");
      Key("Escape");
    });
    ASSERT_TRUE(ClickTitle(p, save));
    ASSERT_TRUE(answer.done()) << "no save dialog";
    EXPECT_EQ(DropDown(), p.presenter().submenuOf(save));
    CloseDropDown();
  }

  // The next click in the window reaches it: Newton asks for its file.
  answer.arm(Escape());
  ASSERT_TRUE(ClickButton(p, w, "cmdNewton"));
  EXPECT_TRUE(answer.done()) << "the click after the menu was lost";
  EXPECT_EQ(answer.unexpected(), "");
}

// A drop-down closed with Escape: the next click on a title opens that
// title's drop-down or runs its command.
TEST(MenuTitles, TheFirstClickAfterEscapeReachesATitle) {
  RealProgram p;
  Answerer answer;
  p.press(p.main(), "cmdMatrizen");
  p.press(p.windows().form("formMatrixDeck"), "cmdMatrizenKM2");
  Form& w = p.windows().form("FormMatrixKM2");
  ASSERT_TRUE(p.framed(w));
  Menu& help = static_cast<Menu&>(w.namedControl("mnuHelp"));
  Menu& load = static_cast<Menu&>(w.namedControl("mnuMatrixLaden"));
  Menu& decimals = static_cast<Menu&>(w.namedControl("mnuKommastelle"));
  // Help's drop-down, then its own again; Load with no sizes typed (a
  // message), the decimal places (an input box).
  for (Menu* next : {&help, &load, &decimals}) {
    SCOPED_TRACE("then " + next->Name());
    for (int round = 0; round < 2; ++round) {
      ASSERT_TRUE(ClickTitle(p, help));
      ASSERT_TRUE(DropDown()) << "no drop-down";
      Key("Escape");
      ASSERT_TRUE(WaitUntil([] { return !QApplication::activePopupWidget(); })) << "Escape left it open";
      if (next == &help) {
        ASSERT_TRUE(ClickTitle(p, *next));
        EXPECT_EQ(DropDown(), p.presenter().submenuOf(*next)) << "the click after Escape was lost";
        CloseDropDown();
      } else {
        answer.arm(Escape());
        ASSERT_TRUE(ClickTitle(p, *next));
        EXPECT_TRUE(answer.done()) << "the click after Escape was lost";
        // Load's items drop down after its message; the decimal places
        // leave the bar at rest.
        if (next == &load) {
          EXPECT_EQ(DropDown(), p.presenter().submenuOf(load));
          CloseDropDown();
        }
        EXPECT_TRUE(WaitUntil([&] { return BarAtRest(p, w); }));
      }
    }
  }
  EXPECT_EQ(answer.unexpected(), "");
}

// Clicks an item of the drop-down that is open, with the real pointer.
bool ClickItem(RealProgram& p, QMenu& drop, const Menu& item) {
  QAction* a = p.presenter().actionOf(item);
  if (!a || !drop.actions().contains(a) || !a->isVisible()) return false;
  return RealProgram::click(drop, drop.actionGeometry(a).center());
}

std::function<void()> Ok() {
  return [] { Key("Return"); };
}

// A menu title whose Click shows a message or a dialog and whose items stay
// to be chosen.
struct AfterMessage {
  const char* name;
  std::vector<std::pair<const char*, const char*>> path;  // (window, control) pressed to open it
  const char* window;
  // The fields as the user left them before the click on the title.
  std::function<void(RealProgram&, Form&, Answerer&)> prepare;
  const char* title;
  int messages;                       // message boxes its Click shows, each answered with OK
  std::function<void()> titleAnswer;  // how they are answered
  const char* item;                   // chosen from the drop-down then
  int itemDialogs;                    // the dialogs and messages the item shows
  std::function<void()> itemAnswer;
  // What the item did, beyond its dialog.
  std::function<void(RealProgram&)> check = {};
};

void PrintTo(const AfterMessage& c, std::ostream* os) { *os << c.name; }

class TitleAfterMessage : public ::testing::TestWithParam<AfterMessage> {};

TEST_P(TitleAfterMessage, DropsItsItemsDownAndTheyCanBeChosen) {
  const AfterMessage& c = GetParam();
  RealProgram p;
  Answerer answer;
  for (const auto& [window, control] : c.path) p.press(p.windows().form(window), control);
  Form& w = p.windows().form(c.window);
  ASSERT_TRUE(p.framed(w));
  if (c.prepare) c.prepare(p, w, answer);
  Menu& title = static_cast<Menu&>(w.namedControl(c.title));

  // Clicked twice in a row: the items drop down after the message each time;
  // one of them is chosen the first time, Escape closes them the second.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("click " + std::to_string(round + 1));
    answer.arm(c.titleAnswer, c.messages);
    ASSERT_TRUE(ClickTitle(p, title));
    ASSERT_TRUE(answer.done()) << "the title's message did not come up";
    QMenu* drop = DropDown();
    ASSERT_TRUE(drop) << "nothing drops down after the message";
    EXPECT_EQ(drop, p.presenter().submenuOf(title));
    EXPECT_GT(ShownItems(*drop), 0);
    if (round == 0) {
      QTest::qWait(200);
      Shot(std::string("title-after-message-") + c.name + ".png");
    }
    if (round == 1) {
      // Escape closes it and leaves the bar at rest.
      CloseDropDown();
      EXPECT_TRUE(WaitUntil([&] {
        p.presenter().flush();
        return BarAtRest(p, w);
      })) << "the menu bar is not at rest after Escape";
      break;
    }
    Menu& item = static_cast<Menu&>(w.namedControl(c.item));
    int ran = 0;
    auto run = item.Click;
    item.Click = [&ran, run] {
      ++ran;
      run();
    };
    if (c.itemDialogs > 0) answer.arm(c.itemAnswer, c.itemDialogs);
    ASSERT_TRUE(ClickItem(p, *drop, item));
    EXPECT_TRUE(WaitUntil([&] { return ran == 1; })) << c.item << " did not run";
    if (c.itemDialogs > 0) {
      EXPECT_TRUE(answer.done()) << c.item << ": its dialog did not come up";
    }
    item.Click = run;
    if (c.check) c.check(p);
    EXPECT_TRUE(WaitUntil([&] {
      p.presenter().flush();
      return BarAtRest(p, w);
    })) << "the menu bar is not at rest";
  }
  EXPECT_EQ(answer.unexpected(), "");
}

void SetText(Form& w, const char* field, const char* text) {
  static_cast<TextBox&>(w.namedControl(field)).setText(text);
}

// The fields as the user typed them.
std::function<void(RealProgram&, Form&, Answerer&)> Fields(std::vector<std::pair<const char*, const char*>> texts) {
  return [texts](RealProgram&, Form& w, Answerer&) {
    for (const auto& [field, text] : texts) SetText(w, field, text);
  };
}

const AfterMessage kAfterMessage[] = {
    // "Load matrix A" needs only i and j.
    {"MatrixProductLoad", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenKM2"}}, "FormMatrixKM2",
     Fields({{"Texti", "1"}, {"Textj", "2"}}), "mnuMatrixLaden", 1, Ok(), "mnuMatrixALaden", 1, Escape()},
    {"MatrixSumLoad", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenPM"}}, "FormMatrixABPM", nullptr,
     "mnuMatrixLaden", 1, Ok(), "mnuMatrixBLaden", 1, Escape()},
    {"MatrixThreeLoad", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenKM3"}}, "FormMatrixKM3",
     Fields({{"Texti", "1"}, {"Textj", "2"}, {"Textk", "2"}}), "mnuMatrixLaden", 1, Ok(), "mnuMatrixCLaden", 1,
     Escape()},
    {"MatrixFourLoad", {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", "cmdMatrizenKM4"}}, "FormMatrixKM4",
     Fields({{"Texti", "1"}, {"Textj", "2"}}), "mnuMatrixLaden", 1, Ok(), "mnuMatrixDLaden", 1, Escape()},
    // An operand the calculator refuses is said as the menu opens, and
    // again by the item chosen from the drop-down.
    {"PocketTrigo", {{"FormH", "cmdTRechner"}}, "form1", Fields({{"Text1", "x"}, {"Text2", "1"}}), "mnuTrigo", 1, Ok(),
     "cmdSin", 1, Ok()},
    {"PocketArcus", {{"FormH", "cmdTRechner"}}, "form1", Fields({{"Text1", "x"}, {"Text2", "1"}}), "mnuArcus", 1, Ok(),
     "mnuArcCos", 1, Ok()},
    // After a spline run the output of a Newton run is saved at the click,
    // and the spline's value pairs can be saved from the drop-down then.
    {"InterpolationSaveOutput", {{"FormH", "cmdInterPo"}}, "frmInterPo",
     [](RealProgram& p, Form& w, Answerer& answer) {
       const std::string pairs = WritePairs();
       RunMethod(p, answer, w, "cmdCubicS2", pairs);
       // Its items show once the title was opened after the spline.
       Menu& save = static_cast<Menu&>(w.namedControl("mnuSave"));
       ASSERT_TRUE(ClickTitle(p, save));
       ASSERT_TRUE(DropDown());
       Key("Escape");
       ASSERT_TRUE(WaitUntil([] { return !QApplication::activePopupWidget(); }));
       RunMethod(p, answer, w, "cmdNewton", pairs);
     },
     "mnuSave", 1,
     [saves = std::make_shared<int>(0)] {
       TypePath(std::string(std::getenv("HOME")) + "/Documents/newton" + std::to_string(++*saves))();
     },
     "mnuSaveWertepaar", 1,
     [] { TypePath(std::string(std::getenv("HOME")) + "/Documents/spline")(); },
     [](RealProgram&) {
       const std::string docs = std::string(std::getenv("HOME")) + "/Documents/";
       EXPECT_TRUE(std::filesystem::exists(docs + "NEWTON1.TXT"));
       EXPECT_TRUE(std::filesystem::exists(docs + "SPLINE.TXT"));
     }},
};

INSTANTIATE_TEST_SUITE_P(Titles, TitleAfterMessage, ::testing::ValuesIn(kAfterMessage),
                         [](const ::testing::TestParamInfo<AfterMessage>& info) { return std::string(info.param.name); });

// Messages of the universal calculator answered with the keyboard: the next
// click on a menu title drops its items down, and the one after it on a
// title that runs a command runs it.
TEST(MenuTitles, TheFirstClickAfterMessagesAnsweredWithTheKeyboardReachesATitle) {
  RealProgram p;
  Answerer answer;
  p.press(p.main(), "cmdfRechner");
  Form& w = p.windows().form("form4");
  ASSERT_TRUE(p.framed(w));
  auto& line = static_cast<EditableControl&>(w.namedControl("rText1"));
  Menu& file = static_cast<Menu&>(w.namedControl("mnuDatei"));
  Menu& list = static_cast<Menu&>(w.namedControl("mnuShowList"));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    for (int message = 0; message < 2; ++message) {
      // The window has the keyboard back, and the click on the spot of the
      // last one comes later than a double click's second would, as a
      // user's does after typing and answering a message.
      ASSERT_TRUE(HasKeyboard(*p.presenter().windowOf(w)));
      QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval());
      ASSERT_TRUE(ClickButton(p, w, "cmdCls"));
      ASSERT_TRUE(WaitUntil([&] {
        p.presenter().flush();
        return line.hasFocus() && line.Text().empty() &&
               QGuiApplication::focusWindow() == p.presenter().windowOf(w)->windowHandle();
      }));
      answer.arm(Ok());
      ASSERT_TRUE(Type("2*(3"));
      Key("Return");
      ASSERT_TRUE(answer.done()) << "no message for the open bracket";
    }
    ASSERT_TRUE(ClickTitle(p, file));
    EXPECT_EQ(DropDown(), p.presenter().submenuOf(file)) << "the first click after the messages was lost";
    Key("Escape");
    ASSERT_TRUE(WaitUntil([] { return !QApplication::activePopupWidget(); }));
    ASSERT_TRUE(ClickTitle(p, list));
    Form& values = p.windows().form("frmUniList");
    ASSERT_TRUE(p.framed(values)) << "the click on the command title was lost";
    ASSERT_TRUE(ClickButton(p, values, "cmdTabClose"));
    ASSERT_TRUE(WaitUntil([&] {
      p.presenter().flush();
      return !values.Visible();
    }));
  }
  EXPECT_EQ(answer.unexpected(), "");
}

}  // namespace
}  // namespace kv::test
