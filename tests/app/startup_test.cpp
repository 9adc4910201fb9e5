#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <algorithm>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/form_h.h"
#include "app/shell.h"
#include "calc/universal/form4.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/heading_state.h"
#include "common/layout_state.h"
#include "common/line_text.h"
#include "common/navigation_state.h"
#include "common/settings_state.h"
#include "common/smart_hand_over_state.h"
#include "common/smart_hosting.h"
#include "common/window_positions.h"
#include "platform/services/folder_lock.h"
#include "platform/testing/headless.h"
#include "shell_fixture.h"
#include "support/unprivileged.h"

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
  // The smart calculator's font and decimals are those of a first start
  // until it reads a host's state: not a font of no size, no decimals.
  EXPECT_EQ(secondSettings.gFontSizeSmart, 12);
  EXPECT_EQ(secondSettings.gDecimalPlacesSmart, 4);
  EXPECT_EQ(attachments, 0);
}

// A first start writes the defaults it gives its windows, nothing the user
// chose: where no record stood they need not wait for the disk. A record
// an earlier run left (a settings folder without a user folder), and every
// record written once the start is done, wait as before.
TEST(StartUp, OnlyTheFirstStartsDefaultRecordsLandUnwaited) {
  Shell shell;
  fs::create_directories(shell.sys());
  const std::string earlier = shell.sys() + "/DeckfrmH.BIN";
  WriteDeckRecord(earlier, DeckRecord{1200, 1300, 7000, 9000});
  const std::string made = shell.sys() + "/SmartatUni.BIN";
  std::vector<std::pair<std::string, Landing>> seen;
  auto look = [&](const char* when) {
    for (const std::string& record : {made, earlier})
      seen.emplace_back(when + record.substr(record.rfind('/')), RecordLanding(shell.p, record));
  };
  shell.p.windows().registerClass("FormH", [&](WindowSystem& ws) {
    auto main = std::make_unique<FormH>(shell.p, ws);
    main->InitSmartAtHosts = [&] {
      InitSmartAtHosts(shell.p);
      look("in the start");
    };
    return main;
  });
  shell.start();
  look("after it");
  ASSERT_TRUE(fs::exists(made));
  const std::vector<std::pair<std::string, Landing>> expected = {
      {"in the start/SmartatUni.BIN", Landing::Unwaited}, {"in the start/DeckfrmH.BIN", Landing::Waited},
      {"after it/SmartatUni.BIN", Landing::Waited},       {"after it/DeckfrmH.BIN", Landing::Waited}};
  EXPECT_EQ(seen, expected);
}

// The id of a process that has ended: a child that ends at once.
pid_t EndedProcess() {
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  if (ended > 0) ::waitpid(ended, nullptr, 0);
  return ended;
}

// The hidden copies that saves cut off before their rename left behind go
// at the next start, when the process that wrote them has ended; another
// running program's copies and the stores stay.
TEST(StartUp, LeftoversOfInterruptedSavesAreRemoved) {
  Shell shell;
  fs::create_directories(shell.sys());
  fs::create_directories(shell.user());
  const pid_t ended = EndedProcess();
  ASSERT_GT(ended, 0);
  const std::string gone = std::to_string(ended), running = std::to_string(::getpid());
  const std::string store = shell.user() + "/UniEquations.txt";
  test::Touch(store, "SIN(30)*2 'sine\r\n");
  const std::vector<std::string> leftovers = {shell.user() + "/.UniEquations.txt.tmp" + gone + "-0",
                                              shell.sys() + "/.DeckUni.BIN.tmp" + gone + "-3"};
  const std::string ofARunningProgram = shell.user() + "/.UniConstants.txt.tmp" + running + "-1";
  for (const std::string& path : leftovers) test::Touch(path, std::string(4096, 'x'));
  test::Touch(ofARunningProgram);
  const test::HeldAsWriting writing(ofARunningProgram);
  shell.start();
  for (const std::string& path : leftovers) EXPECT_FALSE(fs::exists(path)) << path;
  EXPECT_TRUE(fs::exists(ofARunningProgram));
  EXPECT_EQ(test::FileBytes(store), "SIN(30)*2 'sine\r\n");
}

// A store write cut off by the program's end leaves a hidden file that may
// hold another program's lines: the next start adds those the store lacks
// at its end, and where the store cannot take them (a line longer than a
// store line), keeps the file in sight and names it. The file a running
// program holds stays; one whose number another process took now does not.
TEST(StartUp, LinesAStoreWriteLeftBehindAreBroughtBackOrSaid) {
  Shell shell;
  fs::create_directories(shell.user());
  const pid_t ended = EndedProcess();
  ASSERT_GT(ended, 0);
  const std::string gone = std::to_string(ended), running = std::to_string(::getpid());
  test::Touch(shell.user() + "/UniEquations.txt", "7*6\r\nSIN(30)*2 'sine\r\n");
  test::Touch(shell.user() + "/.UniEquations.txt.keep" + gone + "-4", "7*6\r\n2+2\r\nSIN(30)*2 'sine\r\n3+3");
  const std::string tooLong = "A=" + std::string(40000, '1');
  test::Touch(shell.user() + "/UniConstants.txt", "B=2\r\n");
  test::Touch(shell.user() + "/.UniConstants.txt.keep" + gone + "-5", tooLong + "\r\n");
  const std::string ofARunningProgram = shell.user() + "/.SmartEquations.txt.keep" + running + "-6";
  test::Touch(ofARunningProgram, "1+1\r\n");
  const test::HeldAsWriting writing(ofARunningProgram);
  // A number the system gave again (1 runs always): the file is the killed
  // write's all the same.
  test::Touch(shell.user() + "/.SmartConstants.txt.keep1-0", "OTHER=1\r\n");
  shell.start();
  EXPECT_EQ(test::FileBytes(shell.user() + "/SmartConstants.txt"), "OTHER=1\r\n");
  EXPECT_EQ(test::FileBytes(shell.user() + "/UniEquations.txt"), "7*6\r\nSIN(30)*2 'sine\r\n2+2\r\n3+3\r\n");
  EXPECT_EQ(test::FileBytes(shell.user() + "/UniConstants.txt"), "B=2\r\n");
  const std::string kept = shell.user() + "/UniConstants.kept1.txt";
  EXPECT_EQ(test::FileBytes(kept), tooLong + "\r\n");
  const std::vector<std::string> said = test::MessagePrompts(shell.tp);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "Error! Korvilon ended while it wrote this store:\n\r" +
                         FramedFilePath(shell.user() + "/UniConstants.txt") +
                         "\n\rLines it lacks could not be added to it, and are kept in this file:\n\r" +
                         FramedFilePath(kept) + "\n\r(ErrStore014)");
  EXPECT_TRUE(fs::exists(ofARunningProgram));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(shell.user())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".SmartEquations.txt.keep" + running + "-6", "SmartConstants.txt",
                                             "UniConstants.kept1.txt", "UniConstants.txt", "UniEquations.txt"}));
}

// Everything under a folder: each entry's kind, bytes (of a file) or target
// (of a link) and time of change. Nothing but files is opened: a pipe or a
// link to a device would never end.
std::map<std::string, std::string> FolderSnapshot(const fs::path& folder) {
  std::map<std::string, std::string> out;
  out["."] = std::to_string(fs::last_write_time(folder).time_since_epoch().count());
  for (auto e = fs::recursive_directory_iterator(folder); e != fs::recursive_directory_iterator(); ++e) {
    const fs::file_status st = e->symlink_status();
    std::string what;
    if (fs::is_symlink(st)) {
      what = "link " + fs::read_symlink(e->path()).string();
    } else {
      what = std::to_string(e->last_write_time().time_since_epoch().count());
      what += fs::is_directory(st)      ? " folder"
              : fs::is_regular_file(st) ? " " + test::FileBytes(e->path().string())
                                        : " other";
    }
    out[e->path().lexically_relative(folder).string()] = what;
  }
  return out;
}

// A start on the folder of another running program: what the user is told.
std::string RunningElsewhereMessage(const std::string& documents) {
  return "Korvilon is already running on this Documents folder:\n\r<      " + documents +
         "      >\n\rTwo programs on one folder would remove each other's lines from its files: this start ends "
         "without touching them.\n\r(ErrFormH004)";
}

// A start on a folder that cannot be locked: what the user is told.
std::string CannotLockMessage(const std::string& documents) {
  return "Korvilon cannot lock this Documents folder:\n\r<      " + documents +
         "      >\n\rA second Korvilon started on it would not see this one, and could remove the lines this one "
         "adds to its files.\n\r(ErrFormH005)";
}

// A program started on a Documents folder: what it said, its end code and
// whether its main window shows. It stays until destroyed, holding what it
// took.
struct Started : test::ProgramOn {
  std::vector<std::string> messages;
  std::vector<int> exitCodes;
  bool mainShown = false;

  Started(const std::string& documents, const std::string& programFolder)
      : ProgramOn(documents, programFolder), messages(said()), exitCodes(fakes.programControl->exitCodes) {
    if (Form* main = program->windows().loadedForm("FormH")) mainShown = main->Visible();
  }
};

// A second program on the Documents folder of a running one, started and
// ended: its message and its end code.
struct SecondStart {
  std::vector<std::string> messages;
  std::vector<int> exitCodes;
  bool mainShown = false;
};
SecondStart StartAnother(const Shell& on) {
  const Started p(on.tp.documents, on.tp.programFolder);
  return {p.messages, p.exitCodes, p.mainShown};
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
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    ::close(ready[0]);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // it ends with the test, whatever ends the test
    FileFolderLock lock;
    const char taken = lock.Take(shell.tp.documents) == FolderLockState::Held ? 'y' : 'n';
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

// Whatever stands in the settings folder where a lock file could be, and
// however the Documents folder is reached, one program at a time writes on
// it: a second start on the folder of a running program is refused with the
// folder as that start names it. Where the folder cannot be locked at all
// (it may not be read), each program says so once and runs. Run as a user
// without privileges, for whom the permissions hold; the files of another
// user are the superuser's.
TEST(StartUp, OneProgramAtATimeWritesOnAFolderWhateverStandsInIt) {
  enum class Outcome { SecondRefused, EachTold };
  struct Case {
    const char* what;
    // Makes the shape in Documents; mine(path) gives a path to the user who
    // runs the programs.
    std::function<void(const fs::path& docs, const std::function<void(const fs::path&)>& mine)> make;
    const char* secondThrough = nullptr;  // a link the second start takes to Documents
    Outcome outcome = Outcome::SecondRefused;
    bool needsSuperuser = false;
  };
  const bool superuser = ::geteuid() == 0;
  const fs::path lock = fs::path("KVLsys") / "Korvilon.lock";
  const std::vector<Case> cases = {
      {"a folder", [&](const fs::path& d, auto& mine) { fs::create_directory(d / lock); mine(d / lock); }},
      {"a pipe",
       [&](const fs::path& d, auto& mine) {
         ASSERT_EQ(::mkfifo((d / lock).c_str(), 0644), 0);
         mine(d / lock);
       }},
      {"a link to a device",
       [&](const fs::path& d, auto& mine) {
         fs::create_symlink("/dev/zero", d / lock);
         mine(d / lock);
       }},
      {"a dangling link",
       [&](const fs::path& d, auto& mine) { fs::create_symlink(d / "nowhere", d / lock); mine(d / lock); }},
      {"a link in a loop",
       [&](const fs::path& d, auto& mine) { fs::create_symlink("Korvilon.lock", d / lock); mine(d / lock); }},
      {"a link to another user's file",
       [&](const fs::path& d, auto& mine) {
         fs::path theirs = "/etc/passwd";
         if (superuser) {
           theirs = d.parent_path() / "theirs";
           test::Touch(theirs.string());
         }
         fs::create_symlink(theirs, d / lock);
         mine(d / lock);
       }},
      {"a file of mode 0000",
       [&](const fs::path& d, auto& mine) {
         test::Touch((d / lock).string(), "");
         mine(d / lock);
         fs::permissions(d / lock, fs::perms::none);
       }},
      {"another user's file",
       [&](const fs::path& d, auto&) {
         test::Touch((d / lock).string(), "");
         fs::permissions(d / lock, fs::perms::owner_read | fs::perms::owner_write);
       },
       nullptr, Outcome::SecondRefused, true},
      {"a read-only settings folder",
       [&](const fs::path& d, auto&) {
         fs::permissions(d / "KVLsys", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
       }},
      {"a settings folder that is a link",
       [&](const fs::path& d, auto& mine) {
         fs::remove(d / "KVLsys");
         fs::create_directory(d.parent_path() / "sys elsewhere");
         mine(d.parent_path() / "sys elsewhere");
         fs::create_directory_symlink(d.parent_path() / "sys elsewhere", d / "KVLsys");
         mine(d / "KVLsys");
       }},
      {"no settings folder", [&](const fs::path& d, auto&) { fs::remove(d / "KVLsys"); }},
      {"a second start through a link to the folder",
       [&](const fs::path& d, auto& mine) {
         fs::create_directory_symlink(d, d.parent_path() / "Docs link");
         mine(d.parent_path() / "Docs link");
       },
       "Docs link"},
      {"a folder that may not be read",
       [&](const fs::path& d, auto&) { fs::permissions(d, fs::perms::owner_write | fs::perms::owner_exec); }, nullptr,
       Outcome::EachTold},
  };

  test::TempDir temp;
  auto mine = [&](const fs::path& path) {
    if (superuser && ::lchown(path.c_str(), test::kUnprivilegedId, test::kUnprivilegedId) != 0)
      throw std::runtime_error("cannot give " + path.string() + " away");
  };
  std::vector<const Case*> run;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    if (c.needsSuperuser && !superuser) {
      std::cout << "[ note     ] left out, only the superuser can make it: " << c.what << "\n";
      continue;
    }
    const fs::path docs = temp.path() / std::to_string(i) / "Documents";
    for (const fs::path& folder : {docs / "KVLsys", docs / "KVLuser", temp.path() / std::to_string(i) / "Program"})
      fs::create_directories(folder);
    for (const fs::path& path :
         {docs.parent_path(), docs, docs / "KVLsys", docs / "KVLuser", docs.parent_path() / "Program"})
      mine(path);
    c.make(docs, mine);
    run.push_back(&c);
  }

  const std::string failures = test::RunUnprivileged([&] {
    std::string out;
    for (const Case* c : run) {
      const fs::path at = temp.path() / std::to_string(c - cases.data());
      const std::string docs = (at / "Documents").string();
      const std::string second = c->secondThrough ? (at / c->secondThrough).string() : docs;
      const std::string program = (at / "Program").string();
      auto fail = [&](const std::string& what) { out += std::string(c->what) + ": " + what + "\n"; };
      const Started first(docs, program);
      if (!first.mainShown) fail("the first program does not run");
      if (c->outcome == Outcome::SecondRefused) {
        if (!first.messages.empty()) fail("the first program said: " + first.messages[0]);
        const auto before = FolderSnapshot(docs);
        const Started next(second, program);
        if (next.messages != std::vector<std::string>{RunningElsewhereMessage(second)})
          fail(next.messages.empty() ? "the second start was not refused"
                                     : "the second start said: " + next.messages[0]);
        if (next.exitCodes != std::vector<int>{1} || next.mainShown) fail("the second program runs");
        if (FolderSnapshot(docs) != before) fail("the second start touched the folder");
      } else {
        const Started next(second, program);
        for (const Started* p : {&first, &next})
          if (p->messages != std::vector<std::string>{CannotLockMessage(docs)})
            fail(p->messages.empty() ? "a program was not told" : "a program said: " + p->messages[0]);
        if (!next.mainShown) fail("the second program does not run");
      }
    }
    return out;
  });
  EXPECT_EQ(failures, "");
  // Given back, so that the folders can go.
  for (std::size_t i = 0; i < cases.size(); ++i)
    for (const char* folder : {"Documents", "Documents/KVLsys"}) {
      std::error_code ec;
      fs::permissions(temp.path() / std::to_string(i) / folder, fs::perms::owner_all, fs::perm_options::add, ec);
    }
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
  EXPECT_FALSE(fs::exists(shell.sys() + "/DeckfrmH.BIN"));  // a read makes no file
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
