/*
 * Drives the program's main window through simulated clicks and closes, and checks what a user
 * would find afterwards: which windows show, which messages came up and what lies in the settings
 * folder. Each test builds its own Shell, and start() hands back the main window on which the test
 * then acts. Opening a module stores the main window's place and hides it, and closing the module
 * brings it back there. The later tests cover the two resets, the two ways to end the program and
 * the version label's double clicks. Small window classes registered under real window names stand
 * in where a test needs a simpler or a failing module.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "app/form_h.h"
#include "app/shell.h"
#include "calc/pocket/pocket_state.h"
#include "calc/universal/form4.h"
#include "common/folder_state.h"
#include "common/window_positions.h"
#include "platform/model/rich_text_box.h"
#include "platform/model/text_box.h"
#include "shell_fixture.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::Bytes;
using test::FileBytes;
using test::Shell;
using test::Touch;

// Every case gets a fresh Shell, so the position record read at the end can only come from that
// case's own click.
TEST(Navigation, EachModuleButtonSavesHidesTheMainWindowAndShowsItsModule) {
  const struct {
    const char* button;
    const char* module;
    const char* caption;
  } cases[] = {
      {"cmdfRechner", "form4", "Universal calculator"},
      {"cmdFkt", "frmPlott", "Plot"},
      {"cmdMatrizen", "formMatrixDeck", "Matrices"},
      {"cmdLGL", "frmLGS", "Linear equation system"},
      {"cmdInterPo", "frmInterPo", "Interpolation and approximation"},
      {"cmdZins", "FormZR", "Interest calculations"},
      {"cmdTRechner", "form1", "Pocket calculator"},
  };
  for (const auto& c : cases) {
    Shell shell;
    FormH& m = shell.start();
    m.Move(1000, 2000, 11000, 8000);
    m.control<CommandButton>(c.button).userClick();
    EXPECT_FALSE(m.Visible()) << c.module;
    Form* module = shell.p.windows().loadedForm(c.module);
    ASSERT_NE(module, nullptr) << c.module;
    EXPECT_TRUE(module->Visible()) << c.module;
    EXPECT_EQ(module->Caption(), c.caption);
    EXPECT_EQ(shell.p.windows().activeForm(), module) << c.module;
    // Move takes left, top, width, height, while the record holds top, left, height, width.
    // Move(1000, 2000, 11000, 8000) must therefore read back as 2000, 1000, 8000, 11000.
    EXPECT_EQ(ReadDeckRecord(shell.sys() + "/DeckfrmH.BIN"), (DeckRecord{2000, 1000, 8000, 11000})) << c.module;
  }
}

// The button leaves two marks in the shared PocketState, a key text and a flag of 1. Both belong
// to the opening click, so changing one alone breaks this test.
TEST(Navigation, ThePocketCalculatorLearnsItWasOpenedFromTheMainWindow) {
  Shell shell;
  shell.start().cmdTRechner.userClick();
  EXPECT_EQ(shell.p.part<PocketState>().gTRechnerKey, "Deckfrm100");
  EXPECT_EQ(shell.p.part<PocketState>().gTRechnerFromHflag, 1);
}

// The universal calculator's finance table item (kept out of the menu bar
// by the design) shows the finance factor table in front of the calculator,
// which stays open beside it.
TEST(Navigation, TheUniversalCalculatorsFinanceTableItemShowsTheTable) {
  Shell shell;
  shell.start().control<CommandButton>("cmdfRechner").userClick();
  form4& uni = shell.p.windows().form<form4>("form4");
  ASSERT_TRUE(uni.Visible());
  uni.mnuFinanzMTab.userClick();
  Form* table = shell.p.windows().loadedForm("FormfmTab");
  ASSERT_NE(table, nullptr);
  EXPECT_TRUE(table->Visible());
  EXPECT_EQ(table->Caption(), "Finance formulae");
  EXPECT_EQ(shell.p.windows().activeForm(), table);
  EXPECT_TRUE(uni.Visible());
}

TEST(Navigation, ThePaintButtonOpensThePaintWindow) {
  Shell shell;
  FormH& m = shell.start();
  m.mnuZusatzpro.userClick();
  m.cmdMalen.userClick();
  EXPECT_FALSE(m.Visible());
  EXPECT_TRUE(shell.window("Form3").Visible());
  EXPECT_EQ(shell.window("Form3").Caption(), "Paint");
}

// The universal calculator with its input line and the smart calculator.
class Calculator : public Form {
 public:
  // Carries both controls whichever name it is given, so one class can serve as the calculator,
  // the small calculator and the plot window. The focus checks below then show that each button
  // picks its own field.
  Calculator(WindowSystem& ws, const std::string& name) : Form(ws, name) {
    add<RichTextBox>("rText1");
    add<TextBox>("TextLVari");
  }
};

TEST(Navigation, TheCalculatorsInputLineIsEmptyAndHasTheFocus) {
  Shell shell;
  // The classes are registered before start(), ahead of any request for these windows. The factory
  // captures the name by value because it runs after the loop variable is gone.
  for (const char* name : {"form4", "smallfrm4", "frmPlott"})
    shell.p.windows().registerClass(name, [name](WindowSystem& ws) { return std::make_unique<Calculator>(ws, name); });
  FormH& m = shell.start();
  // The small calculator is made visible first, otherwise the later check that it is hidden would
  // prove nothing.
  shell.window("smallfrm4").Show();
  m.Show();
  m.cmdfRechner.userClick();
  Form& calculator = shell.window("form4");
  // This reference is used again after the window has been hidden and reopened, so the second
  // click has to reuse the same window and empty its old text.
  auto& input = calculator.control<RichTextBox>("rText1");
  input.setText("2*3");  // left from an earlier visit
  calculator.Hide();
  m.Show();
  m.cmdfRechner.userClick();
  EXPECT_EQ(input.Text(), "");
  EXPECT_EQ(calculator.ActiveControl(), &input);
  EXPECT_FALSE(shell.window("smallfrm4").Visible());

  calculator.Hide();
  m.Show();
  m.cmdFkt.userClick();
  Form& plot = shell.window("frmPlott");
  EXPECT_EQ(plot.ActiveControl(), plot.findControl("TextLVari"));
}

// The place that counts is the one at the moment of the click. The second Move changes the hidden
// window to 5000, 5000, and the return must overrule it with the stored 1000, 2000 and 11000 by
// 8000.
TEST(Navigation, ReturningPutsTheMainWindowWhereItWasWhenTheModuleOpened) {
  Shell shell;
  FormH& m = shell.start();
  m.Move(1000, 2000, 11000, 8000);
  m.cmdInterPo.userClick();
  m.Move(5000, 5000, 6000, 6000);  // moved while hidden
  shell.window("frmInterPo").userClose();  // the close box returns to the main window
  EXPECT_TRUE(m.Visible());
  EXPECT_FLOAT_EQ(m.Left(), 1000);
  EXPECT_FLOAT_EQ(m.Top(), 2000);
  EXPECT_FLOAT_EQ(m.Width(), 11000);
  EXPECT_FLOAT_EQ(m.Height(), 8000);
}

// Throws while the window is loading, so the error arises inside the main window's click handler.
class FailingWindow : public Form {
 public:
  using Form::Form;
  void Form_Load() override { throw VbError(kErrFileNotFound); }
};

// The click has to catch the error itself: it names the window in a single message, shows the main
// window again and leaves the program running.
TEST(Navigation, AModuleThatFailsToOpenGivesOneMessageAndTheMainWindowComesBack) {
  Shell shell;
  shell.p.windows().registerClass("frmLGS",
                                  [](WindowSystem& ws) { return std::make_unique<FailingWindow>(ws, "frmLGS"); });
  FormH& m = shell.start();
  m.cmdLGL.userClick();
  ASSERT_EQ(shell.tp.messageBox().calls.size(), 1u);
  EXPECT_EQ(shell.tp.messageBox().calls[0].prompt,
            "Error! The window could not be opened:\n\r<      frmLGS      >\n\r(ErrFormH002)");
  EXPECT_TRUE(m.Visible());
  EXPECT_FALSE(shell.tp.programControl().Ended());
}

// Reset gives the window 11900 by 8280. On the 28800 by 16200 screen that fits, so left becomes
// 2880 and top 1620. On 11000 by 8000 it is too wide and too high, so left 444 and top 333 from
// the Move are kept.
TEST(Reset, ResetWindowDeletesThePositionFileAndPlacesTheWindow) {
  const struct {
    float screenWidth, screenHeight;
    float top, left;  // expected
  } cases[] = {
      {28800, 16200, 1620, 2880},  // a tenth of the screen
      {11000, 8000, 333, 444},     // no room: top and left stay
  };
  for (const auto& c : cases) {
    Shell shell(c.screenWidth, c.screenHeight);
    FormH& m = shell.start();
    m.Move(444, 333, 5000, 4000);
    m.DeckHoldOnfrmH();
    for (int twice = 0; twice < 2; ++twice) {  // with and without the file
      m.mnuReset.userClick();
      EXPECT_FALSE(fs::exists(shell.sys() + "/DeckfrmH.BIN"));
      EXPECT_FLOAT_EQ(m.Width(), 11900);
      EXPECT_FLOAT_EQ(m.Height(), 8280);
      EXPECT_FLOAT_EQ(m.Top(), c.top) << c.screenWidth;
      EXPECT_FLOAT_EQ(m.Left(), c.left) << c.screenWidth;
    }
  }
}

// Restoring the size is not enough here, the window state has to go back to normal as well.
TEST(Reset, ResetWindowBringsAMaximisedWindowBack) {
  Shell shell;
  FormH& m = shell.start();
  m.setWindowState(vbMaximized);
  m.mnuReset.userClick();
  EXPECT_EQ(m.WindowState(), vbNormal);
  EXPECT_FLOAT_EQ(m.Width(), 11900);
  EXPECT_FLOAT_EQ(m.Height(), 8280);
}

TEST(Reset, ResetAllEmptiesTheSettingsFolderAndLeavesTheUserFolder) {
  Shell shell;
  FormH& m = shell.start();
  m.DeckHoldOnfrmH();
  Touch(shell.sys() + "/FORM4FS3.BIN");
  Touch(shell.sys() + "/RodovuVe1.bmp");
  // A folder with a file in it cannot be removed by a plain delete, so this makes the reset work
  // through nested content too.
  fs::create_directories(shell.sys() + "/inner");
  Touch(shell.sys() + "/inner/x.BIN");
  Touch(shell.user() + "/UniEquations.txt", "A=1\r\n");

  m.mnuResetAll.userClick();
  EXPECT_TRUE(fs::is_directory(shell.sys()));
  EXPECT_TRUE(fs::is_empty(shell.sys()));
  EXPECT_EQ(FileBytes(shell.user() + "/UniEquations.txt"), "A=1\r\n");

  // With the folder gone altogether, the reset must create it again and stay silent.
  fs::remove_all(shell.sys());
  m.mnuResetAll.userClick();
  EXPECT_TRUE(fs::is_directory(shell.sys()));
  EXPECT_TRUE(shell.tp.messageBox().calls.empty());
}

// The settings path is placed below an ordinary file, where no folder can be created. That forces
// the failure without depending on access rights.
TEST(Reset, ResetAllThatCannotRecreateTheFolderSaysSoOnce) {
  Shell shell;
  FormH& m = shell.start();
  const std::string blocked = shell.tp.root / "a file";
  Touch(blocked);
  shell.p.folders().gDeckFolder = blocked + "/KVLsys";
  m.mnuResetAll.userClick();
  ASSERT_EQ(shell.tp.messageBox().calls.size(), 1u);
  EXPECT_EQ(shell.tp.messageBox().calls[0].prompt,
            "Error! The settings folder could not be reset:\n\r<      " + blocked + "/KVLsys      >\n\r(ErrFormH003)");
  EXPECT_TRUE(m.Visible());
}

TEST(End, ClosingTheMainWindowSavesItsPlaceDeletesTheSnapshotsAndEnds) {
  Shell shell;
  FormH& m = shell.start();
  // The first three names differ in case and number but must all go. The other two each break one
  // half of the pattern, the ending or the beginning, and must stay.
  for (const char* name : {"RodovuVe1.bmp", "RODOVUVE10.BMP", "rodovuve2.bmp", "RodovuVe1.txt", "Other.bmp"})
    Touch(shell.sys() + "/" + name);
  fs::create_directories(shell.sys() + "/Rodovuve3.bmp");  // a folder is never deleted
  Touch(shell.user() + "/RodovuVe4.bmp");                 // nor a file in another folder
  m.Move(0, 1500, 11900, 9000);

  m.userClose();

  // Comparing raw bytes pins the layout of the file on disk, which a comparison through
  // ReadDeckRecord would not do.
  EXPECT_EQ(FileBytes(shell.sys() + "/DeckfrmH.BIN"),
            Bytes({0x05, 0x00, 0x02, 0x00, 0x05, 0x00, 0x06, 0x00, 0xDC, 0x05, 0x00, 0x00, 0x28, 0x23, 0x7C, 0x2E}));
  for (const char* gone : {"RodovuVe1.bmp", "RODOVUVE10.BMP", "rodovuve2.bmp"})
    EXPECT_FALSE(fs::exists(shell.sys() + "/" + gone)) << gone;
  for (const char* kept : {"RodovuVe1.txt", "Other.bmp", "Rodovuve3.bmp"})
    EXPECT_TRUE(fs::exists(shell.sys() + "/" + kept)) << kept;
  EXPECT_TRUE(fs::exists(shell.user() + "/RodovuVe4.bmp"));
  // A list with exactly one 0 means the program was ended once and without an error code.
  EXPECT_EQ(shell.tp.programControl().exitCodes, std::vector<int>{0});
}

// The left edge of -120 checks that a window partly off the screen is stored as it stands. With no
// snapshots to delete, ending must raise no message.
TEST(End, TheEndMenuEndsTheSameWayWithoutSnapshots) {
  Shell shell;
  FormH& m = shell.start();
  m.Move(-120, 300, 9000, 7000);
  m.mnuEnd.userClick();
  EXPECT_EQ(ReadDeckRecord(shell.sys() + "/DeckfrmH.BIN"), (DeckRecord{300, -120, 7000, 9000}));
  EXPECT_EQ(shell.tp.programControl().exitCodes, std::vector<int>{0});
  EXPECT_TRUE(shell.tp.messageBox().calls.empty());
}

// pLabelClicks is -1 while the text is shown. The paint button puts the label back to "." but
// leaves the count at -1, so the next double click takes the closing half of the cycle and shows
// no text.
TEST(VersionLabel, DoubleClicksAlternateAndThePaintButtonKeepsTheCount) {
  Shell shell;
  FormH& m = shell.start();
  m.Label2.userDblClick();
  EXPECT_EQ(m.Label2.Caption().substr(0, 40), "\r    Korvilon Version  20171010-V8d     ");
  EXPECT_EQ(m.Label2.BackColor(), RGB(200, 0, 0));
  EXPECT_FLOAT_EQ(m.Label2.Top(), m.Height() * 0.5f);
  EXPECT_TRUE(m.cmdLabel2Malen.Visible());
  EXPECT_EQ(m.cmdLabel2Malen.Caption(), "Paint");
  // Equal right edges and equal bottom edges put the button in the label's lower right corner.
  EXPECT_FLOAT_EQ(m.cmdLabel2Malen.Left() + m.cmdLabel2Malen.Width(), m.Label2.Left() + m.Label2.Width());
  EXPECT_FLOAT_EQ(m.cmdLabel2Malen.Top() + m.cmdLabel2Malen.Height(), m.Label2.Top() + m.Label2.Height());
  EXPECT_EQ(m.pLabelClicks, -1);

  m.Label2.userDblClick();
  EXPECT_EQ(m.Label2.Caption(), ".");
  EXPECT_FLOAT_EQ(m.Label2.Top(), 4500);
  EXPECT_FALSE(m.cmdLabel2Malen.Visible());

  m.Label2.userDblClick();
  m.cmdLabel2Malen.userClick();
  EXPECT_FALSE(m.Visible());
  EXPECT_TRUE(shell.window("Form3").Visible());
  // Passes when the record is absent or empty: this way to the paint window, unlike the module
  // buttons, stores no position.
  EXPECT_FALSE(fs::exists(shell.sys() + "/DeckfrmH.BIN") && fs::file_size(shell.sys() + "/DeckfrmH.BIN") > 0);
  EXPECT_EQ(m.Label2.Caption(), ".");
  EXPECT_EQ(m.pLabelClicks, -1);
  m.Label2.userDblClick();  // only restores the resting state
  EXPECT_EQ(m.Label2.Caption(), ".");
}

}  // namespace
}  // namespace kv
