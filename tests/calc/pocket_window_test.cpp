// The pocket calculator window: load, layout, window files per caller,
// reset, clock, menus and the ways out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "calc/pocket/pocket_state.h"
#include "common/folder_state.h"
#include "common/settings_state.h"
#include "common/window_positions.h"
#include "pocket_fixture.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::FileBytes;
using test::Pocket;
using Lines = std::vector<std::string>;

// A DeckRecord lists top, left, height, width, whereas Move takes left, top, width, height. So
// Move(1500, 1200, 6000, 4000) compares equal to {1200, 1500, 4000, 6000}, and swapped pairs in an
// expected value are easily overlooked.
DeckRecord PlaceOf(const Form& f) { return DeckRecordOf(f); }

TEST(PocketWindow, LoadSetsCaptionsTipsAndDecimalPlaces) {
  Pocket pocket(28800, 16200, false);
  // A value other than the expected 4 is set before the window is created, so the check below
  // proves that loading overwrites the setting rather than finding it at 4 already.
  pocket.p.settings().gDecimalPlaces = 7;
  form1& f = pocket.calc();
  EXPECT_EQ(f.Caption(), "Pocket calculator");
  EXPECT_EQ(pocket.p.settings().gDecimalPlaces, 4);
  EXPECT_FALSE(f.Label3.Visible());
  EXPECT_FALSE(f.TextX.Visible());
  EXPECT_TRUE(f.Option1.Value());
  EXPECT_TRUE(f.pOptionDEGflag);
  EXPECT_FALSE(f.ArcRadflag);
  EXPECT_EQ(f.P1.FontSize(), 10);
  EXPECT_TRUE(f.P1.FontBold());

  // The ampersands belong to the stored captions, where they mark the access key, so they are
  // compared too.
  const std::pair<Menu*, const char*> captions[] = {
      {&f.mnuSchrift, "Font"},     {&f.mnuFSize, "Size"},          {&f.mnuFarbe, "Colour"},
      {&f.mnuReset, "&ResetWindow"}, {&f.mnuTrans, "Transfer"},    {&f.mnuatoa, "Result 1 to value a"},
      {&f.mnubtob, "Result 2 to value b"}, {&f.mnuCHANGEab, "E&xchange a and b"}, {&f.mnuTrigo, "Trigo"},
      {&f.cmdCot, "Cot(a)"},       {&f.mnuArcus, "Arcus"},
      {&f.mnuSininRAD, "ArcSin(a) - Result in radians (input: radians)"},
      {&f.mnuArcCotRad, "ArcCot(a) - Result in radians (input: radians)"},
      {&f.cmdLnx, "l&n(a)"},       {&f.mnuLb, "lb(&a)"},           {&f.cmdaHOCHb, "a p&ower b"},
      {&f.cmdTime, "Uhr"},         {&f.mnuCLS, "Leeren"},          {&f.mnuKommastelle, "Deci&mal"},
      {&f.mnuHoldOn, "HoldOn"},    {&f.mnuHelp, "Info"},           {&f.mnuInfo, "Info"},
      {&f.mnuAboutKVL, "About KVL"}, {&f.mnuBack, "&Back"},        {&f.mnuSchliessen, "&Exit KVL"},
  };
  // The control name is appended to a failure, since the loop line alone would not tell which
  // table entry was wrong.
  for (const auto& [menu, caption] : captions) EXPECT_EQ(menu->Caption(), caption) << menu->Name();

  const std::pair<Control*, const char*> tips[] = {
      {&f.cmdPlus, "Addition"},       {&f.cmdminus, "Subtraction"},  {&f.cmdmuti, "Multiplication"},
      {&f.cmddivide, "Division"},     {&f.cmdSq, "Take square"},     {&f.cmdSqrt, "Square root"},
      {&f.Text1, "Input field for value a"}, {&f.Text2, "Input field for value b"},
      {&f.Option1, "Angle input is in degrees (DEG)"}, {&f.Option2, "Angle input is in radians (RAD)"},
  };
  for (const auto& [control, tip] : tips) EXPECT_EQ(control->ToolTipText(), tip) << control->Name();
  EXPECT_FALSE(f.Text2.TabStop());
  EXPECT_FALSE(f.Option1.TabStop());
  EXPECT_EQ(f.cmdSqrt.TabIndex(), 7);
}

// Compares whole caption lists, so a missing, additional or reordered entry fails as well as a
// wrong text. Entries such as "l&n(a)" stand on the bar itself, while the sub-lists are read from
// items() of their parent menu.
TEST(PocketWindow, TheMenuBarShowsItsMenusAndItemsInOrder) {
  Pocket pocket;
  form1& f = pocket.calc();
  auto captions = [](const std::vector<Menu*>& menus) {
    Lines out;
    for (const Menu* m : menus) out.push_back(m->Caption());
    return out;
  };
  EXPECT_EQ(captions(f.topMenus()),
            (Lines{"Font", "&ResetWindow", "Transfer", "E&xchange a and b", "Trigo", "Arcus", "l&n(a)", "l&g(a)",
                   "lb(&a)", "e po&wer a", "a p&ower b", "Uhr", "Leeren", "Deci&mal", "HoldOn", "Info", "&Back",
                   "&Exit KVL"}));
  EXPECT_EQ(captions(f.mnuSchrift.items()), (Lines{"Size", "Colour"}));
  EXPECT_EQ(captions(f.mnuTrans.items()),
            (Lines{"Result 1 to value a", "Result 1 to value b", "Result 2 to value a", "Result 2 to value b"}));
  EXPECT_EQ(captions(f.mnuTrigo.items()), (Lines{"Sin(a)", "Cos(a)", "Tan(a)", "Cot(a)"}));
  EXPECT_EQ(
      captions(f.mnuArcus.items()),
      (Lines{"ArcSin(a) - Result in degrees (input: radians)", "ArcSin(a) - Result in radians (input: radians)",
             "ArcCos(a) - Result in degrees (input: radians)", "ArcCos(a) - Result in radians (input: radians)",
             "ArcTan(a) - Result in degrees (input: radians)", "ArcTan(a) - Result in radians (input: radians)",
             "ArcCot(a) - Result in degrees (input: radians)", "ArcCot(a) - Result in radians (input: radians)"}));
  EXPECT_EQ(captions(f.mnuHelp.items()), (Lines{"Info", "About KVL"}));
}

TEST(PocketWindow, NoWindowFileBeforeTheSettingsFolderIsSet) {
  // This is where the file would land if the path were built with no folder in front. It must be
  // absent beforehand, or the later check would prove nothing.
  const std::string stray = "/Deckfrm100.BIN";
  ASSERT_FALSE(fs::exists(stray));
  Pocket pocket(28800, 16200, false);
  pocket.p.folders().gDeckFolder = "";
  form1& f = pocket.calc();
  f.Show();
  f.mnuHoldOn.userClick();
  // The result is noted and the file removed before the check, so that a failing run leaves
  // nothing behind to stop the next run at the ASSERT above. Removing a file that does not exist
  // is no error.
  const bool written = fs::exists(stray);
  fs::remove(stray);
  EXPECT_FALSE(written);
  EXPECT_EQ(PlaceOf(f), (DeckRecord{4860, 4860, 6480, 10000}));
}

TEST(PocketWindow, FirstOpeningTakesTheDefaultPlaceAndMakesNoFile) {
  Pocket pocket(16000, 12000);
  form1& f = pocket.calc();
  // Top and left both equal 0.3 of the screen height (0.3 * 12000 = 3600) and the height equals
  // 0.4 of it (4800). The width of 8000 stays below the 10000 limit that applies on the 28800-twip
  // screen.
  EXPECT_EQ(PlaceOf(f), (DeckRecord{3600, 3600, 4800, 8000}));
  EXPECT_FALSE(fs::exists(pocket.file("Deckfrm100")));
  EXPECT_TRUE(f.Visible());
}

TEST(PocketWindow, HoldOnKeepsThePlaceForTheNextShowing) {
  Pocket pocket;
  form1& f = pocket.calc();
  f.Move(1500, 1200, 6000, 4000);
  f.mnuHoldOn.userClick();
  // The file is four 16-bit integers of value 5, then top, left, height and width, low byte first:
  // B0 04 is 1200, DC 05 is 1500, A0 0F is 4000, 70 17 is 6000. The explicit length 16 is needed
  // because the literal contains zero bytes, which would otherwise end the string early.
  EXPECT_EQ(FileBytes(pocket.file("Deckfrm100")),
            std::string("\x05\x00\x05\x00\x05\x00\x05\x00\xB0\x04\xDC\x05\xA0\x0F\x70\x17", 16));
  f.userMoveResize(3000, 3000, 7000, 5000);
  pocket.p.windows().form("FormH").Show();
  f.Show();  // back from the main window: the user's move stays
  EXPECT_EQ(PlaceOf(f), (DeckRecord{3000, 3000, 5000, 7000}));
  // Hiding and showing again goes back to the file. The user's later move was not held on, so the
  // place from the HoldOn click returns.
  f.Hide();
  f.Show();
  EXPECT_EQ(PlaceOf(f), (DeckRecord{1200, 1500, 4000, 6000}));
}

TEST(PocketWindow, AKeptPlaceIsUsedOnlyWithSizeAndOnTheScreen) {
  // Each row pairs the record in the file with the place the window must take. In the second row,
  // top -200 becomes 0 and left 27000 becomes 28800 - 5000 = 23800, with the size unchanged. A
  // zero height or width, or a top below the 16200-twip screen, gives the default place instead.
  const struct {
    DeckRecord kept;
    DeckRecord expected;
  } cases[] = {
      {{500, 700, 3000, 5000}, {500, 700, 3000, 5000}},
      {{-200, 27000, 3000, 5000}, {0, 23800, 3000, 5000}},  // partly on the screen: moved wholly onto it
      {{500, 700, 0, 5000}, {4860, 4860, 6480, 10000}},
      {{500, 700, 3000, 0}, {4860, 4860, 6480, 10000}},
      {{30000, 700, 3000, 5000}, {4860, 4860, 6480, 10000}},  // below the screen
  };
  for (const auto& c : cases) {
    Pocket pocket(28800, 16200, false);
    // The record has to be on disk before the window opens, because opening is when the kept place
    // is applied.
    WriteDeckRecord(pocket.file("Deckfrm100"), c.kept);
    form1& f = pocket.calc();
    f.Show();
    EXPECT_EQ(PlaceOf(f), c.expected) << c.kept.top << " " << c.kept.height << " " << c.kept.width;
  }
}

TEST(PocketWindow, EachCallerKeyHasItsOwnFileAndOtherKeysNone) {
  // The key is itself the file's base name. Each pass uses a new Pocket, so a file from one key
  // cannot satisfy the check for another.
  for (const char* key : {"Deckfrm1Taeg", "Deckfrm1zz3", "Deckfrm1FMTab", "Deckfrm12D"}) {
    Pocket pocket;
    pocket.p.part<PocketState>().gTRechnerKey = key;
    form1& f = pocket.calc();
    f.Move(100, 200, 5000, 4000);
    f.HoldOnWindow_TRechner();
    EXPECT_EQ(ReadDeckRecord(pocket.file(key)), (DeckRecord{200, 100, 4000, 5000})) << key;
  }
  // "deckfrm100" differs from the accepted key just in its first letter, which shows that keys are
  // matched with regard to case.
  for (const char* key : {"", "Deckfrm4", "deckfrm100"}) {
    Pocket pocket(28800, 16200, false);
    pocket.p.part<PocketState>().gTRechnerKey = key;
    form1& f = pocket.calc();
    f.Show();
    f.Move(100, 200, 5000, 4000);
    // HoldOn and Back both store the place for an accepted key, so both are clicked before the
    // folder is checked to be empty.
    f.mnuHoldOn.userClick();
    f.mnuBack.userClick();
    EXPECT_TRUE(fs::is_empty(pocket.sys())) << key;
  }
}

TEST(PocketWindow, TheWindowCannotGrowBeyondItsLargestSize) {
  Pocket pocket;
  form1& f = pocket.calc();
  // Both dimensions exceed the limit of 10000 by 6500 and are cut back separately. The second
  // resize stays below it and must come through unchanged.
  f.userMoveResize(100, 100, 12000, 8000);
  EXPECT_EQ(f.Width(), 10000);
  EXPECT_EQ(f.Height(), 6500);
  f.userMoveResize(100, 100, 9000, 6000);
  EXPECT_EQ(f.Width(), 9000);
  EXPECT_EQ(f.Height(), 6000);
}

TEST(PocketWindow, NarrowWindowsShowShortCaptions) {
  // Two thresholds are covered: the angle captions shorten somewhere between 5000 and 6000 twips,
  // and the square button gets its text at 8000, above the quarter-screen width of 7200, but not
  // at 6000. \xB2 is the superscript two in the Latin-1 character set.
  const struct {
    Single width;
    const char *degrees, *radians, *square;
  } cases[] = {
      {5000, "DEG", "RAD", ""}, {6000, "Degree", "Radian", ""}, {8000, "Degree", "Radian", "X\xB2"},
  };
  for (const auto& c : cases) {
    Pocket pocket;  // a quarter of the screen is 7200 twips
    form1& f = pocket.calc();
    f.userMoveResize(100, 100, c.width, 5000);
    EXPECT_EQ(f.Option1.Caption(), c.degrees) << c.width;
    EXPECT_EQ(f.Option2.Caption(), c.radians) << c.width;
    EXPECT_EQ(f.cmdSq.Caption(), c.square) << c.width;
  }
}

TEST(PocketWindow, LayoutPlacesRowsResultBoxAndButtons) {
  Pocket pocket;
  form1& f = pocket.calc();
  f.userMoveResize(100, 100, 9000, 6000);
  const double sw = f.ScaleWidth(), sh = f.ScaleHeight();
  EXPECT_FLOAT_EQ(f.Frame1.Width(), Single(0.9 * sw));
  // The frame starts below the 600-twip clock and ends at 0.95 of the height.
  const double frameTop = std::max(0.05 * sh, 0.028 * sh - 50 + 630);
  EXPECT_FLOAT_EQ(f.Frame1.Top(), Single(frameTop));
  EXPECT_FLOAT_EQ(f.Frame1.Height(), Single(0.95 * sh - frameTop));
  const double fw = f.Frame1.Width(), u = 0.1 * fw;
  EXPECT_FLOAT_EQ(f.Label1.Top(), 300);  // 0.05 of the outer height
  EXPECT_FLOAT_EQ(f.Label2.Top(), 700);
  EXPECT_FLOAT_EQ(f.Text2.Top(), 700);
  // The inner cast repeats the rounding to single precision of a width that is stored before the
  // left edge is computed from it.
  EXPECT_FLOAT_EQ(f.Text1.Left(), Single(100 + Single(0.25 * fw) + 50));
  EXPECT_FLOAT_EQ(f.P1.Top(), 1250);
  EXPECT_FLOAT_EQ(f.P1.Height(), Single(0.15 * sh));
  EXPECT_FLOAT_EQ(f.cmdPlus.Top(), f.P1.Top() + f.P1.Height() + 350);
  // The row keeps the result box's left margin on its right as well, so
  // that the square-root button ends inside the frame.
  EXPECT_NEAR(f.cmdSqrt.Left() - f.cmdPlus.Left(), fw - 200 - 1.5 * u, 1);
  EXPECT_FLOAT_EQ(f.cmdSqrt.Width(), Single(1.5 * u));
  EXPECT_LE(f.cmdSqrt.Left() + f.cmdSqrt.Width(), fw - 100 + 1);
  EXPECT_EQ(f.cmdSqrt.Caption(), "Sqrt");
  EXPECT_EQ(f.Label1.Caption(), " a ");
  EXPECT_EQ(f.Label2.Caption(), " b ");
  // A small window gets small button captions.
  f.userMoveResize(100, 100, 6000, 4000);
  for (CommandButton* b : {&f.cmdPlus, &f.cmdmuti, &f.cmdSqrt}) {
    EXPECT_EQ(b->FontSize(), 8) << b->Name();
    EXPECT_TRUE(b->FontBold());
  }
}

// Whatever the height, the clock (tall over a frame of 3000 twips or more,
// small otherwise) ends above the frame.
TEST(PocketWindow, TheClockNeverCoversTheFrame) {
  Pocket pocket;
  form1& f = pocket.calc();
  // With the tall clock the frame is 0.922 * sh - 580 high, which reaches 3000 at a client height
  // of about 3883. The heights are therefore packed closely around the change between the two
  // clock sizes.
  for (Single height : {2500.0f, 3500.0f, 4000.0f, 4300.0f, 4600.0f, 5000.0f, 6000.0f}) {
    f.userMoveResize(100, 100, 9000, height);
    f.cmdTime.userClick();
    EXPECT_LE(f.P12.Top() + f.P12.Height(), f.Frame1.Top()) << height;
  }
}

TEST(PocketWindow, ClockShowsDateAndTimeOrOnlyTheTimeInASmallWindow) {
  Pocket pocket;
  form1& f = pocket.calc();
  f.userMoveResize(100, 100, 9000, 6000);
  f.cmdTime.userClick();
  // Numbers carry a leading blank and no zero padding, so 14:05:09 reads "14: 5: 9". The blanks
  // after the month differ too, three after M\xE4rz and two after Dezember, and are part of the
  // expected text.
  EXPECT_EQ(f.P12Lines(), (Lines{"  15 M\xE4rz   2024", "  14: 5: 9"}));
  EXPECT_EQ(f.P12.FontSize(), 15);
  EXPECT_TRUE(f.P12.FontBold());
  EXPECT_FLOAT_EQ(f.P12.Top(), Single(0.028 * f.ScaleHeight() - 50));
  EXPECT_EQ(f.P12.Left(), 50);
  EXPECT_EQ(f.P12.Width(), 1800);
  EXPECT_EQ(f.P12.Height(), 600);
  EXPECT_LE(f.P12.Top() + f.P12.Height(), f.Frame1.Top());  // clear of the frame and its "a" row

  // The fixture's clock is set by hand and one second of window time is run, so the open clock
  // must redraw by itself, without a second click or real waiting.
  pocket.tp.clock().now = DateTime{2025, 12, 1, 9, 30, 0};
  pocket.p.windows().advance(1000);
  EXPECT_EQ(f.P12Lines(), (Lines{"  1 Dezember  2025", "  9: 30: 0"}));

  // This height leaves a frame under 3000 twips, which selects the small clock: one line, no date,
  // and a smaller plain font.
  f.userMoveResize(100, 100, 6000, 3000);
  f.cmdTime.userClick();
  EXPECT_EQ(f.P12Lines(), Lines{"  9: 30: 0"});
  EXPECT_EQ(f.P12.FontSize(), 8);
  EXPECT_FALSE(f.P12.FontBold());
  EXPECT_EQ(f.P12.Width(), 850);
  EXPECT_EQ(f.P12.Height(), 330);
}

TEST(PocketWindow, ResetForTheMainWindowGoesBackToTheStartPlace) {
  Pocket pocket;
  form1& f = pocket.calc();
  EXPECT_EQ(f.gStartTop, 2000);
  EXPECT_EQ(f.gStartHeight, 11520);  // 0.4 of the screen width
  // 18432 is 0.64 of the 28800-twip screen width, and the left edge centres it: (28800 - 18432) /
  // 2 = 5184.
  EXPECT_EQ(f.gStartWidth, 18432);
  EXPECT_EQ(f.gStartLeft, 5184);
  f.Move(100, 100, 5000, 4000);
  // The place is held first so that there is a file for the reset to delete. Maximizing afterwards
  // shows that the reset also restores the normal state.
  f.mnuHoldOn.userClick();
  f.setWindowState(vbMaximized);
  f.mnuReset.userClick();
  EXPECT_FALSE(fs::exists(pocket.file("Deckfrm100")));
  EXPECT_EQ(f.WindowState(), vbNormal);
  // The start size of 11520 by 18432 exceeds the window's limit, so it arrives as 6500 by 10000,
  // while top and left are taken as they are.
  EXPECT_EQ(PlaceOf(f), (DeckRecord{2000, 5184, 6500, 10000}));
}

TEST(PocketWindow, ResetForAFinanceKeyPlacesTheWindowBesideTheInterestWindow) {
  Pocket pocket;
  pocket.p.part<PocketState>().gTRechnerKey = "Deckfrm1Monat";
  pocket.p.windows().form("Form2").Move(0, 0, 12000, 8000);
  form1& f = pocket.calc();
  f.Show();
  f.mnuHoldOn.userClick();
  ASSERT_TRUE(fs::exists(pocket.file("Deckfrm1Monat")));
  f.mnuReset.userClick();
  EXPECT_FALSE(fs::exists(pocket.file("Deckfrm1Monat")));
  EXPECT_TRUE(f.Visible());
  EXPECT_FALSE(pocket.p.windows().form("Form2").Visible());
  // The place follows the size of Form2, 12000 by 8000: top is 0.5 * 8000, left 0.6 * 12000,
  // height 0.42 * 8000 and width 0.35 * 12000. Form2 is read for this without being shown.
  EXPECT_EQ(PlaceOf(f), (DeckRecord{4000, 7200, 3360, 4200}));
  // The next activation finds no file and takes the default place.
  pocket.p.windows().form("FormH").Show();
  f.Show();
  EXPECT_EQ(PlaceOf(f), (DeckRecord{4860, 4860, 6480, 10000}));
}

TEST(PocketWindow, BackKeepsThePlaceAndReturnsToTheMainWindowOnlyWhenOpenedFromIt) {
  for (Integer fromMain : {1, 0}) {
    Pocket pocket(28800, 16200, false);
    pocket.p.part<PocketState>().gTRechnerFromHflag = fromMain;
    // Set to a nonzero value beforehand, so that the later check for 0 proves that Back clears it.
    pocket.p.part<PocketState>().gTRechnerOpenflag = -1;
    form1& f = pocket.calc();
    f.Show();
    // The move comes after Show, because showing the window places it and would override an
    // earlier move.
    f.Move(300, 400, 5000, 4000);
    pocket.run("2", "3", &form1::cmdPlus_Click);
    f.mnuBack.userClick();
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(pocket.p.windows().form("FormH").Visible(), fromMain == 1);
    EXPECT_EQ(pocket.p.part<PocketState>().gTRechnerFromHflag, 0);
    EXPECT_EQ(pocket.p.part<PocketState>().gTRechnerOpenflag, 0);
    EXPECT_EQ(ReadDeckRecord(pocket.file("Deckfrm100")), (DeckRecord{400, 300, 4000, 5000}));
    // Hidden, it keeps its operands and results for the next opening.
    f.Show();
    EXPECT_EQ(f.Text1.Text(), "2");
    EXPECT_EQ(f.gwerta, 5);
  }
}

TEST(PocketWindow, ExitKeepsThePlaceTheCloseBoxDoesNotBothEndTheProgram) {
  for (bool exitMenu : {true, false}) {
    Pocket pocket;
    // The temporary stream closes at the end of the statement, so the file is complete and no
    // longer held open when the program's exit has to delete it.
    std::ofstream(pocket.sys() + "/Rodovuve3.bmp") << "x";
    form1& f = pocket.calc();
    f.Move(300, 400, 5000, 4000);
    if (exitMenu)
      f.mnuSchliessen.userClick();
    else
      f.userClose();
    EXPECT_TRUE(pocket.tp.programControl().Ended()) << exitMenu;
    EXPECT_FALSE(fs::exists(pocket.sys() + "/Rodovuve3.bmp"));
    // The existence test comes first because file_size throws for a missing file. 16 bytes is one
    // complete place record, and 0 stands for no file.
    EXPECT_EQ(fs::exists(pocket.file("Deckfrm100")) ? fs::file_size(pocket.file("Deckfrm100")) : 0u,
              exitMenu ? 16u : 0u);
  }
}

TEST(PocketWindow, FontSizeAndColourOfTheResultBox) {
  Pocket pocket;
  form1& f = pocket.calc();
  FontChoice big;
  big.name = "Arial";
  // A fractional size shows the rounding: 13.6 becomes 14 in both P1 and TextX. The font name
  // chosen with it is not taken over.
  big.size = 13.6f;
  pocket.tp.commonDialog().ChooseFont(big);
  f.mnuFSize.userClick();
  EXPECT_EQ(pocket.tp.commonDialog().calls.at(0).state.Flags, 3);
  EXPECT_EQ(f.P1.FontSize(), 14);
  EXPECT_EQ(f.TextX.FontSize(), 14);
  EXPECT_NE(f.P1.FontName(), "Arial");
  // Cancelling must leave the earlier choice in place, which is why the same values are checked
  // again after each cancelled dialog.
  pocket.tp.commonDialog().Cancel();
  f.mnuFSize.userClick();
  EXPECT_EQ(f.P1.FontSize(), 14);

  pocket.tp.commonDialog().ChooseColor(RGB(10, 20, 30));
  f.mnuFarbe.userClick();
  EXPECT_EQ(f.P1.ForeColor(), RGB(10, 20, 30));
  pocket.tp.commonDialog().Cancel();
  f.mnuFarbe.userClick();
  EXPECT_EQ(f.P1.ForeColor(), RGB(10, 20, 30));
}

TEST(PocketWindow, DecimalPlacesMenuChangesLaterResultsOnly) {
  Pocket pocket;
  form1& f = pocket.calc();
  pocket.run("2", "3", &form1::cmddivide_Click);
  pocket.tp.inputBox().Answer("2");
  f.mnuKommastelle.userClick();
  EXPECT_EQ(pocket.p.settings().gDecimalPlaces, 2);
  // The line already printed keeps its four places. Dividing again after the change gives .67,
  // rounded from the quotient and not cut off.
  EXPECT_EQ(f.P1Lines(), Lines{" a/b =  .6667"});
  EXPECT_EQ(pocket.run("2", "3", &form1::cmddivide_Click), Lines{" a/b =  .67"});
}

TEST(PocketWindow, ClearInfoAndAboutMenus) {
  Pocket pocket;
  form1& f = pocket.calc();
  pocket.run("2", "3", &form1::cmdPlus_Click);
  // The focus is first moved away from Text1, so that finding it there afterwards is the work of
  // the clear menu.
  f.cmdPlus.SetFocus();
  f.mnuCLS.userClick();
  EXPECT_TRUE(f.P1Lines().empty());
  EXPECT_EQ(f.ActiveControl(), &f.Text1);

  f.mnuInfo.userClick();
  Form& info = pocket.p.windows().form("frmInfo");
  EXPECT_TRUE(info.Visible());
  EXPECT_GT(info.control<ListBox>("List1").ListCount(), 0);

  f.mnuAboutKVL.userClick();
  EXPECT_TRUE(pocket.p.windows().form("frmAboutKvl").Visible());
  // The last entry of zOrder is the topmost window, so the About window must lie above the Info
  // window opened before it.
  EXPECT_EQ(pocket.p.windows().zOrder().back(), &pocket.p.windows().form("frmAboutKvl"));
}

}  // namespace
}  // namespace kv
