// Every message of the stores as the user reads it, word for word, met on
// the road where the user meets it: a store that cannot be read as its
// window opens, and a change of it then; a write the file, its folder or
// the disk refuses; a Load that finds nothing; a Documents folder made anew
// that could not take a store; a chosen line another program took out.
// (The tags the user meets on no road of his own, a write that fails for no
// reason the program can name and one built on a file changed meanwhile,
// are said in their words in tests/common/store_guard_test.cpp; a full
// store in tests/calc/universal/unreadable_stores_test.cpp.)
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/files.h"
#include "support/small_disk.h"
#include "support/unprivileged.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Line feed first, then carriage return, the reverse of the CR LF the files use. The messages are
// compared whole, so the order of the two bytes counts.
const std::string kBreak = "\n\r";

// Six blanks stand on each side of the path; one more or less fails every case that shows a path.
std::string Framed(const std::string& path) { return "<      " + path + "      >"; }

// A change the store did not take: the reason, the path, what became of it.
std::string Unwritten(const std::string& reason, const std::string& path, const std::string& tag) {
  // The reason brings its own closing colon, since the path follows it on the next line.
  return "Error! " + reason + kBreak + Framed(path) + kBreak + "Nothing was written into it." + kBreak + tag;
}

// One run of the program with the two things the cases need most: the full path of a store in the
// user folder, and a formula typed and confirmed with Return (key code 13).
struct Session : StoreSession {
  std::string store(const char* file) const { return user() + "/" + file; }
  void enter(const std::string& line) {
    Uni(p).rText1.setText(line);
    Integer key = 13;
    Uni(p).rText1_KeyPress(key);
  }
};

// RunCase calls before, step and message in this order on one Session. The message is a function
// and no plain text because its paths are known only once that Session exists.
struct Case {
  const char* tag;
  const char* road;
  std::function<void(Session&)> before;  // what it says is not the case's
  std::function<void(Session&)> step;    // the user's step that says it
  std::function<std::string(Session&)> message;
  // A row that names no way to run is Plain, which is why most rows end with their message.
  enum { Plain, Unprivileged, OwnDisk } runs = Plain;
};

const std::string kStoreKept = "It is kept as it is; nothing is written into it until it can be read.";
const std::string kStoresKept = "They are kept as they are: nothing is written into them until they can be read.";
const std::string kNoFile = "This store is no file: a folder, a device or a pipe stands in its place:";

// Some rows take this as the step that says the message, others as part of what comes before it.
void OpenUniversal(Session& r) { Main(r.p).cmdfRechner_Click(); }

// Each row gets a Session of its own, so the rows may stand in any order. The tag in front only
// labels a failure; the tag that is checked is written out again in the message.
const Case kCases[] = {
    {"(ErrStore001)", "a store that is no file, as its window opens",
     [](Session& r) {
       // A folder with the store's name, made along with the user folder above it before the
       // program starts, so the opening already meets it.
       fs::create_directories(r.store("UniEquations.txt"));
       r.start();
     },
     OpenUniversal,
     [](Session& r) {
       return "Error! " + kNoFile + kBreak + Framed(r.store("UniEquations.txt")) + kBreak + kStoreKept + kBreak +
              "(ErrStore001)";
     }},
    {"(ErrStore001)", "the user folder gone, as a window opens",
     [](Session& r) {
       r.start();
       fs::rename(r.user(), r.user() + ".away");
     },
     OpenUniversal,
     [](Session& r) {
       return "Error! The stores in this folder cannot be read, the folder is not there:" + kBreak +
              Framed(r.user()) + kBreak + kStoresKept + kBreak + "(ErrStore001)";
     }},
    {"(ErrStore001)", "a user folder that may not be entered, as a window opens",
     [](Session& r) {
       // The start comes first, while the folder can still be entered. Mode 0 does not keep root
       // out, hence the Unprivileged run; RunCase gives the mode back afterwards.
       r.start();
       ::chmod(r.user().c_str(), 0);
     },
     OpenUniversal,
     [](Session& r) {
       return "Error! The stores in this folder cannot be read, the folder may not be entered:" + kBreak +
              Framed(r.user()) + kBreak + kStoresKept + kBreak + "(ErrStore001)";
     },
     Case::Unprivileged},
    {"(ErrStore002)", "a line stored into a store that is no file",
     [](Session& r) {
       fs::create_directories(r.store("UniEquations.txt"));
       r.start();
       // This opening may say its own message about the store; it falls before the step, so it is
       // not counted.
       OpenUniversal(r);
     },
     [](Session& r) { r.enter("2+3"); },
     [](Session& r) { return Unwritten(kNoFile, r.store("UniEquations.txt"), "(ErrStore002)"); }},
    {"(ErrStore003)", "a line stored into a read-only file",
     [](Session& r) {
       r.start();
       OpenUniversal(r);
       ::chmod(r.store("UniEquations.txt").c_str(), 0444);
     },
     [](Session& r) { r.enter("2+3"); },
     [](Session& r) { return Unwritten("This store is read-only:", r.store("UniEquations.txt"), "(ErrStore003)"); }},
    {"(ErrStore004)", "a line stored into a read-only folder",
     [](Session& r) {
       // The window opens while the folder is still writable. Mode 0555 then leaves reading and
       // entering allowed and refuses only new or renamed entries.
       r.start();
       OpenUniversal(r);
       ::chmod(r.user().c_str(), 0555);
     },
     [](Session& r) { r.enter("2+3"); },
     [](Session& r) {
       return Unwritten("This store cannot be written, its folder is read-only:", r.store("UniEquations.txt"),
                        "(ErrStore004)");
     }},
    {"(ErrStore005)", "a line stored after the Documents folder was renamed away",
     [](Session& r) {
       r.start();
       OpenUniversal(r);
       fs::rename(r.tp.documents, r.tp.documents + ".away");
     },
     [](Session& r) { r.enter("2+3"); },
     [](Session& r) {
       return Unwritten("This store cannot be written, its folder is missing:", r.store("UniEquations.txt"),
                        "(ErrStore005)");
     }},
    {"(ErrStore006)", "a line stored on a full disk",
     [](Session& r) {
       r.start();
       OpenUniversal(r);
     },
     [](Session& r) { r.enter("2+3"); },
     [](Session& r) {
       return Unwritten("This store cannot be written, the disk is full:", r.store("UniEquations.txt"),
                        "(ErrStore006)");
     },
     Case::OwnDisk},
    {"(ErrStore009)", "Load formulae of a file of blank lines",
     [](Session& r) {
       r.start();
       OpenUniversal(r);
       // Two lines, one empty and one of two blanks: the file is not empty, yet it has nothing to
       // load.
       WriteFileBytes(r.tp.documents + "/blank.txt", "\r\n  \r\n");
       r.tp.commonDialog().ChooseFile(r.tp.documents + "/blank.txt");
     },
     [](Session& r) { Uni(r.p).mnuFormelnLaden.userClick(); },
     [](Session& r) {
       // This message alone breaks right after "Error! ", with the blank kept before the break.
       return "Error! " + kBreak + "This file holds no line that can be loaded:" + kBreak +
              Framed(r.tp.documents + "/blank.txt") + kBreak +
              "Nothing was loaded: the list and its file are as they were." + kBreak + "(ErrStore009)";
     }},
    {"(ErrStore010)", "a line stored after the Documents folder was made anew with a folder in a store's place",
     [](Session& r) {
       fs::create_directories(r.user());
       // Gives the constants list a line of its own, which the step then cannot write back.
       WriteFileBytes(r.store("UniConstants.txt"), "A=5\r\n");
       r.start();
       OpenUniversal(r);
       fs::remove_all(r.tp.documents);
       // Makes the Documents and user folders anew in the same call, so the formula's folder is
       // there again and only the constants' place is taken.
       fs::create_directories(r.store("UniConstants.txt"));
     },
     [](Session& r) { r.enter("2+3"); },
     [](Session& r) {
       return "Error! The Documents folder was made anew, and these stores could not be written into it:" + kBreak +
              Framed(r.store("UniConstants.txt")) + kBreak +
              "Their lines stay in their lists, and are written with the next change of each." + kBreak +
              "(ErrStore010)";
     }},
    {"(ErrStore011)", "Delete line of a line another program took out of the file",
     [](Session& r) {
       r.start();
       OpenUniversal(r);
       r.enter("1+1");
       // The copy holds 1+1 but not 2+2. Once it is put back the list still shows 2+2 on top, so
       // index 0 chooses a line the file no longer has.
       const std::string before = FileBytes(r.store("UniEquations.txt"));
       r.enter("2+2");
       WriteFileBytes(r.store("UniEquations.txt"), before);
       Uni(r.p).EqList.setListIndex(0);
     },
     [](Session& r) { Uni(r.p).cmdGLloeschen.userClick(); },
     [](Session& r) {
       return "Error! The line you chose is no longer in this store, its file was changed outside Korvilon:" +
              kBreak + Framed(r.store("UniEquations.txt")) + kBreak +
              "Nothing was changed. The list shows the store as its file holds it now." + kBreak + "(ErrStore011)";
     }},
};

// The case in a program of its own; "" when it said its message alone.
std::string RunCase(const Case& c) {
  Session r;
  std::unique_ptr<SmallDisk> disk;
  if (c.runs == Case::OwnDisk) {
    // Mounted before the program starts, so that what it writes under Documents lands on the small
    // disk.
    disk = std::make_unique<SmallDisk>(r.tp.documents);
    if (!disk->mounted()) return "no disk of its own could be mounted";
  }
  c.before(r);
  // Filled only after the preparation, which still needs room to start and open the window.
  if (disk && !disk->Fill()) return "the disk could not be filled";
  // Messages up to here belong to the preparation and are left out of the comparison.
  const std::size_t from = r.said();
  c.step(r);
  const Lines said = r.saidSince(from);
  const std::string wanted = c.message(r);
  ::chmod(r.user().c_str(), 0755);
  // Exactly one message, equal to the last byte: silence, a second message or another wording all
  // fail.
  if (said == Lines{wanted}) return "";
  std::string out = "said " + std::to_string(said.size()) + " messages:";
  for (const std::string& m : said) out += "\n  {" + m + "}";
  return out + "\n  wanted {" + wanted + "}";
}

TEST(StoreMessages, EachIsSaidInItsWordsWhereTheUserMeetsIt) {
  // Failures are gathered, so one wrong message does not hide those of the later rows.
  std::string failures;
  for (const Case& c : kCases) {
    std::optional<std::string> failure;
    switch (c.runs) {
      case Case::Plain: failure = RunCase(c); break;
      case Case::Unprivileged: failure = RunUnprivileged([&c] { return RunCase(c); }); break;
      case Case::OwnDisk:
        failure = RunWithOwnMounts([&c] { return RunCase(c); });
        // No value means the mounts could not be made: the case is noted and passed over. A text
        // from RunCase, such as a disk that could not be filled, still fails.
        if (!failure) std::cout << "[ note     ] left out: " << c.tag << ", no mounts of its own can be made here\n";
        break;
    }
    if (failure && !failure->empty()) failures += std::string(c.tag) + ", " + c.road + ": " + *failure + "\n";
  }
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv::test
