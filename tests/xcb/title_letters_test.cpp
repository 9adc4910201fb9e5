// The windows whose menu bar holds a title the user does not see (the smart
// calculator's "&Berechne", whose letter is its "&Back"'s too; the
// universal calculator's "&ToLES", whose letter is its "@Sub-equa&tion"'s),
// used with the real keyboard under openbox: each shown title opens at the
// first press of Alt and its letter, as the window has just been shown,
// and a hidden title takes no letter.
#include <set>
#include <string>
#include <vector>

#include <QApplication>

#include <gtest/gtest.h>

#include "menu_bar.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

const BarWindow kWindows[] = {
    {"Universal", {{"FormH", "cmdfRechner"}}, "form4", "rText1"},
    {"Smart", {{"FormH", "cmdfRechner"}, {"form4", "mnusmartRechner"}}, "smallfrm4", "smrText1"},
    {"Plot", {{"FormH", "cmdFkt"}}, "frmPlott", "rText1"},
    {"DailyInterest", {{"FormH", "cmdZins"}, {"FormZR", "cmdtaeglich"}}, "Form2C", "Text3"},
    {"MonthlySavings", {{"FormH", "cmdZins"}, {"FormZR", "cmdmonatlich"}}, "Form2a", "Text1"},
    {"YearlySavings", {{"FormH", "cmdZins"}, {"FormZR", "cmdjahrlich"}}, "Form2b", "Text1"},
    {"ConstantRedemption", {{"FormH", "cmdZins"}, {"FormZR", "cmdAblaufD"}}, "Form26", "Text2"},
    {"Annuity", {{"FormH", "cmdZins"}, {"FormZR", "CmdTilgungsD"}}, "Form27", "Text3"},
    {"AnnuityQuestions", {{"FormH", "cmdZins"}, {"FormZR", "cmdGrundF"}}, "Form2D", "TextA1"},
    {"FactorTable", {{"FormH", "cmdZins"}, {"FormZR", "cmdfmTab"}}, "FormfmTab", "TextJahr"},
};

class TitleLetters : public ::testing::TestWithParam<const BarWindow*> {};

TEST_P(TitleLetters, EveryShownTitleOpensAtTheFirstAltAndLetter) {
  RealProgram p;
  Bar bar(p, *GetParam());
  Form* w = bar.open();
  ASSERT_TRUE(w);
  std::vector<const Menu*> hidden;
  for (const Menu* m : w->topMenus())
    if (!m->Visible() && !AccessKey(p, *m).empty()) hidden.push_back(m);
  ASSERT_FALSE(hidden.empty()) << "no hidden title with a letter in this window";

  std::set<std::string> shownLetters;
  for (const Menu* t : bar.titles()) {
    const std::string letter = AccessKey(p, *t);
    if (letter.empty()) continue;
    shownLetters.insert(letter);
    SCOPED_TRACE(t->Name() + " with Alt+" + letter);
    ASSERT_TRUE(bar.ready());
    bar.reach(*t, "alt+" + letter);
    if (HasFailure()) return;
  }
  // A hidden title's letter that no shown title has does nothing: no title
  // runs or drops down, and the keys stay in the field.
  for (const Menu* h : hidden) {
    const std::string letter = AccessKey(p, *h);
    if (shownLetters.count(letter)) continue;
    SCOPED_TRACE(h->Name() + " (hidden) with Alt+" + letter);
    ASSERT_TRUE(bar.ready());
    Key(("alt+" + letter).c_str());
    bar.keysReachTheField();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  }
  for (const Menu* h : hidden) EXPECT_EQ(bar.clicks(*h), 0) << h->Name() << " ran, hidden";
}

std::vector<const BarWindow*> WindowsWithHiddenTitles() {
  std::vector<const BarWindow*> all;
  for (const BarWindow& w : kWindows) all.push_back(&w);
  return all;
}

INSTANTIATE_TEST_SUITE_P(Windows, TitleLetters, ::testing::ValuesIn(WindowsWithHiddenTitles()),
                         [](const ::testing::TestParamInfo<const BarWindow*>& info) { return info.param->name; });

}  // namespace
}  // namespace kv::test
