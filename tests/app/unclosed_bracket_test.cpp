// A function bracket that is never closed: every road that evaluates a typed
// line answers with the one missing-parenthesis message and shows no result,
// whether the name is short (SIN) or long (SINH, ARCOTH).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "common/store_state.h"
#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window.h"
#include "plot/frm_plott.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

// Runs each malformed input through each of six entry points of the program and checks both the
// messages and the absence of a result. A Road pairs a name for failure traces with a function
// that opens its window by clicking on the main window, fills in the fields, confirms, and reports
// whether the places where a result would appear are still empty. The test at the end crosses the
// roads with the inputs, so a new road needs only another table entry.
struct Road {
  const char* name;
  // Types the input on the road and confirms it; true when no result shows.
  std::function<bool(Shell&, const std::string&)> run;
};

void Return(Control& field) { field.userKey(vbKeyReturn, 0, vbKeyReturn); }

const Road kRoads[] = {
    {"universal formula line",
     [](Shell& s, const std::string& input) {
       s.main().cmdfRechner.userClick();
       form4& w = s.p.windows().form(form4::kWindow);
       w.rText1.setText(input);
       Return(w.rText1);
       return w.cmdCBO1.Text().empty() && w.cmdCBO1.ListCount() == 0;
     }},
    {"universal constant line",
     [](Shell& s, const std::string& input) {
       s.main().cmdfRechner.userClick();
       form4& w = s.p.windows().form(form4::kWindow);
       w.rText2.setText("Y = " + input);
       Return(w.rText2);
       return w.KonstList.ListCount() == 0 && w.cmdCBO1.ListCount() == 0;
     }},
    {"plot equation line",
     [](Shell& s, const std::string& input) {
       s.main().cmdFkt.userClick();
       frmPlott& w = dynamic_cast<frmPlott&>(s.p.windows().form(win::frmPlott));
       w.TextLVari.setText("X");
       w.TextAW.setText("-2");
       w.TextEW.setText("2");
       w.TextStep.setText("1");
       // The line is otherwise complete, and -2 to 2 in steps of 1 would give five rows, so a row
       // count of 0 means the bracket stopped the run.
       w.rText1.setText("Y = X*" + input);
       w.cmdRun.userClick();
       return s.p.stores().gValueTableRows == 0;
     }},
    {"plot constant line",
     [](Shell& s, const std::string& input) {
       s.main().cmdFkt.userClick();
       frmPlott& w = dynamic_cast<frmPlott&>(s.p.windows().form(win::frmPlott));
       w.rText2.setText("Y = " + input);
       Return(w.rText2);
       return w.FunListVab.ListCount() == 0;
     }},
    {"smart calculator line",
     [](Shell& s, const std::string& input) {
       s.main().cmdLGL.userClick();
       smallfrm4& w = s.p.windows().form(smallfrm4::kWindow);
       w.Show();
       w.smrText1.setText(input);
       Return(w.smrText1);
       return w.cmdCBO1.Text().empty() && w.cmdCBO1.ListCount() == 0;
     }},
    {"equation-system cell",
     [](Shell& s, const std::string& input) {
       s.main().cmdLGL.userClick();
       frmLGS& w = s.p.windows().form(frmLGS::kWindow);
       w.Text1.userType("1");
       Return(w.Text1);
       // Both values go through the same field in turn: the input under test, then a plain 1,
       // which leaves the bracket as the only error.
       for (const std::string& cell : {input, std::string("1")}) {
         w.Text2.userType(cell);
         Return(w.Text2);
       }
       w.cmdRun.userClick();
       // The result window may not be loaded at all, so a null pointer counts as no result, just
       // as a hidden window does.
       Form* result = s.p.windows().loadedForm(frmLGSResultMatrix::kWindow);
       return w.gSolution.empty() && (result == nullptr || !result->Visible());
     }},
};

TEST(UnclosedBracket, EveryRoadNamesTheMissingParenthesisAndShowsNoResult) {
  // Two inputs also end in an operator, and one closes its first bracket but not its second; the
  // expected message is the same.
  const std::string inputs[] = {"SINH(2", "COSH(1+", "ARCOTH(2", "ARSINH(1)+TANH(2", "SIN(2", "SIN(1+"};
  for (const Road& road : kRoads) {
    for (const std::string& input : inputs) {
      SCOPED_TRACE(std::string(road.name) + ": " + input);
      // The emptiness checks need a new Shell for each pair, otherwise entries or messages from an
      // earlier pair could be counted.
      Shell shell;
      shell.start();
      const bool noResult = road.run(shell, input);
      std::vector<std::string> messages;
      for (const auto& call : shell.tp.messageBox().calls) messages.push_back(call.prompt);
      // Comparing the whole list fails on silence, on a repeated message and on any additional
      // one.
      EXPECT_EQ(messages, std::vector<std::string>{"Error: missing right parenthesis!"});
      EXPECT_TRUE(noResult);
    }
  }
}

}  // namespace
}  // namespace kv::test
