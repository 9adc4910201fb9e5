// The smart calculator's settings on a first and on a later start: beside a
// window that keeps no state for it (a finance window) and beside the
// transposition window, whose state no start writes before the user's, it
// shows the first activation's font of 12 points and 4 decimal places, and
// the matrix windows' hidden evaluator reads a font size a line can take:
// on a later start the settings were read from nowhere (no size, no
// decimals), which showed a font of 10 points and rounded every result to a
// whole number.
#include <gtest/gtest.h>

#include <string>

#include "calc/smart/smallfrm4.h"
#include "common/settings_state.h"
#include "finance/finance_window.h"
#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_windows.h"
#include "platform/model/window_system.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"

namespace kv::test {
namespace {

TEST(SmartSettingsEveryStart, TheSmartCalculatorShowsTheFirstActivationsSettingsWhereNoStateIsSaved) {
  TempDir root;
  const std::string documents = root / "Documents", programFolder = root / "Program";
  for (const char* start : {"first start", "later start"}) {
    SCOPED_TRACE(start);
    ProgramOn on(documents, programFolder);
    Program& p = *on.program;
    const SettingsState& settings = p.settings();

    // The equation system solved through the hidden evaluator, cell by cell.
    auto& lgs = p.windows().form<frmLGS>(frmLGS::kWindow);
    lgs.Show();
    lgs.Text1.userType("2");
    lgs.Text1.userKey(13, 0, 13);
    for (const char* cell : {"1", "1", "3", "1", "-1", "1"}) {
      lgs.Text2.userType(cell);
      lgs.Text2.userKey(13, 0, 13);
    }
    EXPECT_GE(settings.gFontSizeSmart, 1) << "the evaluator's line would take a font of no size";
    lgs.cmdRun.userClick();
    EXPECT_EQ(p.windows().form<frmLGSResultMatrix>(frmLGSResultMatrix::kWindow).GridR.TextMatrix(1, 1), " 2");
    lgs.Hide();

    auto& smart = p.windows().form<smallfrm4>(smallfrm4::kWindow);
    auto& loan = dynamic_cast<FinanceWindow&>(p.windows().form("Form26"));
    loan.Show();
    loan.mnuRechner2_Click();
    ASSERT_TRUE(smart.Visible());
    EXPECT_EQ(smart.smrText1.FontSize(), 12) << "beside the loan window";
    EXPECT_EQ(settings.gDecimalPlacesSmart, 4) << "beside the loan window";
    smart.mnuBack_Click();
    loan.Hide();

    auto& transposition = p.windows().form(frmMtransposition::kWindow);
    transposition.Show();
    transposition.mnuKonstante_Click();
    ASSERT_TRUE(smart.Visible());
    EXPECT_EQ(smart.smrText1.FontSize(), 12) << "beside the transposition window";
    EXPECT_EQ(settings.gDecimalPlacesSmart, 4) << "beside the transposition window";
    EXPECT_EQ(settings.gFontSizeSmart, 12);

    // The program ends as the user ends it; the next start finds its folders.
    p.windows().form("FormH").userClose();
    ASSERT_TRUE(p.windows().ended());
  }
}

}  // namespace
}  // namespace kv::test
