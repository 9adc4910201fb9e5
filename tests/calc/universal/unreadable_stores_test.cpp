// The universal calculator with a store it cannot read or write: the store
// file keeps every line, the window says so once, and every line typed is
// still evaluated.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "common/line_text.h"
#include "common/store_guard.h"
#include "platform/services/files.h"
#include "universal_fixture.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A folder stands where the equation store should be when the window loads
// (unreadable for any user). It is said once at the load and once more at
// the first line stored; every line is evaluated. Once the file reads again,
// the next line goes on top of its lines.
TEST(UnreadableStores, AStoreThatCouldNotBeReadTakesLinesOnlyOnceItReads) {
  UniversalFixture f;
  fs::create_directory(f.equations());
  form4& w = f.uni();
  EXPECT_EQ(w.EqList.ListCount(), 0);
  EXPECT_EQ(f.messages(), Lines{StoreFaultMessage(f.p, f.equations(), StoreFault::NotAFile, true)});
  for (const char* line : {"2+3", "4+4"}) {
    f.Enter(line);
    EXPECT_NE(w.cmdCBO1.Text(), "") << line;
  }
  EXPECT_EQ(w.cmdCBO1.Text(), " =  8");
  EXPECT_EQ(f.messages(), (Lines{StoreFaultMessage(f.p, f.equations(), StoreFault::NotAFile, true),
                                 StoreFaultMessage(f.p, f.equations(), StoreFault::NotAFile, false)}));
  EXPECT_TRUE(fs::is_directory(f.equations()));
  EXPECT_EQ(w.EqList.ListCount(), 0);

  fs::remove(f.equations());
  f.Write(f.equations(), f.Crlf({"SIN(30)*2 'sine", "7*6"}));
  f.Enter("1+1");
  EXPECT_EQ(f.Bytes(f.equations()), f.Crlf({"1+1", "SIN(30)*2 'sine", "7*6"}));
  EXPECT_EQ(f.Items(w.EqList), (Lines{"1+1", "SIN(30)*2 'sine", "7*6"}));
  EXPECT_EQ(f.messages().size(), 2u);
}

// The edit window of a store that could not be read shows none of its
// lines: its save is refused, and once the file reads the lines typed go on
// top of the file's lines instead of over them.
TEST(UnreadableStores, TheEditWindowNeverWritesOverAStoreItCouldNotShow) {
  UniversalFixture f;
  fs::create_directory(f.equations());
  form4& w = f.uni();
  w.cmdEdit1.userClick();
  auto& edit = f.p.windows().form<StoreEditWindow>("frmUniEdit1");
  edit.Text1.setText("5*5\r\n");
  edit.cmdSaveButton.userClick();
  EXPECT_TRUE(fs::is_directory(f.equations()));

  fs::remove(f.equations());
  f.Write(f.equations(), f.Crlf({"SIN(30)*2 'sine", "7*6"}));
  edit.cmdSaveButton.userClick();
  // The save shows the store again grouped, its comments lined up.
  Lines stored;
  for (const std::string& line : SplitLines(f.Bytes(f.equations()))) stored.push_back(StripBlanks(line));
  EXPECT_EQ(stored, (Lines{"5*5", "SIN(30)*2'sine", "7*6"}));
  EXPECT_EQ(f.Items(w.EqList), SplitLines(f.Bytes(f.equations())));
  EXPECT_EQ(f.messages(), (Lines{StoreFaultMessage(f.p, f.equations(), StoreFault::NotAFile, true),
                                 StoreFaultMessage(f.p, f.equations(), StoreFault::NotAFile, false)}));
}

// A read-only constant store (honoured also for the superuser) is read and
// used; a constant stored into it is refused with the reason, once, and the
// value is still shown.
TEST(UnreadableStores, AReadOnlyStoreIsUsedAndSaysWhyItTakesNoLine) {
  UniversalFixture f;
  const std::string bytes = f.Crlf({"A=5 'five", "C=2"});
  f.Write(f.constants(), bytes);
  ::chmod(f.constants().c_str(), 0444);
  form4& w = f.uni();
  EXPECT_EQ(f.Items(w.KonstList), (Lines{"A=5 'five", "C=2"}));
  f.Enter("B=A*2");
  EXPECT_NE(w.cmdCBO1.Text().find("10"), std::string::npos) << w.cmdCBO1.Text();
  f.Define("D=3");
  f.Enter("A+C");
  EXPECT_EQ(w.cmdCBO1.Text(), " =  7");
  EXPECT_EQ(f.messages(), Lines{StoreFaultMessage(f.p, f.constants(), StoreFault::ReadOnlyFile, false)});
  ::chmod(f.constants().c_str(), 0644);
  EXPECT_EQ(f.Bytes(f.constants()), bytes);
}

}  // namespace
}  // namespace kv::test
