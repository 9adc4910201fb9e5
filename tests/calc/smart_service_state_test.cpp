// The smart calculator's state per host, its hosting procedures, the angle
// switch of the seven windows, the line preparation and the service road.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "calc/smart/smallfrm4.h"
#include "calc/smart/smart_edit_windows.h"
#include "calc/smart/smart_service_relays.h"
#include "common/angle_mode.h"
#include "common/evaluation_state.h"
#include "common/folder_state.h"
#include "common/navigation_state.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "common/smart_hosting.h"
#include "common/store_lists_fit.h"
#include "common/window_positions.h"
#include "engine/preparation/e_notation.h"
#include "platform/model/command_button.h"
#include "smart_service_fixture.h"

namespace kv::test {
namespace {

// A window with angle buttons, as the seven windows have them; its load sets
// the matrix pair to degrees like theirs.
class AngleButtonWindow : public Form {
 public:
  // The button members are references, so they have to be bound in the initialiser list to the
  // controls that add creates in the form. Their names follow the pattern the angle switch test
  // later reads back through cmdGrad and cmdRad.
  AngleButtonWindow(Program& p, WindowSystem& ws, const std::string& cls)
      : Form(ws, cls), program_(p), cmdGrad(add<CommandButton>("cmdGrad")), cmdRad(add<CommandButton>("cmdRad")) {}
  // The degrees written here are a trap for the angle switch. A switch that set the matrix pair to
  // radians first and loaded the windows afterwards would end with -1 for degrees again. The grey
  // is also the back colour the switch test expects on the degree button once radians are chosen.
  void Form_Load() override {
    program_.settings().gMatrixDEGflag = -1;
    program_.settings().gMatrixRADflag = 0;
    setBackColor(RGB(180, 180, 180));
  }
  Program& program_;
  CommandButton& cmdGrad;
  CommandButton& cmdRad;
};

// Base of the tests below. It offers the calculator in two forms: Smart() is the one shared
// window, which keeps its state from call to call within a test, while Instance() makes a separate
// object that the test owns. Tests that check for side effects work on an instance and then look
// at the shared window.
class SmartStateTest : public SmartServiceTest {
 protected:
  // The class has to be registered before Smart() or Instance() is used, as both reach it by its
  // name. The factory captures this, so it may run only while the fixture lives.
  SmartStateTest() {
    tp->windows().registerClass("smallfrm4",
                                [this](WindowSystem& w) { return std::make_unique<smallfrm4>(*tp, w); });
  }
  smallfrm4& Smart() { return tp->windows().form<smallfrm4>("smallfrm4"); }
  // The window system hands back a pointer to the base type. Its ownership is released and taken
  // over by a pointer to the concrete type, so the caller alone deletes the instance, at the
  // latest when the test ends.
  std::unique_ptr<smallfrm4> Instance() {
    auto created = tp->windows().createInstance("smallfrm4");
    return std::unique_ptr<smallfrm4>(dynamic_cast<smallfrm4*>(created.release()));
  }
  // The arguments run top, left, height, width, the order of the place records. Form::Move takes
  // left, top, width, height instead, so numbers must not be carried from one call to the other
  // unchanged.
  void Place(Form& w, Single top, Single left, Single height, Single width) {
    w.setTop(top);
    w.setLeft(left);
    w.setHeight(height);
    w.setWidth(width);
  }
};

// Pins the binary layout of a host's state file byte by byte, then proves that a restore reads the
// same layout back. A change to the order or width of the fields makes state files already stored
// unreadable.
TEST_F(SmartStateTest, StateFileHoldsLengthWordsThenPlaceAndSettings) {
  smallfrm4& smart = Smart();
  Place(smart, 2310, 9210, 5400, 5920);
  tp->smartHandOver().gSmartHostKey = "SmartatUni";
  tp->settings().gSmartAngleMode = 2;
  tp->settings().gFontSizeSmart = 12;
  tp->settings().gDecimalPlacesSmart = 4;
  tp->settings().gGrupeOrdNum = 1;
  smart.DeckHoldOnSmart();
  // Sixteen words, low byte first. The first eight are lengths, each one more than the number's
  // digits: 2310 gives 5, 12 gives 3, 2 gives 2. Then come the values: 06 09 is 0x0906 = 2310, FA
  // 23 is 9210, 18 15 is 5400, 20 17 is 5920, followed by 2, 12, 4 and 1. The explicit size of 32
  // is needed because the text holds zero bytes, and a plain C string would end at the second
  // byte.
  const std::string expected("\x05\x00\x05\x00\x05\x00\x05\x00\x02\x00\x03\x00\x02\x00\x02\x00"
                             "\x06\x09\xFA\x23\x18\x15\x20\x17\x02\x00\x0C\x00\x04\x00\x01\x00",
                             32);
  EXPECT_EQ(ReadFileBytes(SysFile("SmartatUni.BIN")), expected);

  // Restoring puts the window back with those settings.
  Place(smart, 100, 200, 3000, 4000);
  // Clearing the settings makes sure that the values checked below come out of the file and are
  // not left over from the save.
  tp->settings().gFontSizeSmart = tp->settings().gDecimalPlacesSmart = tp->settings().gGrupeOrdNum = 0;
  // Besides the stored fields the restore has to bring dependent state in line: the menu's copy of
  // the grouping order becomes 1, and angle mode 2 raises the radian flag to -1.
  smart.DeckOptionSmart();
  EXPECT_EQ(DeckRecordOf(smart), (DeckRecord{2310, 9210, 5400, 5920}));
  EXPECT_EQ(tp->settings().gFontSizeSmart, 12);
  EXPECT_EQ(tp->settings().gDecimalPlacesSmart, 4);
  EXPECT_EQ(tp->settings().gGrupeOrdNumMenu, 1);
  EXPECT_EQ(tp->settings().gRADflag, -1);
}

// A place is stored in signed 16-bit words, -32768 to 32767. A coordinate outside that range
// becomes 0 by itself and its neighbour is kept: top 40000 with left 9210 is saved as 0 and 9210.
// The value is rounded before it is judged, so 32767.4 still fits as 32767.
TEST_F(SmartStateTest, CoordinateBeyondAWordIsSavedAsZero) {
  tp->windows().registerClass("frmSmartEdit1",
                              [this](WindowSystem& w) { return std::make_unique<StoreEditWindow>(*tp, w, kSmartEdit1); });
  const struct {
    Single top, left;
    Integer savedTop, savedLeft;
  } cases[] = {
      {40000, 9210, 0, 9210},
      {2310, -40000, 2310, 0},
      {32767.4f, -32768, 32767, -32768},  // the word's limits still fit
  };
  tp->smartHandOver().gSmartHostKey = "SmartatKM3";
  // The edit window is shown before the loop because the calculator's save is expected to write
  // this window's place file too, under the same range rule.
  Form& edit1 = tp->windows().form("frmSmartEdit1");
  edit1.Show();
  for (const auto& c : cases) {
    Place(Smart(), c.top, c.left, 5400, 5920);
    Place(edit1, c.top, c.left, 3500, 4400);
    Smart().DeckHoldOnSmart();
    // One save yields two files, the calculator's record with its settings and the edit window's
    // plain place. Both have to agree on the coordinates that were replaced by 0.
    const SmartDeckRecord r = ReadSmartDeck(SysFile("SmartatKM3.BIN"));
    EXPECT_EQ(r.top, c.savedTop) << c.top;
    EXPECT_EQ(r.left, c.savedLeft) << c.left;
    EXPECT_EQ(r.height, 5400);
    EXPECT_EQ(ReadDeckRecord(SysFile("SmartED1atKM3.BIN")), (DeckRecord{c.savedTop, c.savedLeft, 3500, 4400}));
  }
}

// Each stored part is judged on its own: an unusable place does not cost the settings, and an
// unusable setting does not cost the place or the other settings. The default place is a fifth
// down and three fifths across the screen; on one of 28800 by 16200 that is top 3240 and left
// 17280.
TEST_F(SmartStateTest, RestoreTakesTheFileWhereTheWindowsCanUseIt) {
  const Single defTop = static_cast<Single>(0.2 * tp.screen().Height());
  const Single defLeft = static_cast<Single>(0.6 * tp.screen().Width());
  const DeckRecord defaultPlace{DeckValue(defTop), DeckValue(defLeft), 5400, 5920};
  struct Settings {
    Integer angleMode, fontSize, decimalPlaces, groupOrder;
  };
  // Two rows are easily confused. A record of zeros keeps its 0 decimal places, since 0 is a valid
  // number of places, while its angle mode, font size and order are replaced by 2, 12 and 1. With
  // no file at all the places become 4. In the row off the screen the window would span -20000 to
  // -14000, so no part of it could be seen.
  const struct {
    const char* what;
    std::optional<SmartDeckRecord> file;  // none: no file
    DeckRecord place;
    Settings settings;
  } cases[] = {
      {"a whole record", SmartDeckRecord{2000, 3000, 4100, 6100, 1, 10, 2, 3}, {2000, 3000, 4100, 6100}, {1, 10, 2, 3}},
      // Against the screen's top or left edge, where the least covering
      // place beside a host often lies: the window stays there.
      {"at the top edge", SmartDeckRecord{0, 3000, 4500, 6000, 2, 16, 0, 4}, {0, 3000, 4500, 6000}, {2, 16, 0, 4}},
      {"at the left edge", SmartDeckRecord{2000, 0, 4500, 6000, 1, 14, 6, 2}, {2000, 0, 4500, 6000}, {1, 14, 6, 2}},
      // No place (no size, nothing stored, off the screen): the default
      // place at the size the window's design fits.
      {"no height", SmartDeckRecord{2000, 3000, 0, 6000, 2, 12, 3, 1}, defaultPlace, {2, 12, 3, 1}},
      {"off the screen", SmartDeckRecord{2000, -20000, 4500, 6000, 2, 12, 3, 1}, defaultPlace, {2, 12, 3, 1}},
      // A value no window can use gives the first activation's (radians,
      // 12 points, 4 places, order 1); the others stay as stored.
      {"nothing stored", SmartDeckRecord{}, defaultPlace, {2, 12, 0, 1}},
      {"values beyond the windows'", SmartDeckRecord{2000, 3000, 4500, 6000, 3, 0, 23, 5},
       {2000, 3000, 4500, 6000}, {2, 12, 4, 1}},
      {"a font beyond 72 points, negative places", SmartDeckRecord{2000, 3000, 4500, 6000, 1, 90, -1, 0},
       {2000, 3000, 4500, 6000}, {1, 12, 4, 1}},
      // A host whose state was never saved (the transposition window's, which
      // the first start does not write): the first activation's settings,
      // not a font of no size and no decimals.
      {"no file", std::nullopt, defaultPlace, {2, 12, 4, 1}},
  };
  // A host without angle buttons: beside those the windows' mode counts.
  tp->smartHandOver().gSmartHostKey = "SmartatInterPo";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The file of the previous case must go first, or the case without a file would read that one.
    // Removing a file that does not exist is no error here.
    std::filesystem::remove(SysFile("SmartatInterPo.BIN"));
    if (c.file) WriteSmartDeck(*tp, SysFile("SmartatInterPo.BIN"), *c.file);
    // No case expects a 9, so a setting the restore forgets to write shows up as a failure instead
    // of passing by chance.
    tp->settings().gSmartAngleMode = tp->settings().gFontSizeSmart = tp->settings().gDecimalPlacesSmart =
        tp->settings().gGrupeOrdNum = 9;
    Smart().DeckOptionSmart();
    EXPECT_EQ(DeckRecordOf(Smart()), c.place);
    EXPECT_EQ(tp->settings().gSmartAngleMode, c.settings.angleMode);
    EXPECT_EQ(tp->settings().gFontSizeSmart, c.settings.fontSize);
    EXPECT_EQ(tp->settings().gDecimalPlacesSmart, c.settings.decimalPlaces);
    EXPECT_EQ(tp->settings().gGrupeOrdNum, c.settings.groupOrder);
    // The menu's copy must follow the order actually used, so after a replaced value it holds 1
    // and not the number from the file.
    EXPECT_EQ(tp->settings().gGrupeOrdNumMenu, c.settings.groupOrder);
  }
}

// Keys are compared with their case, so smartatuni counts as unknown just like the empty key. For
// such hosts neither the save nor the restore may leave a file behind, not even an empty one.
TEST_F(SmartStateTest, HostsWithoutAFileWriteNothing) {
  for (const char* key : {"SmartatFin", "", "smartatuni"}) {
    tp->smartHandOver().gSmartHostKey = key;
    Smart().DeckHoldOnSmart();
    Smart().DeckOptionSmart();
  }
  EXPECT_TRUE(std::filesystem::is_empty(tp->folders().gSysFolder));
}

// An empty name means that the host has no such file, and callers have to treat it so. A known key
// gives its own text with .BIN added; hosts with edit windows get ED and the window's number after
// Smart, as in SmartED1atUni.BIN.
TEST_F(SmartStateTest, HostTableNamesTheFiles) {
  const struct {
    const char* key;
    const char* deck;
    const char* edit1;
  } cases[] = {
      {"SmartatUni", "SmartatUni.BIN", "SmartED1atUni.BIN"},
      {"SmartatTrans", "SmartatTrans.BIN", "SmartED1atTrans.BIN"},
      {"SmartatInterPo", "SmartatInterPo.BIN", ""},
      {"Smartzz3", "Smartzz3.BIN", ""},
      {"SmartFMTab", "SmartFMTab.BIN", ""},
      {"SmartatFin", "", ""},
      {"SMARTATUNI", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SmartDeckFileName(c.key), c.deck) << c.key;
    EXPECT_EQ(SmartEditDeckFileName(c.key, 1), c.edit1) << c.key;
  }
  // The second argument chooses the edit window, so the same host has separate files for window 1
  // and window 2.
  EXPECT_EQ(SmartEditDeckFileName("SmartatKM4", 2), "SmartED2atKM4.BIN");
}

// The flag reports whether the key belongs to a host with a state file: 1 for SmartatInterPo, 0
// for its lower-case spelling. The defaults are applied in both cases, but the file is created
// just for the known host.
TEST_F(SmartStateTest, HostRestoreWithoutASavedStateGivesTheFirstActivationDefaults) {
  // A missing file (created empty by the restore) and an empty one are the
  // normal first opening of a host: no error box.
  const struct {
    const char* key;
    Integer flag;
    bool emptyFile;
  } cases[] = {{"SmartatInterPo", 1, false}, {"SmartatInterPo", 1, true}, {"smartatinterpo", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + (c.emptyFile ? " empty" : " missing"));
    tp.fakes.messageBox->calls.clear();
    std::filesystem::remove(SysFile("SmartatInterPo.BIN"));
    if (c.emptyFile) std::ofstream(SysFile("SmartatInterPo.BIN"), std::ios::binary).close();
    tp->smartHandOver().gSmartHostKey = c.key;
    // These four values differ from the defaults 12, 2, 4 and 1, so each expectation below proves
    // that the setting was written.
    tp->settings().gFontSizeSmart = 9;
    tp->settings().gSmartAngleMode = 1;
    tp->settings().gDecimalPlacesSmart = 7;
    tp->settings().gGrupeOrdNum = 3;
    // Starting at -1, which is neither answer, shows that the call sets the flag for the unknown
    // host too and does not leave it as it was.
    Integer flag = -1;
    DeckOptionSmartHost(program(), flag);
    EXPECT_EQ(flag, c.flag);
    EXPECT_EQ(tp->settings().gFontSizeSmart, 12);
    EXPECT_EQ(tp->settings().gSmartAngleMode, 2);
    EXPECT_EQ(tp->settings().gDecimalPlacesSmart, 4);
    EXPECT_EQ(tp->settings().gGrupeOrdNum, 1);
    EXPECT_EQ(Smart().Width(), 5920);
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(FileExists(SysFile("SmartatInterPo.BIN")), c.flag == 1);
  }
}

// Each record lacks a height or a width, so the place is dropped as a whole and the size becomes
// 5400 by 5920. The settings are still taken one by one. In the second row angle mode 1 stays,
// font size 0 becomes 12, -2 places become 4 and order 9 becomes 1; in the third, 0 places are
// kept as valid.
TEST_F(SmartStateTest, HostRestoreReplacesValuesOutOfRangeAndUsesTheDefaultPlace) {
  tp->smartHandOver().gSmartHostKey = "SmartatInterPo";
  const struct {
    SmartDeckRecord record;
    Integer angle, font, places, group;
  } cases[] = {
      {{0, 0, 0, 0, 0, 14, 3, 2}, 2, 14, 3, 2},          // angle mode 0
      {{0, 7000, 0, 3000, 1, 0, -2, 9}, 1, 12, 4, 1},    // font size 0, negative places, no such order
      {{2000, 7000, 3000, 0, 5, 16, 0, 4}, 2, 16, 0, 4},
  };
  for (const auto& c : cases) {
    WriteSmartDeck(*tp, SysFile("SmartatInterPo.BIN"), c.record);
    Integer flag = 0;
    DeckOptionSmartHost(program(), flag);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(tp->settings().gSmartAngleMode, c.angle);
    EXPECT_EQ(tp->settings().gFontSizeSmart, c.font);
    EXPECT_EQ(tp->settings().gDecimalPlacesSmart, c.places);
    EXPECT_EQ(tp->settings().gGrupeOrdNum, c.group);
    EXPECT_EQ(Smart().Height(), 5400);
    EXPECT_EQ(Smart().Width(), 5920);
  }
  EXPECT_TRUE(Messages().empty());
}

// After writing the files the call leaves a host key that has no state file, so a later save under
// that key writes nothing. The raised init flag marks the first-activation defaults as done, and
// the window has to stay hidden throughout.
TEST_F(SmartStateTest, FirstRunWritesTheDefaultsOfTheEightHosts) {
  InitSmartAtHosts(program());
  EXPECT_EQ(tp->smartHandOver().gSmartHostKey, "SmartatFin");
  EXPECT_EQ(tp->smartHandOver().gSmartInitflag, 1);
  EXPECT_FALSE(Smart().Visible());
  // Radians, but beside the windows with angle buttons their degrees.
  const std::pair<const char*, Integer> hosts[] = {{"SmartatUni", 2}, {"SmartatPlott", 2}, {"SmartatLGS", 1},
                                                   {"SmartatAB", 1},  {"SmartatKM2", 1},   {"SmartatKM3", 1},
                                                   {"SmartatKM4", 1}, {"SmartatInv", 1}};
  // The loop reads the files rather than the settings, since the settings can show one host at a
  // time. A missing or wrongly named file would fail here through its values.
  for (const auto& [key, angleMode] : hosts) {
    const SmartDeckRecord r = ReadSmartDeck(SysFile(std::string(key) + ".BIN"));
    EXPECT_EQ(r.angleMode, angleMode) << key;
    EXPECT_EQ(r.fontSize, 12) << key;
    EXPECT_EQ(r.decimalPlaces, 4) << key;
    EXPECT_EQ(r.groupOrder, 1) << key;
    EXPECT_EQ(r.height, 5400) << key;
  }
}

// The two resets differ. mnuReset_Click deletes the host's file and moves the window but keeps the
// settings in use; mnuTovikReset_Click goes back to the default settings and stores them at once.
// Font size 16 and 7 places are chosen because they differ from the defaults and so tell the two
// apart.
TEST_F(SmartStateTest, ResetDeletesTheHostsFile) {
  tp->smartHandOver().gSmartHostKey = "SmartatInterPo";
  tp->settings().gFontSizeSmart = 16;
  tp->settings().gDecimalPlacesSmart = 7;
  Smart().DeckHoldOnSmart();
  ASSERT_TRUE(FileExists(SysFile("SmartatInterPo.BIN")));
  Smart().mnuReset_Click();
  EXPECT_FALSE(FileExists(SysFile("SmartatInterPo.BIN")));
  // Its compact place, at a height where the constant list ends above the
  // edit buttons with a row of its own.
  const DeckRecord place = DeckRecordOf(Smart());
  EXPECT_EQ(place.top, 1470);
  EXPECT_EQ(place.left, 12735);
  EXPECT_EQ(place.width, 5920);
  // The list's lower edge may touch the edit button but not run below its top, and at least one
  // row must remain visible. Both bounds are needed, as a list of no height would meet the first
  // alone.
  EXPECT_LE(Smart().ListLGSVab.Top() + Smart().ListLGSVab.Height(), Smart().cmdEdit1.Top());
  EXPECT_GE(Smart().ListLGSVab.Height(), StoreListRow(Smart(), Smart().ListLGSVab));
  EXPECT_EQ(tp->settings().gSmartAngleMode, 2);
  EXPECT_EQ(tp->settings().gFontSizeSmart, 16);
  EXPECT_EQ(tp->settings().gDecimalPlacesSmart, 7);
  // The next save writes that place.
  Smart().DeckHoldOnSmart();
  // The state record also carries the settings, so its four place fields are gathered into a
  // DeckRecord, in the order top, left, height, width, to compare them with the window's place.
  const SmartDeckRecord saved = ReadSmartDeck(SysFile("SmartatInterPo.BIN"));
  EXPECT_EQ((DeckRecord{saved.top, saved.left, saved.height, saved.width}), place);

  // The popup reset writes the first-activation defaults back at once.
  Smart().mnuTovikReset_Click();
  const SmartDeckRecord r = ReadSmartDeck(SysFile("SmartatInterPo.BIN"));
  EXPECT_EQ(r.fontSize, 12);
  EXPECT_EQ(r.decimalPlaces, 4);
  EXPECT_EQ(r.groupOrder, 1);
  EXPECT_EQ(r.angleMode, 2);
  EXPECT_EQ(r.height, 5400);
}

// Follows one angle choice through the places that hold it: the matrix flag pair, the calculator's
// own pair, the buttons of the seven windows, the label and the host's file. In each pair the
// chosen flag is -1 and the other 0; both have to change together.
TEST_F(SmartStateTest, AngleSwitchReachesTheSevenWindowsAndBothPairs) {
  // The name is captured by value because the factory runs later, when the loop variable is gone.
  for (const char* cls : kAngleButtonWindows)
    tp->windows().registerClass(cls, [this, cls](WindowSystem& w) {
      return std::make_unique<AngleButtonWindow>(*tp, w, cls);
    });
  SetRadModeMatrix(program());  // loads every window, whose load says degrees
  EXPECT_EQ(tp->settings().gMatrixRADflag, -1);
  EXPECT_EQ(tp->settings().gMatrixDEGflag, 0);
  EXPECT_EQ(tp->settings().gRADflag, -1);
  for (const char* cls : kAngleButtonWindows) {
    auto& w = tp->windows().form<AngleButtonWindow>(cls);
    EXPECT_FALSE(w.Visible()) << cls;
    EXPECT_TRUE(w.cmdRad.FontBold()) << cls;
    EXPECT_FALSE(w.cmdGrad.FontBold()) << cls;
    EXPECT_EQ(w.cmdRad.FontSize(), 8);
    EXPECT_EQ(w.cmdGrad.BackColor(), RGB(180, 180, 180));
    EXPECT_EQ(w.cmdGrad.Caption(), "Degree");
    EXPECT_EQ(w.cmdRad.Caption(), "Radian");
  }
  // A degree button of one of the seven windows: the smart calculator's
  // own mode, label and state follow.
  tp->smartHandOver().gSmartHostKey = "SmartatLGS";
  SetGradModeSmart(program());
  EXPECT_EQ(tp->settings().gDEGflag, -1);
  EXPECT_EQ(tp->settings().gMatrixDEGflag, -1);
  EXPECT_EQ(tp->settings().gSmartAngleMode, 1);
  EXPECT_EQ(Smart().LabelDEGRAD.Caption(), "Degrees are on");
  EXPECT_TRUE(Smart().optionDEG.FontBold());
  EXPECT_TRUE(tp->windows().form<AngleButtonWindow>("frmLGS").cmdGrad.FontBold());
  // No save is called here: the switch writes the host's record itself, under the key set just
  // before.
  EXPECT_EQ(ReadSmartDeck(SysFile("SmartatLGS.BIN")).angleMode, 1);

  // And back to radians from such a window.
  SetRadModeSmart(program());
  // The way back is checked in full because a switch that sets its own flag without clearing the
  // opposite one would pass the first half of the test.
  EXPECT_EQ(tp->settings().gRADflag, -1);
  EXPECT_EQ(tp->settings().gDEGflag, 0);
  EXPECT_EQ(tp->settings().gMatrixRADflag, -1);
  EXPECT_EQ(tp->settings().gMatrixDEGflag, 0);
  EXPECT_EQ(tp->settings().gSmartAngleMode, 2);
  EXPECT_EQ(Smart().LabelDEGRAD.Caption(), "Radians are on");
  EXPECT_TRUE(Smart().optionRAD.FontBold());
  EXPECT_FALSE(Smart().optionDEG.FontBold());
  EXPECT_TRUE(tp->windows().form<AngleButtonWindow>("frmLGS").cmdRad.FontBold());
  EXPECT_EQ(ReadSmartDeck(SysFile("SmartatLGS.BIN")).angleMode, 2);
}

// Mode 3 is neither degrees (1) nor radians (2). The call has to leave the flag and the stored
// mode alone rather than fall through to one of them.
TEST_F(SmartStateTest, ClickOptionIgnoresOtherModes) {
  tp->settings().gDEGflag = -1;
  tp->settings().gSmartAngleMode = 1;
  Integer mode = 3;
  Instance()->ClickOption(mode);
  EXPECT_EQ(tp->settings().gDEGflag, -1);
  EXPECT_EQ(tp->settings().gSmartAngleMode, 1);
}

// ---- line preparation ----

TEST_F(SmartStateTest, FactorialsAndENotationOfTheValuePartAreRewritten) {
  // A result is written with a leading blank in the place of a sign, so 3! becomes " 6". The name
  // before the equals sign is kept, the blank before the comment goes and the comment is put in
  // capitals: "A=3! 'x" gives "A= 6'X".
  const struct {
    const char* text;
    const char* result;
  } cases[] = {
      {"2+3", "2+3"},
      {"3!+1", " 6+1"},
      {"A=3! 'x", "A= 6'X"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(Instance()->eliFKandEF(text), c.result) << c.text;
  }
  // E notation as the rewriting class writes it, with name and comment around it.
  std::string withE = "A=2E3 'k";
  // The expected text is built with the rewriting class itself, fed with the value part alone. The
  // test thus checks that name and comment are put back around it, and does not fix the number's
  // format a second time.
  clsChangeStrE e(program());
  e.setSString("2E3");
  EXPECT_EQ(Instance()->eliFKandEF(withE), "A=" + e.XsNoE() + "'K");
  EXPECT_TRUE(Messages().empty());
}

// A factorial sign with no number before it is refused. The empty result alone could be mistaken
// for empty input, so the error flag at -1 is what a caller has to check.
TEST_F(SmartStateTest, RefusedFactorialGivesAnEmptyTextWithOneMessage) {
  std::string text = "A=!3";
  EXPECT_EQ(Instance()->eliFKandEF(text), "");
  EXPECT_EQ(tp->evaluation().gEvalErrflag, -1);  // the caller does not evaluate the text
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("(ErrClass027)"), std::string::npos);
}

// The split happens in place: the name goes to gAssignName and gS keeps the rest. In "A = B=1" the
// blanks at the first sign are dropped and the second sign stays in the rest.
TEST_F(SmartStateTest, AssignmentSplitsAtTheFirstEqualsSign) {
  auto w = Instance();
  const struct {
    const char* gS;
    const char* name;
    const char* rest;
  } cases[] = {{"X=2*3", "X", "2*3"}, {"2*3", "", "2*3"}, {"A = B=1", "A", "B=1"}};
  for (const auto& c : cases) {
    w->gS = c.gS;
    // A line without a name has to clear the name of the line before, or its result would be
    // credited to "old".
    tp->evaluation().gAssignName = "old";
    w->sToStrings();
    EXPECT_EQ(tp->evaluation().gAssignName, c.name);
    EXPECT_EQ(w->gS, c.rest);
  }
}

TEST_F(SmartStateTest, BracketsBeforeFactorialsOfTheWorkingText) {
  // Each bracket followed by ! is replaced by its value while the ! stays for the later factorial
  // step: (2+3)! becomes " 5!". Brackets that cannot be resolved leave the text untouched. -2 has
  // no factorial and 171! is beyond the largest double, about 1.8E308, so these two also give a
  // message.
  const struct {
    const char* gS;
    const char* result;
    int message;  // 0: none
  } cases[] = {
      {"A=(2+3)!", "A= 5!", 0},
      {"A=((1+1)*2)!", "A= 4!", 0},
      {"A=(1+1)!+(2+1)!", "A=2!+ 3!", 0},
      {"(2+3)!", "(2+3)!", 0},   // opens at the first character
      {"A=2)!", "A=2)!", 0},
      {"A=(1-3)!", "A=(1-3)!", 14},
      {"A=(100+71)!", "A=(100+71)!", 15},
  };
  auto w = Instance();
  for (const auto& c : cases) {
    tp.fakes.messageBox->calls.clear();
    w->gS = c.gS;
    w->EvaluateBracketFactorialSmart();
    EXPECT_EQ(w->gS, c.result) << c.gS;
    if (c.message == 0) {
      EXPECT_TRUE(Messages().empty()) << c.gS;
    } else {
      ASSERT_EQ(Messages().size(), 1u) << c.gS;
      // The number in the message has the same sign column as in the text, a minus for -2 and a
      // blank before 171.
      EXPECT_EQ(Messages()[0], Msg(c.message) + (c.message == 14 ? "-2" : " 171") + ")!");
    }
  }
}

// ---- the service road ----

TEST_F(SmartStateTest, CellEvaluationLeavesTheListsAlone) {
  // The equation file gets a line beforehand, so both an added line and an emptied file would be
  // noticed at the end.
  WriteUserFile("SmartEquations.txt", {"1+1"});
  tp->smartHandOver().gSmartNoStoreflag = -1;
  auto cell = Instance();
  EXPECT_EQ(cell->Resultfromsmallfrm4(), 0);
  cell->settxt1forsmallfrm4("2*3");
  // The second text replaces the first result, so 20 is expected and not 6. Reading the result
  // twice shows that a read does not use it up.
  cell->settxt1forsmallfrm4("A = 4*5");
  EXPECT_EQ(tp->evaluation().gEvalErrflag, 0);
  EXPECT_EQ(cell->Resultfromsmallfrm4(), 20);
  EXPECT_EQ(cell->Resultfromsmallfrm4(), 20);
  EXPECT_EQ(UserFileLines("SmartEquations.txt"), (std::vector<std::string>{"1+1"}));
  EXPECT_EQ(Smart().ListLGSVab.ListCount(), 0);
  EXPECT_EQ(tp->smartHandOver().gSmartServiceflag, -1);
  EXPECT_EQ(tp->smartHandOver().gSmartCellflag, 0);
}

// After a refused text the result is still the 3 from 1+2. A caller that reads the result without
// looking at gEvalErrflag would take the old value for the new one.
TEST_F(SmartStateTest, RefusedCharacterKeepsThePreviousValueAndTellsTheCaller) {
  auto cell = Instance();
  cell->settxt1forsmallfrm4("1+2");
  cell->settxt1forsmallfrm4("1#2");
  EXPECT_EQ(cell->Resultfromsmallfrm4(), 3);
  EXPECT_EQ(tp->evaluation().gEvalErrflag, -1);
  ASSERT_FALSE(Messages().empty());
  // The message the input line gives the same text.
  EXPECT_EQ(Messages().back(), tp->txt(Tbl::gTxtMsg, 13) + " : #");
}

TEST_F(SmartStateTest, BracketsOfOtherCalculatorsLeaveNoDisplayAndNoLastResult) {
  // Unconfirmed text in the shared window and a last result of 99 act as markers: both must
  // survive the evaluations of the separate instance.
  Smart().smrText1.setText("typed, not confirmed");
  tp->navigation().gLastResult = 99;
  auto pass = Instance();
  pass->setform4BKsforsmallfrm4("(2+3)");
  // The flag is raised when the bracket is handed over and lowered when its result is read. The
  // two calls therefore belong together, with the read last.
  EXPECT_EQ(tp->smartHandOver().gForm4BKsflag, -1);
  EXPECT_EQ(pass->Resultfromsmallfrm4(), 5);
  EXPECT_EQ(tp->smartHandOver().gForm4BKsflag, 0);
  EXPECT_EQ(tp->navigation().gLastResult, 99);

  // The function variant is run with the plot flag set and has to leave the last result alone in
  // that state too.
  tp->smartHandOver().gPlotRunSmartflag = 1;
  pass->setformFunBKsforsmallfrm4("(1+1)");
  EXPECT_EQ(pass->Resultfromsmallfrm4(), 2);
  EXPECT_EQ(tp->navigation().gLastResult, 99);
  // The evaluator instance works on its own hidden line.
  EXPECT_EQ(Smart().smrText1.Text(), "typed, not confirmed");
  EXPECT_EQ(Smart().cmdCBO1.ListCount(), 0);
  EXPECT_TRUE(Messages().empty());
}

// Rounding concerns the display alone. With 2 places 1/3 is shown as .33, without a zero before
// the point, while gzWert and the last result keep the full value for further calculation.
TEST_F(SmartStateTest, ReturnInTheInputLineShowsTheRoundedResult) {
  smallfrm4& smart = Smart();
  tp->settings().gDecimalPlacesSmart = 2;
  smart.smrText1.setText("1/3");
  smart.RunClickSmart();
  EXPECT_EQ(smart.cmdCBO1.Text(), " =  .33");
  EXPECT_NEAR(smart.gzWert, 1.0 / 3.0, 1e-14);  // unrounded
  EXPECT_EQ(tp->navigation().gLastResult, smart.gzWert);

  // LG is the logarithm to base 10 and LN the natural one, so the sum is 2 + 0.
  smart.smrText1.setText("LG(100)+LN(1)");
  smart.RunClickSmart();
  EXPECT_DOUBLE_EQ(smart.gzWert, 2);
}

// A digit directly after a factorial, as in 5!2, has no operator between the two numbers and the
// line is refused. In the last case the bracket comes first, then the factorial, then the product:
// 1+2 = 3, 3! = 6, 2*6 = 12.
TEST_F(SmartStateTest, ConstantLineChecksTheSignAfterAFactorial) {
  auto w = Instance();
  const struct {
    const char* line;
    bool refused;
    double value;
  } cases[] = {{"B=5!2+1", true, 0}, {"B=3!", false, 6}, {"B=2*(1+2)!", false, 12}};
  for (const auto& c : cases) {
    tp.fakes.messageBox->calls.clear();
    // The same instance serves all cases, so flag and value are put back before each one.
    // Otherwise the refusal of the first line would still stand for the second.
    w->pStoreRefusedflag = 0;
    w->EndzWert = 0;
    w->gS = c.line;
    w->RunConstLineSmart();
    EXPECT_EQ(w->pStoreRefusedflag == 1, c.refused) << c.line;
    EXPECT_EQ(w->EndzWert, c.value) << c.line;
  }
  w->gS = "B=5!2+1";
  w->RunConstLineSmart();
  EXPECT_EQ(Messages().back(), Msg(2) + " *** !2 *** 3");
}


// The relay acts only with the calculator visible. While it is hidden, neither a state file is
// written nor an open edit window closed; once it is shown, the relay saves both, hides the edit
// window and leaves the calculator itself open.
TEST_F(SmartStateTest, HostClosingSavesOnlyWhileTheSmartCalculatorIsShown) {
  tp->windows().registerClass("frmSmartEdit1",
                              [this](WindowSystem& w) { return std::make_unique<StoreEditWindow>(*tp, w, kSmartEdit1); });
  tp->windows().registerClass("frmSmartEdit2",
                              [this](WindowSystem& w) { return std::make_unique<StoreEditWindow>(*tp, w, kSmartEdit2); });
  tp->smartHandOver().gSmartHostKey = "SmartatPlott";
  Form& edit2 = tp->windows().form("frmSmartEdit2");
  edit2.Show();
  RelayDeckHoldOnSmart(program());  // the smart calculator is hidden
  EXPECT_FALSE(FileExists(SysFile("SmartatPlott.BIN")));
  EXPECT_TRUE(edit2.Visible());

  Smart().Show();
  edit2.Move(1200, 3400, 4400, 3500);
  RelayDeckHoldOnSmart(program());
  EXPECT_FALSE(edit2.Visible());
  EXPECT_TRUE(Smart().Visible());
  // The hidden edit window still knows its place, so the file can be compared with it after the
  // closing. The first edit window was registered but not opened, and gets no file.
  EXPECT_EQ(ReadDeckRecord(SysFile("SmartED2atPlott.BIN")), DeckRecordOf(edit2));
  EXPECT_FALSE(FileExists(SysFile("SmartED1atPlott.BIN")));
  EXPECT_EQ(ReadSmartDeck(SysFile("SmartatPlott.BIN")).width, DeckValue(Smart().Width()));
}

}  // namespace
}  // namespace kv::test
