// A program's hold on its Documents folder while it runs: a folder made anew
// under the path (deleted and made again, renamed away and a new one made)
// lets a second program start on it, and the two must never both write its
// files; and a Documents folder that may not be entered is said once.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/form_h.h"
#include "app/shell.h"
#include "calc/universal/form4.h"
#include "common/program.h"
#include "common/program_end.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "platform/testing/headless.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"
#include "support/test_files.h"
#include "support/unprivileged.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

// A program on a Documents folder, with the user's roads to its stores.
struct Running : test::ProgramOn {
  using ProgramOn::ProgramOn;
  FormH& main() { return program->windows().form<FormH>("FormH"); }
  form4& uni() { return program->windows().form<form4>("form4"); }
  // Types the line into the universal calculator's constant or calculation
  // field and presses Return, as the user stores a constant or calculates.
  void Enter(bool constant, const std::string& line) {
    if (!uni().Visible()) main().cmdfRechner_Click();
    form4& w = uni();
    (constant ? w.rText2 : w.rText1).setText(line);
    Integer key = 13;
    constant ? w.rText2_KeyPress(key) : w.rText1_KeyPress(key);
  }
  void StoreConstant(const std::string& line) { Enter(true, line); }
  // Opens windows from the main window and leaves each with its Back menu,
  // which keeps its place.
  void OpenAndLeaveWindows() {
    for (const auto& [window, opener, back] : {std::tuple{"form1", "cmdTRechner", "mnuBack"},
                                               std::tuple{"frmLGS", "cmdLGL", "mnuZurueck"},
                                               std::tuple{"frmInterPo", "cmdInterPo", "mnuBack"}}) {
      main().findControl(opener)->userClick();
      program->windows().form(window).findControl(back)->userClick();
    }
  }
  void Calculate(const std::string& line) { Enter(false, line); }
};

std::string HeldElsewhereMessage(const std::string& documents) {
  return "Another Korvilon holds this Documents folder now:\n\r<      " + documents +
         "      >\n\rThe folder was made anew while this program ran, and the other program started on it. Two "
         "programs on one folder would remove each other's lines from its files: this program writes nothing into "
         "it until the other one has ended.\n\r(ErrFormH007)";
}

std::string BarredMessage(const std::string& documents) {
  return "Korvilon cannot open this Documents folder:\n\r<      " + documents +
         "      >\n\rIt may not be entered (no permission): nothing is read from it, and nothing this program "
         "computes is kept in it.\n\r(ErrFormH006)";
}

// The names the universal calculator's constant store holds, in its order.
std::vector<std::string> StoredNames(const std::string& documents) {
  const std::string path = documents + "/KVLuser/UniConstants.txt";
  std::vector<std::string> names;
  if (!fs::exists(path)) return names;
  for (const std::string& line : SplitLines(test::FileBytes(path))) names.push_back(line.substr(0, line.find('=')));
  return names;
}

// Everything under a folder: each entry's time of change and its bytes (a
// file) or kind, so that a file written over with the bytes it held shows.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (auto e = fs::recursive_directory_iterator(folder); e != fs::recursive_directory_iterator(); ++e)
    out[e->path().lexically_relative(folder).string()] =
        std::to_string(e->last_write_time().time_since_epoch().count()) + " " +
        (e->is_regular_file() ? test::FileBytes(e->path().string()) : std::string("<folder>"));
  return out;
}

// A Documents folder and a program folder of their own.
struct Folders {
  test::TempDir temp;
  std::string docs = temp / "Documents", programFolder = temp / "Program";
  Folders() {
    fs::create_directories(docs);
    fs::create_directories(programFolder);
  }
};

// The ways a folder is made anew under its path, each with the files it held.
struct Remaking {
  const char* what;
  std::function<void(const fs::path& documents)> remake;
};
std::vector<Remaking> Remakings() {
  return {
      {"deleted and made again",
       [](const fs::path& d) {
         const fs::path copy = d.parent_path() / "copy";
         fs::copy(d, copy, fs::copy_options::recursive);
         fs::remove_all(d);
         fs::copy(copy, d, fs::copy_options::recursive);
         fs::remove_all(copy);
       }},
      {"renamed away and a new one made",
       [](const fs::path& d) {
         const fs::path away = d.parent_path() / "Documents.old";
         fs::rename(d, away);
         fs::copy(away, d, fs::copy_options::recursive);
       }},
  };
}

// Program A runs; its Documents folder is made anew; program B starts on it
// and stores a line. A, storing, finds B holding the folder: it says so once,
// with the path, and writes nothing while B runs; once B has ended, A takes
// the folder and stores on top of what B left. A third start is then refused
// as A holds the folder.
TEST(DocumentsFolderHold, AFolderMadeAnewNeverHasTwoWriters) {
  for (const Remaking& way : Remakings()) {
    SCOPED_TRACE(way.what);
    const Folders f;
    const std::string &docs = f.docs, &programFolder = f.programFolder;
    Running a(docs, programFolder);
    a.StoreConstant("A=1");
    ASSERT_EQ(StoredNames(docs), std::vector<std::string>{"A"});

    way.remake(docs);
    auto b = std::make_unique<Running>(docs, programFolder);
    EXPECT_EQ(b->said(), std::vector<std::string>{});
    b->StoreConstant("D=8");
    a.StoreConstant("C=7");
    EXPECT_EQ(a.said(), std::vector<std::string>{HeldElsewhereMessage(docs)});
    EXPECT_EQ(StoredNames(docs), (std::vector<std::string>{"D", "A"}));
    b->StoreConstant("G=5");
    a.StoreConstant("C=7");  // said again
    EXPECT_EQ(a.said(), std::vector<std::string>(2, HeldElsewhereMessage(docs)));
    EXPECT_EQ(StoredNames(docs), (std::vector<std::string>{"G", "D", "A"}));

    b.reset();
    a.StoreConstant("F=6");
    EXPECT_EQ(StoredNames(docs), (std::vector<std::string>{"F", "G", "D", "A"}));
    EXPECT_EQ(a.said().size(), 2u);
    const Running third(docs, programFolder);
    ASSERT_EQ(third.said().size(), 1u);
    EXPECT_NE(third.said()[0].find("(ErrFormH004)"), std::string::npos);
  }
}

// While another program holds the folder made anew, nothing the first one
// does changes a file of it: storing and calculating, leaving its windows
// (their places and settings), Reset and Reset All, and the end of the
// program, which removes its working pictures elsewhere. Each line the
// user stores says it is not kept; the program's own files pass without a
// further word.
TEST(DocumentsFolderHold, NothingIsWrittenIntoAFolderAnotherProgramHolds) {
  const Folders f;
  const std::string &docs = f.docs, &programFolder = f.programFolder;
  Running a(docs, programFolder);
  a.StoreConstant("A=1");
  a.uni().mnuBack.userClick();
  a.OpenAndLeaveWindows();
  Remakings()[0].remake(docs);
  const Running b(docs, programFolder);
  test::WriteFileBytes(docs + "/KVLsys/Rodovuve1.bmp", "the other program's picture");
  const auto before = Snapshot(docs);

  a.main().cmdfRechner.userClick();  // the program's first write that is refused
  EXPECT_EQ(a.said(), std::vector<std::string>{HeldElsewhereMessage(docs)});
  a.StoreConstant("C=7");
  EXPECT_EQ(a.said(), std::vector<std::string>(2, HeldElsewhereMessage(docs)));
  a.Calculate("2+3");  // the line goes to the equation store
  EXPECT_EQ(a.said(), std::vector<std::string>(3, HeldElsewhereMessage(docs)));
  a.uni().mnuBack.userClick();
  a.OpenAndLeaveWindows();
  a.main().mnuReset.userClick();
  a.main().mnuResetAll.userClick();  // asked for: said again
  EXPECT_EQ(a.said(), std::vector<std::string>(4, HeldElsewhereMessage(docs)));
  EndProgram(*a.program);

  EXPECT_EQ(Snapshot(docs), before);
  EXPECT_EQ(a.said().size(), 4u);
}

// A Documents folder the program may not enter (no permission on it, or on a
// folder above it) holds nothing the program can read or make: one message
// names it and why, in place of one for each folder and store, and the
// program runs; storing a line says it once more, as that line is not kept.
TEST(DocumentsFolderHold, AFolderThatCannotBeEnteredIsSaidOnceAndAtEachLineStored) {
  struct Case {
    const char* what;
    const char* documents;  // under the case's folder
    std::function<void(const fs::path& at)> bar;
    bool needsSuperuser = false;
  };
  const bool superuser = ::geteuid() == 0;
  const std::vector<Case> cases = {
      {"mode 0000", "Documents", [](const fs::path& at) { fs::permissions(at / "Documents", fs::perms::none); }},
      {"a folder above it of mode 0000", "above/Documents",
       [](const fs::path& at) { fs::permissions(at / "above", fs::perms::none); }},
      {"another user's folder of mode 0700", "Documents",
       [](const fs::path& at) {
         ASSERT_EQ(::chown((at / "Documents").c_str(), 0, 0), 0);
         fs::permissions(at / "Documents", fs::perms::owner_all);
       },
       true},
  };
  test::TempDir temp;
  auto mine = [&](const fs::path& path) {
    if (superuser && ::lchown(path.c_str(), test::kUnprivilegedId, test::kUnprivilegedId) != 0)
      throw std::runtime_error("cannot give " + path.string() + " away");
  };
  const fs::path programFolder = temp.path() / "Program";
  fs::create_directories(programFolder);
  mine(programFolder);
  std::vector<const Case*> run;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    if (c.needsSuperuser && !superuser) {
      std::cout << "[ note     ] left out, only the superuser can make it: " << c.what << "\n";
      continue;
    }
    const fs::path at = temp.path() / std::to_string(i);
    fs::create_directories(at / c.documents / "KVLuser");
    fs::create_directories(at / c.documents / "KVLsys");
    test::WriteFileBytes((at / c.documents / "KVLuser/UniConstants.txt").string(), "A=1\r\n");
    for (auto e = fs::recursive_directory_iterator(at); e != fs::recursive_directory_iterator(); ++e) mine(e->path());
    mine(at);
    c.bar(at);
    run.push_back(&c);
  }
  const std::string failures = test::RunUnprivileged([&] {
    std::string out;
    for (const Case* c : run) {
      const std::string docs = (temp.path() / std::to_string(c - cases.data()) / c->documents).string();
      Running p(docs, programFolder.string());
      if (!p.main().Visible()) out += std::string(c->what) + ": the program does not run\n";
      p.StoreConstant("B=2");
      if (p.said() != std::vector<std::string>(2, BarredMessage(docs))) {
        out += std::string(c->what) + ": said " + std::to_string(p.said().size()) + " messages:\n";
        for (const std::string& m : p.said()) out += "  " + m + "\n";
      }
    }
    return out;
  });
  EXPECT_EQ(failures, "");
  for (std::size_t i = 0; i < cases.size(); ++i)
    for (const char* folder : {"Documents", "above"}) {
      std::error_code ec;
      fs::permissions(temp.path() / std::to_string(i) / folder, fs::perms::owner_all, fs::perm_options::add, ec);
    }
  const fs::path theirs = temp.path() / "2" / "Documents";
  if (superuser && fs::exists(theirs)) fs::permissions(theirs, fs::perms::all, fs::perm_options::add);
  EXPECT_EQ(test::FileBytes((temp.path() / "0/Documents/KVLuser/UniConstants.txt").string()), "A=1\r\n");
}

}  // namespace
}  // namespace kv
