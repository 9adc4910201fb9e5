// A click whose handler sends the focus to an input field (a clear button,
// a run button, a store list's line, a grid cell, a window's background, a
// button that opens the variable window): the keys the user then types reach
// that field, whatever Qt does with the focus of the widget that was clicked.
#include <functional>
#include <string>

#include <QApplication>
#include <QListView>

#include <gtest/gtest.h>

#include "calc/pocket/form1.h"
#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "calc/universal/satellites/uni_run_windows.h"
#include "finance/compound_final_capital.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_windows.h"
#include "platform/model/flex_grid.h"
#include "platform/model/list_box.h"
#include "platform/model/text_box.h"
#include "plot/frm_plott.h"
#include "real_program.h"
#include "user_input.h"

namespace kv::test {
namespace {

// Clicks the first line of a list, which is given one when it has none.
bool ClickFirstItem(RealProgram& p, ListBox& list, const std::string& item) {
  if (list.ListCount() == 0) list.AddItem(item);
  p.presenter().flush();
  auto* view = qobject_cast<QListView*>(p.presenter().widgetOf(list));
  if (!view || !view->isVisible()) return false;
  const QRect line = view->visualRect(view->model()->index(0, 0));
  return RealProgram::click(*view->viewport(), line.center());
}

// The window shown and framed, the click into a field of it settled.
Form& Shown(RealProgram& p, Form& form) {
  EXPECT_NE(p.framed(form), nullptr) << form.ClassName();
  return form;
}

// A line typed and confirmed by the real keyboard after a click into it.
void Confirm(RealProgram& p, EditableControl& line, const std::string& text) {
  ASSERT_TRUE(ClickOn(p, line));
  ASSERT_TRUE(WaitUntil([&] {
    p.presenter().flush();
    return line.hasFocus();
  }));
  ASSERT_TRUE(Type(text));
  ASSERT_TRUE(Holds(p, line, text));
  ASSERT_TRUE(Key("Return"));
}

form4& Universal(RealProgram& p) {
  p.press(p.main(), "cmdfRechner");
  return static_cast<form4&>(Shown(p, p.windows().form<form4>("form4")));
}

smallfrm4& Smart(RealProgram& p) {
  form4& uni = Universal(p);
  p.press(uni, "mnusmartRechner");
  return static_cast<smallfrm4&>(Shown(p, p.windows().form<smallfrm4>("smallfrm4")));
}

frmPlott& Plot(RealProgram& p) {
  p.press(p.main(), "cmdFkt");
  return static_cast<frmPlott&>(Shown(p, p.windows().form<frmPlott>("frmPlott")));
}

// The result box ends with the value.
bool ResultIs(RealProgram& p, const ComboBox& box, const std::string& value) {
  return WaitUntil([&] {
    p.presenter().flush();
    const std::string& t = box.Text();
    return t.size() >= value.size() && t.compare(t.size() - value.size(), value.size(), value) == 0;
  });
}

struct Case {
  const char* name;
  // Opens the window, clicks as the user does and answers the field that
  // the keys must reach then, or nullptr when the set-up failed.
  std::function<EditableControl*(RealProgram&)> click;
  // What the keys reaching it do beyond typing (nothing when empty).
  std::function<void(RealProgram&)> after;
  const char* typed = "76";
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ClickFocus : public ::testing::TestWithParam<Case> {};

TEST_P(ClickFocus, TheTypedKeysReachTheFieldTheHandlerFocused) {
  const Case& c = GetParam();
  RealProgram p;
  EditableControl* field = c.click(p);
  ASSERT_NE(field, nullptr);
  QTest::qWait(150);
  p.presenter().flush();
  ASSERT_TRUE(Type(c.typed));
  EXPECT_TRUE(Holds(p, *field, c.typed)) << "the field holds \"" << field->Text() << "\"";
  if (c.after) c.after(p);
}

// The universal calculator after a first calculation: "Clear input" empties
// the line and the result, and the next line is computed.
EditableControl* UniversalCleared(RealProgram& p, int clicks) {
  form4& w = Universal(p);
  Confirm(p, w.rText1, "1+2");
  if (!ResultIs(p, w.cmdCBO1, "3")) return nullptr;
  if (!ClickOn(p, w.cmdCls, clicks)) return nullptr;
  if (!WaitUntil([&] {
        p.presenter().flush();
        return w.rText1.Text().empty() && w.cmdCBO1.Text().empty();
      }))
    return nullptr;
  return &w.rText1;
}

void UniversalComputes(RealProgram& p) {
  ASSERT_TRUE(Key("Return"));
  EXPECT_TRUE(ResultIs(p, p.windows().form<form4>("form4").cmdCBO1, "42"));
}

// The pocket calculator with operands a and b: the operation's button
// clicked, its message answered with the Return key; the operand field
// (1 or 2) that the keys must reach then.
EditableControl* PocketRefused(RealProgram& p, const char* a, const char* b, const char* operation, int field) {
  p.press(p.main(), "cmdTRechner");
  form1& w = static_cast<form1&>(Shown(p, p.windows().form<form1>("form1")));
  w.Text1.setText(a);
  w.Text2.setText(b);
  Answerer answer;
  answer.arm([] { Key("Return"); });
  if (!ClickOn(p, w.namedControl(operation)) || !answer.done()) return nullptr;
  return field == 1 ? &w.Text1 : &w.Text2;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClickFocus,
    ::testing::Values(
        Case{"UniversalClearInput", [](RealProgram& p) { return UniversalCleared(p, 1); }, UniversalComputes, "7*6"},
        Case{"UniversalClearInputTwice", [](RealProgram& p) { return UniversalCleared(p, 2); }, UniversalComputes, "7*6"},
        Case{"UniversalRun",
             [](RealProgram& p) -> EditableControl* {
               form4& w = Universal(p);
               w.rText1.setText("1+2");
               if (!ClickOn(p, w.cmdRun) || !ResultIs(p, w.cmdCBO1, "3")) return nullptr;
               // The line keeps its text: the keys go on after it.
               return &w.rText1;
             },
             nullptr},
        Case{"UniversalDefineVariable",
             [](RealProgram& p) -> EditableControl* {
               form4& w = Universal(p);
               if (!ClickOn(p, w.cmdDefineVari)) return nullptr;
               frmUniVari& vari = p.windows().form<frmUniVari>("frmUniVari");
               Shown(p, vari);
               vari.TextVari.setText("");
               return &vari.TextVari;
             },
             nullptr},
        // The variable window is open already and the user worked in the
        // calculator meanwhile.
        Case{"UniversalDefineVariableAgain",
             [](RealProgram& p) -> EditableControl* {
               form4& w = Universal(p);
               if (!ClickOn(p, w.cmdDefineVari)) return nullptr;
               frmUniVari& vari = p.windows().form<frmUniVari>("frmUniVari");
               Shown(p, vari);
               if (!ClickOn(p, w.rText1) || !WaitUntil([&] {
                     p.presenter().flush();
                     return p.windows().activeForm() == &w && w.rText1.hasFocus();
                   }))
                 return nullptr;
               vari.TextVari.setText("");
               if (!ClickOn(p, w.cmdDefineVari)) return nullptr;
               return &vari.TextVari;
             },
             nullptr},
        Case{"UniversalEquationStore",
             [](RealProgram& p) -> EditableControl* {
               form4& w = Universal(p);
               if (!ClickFirstItem(p, w.EqList, "1+2")) return nullptr;
               return &w.rText1;
             },
             nullptr},
        Case{"SmartFormulaStore",
             [](RealProgram& p) -> EditableControl* {
               smallfrm4& w = Smart(p);
               if (!ClickFirstItem(p, w.FormelsammlungLGS, "1+2")) return nullptr;
               return &w.smrText1;
             },
             nullptr},
        Case{"SmartConstantStore",
             [](RealProgram& p) -> EditableControl* {
               smallfrm4& w = Smart(p);
               w.smrText1.SetFocus();
               if (!ClickFirstItem(p, w.ListLGSVab, "a=5")) return nullptr;
               return &w.smrText2;
             },
             nullptr},
        Case{"PlotClearInput",
             [](RealProgram& p) -> EditableControl* {
               frmPlott& w = Plot(p);
               w.rText1.setText("x^2");
               if (!ClickOn(p, w.cmdCls)) return nullptr;
               return &w.rText1;
             },
             nullptr},
        Case{"PlotEquationStore",
             [](RealProgram& p) -> EditableControl* {
               frmPlott& w = Plot(p);
               if (!ClickFirstItem(p, w.PlottEqList, "x^2")) return nullptr;
               return &w.rText1;
             },
             nullptr},
        Case{"PlotConstantStore",
             [](RealProgram& p) -> EditableControl* {
               frmPlott& w = Plot(p);
               if (!ClickFirstItem(p, w.FunListVab, "a=5")) return nullptr;
               return &w.rText2;
             },
             nullptr},
        Case{"EquationSystemCell",
             [](RealProgram& p) -> EditableControl* {
               p.press(p.main(), "cmdLGL");
               frmLGS& w = static_cast<frmLGS&>(Shown(p, p.windows().form<frmLGS>("frmLGS")));
               Confirm(p, w.Text1, "2");
               if (!WaitUntil([&] {
                     p.presenter().flush();
                     return w.Text2.Visible();
                   }))
                 return nullptr;
               if (!ClickCell(p, w.Grid1, 2, 2)) return nullptr;
               if (!WaitUntil([&] {
                     p.presenter().flush();
                     return w.Grid1.Row() == 2 && w.Grid1.Col() == 2;
                   }))
                 return nullptr;
               return &w.Text2;
             },
             nullptr},
        Case{"MatrixCell",
             [](RealProgram& p) -> EditableControl* {
               p.press(p.main(), "cmdMatrizen");
               p.press(p.windows().form("formMatrixDeck"), "cmdMatrixInv");
               FormMatrixInv& w = static_cast<FormMatrixInv&>(Shown(p, p.windows().form<FormMatrixInv>("FormMatrixInv")));
               Confirm(p, *w.sizeFields[0], "2");
               FlexGrid& g = *w.grids[0];
               if (!WaitUntil([&] {
                     p.presenter().flush();
                     return g.Rows() > 2;
                   }))
                 return nullptr;
               if (!ClickCell(p, g, 2, 2)) return nullptr;
               if (!WaitUntil([&] {
                     p.presenter().flush();
                     return g.Row() == 2 && g.Col() == 2 && w.editors[0]->Visible();
                   }))
                 return nullptr;
               return w.editors[0];
             },
             nullptr},
        Case{"FinanceBackground",
             [](RealProgram& p) -> EditableControl* {
               p.press(p.main(), "cmdZins");
               p.press(p.windows().form("FormZR"), "cmdZZ");
               Form2& w = static_cast<Form2&>(Shown(p, p.windows().form<Form2>("Form2")));
               if (!ClickOn(p, w.Text2)) return nullptr;
               w.Text1.setText("");
               if (!ClickBackground(p, w)) return nullptr;
               return &w.Text1;
             },
             nullptr},
        Case{"FinanceExtraRates",
             [](RealProgram& p) -> EditableControl* {
               p.press(p.main(), "cmdZins");
               p.press(p.windows().form("FormZR"), "cmdZZ");
               Form2& w = static_cast<Form2&>(Shown(p, p.windows().form<Form2>("Form2")));
               if (!ClickOn(p, w.Command2)) return nullptr;
               return &w.TextZ1;
             },
             nullptr},
        Case{"PocketCalculatorOperation",
             [](RealProgram& p) -> EditableControl* {
               p.press(p.main(), "cmdTRechner");
               form1& w = static_cast<form1&>(Shown(p, p.windows().form<form1>("form1")));
               w.Text1.setText("2");
               w.Text2.setText("3");
               if (!ClickOn(p, w.cmdPlus)) return nullptr;
               return &w.Text1;
             },
             nullptr},
        // A refused operation (b empty: division by zero): after its message,
        // answered with Return, the cursor waits in the field in error, not on
        // the operation's button (whose Return would only bring the message back).
        Case{"PocketCalculatorDivisionByZero",
             [](RealProgram& p) { return PocketRefused(p, "5", "", "cmddivide", 2); },
             [](RealProgram& p) {
               form1& w = p.windows().form<form1>("form1");
               Answerer answer;  // no message this time
               ASSERT_TRUE(ClickOn(p, w.cmddivide));
               EXPECT_TRUE(WaitUntil([&] { return w.gwerta == 2.5; })) << w.gwerta;
               EXPECT_EQ(answer.unexpected(), "");
             },
             "2"},
        Case{"PocketCalculatorDecimalPoint",
             [](RealProgram& p) { return PocketRefused(p, "1.2.3", "4", "cmdPlus", 1); },
             nullptr,
             "4"}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kv::test
