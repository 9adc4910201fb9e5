// After a run of the universal calculator's "Define variable:" window, on
// the real screen under the window manager: whatever the run's outcome (no
// variable, a wrong value, a value table the user closed), the line the user
// types next is the universal calculator's. Another window beside it (the
// smart calculator, an edit window, the sub-equation window), which lies on
// top once the run has sent the calculator behind the others, takes none
// of the keys.
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include <QApplication>

#include <gtest/gtest.h>

#include "field_values.h"
#include "menu_bar.h"
#include "platform/model/combo_box.h"
#include "platform/model/list_box.h"
#include "platform/model/text_box.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

bool Until(RealProgram& p, const std::function<bool()>& condition) {
  return WaitUntil([&] {
    p.presenter().flush();
    return condition();
  });
}

// What the user's keys can change in a window: its fields and grids, and
// the lines of its lists, which a Return fills.
std::map<std::string, std::string> KeysCanChange(const Form& f) {
  std::map<std::string, std::string> v = FieldValues(f);
  for (const auto& c : f.controls())
    if (auto* list = dynamic_cast<const ListBox*>(c.get()))
      for (int i = 0; i < list->ListCount(); ++i) v[c->Name() + "[" + std::to_string(i) + "]"] = list->List(i);
  return v;
}

struct Beside {
  const char* name;
  const char* window;
  const char* opener;  // the universal calculator's button or title that opens it
};

void PrintTo(const Beside& b, std::ostream* os) { *os << b.name; }

const Beside kBesides[] = {
    {"Smart", "smallfrm4", "mnusmartRechner"},
    {"Edit", "frmUniEdit1", "cmdEdit1"},
    {"SubEquations", "frmUniSubEq", "mnuTeilgl"},
};

struct Outcome {
  const char* name;
  const char* variable;
  const char* start;
  bool message;  // the run says what is wrong; else it shows the value table
};

void PrintTo(const Outcome& o, std::ostream* os) { *os << o.name; }

const Outcome kOutcomes[] = {
    {"NoVariable", "", "0", true},
    {"WrongStartValue", "X", "a", true},
    {"ValueTableClosed", "X", "0", false},
};

using Case = std::tuple<Beside, Outcome>;

class KeysAfterRun : public ::testing::TestWithParam<Case> {};

TEST_P(KeysAfterRun, TheNextLineIsTheUniversalCalculators) {
  // Named, not bound: the lambdas below take them (clang 14 lets no lambda
  // take a structured binding).
  const Beside& b = std::get<0>(GetParam());
  const Outcome& o = std::get<1>(GetParam());
  RealProgram p;
  p.press(p.main(), "cmdfRechner");
  Form& uni = p.windows().form("form4");
  QWidget* uniWindow = p.settled(uni);
  ASSERT_TRUE(uniWindow);
  Control& opener = uni.namedControl(b.opener);
  if (auto* title = dynamic_cast<Menu*>(&opener)) {
    ASSERT_TRUE(ClickTitle(p, *title));
  } else {
    ASSERT_TRUE(ClickOn(p, opener));
  }
  ASSERT_TRUE(Until(p, [&] { return p.loaded(b.window) && p.loaded(b.window)->Visible(); }));
  Form& beside = *p.loaded(b.window);
  ASSERT_TRUE(p.settled(beside));
  auto& line = static_cast<TextBox&>(uni.namedControl("rText1"));
  auto& result = static_cast<ComboBox&>(uni.namedControl("cmdCBO1"));
  Answerer answer;
  line.setText("X^2");
  ASSERT_TRUE(ClickOn(p, uni.namedControl("cmdDefineVari")));
  Form& vari = p.windows().form("frmUniVari");
  ASSERT_TRUE(p.settled(vari));
  const std::pair<const char*, const char*> fields[] = {
      {"TextVari", o.variable}, {"TextAnfW", o.start}, {"TextEndW", "2"}, {"TextStep", "1"}};
  for (const auto& [field, text] : fields) static_cast<TextBox&>(vari.namedControl(field)).setText(text);
  if (o.message) answer.arm([] { Key("Return"); });
  ASSERT_TRUE(ClickOn(p, vari.namedControl("cmdVariRun")));
  if (o.message) {
    ASSERT_TRUE(answer.done()) << "no message came up";
  } else {
    ASSERT_TRUE(Until(p, [&] { return p.loaded("frmUniList") && p.loaded("frmUniList")->Visible(); }));
    Form& list = *p.loaded("frmUniList");
    ASSERT_TRUE(p.settled(list));
    ASSERT_TRUE(ClickOn(p, list.namedControl("cmdTabClose")));
    ASSERT_TRUE(Until(p, [&] { return !list.Visible(); }));
  }
  ASSERT_TRUE(Until(p, [&] { return !vari.Visible(); }));
  // The keys typed, then Return (after which the calculator refreshes its
  // edit window with the line it stored).
  const auto before = KeysCanChange(beside);
  line.setText("");
  Type("5*5");
  EXPECT_TRUE(Holds(p, line, "5*5")) << "the universal calculator's line holds \"" << line.Text() << "\"";
  EXPECT_EQ(ChangedValues(before, KeysCanChange(beside)), "") << "the window beside took the keys";
  Key("Return");
  EXPECT_TRUE(Until(p, [&] { return result.Text().find("25") != std::string::npos; }))
      << "the universal calculator did not compute the line: its result box shows \"" << result.Text() << "\"";
  EXPECT_EQ(p.windows().activeForm(), &uni);
  EXPECT_EQ(QGuiApplication::focusWindow(), uniWindow->windowHandle());
  Shot(std::string("keys-after-run-") + b.name + "-" + o.name + ".png");
  EXPECT_EQ(answer.unexpected(), "");
}

INSTANTIATE_TEST_SUITE_P(Besides, KeysAfterRun, ::testing::Combine(::testing::ValuesIn(kBesides), ::testing::ValuesIn(kOutcomes)),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace kv::test
