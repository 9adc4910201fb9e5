// An edit window whose Save could not write its store keeps the user's
// text, and the ways out that a desktop offers ask before the text is lost:
// the calculator's Exit KVL and the window manager's close of the
// calculator. No keeps everything; Yes ends the program. Each case runs in
// a program of its own, as each ends it. The question shows beside the
// text it asks about, of every window that hosts an edit window.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include "calc/universal/form4.h"
#include "plot/frm_plott.h"
#include "common/store_edit_window.h"
#include "menu_bar.h"
#include "real_program.h"
#include "support/test_files.h"
#include "user_input.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

constexpr const char* kQuestion = "lose the text?";

struct Case {
  const char* name;
  std::function<bool(RealProgram&, form4&)> leave;  // the way out, taken once
};

class UnwrittenText : public ::testing::TestWithParam<Case> {};

// Makes a store's file in KVLuser read-only, opens its edit window with its
// button and types a line at the top of the text, so that a Save is refused.
// The window, or nullptr (and why) where a step did not come through.
StoreEditWindow* LineTypedOverAReadOnlyStore(RealProgram& p, const char* file, const char* old, Control& button,
                                             const char* window, const std::string& line) {
  const std::string store = (fs::path(std::getenv("HOME")) / "Documents/KVLuser" / file).string();
  WriteFileBytes(store, old);
  ::chmod(store.c_str(), 0444);
  p.press(button);
  auto& edit = p.windows().form<StoreEditWindow>(window);
  if (!p.settled(edit) || !ClickOn(p, edit.Text1) || !Focused(p, edit.Text1)) {
    ADD_FAILURE() << window << " did not show with the keys in its text";
    return nullptr;
  }
  if (!Key("ctrl+Home") || !Type(line) || !Key("Return") || !Holds(p, edit.Text1, line)) {
    ADD_FAILURE() << line << " was not typed into " << window;
    return nullptr;
  }
  return &edit;
}

TEST_P(UnwrittenText, TheWayOutAsksAndNoKeepsTheText) {
  const Case& c = GetParam();
  MessageAnswerer answerer;
  RealProgram p;
  p.press(p.main(), "cmdfRechner");
  form4& uni = p.windows().form<form4>("form4");
  ASSERT_TRUE(p.settled(uni));

  // A line typed at the top of the edit window's text; Save is refused
  // (its message answered with Return) and the text stays.
  StoreEditWindow* typedIn =
      LineTypedOverAReadOnlyStore(p, "UniEquations.txt", "7*6\r\n", uni.cmdEdit1, "frmUniEdit1", "9+9");
  ASSERT_TRUE(typedIn);
  StoreEditWindow& edit = *typedIn;
  ASSERT_TRUE(ClickOn(p, edit.cmdSaveButton));
  ASSERT_TRUE(WaitUntil([&] { return Count(answerer.said, "(ErrStore003)") == 1; })) << answerer.said;
  ASSERT_TRUE(WaitUntil([] { return !QApplication::activeModalWidget(); }));
  const std::string text = edit.Text1.Text();

  // The way out: its question's No is the default button (Return).
  ASSERT_TRUE(c.leave(p, uni));
  EXPECT_TRUE(WaitUntil([&] { return Count(answerer.said, kQuestion) == 1; })) << answerer.said;
  EXPECT_TRUE(WaitUntil([] { return !QApplication::activeModalWidget(); }));
  p.presenter().flush();
  ASSERT_FALSE(p.windows().ended());
  EXPECT_TRUE(uni.Visible());
  EXPECT_TRUE(edit.Visible());
  EXPECT_EQ(edit.Text1.Text(), text);
  Shot(std::string("unwritten-text-kept-") + c.name + ".png");

  // Again, answered Yes: the program ends.
  answerer.keys.push_back("alt+y");
  ASSERT_TRUE(c.leave(p, uni));
  EXPECT_TRUE(WaitUntil([&] { return p.windows().ended(); })) << answerer.said;
  EXPECT_EQ(Count(answerer.said, kQuestion), 2u) << answerer.said;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UnwrittenText,
    ::testing::Values(Case{"ExitKVL", [](RealProgram& p, form4& uni) { return ClickTitle(p, uni.mnuEnd); }},
                      Case{"WindowManagerClose",
                           [](RealProgram& p, form4& uni) {
                             QPointer<QWidget> window = p.framed(uni);
                             return window && Tool("wmctrl", {"-i", "-c", WindowId(*window)});
                           }}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The windows the screen shows over a part of an edit window's text (the
// question's box, another window), as the X server stacks them: "" when the
// whole text shows.
std::string TextCoveredBy(RealProgram& p, const StoreEditWindow& edit) {
  QWidget* window = p.presenter().windowOf(edit);
  QWidget* text = p.presenter().widgetOf(edit.Text1);
  if (!window || !text) return "no window or text";
  return AreaCoveredBy(*window, *text);
}

// A window whose Back and Exit KVL ask the question about an edit window's
// kept text: its own edit window's, or the smart calculator's shown beside it.
struct Host {
  const char* name;
  std::vector<std::pair<const char*, const char*>> path;  // (window, button) pressed to open it
  const char* window;
  const char* smartMenu;  // nullptr: its own formula edit window holds the text
  const char* back;
  const char* exit;
};

void PrintTo(const Host& h, std::ostream* os) { *os << h.name; }

// The edit window's text that a refused Save kept: the line typed at its top.
struct Kept {
  const char* store;
  const char* lines;  // the store's lines before
  const char* button;  // of the calculator, opening the edit window
  const char* window;
  const char* line;
};

Kept KeptOf(const Host& h) {
  if (h.smartMenu) return {"SmartConstants.txt", "K = 7\r\nB = 3\r\n", "cmdEdit2", "frmSmartEdit2", "C = 1"};
  if (std::string(h.window) == "frmPlott")
    return {"PlotEquations.txt", "Y=X^2\r\n", "cmdPlottEdit1", "frmPlottEdit1", "Y=X+1"};
  return {"UniEquations.txt", "7*6\r\n", "cmdEdit1", "frmUniEdit1", "9+9"};
}

class UnwrittenTextInView : public ::testing::TestWithParam<Host> {};

// The question that the host's Back and Exit KVL ask about the kept text
// shows wholly on the screen beside that text: neither the box nor another
// window lies over any of it. No (the default button) keeps the text, and
// gives the keys back to the host.
TEST_P(UnwrittenTextInView, TheQuestionShowsBesideTheText) {
  const Host& h = GetParam();
  Answerer answerer;
  RealProgram p;
  for (const auto& [window, button] : h.path) p.press(p.windows().form(window), button);
  Form& host = p.windows().form(h.window);
  ASSERT_TRUE(p.settled(host));
  Form* calculator = &host;
  if (h.smartMenu) {
    ASSERT_TRUE(ClickTitle(p, host.control<Menu>(h.smartMenu)));
    ASSERT_TRUE(WaitUntil([&] { return p.loaded("smallfrm4") && p.loaded("smallfrm4")->Visible(); }));
    calculator = p.loaded("smallfrm4");
    ASSERT_TRUE(p.settled(*calculator));
    // Both of its edit windows open, as the user has them.
    p.press(*calculator, "cmdEdit1");
    ASSERT_TRUE(p.settled(p.windows().form("frmSmartEdit1")));
  }
  const Kept k = KeptOf(h);
  StoreEditWindow* typedIn =
      LineTypedOverAReadOnlyStore(p, k.store, k.lines, calculator->namedControl(k.button), k.window, k.line);
  ASSERT_TRUE(typedIn);
  StoreEditWindow& edit = *typedIn;
  // The refused Save's message.
  answerer.arm([] { Key("Return"); });
  ASSERT_TRUE(ClickOn(p, edit.cmdSaveButton));
  ASSERT_TRUE(answerer.done());
  ASSERT_TRUE(edit.HoldsUnwrittenText());
  const std::string text = edit.Text1.Text();

  for (const char* way : {h.back, h.exit}) {
    SCOPED_TRACE(way);
    std::string covered = "the question did not come";
    bool onScreen = false;
    answerer.arm([&] {
      WaitUntil(WindowManagerCaughtUp);
      ServerRoundTrip();
      covered = TextCoveredBy(p, edit);
      onScreen = FrameOnScreen(*QApplication::activeModalWidget());
      Shot(std::string("unwritten-text-question-") + h.name + "-" + way + ".png");
      Key("Return");
    });
    ASSERT_TRUE(ClickTitle(p, host.control<Menu>(way)));
    ASSERT_TRUE(answerer.done());
    EXPECT_EQ(covered, "");
    EXPECT_TRUE(onScreen);
    p.presenter().flush();
    ASSERT_FALSE(p.windows().ended());
    EXPECT_TRUE(host.Visible());
    EXPECT_TRUE(edit.Visible());
    EXPECT_EQ(edit.Text1.Text(), text);
    // The keys are back where they were before the question.
    EXPECT_TRUE(HasKeyboard(*p.presenter().windowOf(host)));
  }
  EXPECT_EQ(answerer.unexpected(), "");
}

std::vector<Host> Hosts() {
  std::vector<Host> hosts{
      {"Calc_Universal", {{"FormH", "cmdfRechner"}}, "form4", nullptr, "mnuBack", "mnuEnd"},
      {"Calc_UniversalSmart", {{"FormH", "cmdfRechner"}}, "form4", "mnusmartRechner", "mnuBack", "mnuEnd"},
      {"Calc_Plot", {{"FormH", "cmdFkt"}}, "frmPlott", nullptr, "mnuBack", "mnuEnd"},
      {"Calc_PlotSmart", {{"FormH", "cmdFkt"}}, "frmPlott", "mnusmartRechner", "mnuBack", "mnuEnd"},
      {"Calc_EquationSystem", {{"FormH", "cmdLGL"}}, "frmLGS", "mnusmartRechner", "mnuZurueck", "mnuSchliessen"},
  };
  // The transposition's Back keeps the smart calculator and asks nothing.
  const std::pair<const char*, const char*> matrices[] = {{"Matrix_SumDifference", "cmdMatrizenPM"},
                                                          {"Matrix_Product", "cmdMatrizenKM2"},
                                                          {"Matrix_Three", "cmdMatrizenKM3"},
                                                          {"Matrix_Four", "cmdMatrizenKM4"},
                                                          {"Matrix_Inversion", "cmdMatrixInv"}};
  const char* matrixWindows[] = {"FormMatrixABPM", "FormMatrixKM2", "FormMatrixKM3", "FormMatrixKM4", "FormMatrixInv"};
  for (std::size_t i = 0; i < std::size(matrices); ++i)
    hosts.push_back({matrices[i].first,
                     {{"FormH", "cmdMatrizen"}, {"formMatrixDeck", matrices[i].second}},
                     matrixWindows[i],
                     "mnuKonstante",
                     "mnuZurueck",
                     "mnuSchliessen"});
  const struct {
    const char* name;
    const char* button;
    const char* window;
  } finances[] = {{"Finance_EndCapital", "cmdZZ", "Form2"},          {"Finance_StartCapital", "cmdZZ2", "FormZZ2"},
                  {"Finance_InterestRate", "cmdzz3", "Formzz3"},     {"Finance_Duration", "cmdzz4", "Formzz4"},
                  {"Finance_DailyInterest", "cmdtaeglich", "Form2C"}, {"Finance_MonthlySavings", "cmdmonatlich", "Form2a"},
                  {"Finance_YearlySavings", "cmdjahrlich", "Form2b"}, {"Finance_ConstantRedemption", "cmdAblaufD", "Form26"},
                  {"Finance_Annuity", "CmdTilgungsD", "Form27"}};
  for (const auto& f : finances)
    hosts.push_back({f.name, {{"FormH", "cmdZins"}, {"FormZR", f.button}}, f.window, "mnuRechner2", "mnuZuruck", "cmdEND2"});
  return hosts;
}

INSTANTIATE_TEST_SUITE_P(Hosts, UnwrittenTextInView, ::testing::ValuesIn(Hosts()),
                         [](const ::testing::TestParamInfo<Host>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
