// A Documents folder made anew while the program runs takes every store
// whose window shows lines as soon as the program takes the folder, not
// only the store written next: the lines outlive the program's end. Where
// one cannot be written, one message names it.
#include <gtest/gtest.h>

#include <sys/stat.h>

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

// Every store written with its lines, every window opened that shows one.
struct AllShown : Shell {
  std::vector<UserStore> stores = UserStores();
  AllShown() {
    fs::create_directories(user());
    for (const UserStore& s : stores) WriteFileBytes(user() + "/" + s.file, CrlfLines(s.old));
    start();
    for (const UserStore& s : stores) s.open(p);
  }
  // The universal calculator stores a line: the program's first write into
  // the folder made anew.
  void StoreALine() { stores.front().store(p, "2+3"); }
};

TEST(ShownStores, AnEmptyFolderMadeAnewTakesEveryStoreTheWindowsShow) {
  AllShown a;
  const std::string docs = a.tp.documents;
  fs::rename(docs, docs + ".old");
  fs::create_directory(docs);
  const std::size_t before = a.tp.messageBox().calls.size();
  a.StoreALine();
  EXPECT_EQ(a.tp.messageBox().calls.size(), before);
  a.tp.program.reset();
  ProgramOn next(docs, a.tp.programFolder);
  std::string failures;
  for (const UserStore& s : a.stores) {
    const Lines file = Stripped(SplitLines(FileBytes(docs + "/KVLuser/" + s.file)));
    for (const std::string& line : Stripped(s.old))
      if (std::find(file.begin(), file.end(), line) == file.end()) failures += std::string(s.file) + " lost " + line + "\n";
    s.open(*next.program);
    if (ListBox* list = s.list(*next.program); list && Stripped(ListLines(*list)) != file)
      failures += std::string(s.file) + ": a new start does not list the store\n";
  }
  EXPECT_EQ(failures, "");
}

// The new folder holds its own stores: they stay as they are, and the next
// change of each is built on them.
TEST(ShownStores, AStoreTheNewFolderHoldsIsNotWrittenOver) {
  AllShown a;
  const std::string docs = a.tp.documents;
  fs::rename(docs, docs + ".old");
  fs::create_directories(docs + "/KVLuser");
  WriteFileBytes(docs + "/KVLuser/UniConstants.txt", CrlfLines({"Z=1"}));
  a.StoreALine();
  EXPECT_EQ(FileBytes(docs + "/KVLuser/UniConstants.txt"), CrlfLines({"Z=1"}));
}

TEST(ShownStores, StoresTheNewFolderCannotTakeAreNamedInOneMessage) {
  AllShown a;
  const std::string docs = a.tp.documents;
  fs::rename(docs, docs + ".old");
  fs::create_directories(docs + "/KVLuser");
  fs::create_directories(docs + "/KVLsys");
  ::chmod((docs + "/KVLuser").c_str(), 0555);
  const std::size_t before = a.tp.messageBox().calls.size();
  a.StoreALine();
  ::chmod((docs + "/KVLuser").c_str(), 0755);
  ASSERT_FALSE(a.txt(Tbl::gTxtGuardMsg, 101).empty());
  std::vector<std::string> named;
  for (std::size_t i = before; i < a.tp.messageBox().calls.size(); ++i) {
    const std::string& m = a.tp.messageBox().calls[i].prompt;
    if (m.find(a.txt(Tbl::gTxtGuardMsg, 101)) != std::string::npos) named.push_back(m);
  }
  ASSERT_EQ(named.size(), 1u);
  for (const UserStore& s : a.stores) EXPECT_NE(named.front().find(s.file), std::string::npos) << s.file;
}

}  // namespace
}  // namespace kv::test
