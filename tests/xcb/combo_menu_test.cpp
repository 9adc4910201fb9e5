// A right click on the edit part of an editable combo box, with the real
// pointer under openbox: no edit menu of the toolkit opens, as on no other
// field of the program (its Paste would show a text the model does not hold,
// which the next key drops), and the box shows the model's text.
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "platform/model/combo_box.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

struct ComboCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> path;  // (window, control) pressed to open it
  const char* window;
  const char* combo;
};

void PrintTo(const ComboCase& c, std::ostream* os) { *os << c.name; }

// The smart calculator's result box beside the universal calculator, and the
// summary boxes of two finance windows.
const ComboCase kCombos[] = {
    {"Smart", {{"FormH", "cmdfRechner"}, {"form4", "mnusmartRechner"}}, "smallfrm4", "cmdCBO1"},
    {"CompoundInterest", {{"FormH", "cmdZins"}, {"FormZR", "cmdZZ"}}, "Form2", "cbo4"},
    {"Savings", {{"FormH", "cmdZins"}, {"FormZR", "cmdmonatlich"}}, "Form2a", "cbo4"},
};

class ComboMenu : public ::testing::TestWithParam<ComboCase> {};

TEST_P(ComboMenu, ARightClickOnTheEditPartOpensNoMenu) {
  const ComboCase& c = GetParam();
  RealProgram p;
  for (const auto& [window, control] : c.path) p.press(p.windows().form(window), control);
  Form& w = p.windows().form(c.window);
  QWidget* shown = p.settled(w);
  ASSERT_TRUE(shown);
  auto& box = static_cast<ComboBox&>(w.namedControl(c.combo));
  box.setText("");
  QGuiApplication::clipboard()->setText(QStringLiteral("99"));
  int rightUps = 0;
  box.MouseUp = [&rightUps, old = box.MouseUp](Integer button, Integer shift, Single x, Single y) {
    if (button == vbRightButton) ++rightUps;
    if (old) old(button, shift, x, y);
  };
  p.presenter().flush();
  auto* combo = qobject_cast<QComboBox*>(p.presenter().widgetOf(box));
  ASSERT_TRUE(combo && combo->isVisible() && combo->lineEdit());
  QLineEdit* edit = combo->lineEdit();
  ASSERT_TRUE(HasKeyboard(*shown));
  ASSERT_TRUE(RealProgram::click(*edit, edit->rect().center(), 3));
  // A menu opens with the press and takes the release; without one the
  // release reaches the model.
  ASSERT_TRUE(WaitUntil([&] { return rightUps > 0 || QApplication::activePopupWidget(); }));
  QWidget* menu = QApplication::activePopupWidget();
  EXPECT_EQ(menu, nullptr) << "a " << menu->metaObject()->className() << " opened";
  if (menu) {
    Shot(std::string("combo-menu-") + c.name + ".png");
    Key("Escape");
    WaitUntil([] { return !QApplication::activePopupWidget(); });
  }
  p.presenter().flush();
  EXPECT_EQ(edit->text().toStdString(), box.Text());
}

INSTANTIATE_TEST_SUITE_P(Windows, ComboMenu, ::testing::ValuesIn(kCombos),
                         [](const ::testing::TestParamInfo<ComboCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
