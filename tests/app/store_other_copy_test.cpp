// Another program writes a store's file between two of the user's steps:
// an Undo after it put an older copy back (which holds the deleted line
// again) brings the line back once; a favourite line's field that the user
// left as it was keeps the value the other program wrote, while a value
// the user typed takes its place.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/line_text.h"
#include "platform/services/files.h"
#include "shell_fixture.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

void PressUndo(Program& p, const std::string& file) {
  if (file == "UniEquations.txt") Uni(p).cmdUnDo.Click();
  else if (file == "UniConstants.txt") Uni(p).cmdUnDo2.Click();
  else if (file == "PlotEquations.txt") Plot(p).cmdUnDo.Click();
  else if (file == "PlotConstants.txt") Plot(p).cmdUnDo2.Click();
  else if (file == "SmartEquations.txt") Smart(p).UndoEqLineSmart();
  else if (file == "SmartConstants.txt") Smart(p).UndoConstLineSmart();
  else SubEq(p, file.starts_with("Uni") ? "frmUniSubEq" : "frmPlottSubEq").cmdUnDo.Click();
}

TEST(StoreOtherCopy, UndoAfterAnOlderCopyWasPutBackBringsTheLineBackOnce) {
  std::string failures;
  for (const UserStore& s : ListStores()) {
    StoreFileSession r;
    fs::create_directories(r.user());
    const std::string older = CrlfLines(s.old);
    WriteFileBytes(r.path(s), older);
    r.start();
    s.open(r.p);
    ListBox& list = *s.list(r.p);
    const std::string line = StripBlanks(s.old.front());
    for (int i = 0; i < list.ListCount(); ++i)
      if (StripBlanks(list.List(i)) == line) list.setListIndex(i);
    PressDelete(r.p, s.file);
    const Lines deleted = r.file(s);
    ASSERT_EQ(std::count(deleted.begin(), deleted.end(), line), 0) << s.file;
    // A copy taken before the delete is put back.
    WriteFileBytes(r.path(s), older);
    const std::size_t said = r.said();
    PressUndo(r.p, s.file);
    const Lines file = r.file(s), shown = Stripped(list.items());
    if (std::count(file.begin(), file.end(), line) != 1 || std::count(shown.begin(), shown.end(), line) != 1)
      failures += std::string(s.file) + ": the file holds" + [&] {
        std::string out;
        for (const std::string& l : file) out += " [" + l + "]";
        return out;
      }() + "\n";
    if (r.saying("(Err", said) != 0) failures += std::string(s.file) + ": said " + r.saidSince(said).front() + "\n";
  }
  EXPECT_EQ(failures, "");
}

TEST(StoreOtherCopy, AFavouriteFieldLeftAsItWasKeepsTheValueAnotherProgramWrote) {
  std::string failures;
  for (const UserStore& s : UserStores()) {
    if (!s.replaces) continue;
    StoreFileSession r;
    fs::create_directories(r.user());
    WriteFileBytes(r.path(s), CrlfLines(s.old));
    r.start();
    s.open(r.p);
    s.store(r.p, "772");
    ASSERT_EQ(r.file(s), Lines{"772"}) << s.file;
    // Another program writes its own value; a Return in the field as it was
    // shows that value and keeps it.
    WriteFileBytes(r.path(s), "5\r\n");
    Integer key = 13;
    s.press(r.p, key);
    if (r.file(s) != Lines{"5"} || s.field(r.p).Text() != "5")
      failures += std::string(s.file) + ": an unchanged Return left " + FileBytes(r.path(s)) + ", the field " +
                  s.field(r.p).Text() + "\n";
    // A value the user types is kept over the other program's.
    WriteFileBytes(r.path(s), "6\r\n");
    s.store(r.p, "9");
    if (r.file(s) != Lines{"9"}) failures += std::string(s.file) + ": a typed 9 left " + FileBytes(r.path(s)) + "\n";
  }
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv::test
