// A line stored in a calculator while its edit window is open shows in the
// edit window's text, and the refresh takes nothing from the calculator the
// user types in: it stays active with the keys in its field, the edit window
// keeps its place among the windows, and the next keys typed go into the
// calculator, not into the edit window's text (which a later Save would
// store).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "common/line_text.h"
#include "platform/services/files.h"
#include "shell_fixture.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Where the window stands among the shown windows, from the back.
long StackPlace(Program& p, const Form& w) {
  const auto& order = p.windows().zOrder();
  return std::find(order.begin(), order.end(), &w) - order.begin();
}

TEST(EditWindowRefreshKeys, ALineStoredBesideAnOpenEditWindowLeavesTheKeysInTheCalculator) {
  for (const UserStore& s : UserStores()) {
    // A formula line refreshes the formula store's window (the constant
    // line refreshes none); the plot window's Return draws the graph, which
    // takes the activation.
    const std::string file = s.file;
    if (!s.openEdit || file.find("Equations") == std::string::npos || file.starts_with("Plot")) continue;
    SCOPED_TRACE(s.file);
    StoreSession r;
    fs::create_directories(r.user());
    WriteFileBytes(r.user() + "/" + s.file, CrlfLines(s.old));
    r.start();
    s.open(r.p);
    StoreEditWindow* edit = s.openEdit(r.p);
    TextBox& field = s.field(r.p);
    Form& calculator = field.owner();
    // The user clicks into the calculator's field.
    calculator.SetFocus();
    field.userMouseDown(vbLeftButton, 0, 2, 2);
    field.setText("");
    const long editPlace = StackPlace(r.p, *edit);
    ASSERT_LT(editPlace, StackPlace(r.p, calculator));

    r.p.windows().SendKeys(s.typed.front() + "~");
    EXPECT_EQ(r.p.windows().activeForm(), &calculator);
    EXPECT_EQ(calculator.ActiveControl(), &field);
    EXPECT_EQ(StackPlace(r.p, *edit), editPlace);
    ASSERT_TRUE(edit->Visible());
    const Lines text = Stripped(SplitLines(edit->Text1.Text()));
    EXPECT_NE(std::find(text.begin(), text.end(), StripBlanks(s.typed.front())), text.end()) << edit->Text1.Text();

    const std::string shown = edit->Text1.Text();
    field.setText("");
    r.p.windows().SendKeys("3");
    EXPECT_EQ(field.Text(), "3");
    EXPECT_EQ(edit->Text1.Text(), shown);
    EXPECT_FALSE(edit->Edited());
  }
}

}  // namespace
}  // namespace kv::test
