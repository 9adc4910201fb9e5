// The final-capital window: its fields, frequency menus, the runs with their
// grid and summary lines, and the failures of a run.
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

#include "common/navigation_state.h"
#include "common/rounding.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "compound_fixture.h"

namespace kv::test {
namespace {

// Drives the final-capital window through its own controls and checks what it then shows and
// stores. Most tests open Form2 through the interest menu, fill in start capital, duration and
// yearly rate, click cmdRun, and read the grid, the summary box cbo4 and the recorded message box
// calls. Up to five extra rates come from the fields in Frame2, and a menu item sets the periods
// per year. Two values are shared with the rest of the program: gDecimalPlaces shapes the display,
// and gLastResult receives the main rate's result, so tests preset them before a run and read them
// afterwards.
class FinalCapital : public CompoundTest {
 protected:
  Form2& Window() { return Open<Form2>("cmdZZ", "Form2"); }
  static void Fill(Form2& w, const std::string& k0, const std::string& years, const std::string& rate) {
    w.Text1.setText(k0);
    w.Text2.setText(years);
    w.Text3.setText(rate);
  }
  // The grid reports colours for its current cell only, so reading one moves Row and Col there and
  // leaves them there.
  static Color CellBack(FlexGrid& g, Long r, Long c) {
    g.setRow(r);
    g.setCol(c);
    return g.CellBackColor();
  }
  static Color CellFore(FlexGrid& g, Long r, Long c) {
    g.setRow(r);
    g.setCol(c);
    return g.CellForeColor();
  }
  static std::string Rounded(double x, Integer places) { return Str(RoundDecimals(double(x), places)); }
};

TEST_F(FinalCapital, YearlyRunFillsYearsSummaryAndLastResult) {
  Form2& w = Window();
  Fill(w, "1000", "10", "5");
  w.cmdRun.userClick();
  EXPECT_TRUE(Messages().empty());
  // Ten years need rows 0 to 10; the grid is given 15, so there are empty rows below the last
  // year.
  EXPECT_EQ(w.Grid1.Rows(), 15);
  EXPECT_EQ(w.Grid1.TextMatrix(0, 0), "Year");
  EXPECT_EQ(w.Grid1.TextMatrix(0, 1), "Interest [%] =5");
  // With the extra rate fields left empty, their columns are still headed, with a rate of 0, and
  // stay blank below.
  EXPECT_EQ(w.Grid1.TextMatrix(0, 6), "Interest [%] =0");
  for (Long b = 1; b <= 10; ++b) {
    EXPECT_EQ(w.Grid1.TextMatrix(b, 0), Str(b));
    EXPECT_EQ(w.Grid1.TextMatrix(b, 1), Rounded(std::pow(1.05, b) * 1000, 2)) << b;
    EXPECT_EQ(w.Grid1.TextMatrix(b, 2), "");
  }
  // The leading space is the place Str keeps for the sign of a non-negative number. 1000 * 1.05^10
  // is 1628.8946, shown with two decimals.
  EXPECT_EQ(w.Grid1.TextMatrix(10, 1), " 1628.89");
  EXPECT_EQ(w.Grid1.TextMatrix(11, 0), "");
  const std::string line =
      "     Final amount after 10 year(s):  1628.89     Interest earned:  628.89      Interest rate:  5";
  EXPECT_EQ(w.cbo4.ListCount(), 1);
  EXPECT_EQ(w.cbo4.List(0), line);
  EXPECT_EQ(w.cbo4.Text(), line);
  // The stored result is the rounded 1628.89, not the full 1628.8946 behind it.
  EXPECT_EQ(tp->navigation().gLastResult, 1628.89);
  EXPECT_EQ(tp->settings().gDecimalPlaces, 2);
}

TEST_F(FinalCapital, EveryFifthYearIsMarkedButNeverTheBrokenYear) {
  Form2& w = Window();
  // Ten and a half years give ten whole-year rows and a broken year in row 11.
  Fill(w, "1000", "10.5", "5");
  w.mnuTovikhalbjährlich.userClick();
  w.cmdRun.userClick();
  for (Long b = 1; b <= 11; ++b) {
    const bool fifth = b == 5 || b == 10;
    // In row 11 the year cell keeps colour 0 because no colour is set there, while the amount cell
    // beside it is white like an ordinary year. Rows 5 and 10 take the fifth-year colour in both
    // columns, but blue text only in the amount column.
    EXPECT_EQ(CellBack(w.Grid1, b, 0), b == 11 ? 0u : fifth ? kFifthYearColor : kWhite) << b;
    EXPECT_EQ(CellBack(w.Grid1, b, 1), fifth ? kFifthYearColor : kWhite) << b;
    EXPECT_EQ(CellFore(w.Grid1, b, 1), fifth ? kBlue : kBlack) << b;
    EXPECT_EQ(CellFore(w.Grid1, b, 0), b == 11 ? 0u : kBlack) << b;
  }
  EXPECT_EQ(w.Grid1.TextMatrix(11, 0), "10.5");
  EXPECT_EQ(w.Label1.Caption(), "Compound interest: half-yearly");
}

TEST_F(FinalCapital, BrokenYearsFollowTheFrequency) {
  const struct {
    // The \xE4 in these names is the single Latin-1 byte for the umlaut. The escape ends there
    // only because the next letter, h, is no hex digit; a name going on with a to f would need its
    // literal split.
    const char* menu;
    const char* years;
    Long brokenRow;
    Long rows;
    // Written in the order of the steps: whole years compound first, then the whole periods of the
    // broken year, then simple interest on what is left. For 10.3 years monthly, 120 periods are
    // followed by 0.3 * 12 = 3.6, that is 3 more periods and 0.6 of one at simple interest. Half a
    // year credited yearly holds no whole period, so it gives 1000 * 1.025 = 1025.
    double expected;
  } cases[] = {
      {"mnuj\xE4hrlich", "0.5", 1, 6, 1000 * (1 + 5.0 / 100 * 0.5)},
      {"mnumonatlich", "10.25", 11, 15, std::pow(1 + 5.0 / 1200, 3) * (std::pow(1 + 5.0 / 1200, 120) * 1000)},
      {"mnumonatlich", "10.3", 11, 15,
       std::pow(1 + 5.0 / 1200, 3) * (std::pow(1 + 5.0 / 1200, 120) * 1000) * (1 + 5.0 / 1200 * 0.6)},
      {"mnuviertelj\xE4hrlich", "2.5", 3, 8,
       std::pow(1 + 5.0 / 400, 2) * (std::pow(1 + 5.0 / 400, 8) * 1000)},
  };
  for (const auto& c : cases) {
    Form2& w = Window();
    // The item is looked up by name so that one loop can serve several frequencies. It is clicked
    // before Fill and the run because choosing a frequency clears the output.
    w.control<Menu>(c.menu).userClick();
    Fill(w, "1000", c.years, "5");
    w.cmdRun.userClick();
    EXPECT_EQ(w.Grid1.Rows(), c.rows) << c.years;
    EXPECT_EQ(w.Grid1.TextMatrix(c.brokenRow, 0), c.years);
    EXPECT_EQ(w.Grid1.TextMatrix(c.brokenRow, 1), Rounded(c.expected, 2)) << c.years;
    EXPECT_EQ(tp->navigation().gLastResult, RoundDecimals(double(c.expected), 2)) << c.years;
    // Leaves the window, so that the next pass enters it again through the interest menu.
    w.mnuZuruck.userClick();
  }
}

TEST_F(FinalCapital, DurationEndingInItsPointHasNoBrokenYear) {
  Form2& w = Window();
  // The point has no digits after it, so the fraction is 0 and the duration counts as three whole
  // years: 1000 * 1.05^3 = 1157.625, shown as 1157.63. Row 4, where a broken year would stand,
  // must stay blank.
  Fill(w, "1000", "3.", "5");
  w.cmdRun.userClick();
  EXPECT_EQ(w.Grid1.TextMatrix(3, 1), " 1157.63");
  EXPECT_EQ(w.Grid1.TextMatrix(4, 0), "");
  EXPECT_EQ(w.Grid1.TextMatrix(4, 1), "");
}

TEST_F(FinalCapital, ExtraRatesFillTheirColumnsAndSummaryLines) {
  Form2& w = Window();
  w.Command2.userClick();
  EXPECT_TRUE(w.Frame2.Visible());
  EXPECT_TRUE(w.TextZ1.hasFocus());
  // Extra rate n goes to column n + 1, since column 1 belongs to the main rate. The fourth rate is
  // 0 on purpose, to show that such a column is skipped without stopping the ones after it.
  const std::vector<std::string> rates{"1", "2", "3.5", "0", "6"};
  const std::array<TextBox*, 5> fields{&w.TextZ1, &w.TextZ2, &w.TextZ3, &w.TextZ4, &w.Textz5};
  for (int i = 0; i < 5; ++i) fields[i]->setText(rates[i]);
  w.Command1.userClick();
  EXPECT_FALSE(w.Frame2.Visible());
  Fill(w, "100", "2", "5");
  w.cmdRun.userClick();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(w.Grid1.TextMatrix(0, 4), "Interest [%] =3.5");
  EXPECT_EQ(w.Grid1.TextMatrix(2, 4), Rounded(std::pow(1.035, 2) * 100, 2));
  // A rate of 0 gets its heading but no amounts and no summary line.
  EXPECT_EQ(w.Grid1.TextMatrix(0, 5), "Interest [%] =0");
  EXPECT_EQ(w.Grid1.TextMatrix(2, 5), "");
  EXPECT_EQ(w.Grid1.TextMatrix(2, 6), " 112.36");
  // One line for the main rate and four for the extra rates other than 0. The box shows the line
  // added last, the one for 6 percent.
  EXPECT_EQ(w.cbo4.ListCount(), 5);
  EXPECT_EQ(w.cbo4.Text(), w.cbo4.List(4));
  EXPECT_NE(w.cbo4.Text().find("Interest rate:  6"), std::string::npos);
  // The last result stays with the main rate, 100 * 1.05^2 = 110.25, and is not replaced by the
  // 112.36 of the last column.
  EXPECT_EQ(tp->navigation().gLastResult, 110.25);
}

TEST_F(FinalCapital, InputChecksOfTheRunButton) {
  const struct {
    const char* k0;
    const char* years;
    const char* rate;
    // Goes into the first extra rate field. Its message quotes the text as the check sees it,
    // without spaces and in upper case, so " 2 x" comes back as 2X.
    const char* extra;
    const char* message;
  } cases[] = {
      {"1000", "10", "3.5.1", "", " Error! One dot too much. *** 3.5.1 ***"},
      {"1000", "1,5", "5", "", "Use < . > (dot) instead of < , > (comma) for input ... (1,5)"},
      {"1000a", "10", "5", "", "Error at input of start capital"},
      {"1000", "-10", "5", "", "Error at input of duration"},
      {"1000", "10", "5%", "", "Error at input of interest rate"},
      {"1000", "10", "5", "2,5", "Use < . > (dot) instead of < , > (comma) for input ... (2,5)"},
      {"1000", "10", "5", " 2 x", "Error at input of interest rate *** 2X ***"},
      {"1000", "10", "5", "3.5.1", " Error! One dot too much. *** 3.5.1 ***"},
  };
  for (const auto& c : cases) {
    Form2& w = Window();
    // An empty extra rate keeps the first run down to a single summary line, which the ASSERT
    // below counts.
    w.TextZ1.setText("");
    Fill(w, "1000", "10", "5");
    // A good run comes first so that there are amounts and a summary line for the refused run to
    // remove.
    w.cmdRun.userClick();
    ASSERT_EQ(w.cbo4.ListCount(), 1);
    Fill(w, c.k0, c.years, c.rate);
    w.TextZ1.setText(c.extra);
    ClearMessages();
    w.cmdRun.userClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message}) << c.message;
    // No result of an earlier run stands beside the refused inputs.
    EXPECT_EQ(w.Grid1.TextMatrix(1, 1), "") << c.message;
    EXPECT_EQ(w.cbo4.ListCount(), 0) << c.message;
    w.mnuZuruck.userClick();
  }
}

TEST_F(FinalCapital, RangeChecksComeAfterTheHeadings) {
  // These inputs are well-formed numbers, or empty and read as 0, so they pass the text checks and
  // fail on their value. A negative duration does not get this far: the text check already refuses
  // it.
  const struct {
    const char* k0;
    const char* years;
    const char* rate;
    const char* message;
  } cases[] = {
      {"", "10", "5", "Start capital cannot be zero or less than zero!"},
      {"1000", "0", "5", "Duration cannot be zero or less than zero!"},
      {"1000", "10", "0", "Interest rate cannot be zero or less than zero!"},
  };
  for (const auto& c : cases) {
    Form2& w = Window();
    Fill(w, c.k0, c.years, c.rate);
    // An unusual value, to show that a refused run leaves the decimal setting as it was.
    tp->settings().gDecimalPlaces = 9;
    ClearMessages();
    w.cmdRun.userClick();
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(w.Grid1.TextMatrix(0, 0), "Year");
    EXPECT_EQ(w.Grid1.TextMatrix(1, 1), "");
    EXPECT_EQ(tp->settings().gDecimalPlaces, 9);
    w.mnuZuruck.userClick();
  }
}

TEST_F(FinalCapital, MonthlyRunStopsAtYear2731WithItsTag) {
  Form2& w = Window();
  w.mnumonatlich.userClick();
  // The year number times 12 must fit a 16-bit Integer: 2730 * 12 = 32760 does, 2731 * 12 = 32772
  // is over 32767. The tiny rate keeps the capital small, so the period count is the only thing
  // that can overflow.
  Fill(w, "1", "3000", "0.001");
  tp->settings().gDecimalPlaces = 4;
  w.cmdRun.userClick();
  EXPECT_EQ(Messages(), std::vector<std::string>{"Error! \n\rerrZZ1-3"});
  // The years computed before the error stay in the grid.
  EXPECT_NE(w.Grid1.TextMatrix(2730, 1), "");
  EXPECT_EQ(w.Grid1.TextMatrix(2731, 1), "");
  EXPECT_EQ(tp->settings().gDecimalPlaces, 4);
}

TEST_F(FinalCapital, OverflowEndsTheRunInTheSummaryBox) {
  Form2& w = Window();
  // At 100 percent the capital doubles each year, so 1E30 passes the Double limit of about 1.8E308
  // in year 925. Credited yearly, 2000 periods still fit an Integer, so it is the amount that
  // overflows and not the period count.
  Fill(w, "1000000000000000000000000000000", "2000", "100");
  tp->navigation().gLastResult = 7;
  w.cmdRun.userClick();
  EXPECT_TRUE(Messages().empty());
  // This overflow is reported in the summary box, without a message box. The list entry carries
  // ten leading spaces that the box's text does not.
  EXPECT_EQ(w.cbo4.Text(), "Data overflow! ");
  EXPECT_EQ(w.cbo4.List(0), "          Data overflow! ");
  EXPECT_EQ(w.cbo4.ForeColor(), kBlue);
  EXPECT_EQ(w.cbo4.FontSize(), 12);
  // The 7 set before the run survives, because a run that overflows stores no result.
  EXPECT_EQ(tp->navigation().gLastResult, 7);
  EXPECT_EQ(tp->settings().gDecimalPlaces, 2);
  // Year 900, at about 8.5E300, is still in range and keeps its amount.
  EXPECT_NE(w.Grid1.TextMatrix(900, 1), "");
}

TEST_F(FinalCapital, DecimalSettingShapesTheDisplayButNotTheLastResult) {
  Form2& w = Window();
  Fill(w, "1000", "10", "5");
  tp->settings().gDecimalPlaces = 0;
  w.cmdRun.userClick();
  EXPECT_EQ(w.Grid1.TextMatrix(10, 1), " 1629");
  // The stored result has two decimals whatever the display setting is.
  EXPECT_EQ(tp->navigation().gLastResult, 1628.89);
  // A setting above 22 is cut to 22 and written back by the run. With that many places rounding
  // changes nothing visible, so the cell equals Str of the unrounded amount.
  tp->settings().gDecimalPlaces = 30;
  w.cmdRun.userClick();
  EXPECT_EQ(w.Grid1.TextMatrix(10, 1), Str(std::pow(1.05, 10) * 1000));
  EXPECT_EQ(tp->settings().gDecimalPlaces, 22);
}

TEST_F(FinalCapital, FrequencyItemsClearTheOutputAndNameTheFrequency) {
  const struct {
    // Items from the main menu and from the popup menu are mixed here; both kinds have to set the
    // same frequency, caption and colour.
    const char* item;
    Integer perYear;
    const char* caption;
    Color colour;
  } cases[] = {
      {"mnumonatlich", 12, "Compound interest: monthly", kRed},
      {"mnuTovikviertelj\xE4hrlich", 4, "Compound interest: quarterly", kRed},
      {"mnuhalbj\xE4hrlich", 2, "Compound interest: half-yearly", kRed},
      {"mnuTovikj\xE4hrlich", 1, "Compound interest: yearly", kBlack},
  };
  Form2& w = Window();
  for (const auto& c : cases) {
    // Each pass fills the grid and the box again, otherwise the checks for cleared output would
    // pass on an empty window. The run uses the frequency of the pass before.
    Fill(w, "1000", "3", "5");
    w.cmdRun.userClick();
    w.control<Menu>(c.item).userClick();
    EXPECT_EQ(w.Verzinsung(), c.perYear);
    EXPECT_EQ(w.Label1.Caption(), c.caption);
    EXPECT_EQ(w.Label1.ForeColor(), c.colour);
    // Even the headings are cleared, not only the amounts.
    EXPECT_EQ(w.Grid1.TextMatrix(0, 0), "") << c.item;
    EXPECT_EQ(w.Grid1.TextMatrix(1, 1), "") << c.item;
    EXPECT_EQ(w.cbo4.ListCount(), 0);
    EXPECT_EQ(w.cbo4.Text(), "");
  }
}

TEST_F(FinalCapital, ReturnInTheInputFields) {
  const struct {
    const char* text;
    const char* shown;
    bool accepted;
    // The field's number follows its text even when Return refuses it: it is the value of the
    // leading part that reads as a number, so 1.2.3 gives 1.2 and 12a gives 12. The exponent form
    // 1e3 is read as 1000 and still refused.
    double value;
  } cases[] = {
      {"1000,50", "1000.50", true, 1000.5}, {"", "", true, 0},       {"+500", "+500", true, 500},
      {"1.2.3", "1.2.3", false, 1.2},       {"-5", "-5", false, -5},  {"1e3", "1e3", false, 1000},
      {".", ".", false, 0},                 {"+", "+", false, 0},
      {"12a", "12a", false, 12},            {"1..5", "1..5", false, 1},
  };
  for (const auto& c : cases) {
    Form2& w = Window();
    // The focus has to start in Text1, so that finding it there after a refusal, or in Text2 after
    // an accepted number, tells the two outcomes apart.
    w.Text1.SetFocus();
    ClearMessages();
    Enter(w.Text1, c.text);
    EXPECT_EQ(w.Text1.Text(), c.shown);
    EXPECT_EQ(w.pK, c.value) << c.text;
    if (c.accepted) {
      EXPECT_TRUE(Messages().empty()) << c.text;
      EXPECT_TRUE(w.Text2.hasFocus()) << c.text;
    } else {
      EXPECT_EQ(Messages(), std::vector<std::string>{"Input error!  *** (" + std::string(c.shown) + ") ***"});
      EXPECT_TRUE(w.Text1.hasFocus()) << c.text;
    }
    w.mnuZuruck.userClick();
  }
  Form2& w = Window();
  Enter(w.Text3, "4,5");
  EXPECT_EQ(w.pZins, 4.5);
  EXPECT_TRUE(w.cmdRun.hasFocus());
  // Return in the rate field only moves the focus to the Run button; the computation has not
  // started.
  EXPECT_EQ(w.Grid1.TextMatrix(1, 1), "");
  // Setting the text is enough to update pJahr, with no Return needed. It is a whole number
  // rounded half to even, so 2.5 gives 2 and 3.5 gives 4.
  w.Text2.setText("2.5");
  EXPECT_EQ(w.pJahr, 2);
  w.Text2.setText("3.5");
  EXPECT_EQ(w.pJahr, 4);
}

TEST_F(FinalCapital, ExtraRateReturnMovesOnToTheCloseButton) {
  Form2& w = Window();
  w.Command2.userClick();
  Enter(w.TextZ1, "2,5");
  EXPECT_EQ(w.TextZ1.Text(), "2.5");
  EXPECT_TRUE(w.TextZ2.hasFocus());
  // The last rate field has no successor, so Return there passes the focus to the Close button.
  Enter(w.Textz5, "1");
  EXPECT_TRUE(w.Command1.hasFocus());
  // Double clicks on the window and on the frame are sent one after the other, and only the state
  // after both is checked.
  w.userDblClick();
  w.Frame2.userDblClick();
  EXPECT_FALSE(w.Frame2.Visible());
}

TEST_F(FinalCapital, RightButtonOpensThePopupOnTheBackgroundAndFrames) {
  Form2& w = Window();
  tp->windows().clearPopups();
  // The left button must request nothing, so the count of three below comes from the right clicks
  // alone.
  w.userMouseDown(vbLeftButton, 0, 5, 5);
  EXPECT_TRUE(tp->windows().popups().empty());
  w.userMouseDown(vbRightButton, 0, 5, 5);
  w.Frame1.userMouseDown(vbRightButton, 0, 5, 5);
  w.Frame3.userMouseDown(vbRightButton, 0, 5, 5);
  ASSERT_EQ(tp->windows().popups().size(), 3u);
  for (const PopupRequest& r : tp->windows().popups()) EXPECT_EQ(r.menu, &w.mnuTovik);
  EXPECT_EQ(w.mnuTovikKommaStelle.Caption(), "Deci&mal");
  EXPECT_EQ(w.mnuTovikmonatlich.Caption(), "Monthly");
}

TEST_F(FinalCapital, NumbersBeyondTheDoubleRangeAreRefusedByTheirField) {
  // 309 nines are nearly 1E309, beyond the largest Double of about 1.8E308, although each
  // character is a valid digit.
  const std::string huge(309, '9');
  const struct {
    std::string k0, years, rate, extra, message;
  } cases[] = {
      {huge, "10", "5", "", "Error at input of start capital"},
      {"1000", huge, "5", "", "Error at input of duration"},
      {"1000", "10", huge, "", "Error at input of interest rate"},
      {"1000", "10", "5", huge, "Error at input of interest rate *** " + huge + " ***"},
  };
  for (const auto& c : cases) {
    Form2& w = Window();
    ClearMessages();
    // Typing the text in goes through the field's change handler as well.
    EXPECT_NO_THROW(Fill(w, c.k0, c.years, c.rate));
    w.TextZ1.setText(c.extra);
    // The conversion failure has to end in the field's own message and not leave the click as an
    // exception.
    EXPECT_NO_THROW(w.cmdRun.userClick());
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(w.cbo4.ListCount(), 0);
    w.mnuZuruck.userClick();
  }
  Form2& w = Window();
  w.Text1.SetFocus();
  ClearMessages();
  Enter(w.Text1, huge);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Input error!  *** (" + huge + ") ***"});
  EXPECT_TRUE(w.Text1.hasFocus());
  // A start capital of 308 digits is still a number.
  w.TextZ1.setText("");
  // 308 nines are just under 1E308. One year at 5 percent gives about 1.05E308, so the result
  // still fits a Double as well.
  Fill(w, std::string(308, '9'), "1", "5");
  ClearMessages();
  w.cmdRun.userClick();
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  EXPECT_EQ(w.cbo4.ListCount(), 1);
}

TEST_F(FinalCapital, FieldCaptionsAndSmartCalculatorKey) {
  Form2& w = Window();
  EXPECT_EQ(w.L1.Caption(), "Start capital");
  EXPECT_EQ(w.L2.Caption(), "Duration (years)");
  EXPECT_EQ(w.L3.Caption(), "Interest rate p.a. [%]");
  EXPECT_EQ(w.Command2.Caption(), "Multi interest rate");
  EXPECT_EQ(w.cmdRun.Caption(), "Run!");
  EXPECT_EQ(w.Command1.Caption(), "Close");
  EXPECT_EQ(w.LabelZ1.Caption(), "Interest rate 1");
  EXPECT_EQ(w.Labelz5.Caption(), "Interest rate 5");
  // The smart calculator beside it keeps its state under this window's key.
  w.mnuRechner2.userClick();
  // The key must be this window's own, so that its calculator state is not mixed with that of
  // another host window.
  EXPECT_EQ(tp->smartHandOver().gSmartHostKey, "Smartzz1");
  EXPECT_TRUE(form("smallfrm4").Visible());
}

TEST_F(FinalCapital, LoadSizesFromTheScreen) {
  // The width has to be set before the window is first asked for, because loading computes the
  // sizes from it. The window is loaded directly here, without going through the interest menu.
  tp.screen().width = 12000;
  Form2& w = window<Form2>("Form2");
  EXPECT_EQ(w.h, 6930);
  EXPECT_EQ(w.w, 10115);
  // A year column of 626 and six rate columns of 1521 would add up to 9752, which fits the window
  // width of 10115.
  EXPECT_EQ(w.Grid1.ColWidth(0), 626);
  EXPECT_EQ(w.Grid1.ColWidth(6), 1521);
  EXPECT_EQ(w.Label1.Caption(), "Compound interest: yearly");
  EXPECT_EQ(w.Caption(), "Compound interest 1 (end capital)");
  EXPECT_FALSE(w.Command3.Visible());
  EXPECT_EQ(tp->settings().gDecimalPlaces, 2);
}

// Before any run the window shows its empty result table whole: the year
// column and the six rate columns side by side, each under its heading.
void ExpectAllHeadedColumnsShown(Form2& w, float tx, float ty) {
  FlexGrid& g = w.Grid1;
  EXPECT_EQ(g.Rows(), 50);
  // An ASSERT because the loop below reads columns 0 to 6. In a helper it only returns from the
  // helper, and the calling test goes on.
  ASSERT_EQ(g.Cols(), 7);
  const QImage image = w.WindowImage().qimage();
  // Frame, grid and row positions are in twips, each relative to its container. Their sum divided
  // by twips per pixel gives the image row, here the middle of the heading row.
  const int y = static_cast<int>((w.Frame3.Top() + g.Top() + g.rowTop(0) + g.RowHeight(0) / 2) / ty);
  for (Long c = 0; c < 7; ++c) {
    EXPECT_EQ(g.TextMatrix(0, c), c == 0 ? "Year" : "Interest [%] =") << c;
    const Single left = g.columnLeft(c);
    ASSERT_GE(left, 0) << "column " << c << " is scrolled out of view";
    EXPECT_LE(left + g.ColWidth(c), g.Width()) << c;
    // Beside its centred heading the cell shows the heading row's grey.
    const int x = static_cast<int>((w.Frame3.Left() + g.Left() + left) / tx) + 4;
    EXPECT_EQ(QColor(image.pixel(x, y)), QColor(230, 230, 230)) << "column " << c;
  }
}

TEST_F(FinalCapital, OpenedWindowShowsAllSevenHeadedColumns) {
  Form2& w = Window();
  // On the fixture's screen, 28800 wide, the window opens at 11900; the narrower screen in the
  // next test gives 10115.
  EXPECT_EQ(w.w, 11900);
  ExpectAllHeadedColumnsShown(w, tp->windows().twipsPerPixelX(), tp->windows().twipsPerPixelY());
}

TEST_F(FinalCapital, OpenedWindowShowsAllSevenHeadedColumnsOnANarrowScreen) {
  tp.screen().width = 12000;
  Form2& w = Window();
  EXPECT_EQ(w.w, 10115);
  ExpectAllHeadedColumnsShown(w, tp->windows().twipsPerPixelX(), tp->windows().twipsPerPixelY());
}

// The help page says, word for word, how the final capital is computed,
// and its example gives in the window the result the page prints.
TEST_F(FinalCapital, TheHelpPageReadsAsWrittenAndItsExampleGivesItsResult) {
  Form2& w = Window();
  w.mnuInfo.userClick();
  // The fixture registers frmInfo as a plain window with an empty list, so the text found in it
  // was put there by Form2.
  ListBox& list = form("frmInfo").control<ListBox>("List1");
  const std::string stars(65, '*');
  const std::vector<std::string> page = {
      "",
      "",
      "Korvilon uses the decimal point for numbers. Finalise your input with the return key.",
      "",
      "",
      "A short introduction to compound interest 1 (final capital):",
      stars,
      "For compound interest 1, the input is:",
      "\tthe start capital,",
      "\tthe duration and",
      "\tthe yearly interest rate.",
      "From these inputs Korvilon computes the final capital, with interest compounded.",
      "",
      "",
      "Example:",
      stars,
      "5000.- $ are to be invested, and 5.25% interest is offered.",
      "What is the final capital after 15 years?",
      "",
      "To solve this question, perform the following steps:",
      "\tEnter in the input field for the start capital:\t\t5000",
      "\tEnter in the input field for the duration in years:\t15",
      "\tEnter in the input field for the interest rate p.a in %:\t5.25",
      "Start the computation either with the return key or by a mouse click on the <Run!> button.",
      "You obtain as result: 10772.13 $ (for interest credited yearly).",
      "",
      "",
      "The <Multi interest rate> button lets you enter up to 5 additional interest rates.",
      "The multi interest rate calculation is started with the <Run!> button.",
  };
  // The list may go on after these lines. The ASSERT keeps the loop from reading entries that do
  // not exist.
  ASSERT_GE(list.ListCount(), static_cast<int>(page.size()));
  for (std::size_t i = 0; i < page.size(); ++i)
    EXPECT_EQ(list.List(static_cast<int>(i)), std::string(10, ' ') + page[i]) << "line " << i;

  // These are the inputs of the page's example, 5000 * 1.0525^15, so a change to the computation
  // or to the printed result shows up here.
  Fill(w, "5000", "15", "5.25");
  w.cmdRun.userClick();
  EXPECT_EQ(w.Grid1.TextMatrix(15, 1), " 10772.13");
}

}  // namespace
}  // namespace kv::test
