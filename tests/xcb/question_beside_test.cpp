// The question a store's "Delete all" asks (the calculators' storage
// fields, the smart calculator's, the sub-equation windows') stands beside
// the list it asks about, wholly on the screen: neither the box nor another
// window lies over any of the list while the user reads it. No keeps the
// list.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>

#include <gtest/gtest.h>

#include "platform/model/list_box.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

// The windows the screen shows over a part of `widget`: "" when all of it shows.
std::string CoveredBy(const QWidget& widget) { return AreaCoveredBy(widget, widget); }

struct Store {
  const char* name;
  std::vector<std::pair<const char*, const char*>> path;  // (window, control) pressed to open it
  const char* window;
  const char* deleteAll;  // the menu item or button
  const char* list;
};

void PrintTo(const Store& s, std::ostream* os) { *os << s.name; }

class QuestionBeside : public ::testing::TestWithParam<Store> {};

TEST_P(QuestionBeside, DeleteAllAsksBesideTheList) {
  const Store& s = GetParam();
  Answerer answerer;
  RealProgram p;
  for (const auto& [window, control] : s.path) {
    Form& w = p.windows().form(window);
    ASSERT_TRUE(p.settled(w)) << window;
    p.press(w, control);
  }
  Form& window = p.windows().form(s.window);
  ASSERT_TRUE(p.settled(window));
  auto& list = static_cast<ListBox&>(window.namedControl(s.list));
  QWidget* shownList = p.presenter().widgetOf(list);
  ASSERT_TRUE(shownList && shownList->isVisible());
  std::string covered = "the question did not come";
  bool onScreen = false;
  answerer.arm([&] {
    WaitUntil(WindowManagerCaughtUp);
    ServerRoundTrip();
    covered = CoveredBy(*shownList);
    onScreen = FrameOnScreen(*QApplication::activeModalWidget());
    Shot(std::string("delete-all-question-") + s.name + ".png");
    Key("Escape");
  });
  p.press(window, s.deleteAll);
  ASSERT_TRUE(answerer.done());
  EXPECT_EQ(covered, "");
  EXPECT_TRUE(onScreen);
  p.presenter().flush();
  EXPECT_TRUE(window.Visible());
  EXPECT_EQ(answerer.unexpected(), "");
}

const Store kStores[] = {
    {"UniversalEquations", {{"FormH", "cmdfRechner"}}, "form4", "mnuRechnungsspeicherloeschen", "EqList"},
    {"UniversalConstants", {{"FormH", "cmdfRechner"}}, "form4", "mnuPlatzhalterspeicherloeschen", "KonstList"},
    {"PlotEquations", {{"FormH", "cmdFkt"}}, "frmPlott", "mnuFormelnfeldloeschen", "PlottEqList"},
    {"PlotConstants", {{"FormH", "cmdFkt"}}, "frmPlott", "mnuKonstantenfeldloeschen", "FunListVab"},
    {"SmartEquations",
     {{"FormH", "cmdfRechner"}, {"form4", "mnusmartRechner"}},
     "smallfrm4",
     "mnuFormelnfeldloeschen",
     "FormelsammlungLGS"},
    {"SmartConstants",
     {{"FormH", "cmdfRechner"}, {"form4", "mnusmartRechner"}},
     "smallfrm4",
     "mnuKonstantenfeldloeschen",
     "ListLGSVab"},
    {"UniversalSubEquations", {{"FormH", "cmdfRechner"}, {"form4", "mnuTeilgl"}}, "frmUniSubEq", "SubEqcmdAllCls",
     "subEqList1"},
    {"PlotSubEquations",
     {{"FormH", "cmdFkt"}, {"frmPlott", "mnuTeilgleichungen"}},
     "frmPlottSubEq",
     "SubEqcmdAllCls",
     "PlottSubEqList"},
};

INSTANTIATE_TEST_SUITE_P(Lists, QuestionBeside, ::testing::ValuesIn(kStores),
                         [](const ::testing::TestParamInfo<Store>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
