// A message that a calculator raises gives the keys back to it as it goes,
// whatever window the window manager activates then, also another
// program's: the user came from another program's window (an X client of
// the tests' own) into the calculator's input line, typed a line the
// calculator refuses with a message, and answered it with Return, Space or
// a click. The smart calculator is a tool window, which openbox passes over
// as it looks for a window to give the keyboard to; the universal
// calculator is an ordinary one. The line typed next reaches the
// calculator's input line, and no key the other program.
#include <functional>
#include <string>
#include <tuple>

#include <QApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "menu_bar.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

// The other program's window, in the screen's lower right corner, away from
// the calculators' input lines.
class OtherProgram {
 public:
  OtherProgram() {
    const QRect screen = QApplication::primaryScreen()->geometry();
    const QRect at(screen.right() - 260, screen.bottom() - 200, 220, 140);
    process_.start(QStringLiteral(KV_OTHER_PROGRAM), {QString::number(at.x()), QString::number(at.y()),
                                                      QString::number(at.width()), QString::number(at.height())});
    WaitUntil([&] {
      process_.waitForReadyRead(10);
      while (process_.canReadLine()) {
        const QString line = QString::fromLatin1(process_.readLine()).trimmed();
        if (line.startsWith(QStringLiteral("window "))) id_ = line.mid(7).toUInt(nullptr, 16);
      }
      return id_ != XCB_NONE;
    });
  }
  ~OtherProgram() {
    process_.kill();
    process_.waitForFinished();
  }

  bool started() const { return id_ != XCB_NONE; }
  xcb_window_t id() const { return id_; }

  // A click into the window with the real pointer, once the window manager
  // has made it the active window with the keyboard.
  bool clickIn() {
    xcb_connection_t* c = Server();
    ServerReply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id_, ServerRoot(c), 40, 40), nullptr),
        &std::free);
    if (!at || !Tool("xdotool", {"mousemove", QString::number(at->dst_x), QString::number(at->dst_y)}) ||
        !Tool("xdotool", {"click", "1"}))
      return false;
    return WaitUntil([&] { return ServerActiveWindow() == id_ && FocusWithin(c, id_); });
  }

  // The keys it received so far.
  int keys() {
    process_.waitForReadyRead(10);
    while (process_.canReadLine())
      if (QString::fromLatin1(process_.readLine()).startsWith(QStringLiteral("key "))) ++keys_;
    return keys_;
  }

 private:
  QProcess process_;
  xcb_window_t id_ = XCB_NONE;
  int keys_ = 0;
};

// Who has the keyboard, as the user sees it: the window the window manager
// names active and whether the server's focus is in it.
std::string KeyboardHolder(RealProgram& p, xcb_window_t raiser, xcb_window_t other) {
  const xcb_window_t active = ServerActiveWindow();
  std::string who = active == raiser ? "the calculator"
                    : active == other ? "the other program"
                                      : "window " + std::to_string(active);
  if (active != XCB_NONE && !FocusWithin(Server(), active)) who += " (the server's focus elsewhere)";
  if (Form* f = p.windows().activeForm()) who += "; the program's active window " + f->ClassName();
  const QWindow* focus = QGuiApplication::focusWindow();
  who += "; Qt's focus window " + (focus ? focus->objectName().toStdString() + " " + std::to_string(focus->winId()) : std::string("none"));
  return who;
}

struct Calculator {
  const char* name;
  bool smart;  // the smart calculator beside the universal calculator, else the universal calculator
};

void PrintTo(const Calculator& c, std::ostream* os) { *os << c.name; }

struct Answer {
  const char* name;
  std::function<void()> give;
};

void PrintTo(const Answer& a, std::ostream* os) { *os << a.name; }

const Answer kAnswers[] = {
    {"Return", [] { Key("Return"); }},
    {"Space", [] { Key("space"); }},
    {"Click", ClickDefaultButton()},
};

using Case = std::tuple<Calculator, Answer>;

class KeysBackAfterMessage : public ::testing::TestWithParam<Case> {};

TEST_P(KeysBackAfterMessage, TheLineTypedAfterTheMessageReachesTheCalculator) {
  const Calculator& calc = std::get<0>(GetParam());
  const Answer& answer = std::get<1>(GetParam());
  RealProgram p;
  p.press(p.main(), "cmdfRechner");
  auto& uni = p.windows().form<form4>("form4");
  ASSERT_TRUE(p.settled(uni));
  Form* raiser = &uni;
  RichTextBox* line = &uni.rText1;
  if (calc.smart) {
    ASSERT_TRUE(ClickTitle(p, uni.control<Menu>("mnusmartRechner")));
    ASSERT_TRUE(WaitUntil([&] { return p.loaded("smallfrm4") && p.loaded("smallfrm4")->Visible(); }));
    auto& smart = p.windows().form<smallfrm4>("smallfrm4");
    raiser = &smart;
    line = &smart.smrText1;
  }
  QWidget* window = p.settled(*raiser);
  ASSERT_TRUE(window);
  OtherProgram other;
  ASSERT_TRUE(other.started()) << "the other program's window did not show";
  const auto raiserId = static_cast<xcb_window_t>(window->winId());
  Answerer answerer;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    ASSERT_TRUE(other.clickIn()) << "the other program did not take the keyboard";
    line->setText("");
    p.presenter().flush();
    ASSERT_TRUE(ClickOn(p, *line));
    ASSERT_TRUE(Focused(p, *line));
    ASSERT_TRUE(HasKeyboard(*window));
    answerer.arm(answer.give);
    ASSERT_TRUE(Type("Z*3"));
    ASSERT_TRUE(Key("Return"));
    ASSERT_TRUE(answerer.done()) << "no message came up";
    // The keyboard settles with the calculator (the window manager may pass
    // it on for a moment as the message goes).
    int steady = 0;
    const bool back = WaitUntil([&] {
      p.presenter().flush();
      steady = KeyboardIn(*window) ? steady + 1 : 0;
      return steady >= 10;
    });
    Shot(std::string("keys-back-after-message-") + calc.name + "-" + answer.name + ".png");
    ASSERT_TRUE(back) << "the keyboard is with "
                      << KeyboardHolder(p, raiserId, other.id()) << " after the message, not the calculator";
    const int before = other.keys();
    ASSERT_TRUE(Type("+1"));
    EXPECT_TRUE(Holds(p, *line, "Z*3+1")) << "the calculator's line holds \"" << line->Text() << "\"";
    EXPECT_EQ(other.keys(), before) << "the other program received keys";
    EXPECT_EQ(p.windows().activeForm(), raiser);
  }
  EXPECT_EQ(answerer.unexpected(), "");
}

INSTANTIATE_TEST_SUITE_P(Calculators, KeysBackAfterMessage,
                         ::testing::Combine(::testing::Values(Calculator{"Smart", true},
                                                              Calculator{"Universal", false}),
                                            ::testing::ValuesIn(kAnswers)),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace kv::test
