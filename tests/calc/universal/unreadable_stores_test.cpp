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
// (unreadable for any user). It is said at the load and at each line it
// does not store; every line is evaluated. Once the file reads again, the
// next line goes on top of its lines.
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
  const std::string refused = StoreFaultMessage(f.p, f.equations(), StoreFault::NotAFile, false);
  EXPECT_EQ(f.messages(),
            (Lines{StoreFaultMessage(f.p, f.equations(), StoreFault::NotAFile, true), refused, refused}));
  EXPECT_TRUE(fs::is_directory(f.equations()));
  EXPECT_EQ(w.EqList.ListCount(), 0);

  fs::remove(f.equations());
  f.Write(f.equations(), f.Crlf({"SIN(30)*2 'sine", "7*6"}));
  f.Enter("1+1");
  EXPECT_EQ(f.Bytes(f.equations()), f.Crlf({"1+1", "SIN(30)*2 'sine", "7*6"}));
  EXPECT_EQ(f.Items(w.EqList), (Lines{"1+1", "SIN(30)*2 'sine", "7*6"}));
  EXPECT_EQ(f.messages().size(), 3u);
}

// The edit window of a store that could not be read shows none of its
// lines: opening it writes nothing and says nothing of writes, its save is
// refused and says so, the text staying, and once the file reads the lines
// typed go on top of the file's lines instead of over them.
TEST(UnreadableStores, TheEditWindowNeverWritesOverAStoreItCouldNotShow) {
  UniversalFixture f;
  fs::create_directory(f.equations());
  form4& w = f.uni();
  const Lines loaded{StoreFaultMessage(f.p, f.equations(), StoreFault::NotAFile, true)};
  ASSERT_EQ(f.messages(), loaded);
  w.cmdEdit1.userClick();  // its grouping passes over the store
  const std::string refused = StoreFaultMessage(f.p, f.equations(), StoreFault::NotAFile, false);
  EXPECT_EQ(f.messages(), loaded);
  auto& edit = f.p.windows().form<StoreEditWindow>("frmUniEdit1");
  edit.Text1.setText("5*5\r\n");
  edit.cmdSaveButton.userClick();
  EXPECT_TRUE(fs::is_directory(f.equations()));
  EXPECT_EQ(f.messages(), (Lines{loaded[0], refused}));
  EXPECT_TRUE(edit.Visible());
  EXPECT_EQ(edit.Text1.Text(), "5*5\r\n");

  fs::remove(f.equations());
  f.Write(f.equations(), f.Crlf({"SIN(30)*2 'sine", "7*6"}));
  edit.cmdSaveButton.userClick();
  // The save shows the store again grouped, its comments lined up.
  Lines stored;
  for (const std::string& line : SplitLines(f.Bytes(f.equations()))) stored.push_back(StripBlanks(line));
  EXPECT_EQ(stored, (Lines{"5*5", "SIN(30)*2'sine", "7*6"}));
  EXPECT_EQ(f.Items(w.EqList), SplitLines(f.Bytes(f.equations())));
  EXPECT_EQ(f.messages().size(), 2u);
}

// A read-only constant store (honoured also for the superuser) is read and
// used; each constant stored into it is refused with the reason, and the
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
  // B and D: A+C stores no constant.
  EXPECT_EQ(f.messages(), Lines(2, StoreFaultMessage(f.p, f.constants(), StoreFault::ReadOnlyFile, false)));
  ::chmod(f.constants().c_str(), 0644);
  EXPECT_EQ(f.Bytes(f.constants()), bytes);
}

// The lines of a store at its bound of lines, each different from the rest.
// A million lines: the first part, the line's number and the last part.
std::string FullStore(const char* first, const char* last = "") {
  std::string bytes;
  bytes.reserve(kMaxReadLines * 18);
  for (std::size_t i = 1; i <= kMaxReadLines; ++i)
    bytes.append(first).append(std::to_string(i)).append(last).append("\r\n");
  return bytes;
}

std::string FullMessage(const std::string& path) {
  return "Error! This store is full: it holds at most 1,000,000 lines and 64 MB, as much as it can read back. "
         "Results are still computed, but no more is stored in it until lines are deleted:\n\r<      " +
         path + "      >\n\rNothing was written into it.\n\r(ErrStore008)";
}

// A store at its bound of lines takes no further line, so that the program
// always reads back what it wrote: the line is computed, the store and its
// file keep their lines, and the user is told at each line, with the path.
// A line that replaces one of the store's own still goes on top.
TEST(UnreadableStores, AFullStoreComputesTheLineAndSaysWhyItIsNotStored) {
  UniversalFixture f;
  const std::string equations = FullStore("1+");
  const std::string constants = FullStore("C", " = 1");
  f.Write(f.equations(), equations);
  f.Write(f.constants(), constants);
  form4& w = f.uni();
  ASSERT_EQ(static_cast<std::size_t>(w.EqList.ListCount()), kMaxReadLines);

  f.Enter("2+3");
  EXPECT_EQ(w.cmdCBO1.Text(), " =  5");
  f.Enter("4+4");
  EXPECT_EQ(w.cmdCBO1.Text(), " =  8");
  EXPECT_EQ(f.Bytes(f.equations()), equations);
  EXPECT_EQ(w.EqList.List(0), "1+1");
  EXPECT_EQ(f.messages(), Lines(2, FullMessage(f.equations())));

  f.Enter("1+500000");
  EXPECT_EQ(w.cmdCBO1.Text(), " =  500001");
  EXPECT_EQ(w.EqList.List(0), "1+500000");
  EXPECT_EQ(static_cast<std::size_t>(w.EqList.ListCount()), kMaxReadLines);
  EXPECT_EQ(f.Bytes(f.equations()).substr(0, 20), "1+500000\r\n1+1\r\n1+2\r\n");

  f.Define("D = 3");
  EXPECT_EQ(f.Bytes(f.constants()), constants);
  EXPECT_EQ(f.messages(), (Lines{FullMessage(f.equations()), FullMessage(f.equations()), FullMessage(f.constants())}));
}

// A store file with a line no calculator line can hold is not read, nor laid
// out: it is said with its path, the line's number and how it begins, and
// kept as it is while the lines typed are computed. A line of exactly the
// bound is read.
TEST(UnreadableStores, AStoreWithALineLongerThanACalculatorLineIsSaidAndKept) {
  for (const std::size_t length : {kMaxStoreLineLength, kMaxStoreLineLength + 1, std::size_t{8} << 20}) {
    SCOPED_TRACE(length);
    UniversalFixture f;
    std::string line(length, '1');
    line.replace(0, 2, "2*");
    const std::string bytes = f.Crlf({"7*6", line, "5+5"});
    f.Write(f.equations(), bytes);
    form4& w = f.uni();
    f.Enter("2+3");
    EXPECT_EQ(w.cmdCBO1.Text(), " =  5");
    if (length == kMaxStoreLineLength) {
      EXPECT_EQ(w.EqList.ListCount(), 4);
      EXPECT_EQ(f.messages(), Lines{});
      continue;
    }
    EXPECT_EQ(w.EqList.ListCount(), 0);
    EXPECT_EQ(f.Bytes(f.equations()), bytes);
    const std::string path = "<      " + f.equations() + "      >";
    const std::string said = "Line 2: " + std::to_string(length) + " characters, <      2*" + std::string(38, '1') +
                             "...      >";
    const std::string reason =
        "Error! This store cannot be read: a line of it is longer than 32,700 characters, more than a calculator "
        "line holds:";
    EXPECT_EQ(f.messages(),
              (Lines{reason + "\n\r" + path + "\n\r" + said +
                         "\n\rIt is kept as it is; nothing is written into it until it can be read.\n\r(ErrStore001)",
                     reason + "\n\r" + path + "\n\r" + said + "\n\rNothing was written into it.\n\r(ErrStore002)"}));
  }
}

}  // namespace
}  // namespace kv::test
