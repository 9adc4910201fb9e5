#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/form_h.h"
#include "app/shell.h"
#include "calc/universal/form4.h"
#include "common/folder_state.h"
#include "common/heading_state.h"
#include "common/layout_state.h"
#include "common/navigation_state.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "common/window_positions.h"
#include "platform/services/folder_lock.h"
#include "platform/testing/headless.h"
#include "shell_fixture.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::Shell;

// The main window as the start-up leaves it just before its first
// activation restores the stored geometry; and the first-run attachment.
class ObservedFormH : public FormH {
 public:
  ObservedFormH(Program& program, WindowSystem& windows, int& attachments) : FormH(program, windows) {
    InitSmartAtHosts = [&attachments] { ++attachments; };
  }
  void Form_Activate() override {
    if (!activated) {
      activated = true;
      atFirstActivation = {Top(), Left(), Height(), Width()};
    }
    FormH::Form_Activate();
  }
  bool activated = false;
  FormH::Placement atFirstActivation{};
};

struct ObservedShell : Shell {
  int attachments = 0;
  explicit ObservedShell(float w = 28800, float h = 16200) : Shell(w, h) {
    p.windows().registerClass("FormH", [this](WindowSystem& ws) {
      return std::make_unique<ObservedFormH>(p, ws, attachments);
    });
  }
  ObservedFormH& observed() { return p.windows().form<ObservedFormH>("FormH"); }
};

TEST(StartUp, FirstRunCreatesTheFoldersAndSetsTheFirstRunDefaults) {
  ObservedShell shell;
  ASSERT_FALSE(fs::exists(shell.sys()));
  FormH& main = shell.start();
  const FolderState& folders = shell.p.folders();
  const NavigationState& navigation = shell.p.navigation();
  const SettingsState& settings = shell.p.settings();
  const SmartHandOverState& handOver = shell.p.smartHandOver();

  EXPECT_TRUE(fs::is_directory(shell.sys()));
  EXPECT_TRUE(fs::is_directory(shell.user()));
  EXPECT_EQ(folders.gSysFolder, shell.sys());
  EXPECT_EQ(folders.gUserFolder, shell.user());
  EXPECT_EQ(folders.gDeckFolder, shell.sys());
  EXPECT_EQ(folders.gDataFolder, shell.user());
  EXPECT_EQ(navigation.gFirstStartflag, 0);
  EXPECT_EQ(handOver.gSmartInitflag, 0);
  EXPECT_EQ(settings.gDecimalPlaces, 4);
  EXPECT_EQ(settings.gDecimalPlacesSmart, 4);
  EXPECT_EQ(settings.gSmartAngleMode, 2);
  EXPECT_EQ(settings.gDEGflag, -1);
  EXPECT_EQ(settings.gPlottGradmass, 1);
  EXPECT_EQ(settings.gGrupeOrdNum, 4);
  EXPECT_EQ(shell.attachments, 1);
  EXPECT_TRUE(main.Visible());
  EXPECT_TRUE(shell.tp.messageBox().calls.empty());

  // The next start on the same Documents folder, once the first program has
  // ended, is not a first run.
  shell.tp.program.reset();
  HeadlessServices again = MakeHeadless(shell.tp.documents, shell.tp.programFolder);
  Program second(std::move(again.services));
  int attachments = 0;
  second.windows().registerClass("FormH", [&](WindowSystem& ws) {
    return std::make_unique<ObservedFormH>(second, ws, attachments);
  });
  StartProgram(second);
  const SettingsState& secondSettings = second.settings();
  EXPECT_EQ(second.navigation().gFirstStartflag, 1);
  EXPECT_EQ(second.smartHandOver().gSmartInitflag, 1);
  EXPECT_EQ(secondSettings.gGrupeOrdNum, 0);
  EXPECT_EQ(secondSettings.gSmartAngleMode, 0);
  EXPECT_EQ(secondSettings.gDecimalPlacesSmart, 0);
  EXPECT_EQ(attachments, 0);
}

// The hidden copies that saves cut off before their rename left behind go
// at the next start, when the process that wrote them has ended; another
// running program's copies and the stores stay.
TEST(StartUp, LeftoversOfInterruptedSavesAreRemoved) {
  Shell shell;
  fs::create_directories(shell.sys());
  fs::create_directories(shell.user());
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  const std::string gone = std::to_string(ended), running = std::to_string(::getpid());
  const std::string store = shell.user() + "/UniEquations.txt";
  test::Touch(store, "SIN(30)*2 'sine\r\n");
  const std::vector<std::string> leftovers = {shell.user() + "/.UniEquations.txt.tmp" + gone + "-0",
                                              shell.sys() + "/.DeckUni.BIN.tmp" + gone + "-3"};
  const std::string ofARunningProgram = shell.user() + "/.UniConstants.txt.tmp" + running + "-1";
  for (const std::string& path : leftovers) test::Touch(path, std::string(4096, 'x'));
  test::Touch(ofARunningProgram);
  shell.start();
  for (const std::string& path : leftovers) EXPECT_FALSE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::exists(ofARunningProgram));
  EXPECT_EQ(test::FileBytes(store), "SIN(30)*2 'sine\r\n");
}

// Everything under a folder: each entry's kind, bytes and time of change.
std::map<std::string, std::string> FolderSnapshot(const fs::path& folder) {
  std::map<std::string, std::string> out;
  out["."] = std::to_string(fs::last_write_time(folder).time_since_epoch().count());
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    std::string what = std::to_string(e.last_write_time().time_since_epoch().count());
    what += e.is_directory() ? " folder" : " " + test::FileBytes(e.path().string());
    out[fs::relative(e.path(), folder).string()] = what;
  }
  return out;
}

// A start on the folder of another running program: what the user is told.
std::string RunningElsewhereMessage(const std::string& documents) {
  return "Korvilon is already running on this Documents folder:\n\r<      " + documents +
         "      >\n\rTwo programs on one folder would remove each other's lines from its files: this start ends "
         "without touching them.\n\r(ErrFormH004)";
}

// A second program on the Documents folder of a running one, started and
// ended: its message and its end code.
struct SecondStart {
  std::vector<std::string> messages;
  std::vector<int> exitCodes;
  bool mainShown = false;
};
SecondStart StartAnother(const Shell& on) {
  HeadlessServices h = MakeHeadless(on.tp.documents, on.tp.programFolder);
  const HeadlessFakes fakes = h.fakes;
  Program p(std::move(h.services));
  RegisterProgramWindows(p);
  StartProgram(p);
  SecondStart out;
  for (const auto& call : fakes.messageBox->calls) out.messages.push_back(call.prompt);
  out.exitCodes = fakes.programControl->exitCodes;
  if (Form* main = p.windows().loadedForm("FormH")) out.mainShown = main->Visible();
  return out;
}

// Two programs on one Documents folder would each write its stores over the
// lines the other added. A second start says so with the folder's path and
// ends, touching no file: no folder made (here the user folder, deleted
// while the first runs), nothing read or written. The lock stays with the
// running program through a reset of its settings folder, and the folder
// is free once that program has ended.
TEST(StartUp, ASecondStartOnTheFolderOfARunningProgramEndsTouchingNoFile) {
  std::optional<Shell> first(std::in_place);
  first->start();
  first->main().mnuResetAll.userClick();
  fs::remove_all(first->user());
  const auto before = FolderSnapshot(first->tp.documents);

  const SecondStart second = StartAnother(*first);
  EXPECT_EQ(second.messages, std::vector<std::string>{RunningElsewhereMessage(first->tp.documents)});
  EXPECT_EQ(second.exitCodes, std::vector<int>{1});
  EXPECT_FALSE(second.mainShown);
  EXPECT_EQ(FolderSnapshot(first->tp.documents), before);
  EXPECT_TRUE(first->tp.messageBox().calls.empty());

  // The first program ends: the next start is an ordinary one.
  first->tp.program.reset();
  const SecondStart next = StartAnother(*first);
  EXPECT_EQ(next.messages, std::vector<std::string>{});
  EXPECT_EQ(next.exitCodes, std::vector<int>{});
  EXPECT_TRUE(next.mainShown);
}

// The lock of a program that was killed is not left stuck: the system gives
// it back with the process, and the next start takes it over.
TEST(StartUp, ALockLeftByAKilledProgramIsTakenOver) {
  Shell shell;
  fs::create_directories(shell.sys());
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    ::close(ready[0]);
    ::alarm(60);  // the child's own watchdog
    FileFolderLock lock;
    const char taken = lock.Take(shell.sys()) == FolderLockState::Held ? 'y' : 'n';
    if (::write(ready[1], &taken, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char taken = 0;
  ASSERT_EQ(::read(ready[0], &taken, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(taken, 'y');
  const SecondStart refused = StartAnother(shell);
  EXPECT_EQ(refused.messages, std::vector<std::string>{RunningElsewhereMessage(shell.tp.documents)});

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  FormH& main = shell.start();
  EXPECT_TRUE(main.Visible());
  EXPECT_TRUE(shell.tp.messageBox().calls.empty());
  EXPECT_TRUE(shell.tp.programControl().exitCodes.empty());
}

TEST(StartUp, OnlyAMissingUserFolderMakesAFirstRun) {
  {
    Shell shell;  // settings folder missing, user folder present
    fs::create_directories(shell.user());
    shell.start();
    EXPECT_TRUE(fs::is_directory(shell.sys()));
    EXPECT_EQ(shell.p.navigation().gFirstStartflag, 1);
    EXPECT_EQ(shell.p.settings().gGrupeOrdNum, 0);
  }
  {
    Shell shell;  // user folder missing: first run; old position files stay in use
    fs::create_directories(shell.sys());
    WriteDeckRecord(shell.sys() + "/DeckfrmH.BIN", DeckRecord{1200, 800, 7000, 9000});
    FormH& main = shell.start();
    // The first run's attachment took the universal calculator's first-start
    // defaults (the last host, the inversion window, ends the first start).
    EXPECT_EQ(shell.p.settings().gGrupeOrdNum, 1);
    EXPECT_EQ(main.Top(), 1200);
    EXPECT_EQ(main.Left(), 800);
    EXPECT_EQ(main.Height(), 7000);
    EXPECT_EQ(main.Width(), 9000);
  }
}

TEST(StartUp, DoubledSeparatorsAreRepairedButTheCopiesKeepThem) {
  Shell shell;
  HeadlessServices h = MakeHeadless(shell.tp.documents + "/", shell.tp.programFolder);
  Program p(std::move(h.services));
  RegisterProgramWindows(p);
  StartProgram(p);
  EXPECT_EQ(p.folders().gSysFolder, shell.tp.documents + "/KVLsys");
  EXPECT_EQ(p.folders().gUserFolder, shell.tp.documents + "/KVLuser");
  EXPECT_EQ(p.folders().gDeckFolder, shell.tp.documents + "//KVLsys");
  EXPECT_EQ(p.folders().gDataFolder, shell.tp.documents + "//KVLuser");
  EXPECT_TRUE(fs::is_directory(shell.sys()));
}

TEST(StartUp, FoldersThatCannotBeCreatedGiveOneMessageAndTheStartGoesOn) {
  Shell shell;
  const std::string blocked = shell.tp.root / "a file";
  test::Touch(blocked);
  HeadlessServices h = MakeHeadless(blocked, shell.tp.programFolder);
  Program p(std::move(h.services));
  RegisterProgramWindows(p);
  StartProgram(p);

  ASSERT_EQ(h.fakes.messageBox->calls.size(), 1u);
  EXPECT_EQ(h.fakes.messageBox->calls[0].prompt, "Error! The folder could not be created:\n\r<      " + blocked +
                                                     "/KVLsys      >\n\r<      " + blocked +
                                                     "/KVLuser      >\n\r(ErrFormH001)");
  EXPECT_EQ(h.fakes.messageBox->calls[0].style, vbOKOnly);
  // The first run attaches the universal calculator, whose first-start
  // defaults take the grouping order "ascending, top".
  EXPECT_EQ(p.settings().gGrupeOrdNum, 1);
  EXPECT_EQ(p.settings().gDecimalPlacesSmart, 4);
  EXPECT_TRUE(p.windows().form("FormH").Visible());
}

TEST(StartUp, SizeAndPlaceFollowTheScreenUntilTheFirstActivation) {
  const struct {
    float screenWidth, screenHeight;
    FormH::Placement expected;  // top, left, height, width
  } cases[] = {
      {12200, 16200, {1980, 150, 8280, 11900}},
      {12199, 16200, {2317.5f, 1042, 6930, 10115}},
      {28800, 16200, {1980, 8450, 8280, 11900}},
  };
  for (const auto& c : cases) {
    ObservedShell shell(c.screenWidth, c.screenHeight);
    shell.start();
    const FormH::Placement& got = shell.observed().atFirstActivation;
    EXPECT_FLOAT_EQ(got.top, c.expected.top) << c.screenWidth;
    EXPECT_FLOAT_EQ(got.left, c.expected.left) << c.screenWidth;
    EXPECT_FLOAT_EQ(got.height, c.expected.height) << c.screenWidth;
    EXPECT_FLOAT_EQ(got.width, c.expected.width) << c.screenWidth;
  }
}

TEST(StartUp, AScreenWithoutRoomLeavesTopAndLeftAsTheyWere) {
  const FormH::Placement p = FormH::StartPlacement(12199, 6000, 11900, 9000, 123, 456);
  EXPECT_FLOAT_EQ(p.height, 6930);
  EXPECT_FLOAT_EQ(p.width, 10115);
  EXPECT_FLOAT_EQ(p.top, 123);
  EXPECT_FLOAT_EQ(p.left, 1042);
  const FormH::Placement q = FormH::StartPlacement(12200, 8280, 11900, 9000, 123, 456);
  EXPECT_FLOAT_EQ(q.top, 123);
  EXPECT_FLOAT_EQ(q.left, 150);
}

TEST(StartUp, FirstActivationWithoutPositionFileGivesTheDefaults) {
  Shell shell;
  FormH& main = shell.start();
  EXPECT_FLOAT_EQ(main.Top(), 1620);
  EXPECT_FLOAT_EQ(main.Left(), 2880);
  EXPECT_FLOAT_EQ(main.Height(), 9000);
  EXPECT_FLOAT_EQ(main.Width(), 11900);
  EXPECT_TRUE(fs::exists(shell.sys() + "/DeckfrmH.BIN"));
}

TEST(StartUp, ActivationAppliesAStoredPlaceOnlyWhereItCanBeSeen) {
  // 1920 x 1080 screen; defaults: a tenth of the screen, reference size.
  const FormH::Placement defaults{1620, 2880, 9000, 11900};
  const struct {
    const char* what;
    std::vector<Integer> record;  // top, left, height, width
    FormH::Placement expected;
  } cases[] = {
      {"stored", {1200, 800, 7000, 9000}, {1200, 800, 7000, 9000}},
      {"partly left of the screen", {300, -120, 7000, 9000}, {300, 0, 7000, 9000}},
      {"height 0", {300, 400, 0, 7000}, defaults},
      {"width 0", {300, 400, 7000, 0}, defaults},
      {"right of the screen", {300, 28800, 7000, 9000}, defaults},
      {"above the screen", {-7000, 400, 7000, 9000}, defaults},
      {"short file", {300, 400}, defaults},
  };
  for (const auto& c : cases) {
    Shell shell;
    FormH& m = shell.start();
    WriteDeckValues(shell.sys() + "/DeckfrmH.BIN", c.record);
    m.Move(10, 20, 5000, 4000);
    m.DeckoptionfrmH();
    EXPECT_FLOAT_EQ(m.Top(), c.expected.top) << c.what;
    EXPECT_FLOAT_EQ(m.Left(), c.expected.left) << c.what;
    EXPECT_FLOAT_EQ(m.Height(), c.expected.height) << c.what;
    EXPECT_FLOAT_EQ(m.Width(), c.expected.width) << c.what;
  }
}

TEST(StartUp, TheMainWindowTakesItsTextsFromTheTables) {
  Shell shell;
  FormH& m = shell.start();
  EXPECT_EQ(m.Caption(), "Korvilon");
  const struct { const Menu* menu; const char* caption; } menus[] = {
      {&m.mnuHelp, "Info"}, {&m.mnuInfo, "Info"},           {&m.mnuAboutKVL, "About KVL"},
      {&m.mnuEnd, "&Exit KVL"}, {&m.mnuReset, "&ResetWindow"}, {&m.mnuResetAll, "Reset&All"},
      {&m.mnuZusatzpro, "Zusatzprogramme"},
  };
  for (const auto& c : menus) EXPECT_EQ(c.menu->Caption(), c.caption) << c.menu->Name();

  const struct { const CommandButton* button; const char* caption; const char* tip; int tab; } buttons[] = {
      {&m.cmdfRechner, "Universal calculator",
       "Scientific all-round calculator which interprets your plain text input", 0},
      {&m.cmdFkt, "Plot", "Graphical representation of functions", 1},
      {&m.cmdMatrizen, "Matrices", "Matrix operations", 2},
      {&m.cmdLGL, "Linear equation system", "Solver for quadratic, linear and single solution equation systems", 3},
      {&m.cmdInterPo, "Interpolation and approximation", "Interpolation and approximation with polynomials", 4},
      {&m.cmdZins, "Interest calculations", "Calculation of interests, loans  etc.", 5},
      {&m.cmdTRechner, "Pocket calculator", "Technical calculator for basic arithmetic operations", 6},
  };
  for (const auto& c : buttons) {
    EXPECT_EQ(c.button->Caption(), c.caption) << c.button->Name();
    EXPECT_EQ(c.button->ToolTipText(), c.tip) << c.button->Name();
    EXPECT_EQ(c.button->TabIndex(), c.tab) << c.button->Name();
    EXPECT_TRUE(c.button->Visible()) << c.button->Name();
  }
  EXPECT_EQ(m.cmdMalen.Caption(), "Malen");
  EXPECT_EQ(m.cmdMalen.ToolTipText(), "Freestyle painting and picture processing");
  EXPECT_FALSE(m.cmdMalen.Visible());  // hidden by every layout pass
  EXPECT_EQ(m.pModuleCaption[5], "Universal calculator");
  EXPECT_EQ(m.pModuleCaption[4], "Interpolation and approximation");
  EXPECT_FALSE(m.Text1.Visible());
  EXPECT_FALSE(m.cmdLabel2Malen.Visible());
}

TEST(StartUp, SharedStateAndPathsAreSetOnEveryStart) {
  Shell shell;
  FormH& m = shell.start();
  const FolderState& folders = shell.p.folders();
  const HeadingState& headings = shell.p.headings();
  const LayoutState& layout = shell.p.layout();
  EXPECT_EQ(layout.gListRefWidth, 12000);
  EXPECT_EQ(layout.gWinBackColor, RGB(180, 180, 180));
  EXPECT_EQ(layout.gInfoBackColor, RGB(255, 255, 255));
  EXPECT_EQ(layout.gBaseWidth, 11900);
  EXPECT_EQ(layout.gBaseHeight, 9000);
  EXPECT_EQ(m.pRefWidth, 11900);
  EXPECT_EQ(m.pRefHeight, 9000);
  EXPECT_EQ(headings.gVersionTag, " 20171010-V8d");
  EXPECT_EQ(headings.gHeadLine2, " ( 14:05:09 / 03-15-2024 )");
  // The documents are looked up beside the program, not in the current directory.
  EXPECT_EQ(folders.gDocAboutPicture, shell.tp.programFolder + "/KVLDoc/PictForAboutKVL.jpg");
  EXPECT_EQ(folders.gDocQuickStart, shell.tp.programFolder + "/KVLDoc/KVLBase_QuickStartGuide_en.pdf");
  // The version label rests as an invisible dot: label and dot in the window's colour.
  EXPECT_EQ(m.Label2.BackColor(), m.BackColor());
  EXPECT_EQ(m.Label2.Caption(), ".");
  EXPECT_TRUE(m.Label2.Visible());
  EXPECT_FLOAT_EQ(m.Label2.Top(), 4883.4f);
  EXPECT_EQ(m.Label2.BackColor(), RGB(0, 0, 0));
  EXPECT_EQ(m.Label2.ForeColor(), m.BackColor());
}

// The manuals are found beside the program (a build, an unpacked folder)
// and, for an installed program, in its data folder, where a package puts
// them; the menus open the file found, or report it missing.
TEST(StartUp, ManualsAreFoundBesideTheProgramOrInTheInstalledDataFolder) {
  const std::string manual = "/KVLDoc/KVL_OperatorsFunctionsEtc.pdf";
  const struct {
    const char* name;
    bool beside, installed, opens, fromData;
  } cases[] = {
      {"beside the program", true, false, true, false},
      {"in the data folder", false, true, true, true},
      {"in both: beside the program wins", true, true, true, false},
      {"in neither", false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Shell shell;
    const std::string data = shell.tp.root / "share/korvilon";
    shell.tp.folders().dataFolder = data;
    for (const auto& [present, folder] : {std::pair{c.beside, shell.tp.programFolder}, std::pair{c.installed, data}}) {
      if (!present) continue;
      std::filesystem::create_directories(folder + "/KVLDoc");
      test::Touch(folder + manual, "%PDF-1.4");
    }
    shell.start();
    const std::string expected = (c.fromData ? data : shell.tp.programFolder) + manual;
    EXPECT_EQ(shell.p.folders().gDocOperators, expected);
    form4& uni = shell.p.windows().form<form4>(form4::kWindow);
    uni.mnuKvlFunktionen.userClick();
    EXPECT_EQ(shell.tp.folders().opened, std::vector<std::string>{expected});
    std::vector<std::string> shown;
    for (const auto& call : shell.tp.messageBox().calls) shown.push_back(call.prompt);
    EXPECT_EQ(shown, c.opens ? std::vector<std::string>{} : std::vector<std::string>{"File or a PDF-reader is missing!"});
  }
}

}  // namespace
}  // namespace kv
