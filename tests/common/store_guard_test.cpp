#include "common/store_guard.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "common/folder_hold.h"
#include "common/program.h"
#include "platform/services/files.h"
#include "support/bytes_read.h"
#include "support/test_files.h"
#include "support/test_program.h"
#include "support/trap_pipe.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// Each reason a write fails is told apart by what the file and its folder
// allow, and named in its own words with the path.
TEST(StoreGuard, EveryFailedWriteNamesItsReason) {
  TestProgram tp;
  const std::string folder = tp.documents + "/KVLuser";
  fs::create_directories(folder + "/InTheWay.txt");
  WriteFileBytes(folder + "/ReadOnly.txt", "A=5\r\n");
  ::chmod((folder + "/ReadOnly.txt").c_str(), 0444);
  WriteFileBytes(folder + "/Fine.txt", "A=5\r\n");
  const struct {
    std::string path;
    int error;
    StoreFault fault;
    const char* words;
  } cases[] = {
      {folder + "/Fine.txt", kErrDiskFull, StoreFault::DiskFull, "the disk is full"},
      {folder + "/missing/UniEquations.txt", kErrPathNotFound, StoreFault::MissingFolder, "its folder is missing"},
      {folder + "/ReadOnly.txt", kErrPathFileAccess, StoreFault::ReadOnlyFile, "This store is read-only"},
      {folder + "/InTheWay.txt", kErrPathFileAccess, StoreFault::NotWritable, "This store cannot be written:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(WriteFault(c.path, c.error), c.fault);
    const std::string message = StoreFaultMessage(*tp, c.path, c.fault, false);
    EXPECT_EQ(message.rfind("Error! ", 0), 0u);
    EXPECT_NE(message.find(c.words), std::string::npos) << message;
    EXPECT_NE(message.find("<      " + c.path + "      >"), std::string::npos) << message;
  }
  ::chmod(folder.c_str(), 0555);
  EXPECT_EQ(WriteFault(folder + "/Fine.txt", kErrPathFileAccess), StoreFault::ReadOnlyFolder);
  ::chmod(folder.c_str(), 0755);
  EXPECT_STREQ(VbError(kErrDiskFull).what(), "Disk full");
}

// Each reason a store is not read or not written reads, as the user sees
// it, in its own words with the path, what became of the store and the tag.
TEST(StoreGuard, EachFaultIsSaidInItsOwnWords) {
  TestProgram tp;
  const std::string path = tp.documents + "/KVLuser/UniEquations.txt";
  const std::string kept = "It is kept as it is; nothing is written into it until it can be read.";
  const std::string unwritten = "Nothing was written into it.";
  const struct {
    StoreFault fault;
    std::string words;
    std::string afterLoad;  // empty where the fault is not met at a load
    std::string afterChange;
  } cases[] = {
      {StoreFault::Unreadable, "This store cannot be read:", "(ErrStore001)", "(ErrStore002)"},
      {StoreFault::ReadOnlyFile, "This store is read-only:", "", "(ErrStore003)"},
      {StoreFault::ReadOnlyFolder, "This store cannot be written, its folder is read-only:", "", "(ErrStore004)"},
      {StoreFault::MissingFolder, "This store cannot be written, its folder is missing:", "", "(ErrStore005)"},
      {StoreFault::DiskFull, "This store cannot be written, the disk is full:", "", "(ErrStore006)"},
      {StoreFault::NotWritable, "This store cannot be written:", "", "(ErrStore007)"},
      {StoreFault::NotAFile, "This store is no file: a folder, a device or a pipe stands in its place:",
       "(ErrStore001)", "(ErrStore002)"},
      {StoreFault::TooLarge, "This store is too large to be read:", "(ErrStore001)", "(ErrStore002)"},
      {StoreFault::LineTooLong,
       "This store cannot be read: a line of it is longer than 32,700 characters, more than a calculator line "
       "holds:",
       "(ErrStore001)", "(ErrStore002)"},
      {StoreFault::Full,
       "This store is full: it holds at most 1,000,000 lines and 64 MB, as much as it can read back. Results are "
       "still computed, but no more is stored in it until lines are deleted:",
       "", "(ErrStore008)"},
      {StoreFault::LineTooLongToStore,
       "A line longer than 32,700 characters is not stored: the store could not be read back with it:", "",
       "(ErrStore008)"},
      {StoreFault::FolderNotThere, "This store cannot be read, its folder is not there:", "(ErrStore001)",
       "(ErrStore002)"},
      {StoreFault::HeldElsewhere, "This store cannot be read:", "(ErrStore001)", "(ErrStore002)"},
      {StoreFault::ChangedElsewhere, "This store was changed outside Korvilon since it was read:", "",
       "(ErrStore012)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    EXPECT_EQ(StoreFaultReason(*tp, c.fault), c.words);
    const std::string framed = "Error! " + c.words + "\n\r<      " + path + "      >\n\r";
    EXPECT_EQ(StoreFaultMessage(*tp, path, c.fault, false), framed + unwritten + "\n\r" + c.afterChange);
    if (!c.afterLoad.empty()) {
      EXPECT_EQ(StoreFaultMessage(*tp, path, c.fault, true), framed + kept + "\n\r" + c.afterLoad);
    }
  }
}

// A store whose folder went away is said at its load once for the folder,
// and each change refused in it says the store's own reason.
TEST(StoreGuard, AStoreWhoseFolderIsNotThereIsSaidAsTheUserSeesIt) {
  TestProgram tp;
  const std::string folder = tp.documents + "/KVLuser";
  const std::string path = folder + "/UniEquations.txt";
  const int holder = 0;
  EXPECT_FALSE(ReadStore(*tp, path, &holder).has_value());
  EXPECT_FALSE(ReadStore(*tp, folder + "/UniConstants.txt", &holder).has_value());
  EXPECT_FALSE(WriteStore(*tp, path, &holder, {"2+3"}));
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_EQ(MessagePrompts(tp),
            (std::vector<std::string>{
                "Error! The stores in this folder cannot be read, the folder is not there:\n\r<      " + folder +
                    "      >\n\rThey are kept as they are: nothing is written into them until they can be "
                    "read.\n\r(ErrStore001)",
                "Error! This store cannot be read, its folder is not there:\n\r<      " + path +
                    "      >\n\rNothing was written into it.\n\r(ErrStore002)"}));
}

// Lines built on a file another program has written since they were read
// would take the place of its lines: the write is refused and says so, and
// the file keeps what the other program wrote.
TEST(StoreGuard, AWriteBuiltOnAFileChangedSinceItWasReadIsRefusedAndSaid) {
  TestProgram tp;
  const std::string folder = tp.documents + "/KVLuser";
  fs::create_directories(folder);
  const std::string path = folder + "/UniEquations.txt";
  WriteFileBytes(path, "1+1\r\n");
  const int holder = 0;
  ASSERT_TRUE(ReadStore(*tp, path, &holder).has_value());
  WriteFileBytes(path, "7*6\r\n1+1\r\n");
  EXPECT_FALSE(WriteStore(*tp, path, &holder, {"2+2", "1+1"}));
  EXPECT_EQ(FileBytes(path), "7*6\r\n1+1\r\n");
  EXPECT_EQ(MessagePrompts(tp), std::vector<std::string>{
                                    "Error! This store was changed outside Korvilon since it was read:\n\r<      " +
                                    path + "      >\n\rNothing was written into it.\n\r(ErrStore012)"});
}

// A refused write is said each time the user asks for one, and once in one
// user action however often it meets the fault; another store, or another
// reason, is said again in the same action; a quiet write says nothing.
TEST(StoreGuard, ARefusedWriteIsSaidOnceInEachUserAction) {
  TestProgram tp;
  const std::string folder = tp.documents + "/KVLuser";
  fs::create_directories(folder);
  const std::string a = folder + "/UniEquations.txt", b = folder + "/UniConstants.txt";
  for (const std::string& path : {a, b}) WriteFileBytes(path, "1+1\r\n");
  ::chmod(a.c_str(), 0444);
  const int holder = 0;
  const std::string readOnly = StoreFaultMessage(*tp, a, StoreFault::ReadOnlyFile, false);
  EXPECT_FALSE(WriteStore(*tp, a, &holder, {"2+2"}, true));
  EXPECT_TRUE(MessagePrompts(tp).empty());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(WriteStore(*tp, a, &holder, {"2+2"}));
  EXPECT_EQ(MessagePrompts(tp), std::vector<std::string>(3, readOnly));

  tp.fakes.messageBox->calls.clear();
  {
    const UserAction action(*tp);
    EXPECT_FALSE(WriteStore(*tp, a, &holder, {"2+2"}));
    {
      const UserAction inner(*tp);  // a handler the action ran
      EXPECT_FALSE(WriteStore(*tp, folder + "\\UniEquations.txt", &holder, {"3+3"}));
    }
    EXPECT_FALSE(WriteStore(*tp, a, &holder, {"2+2"}));
    ::chmod(b.c_str(), 0444);
    EXPECT_FALSE(WriteStore(*tp, b, &holder, {"3+3"}));
    ::chmod(b.c_str(), 0644);
    fs::remove(a);
    fs::create_directory(a);
    EXPECT_FALSE(WriteStore(*tp, a, &holder, {"2+2"}));
    EXPECT_TRUE(WriteStore(*tp, b, &holder, {"3+3"}));
  }
  EXPECT_EQ(MessagePrompts(tp),
            (std::vector<std::string>{readOnly, StoreFaultMessage(*tp, b, StoreFault::ReadOnlyFile, false),
                                      StoreFaultMessage(*tp, a, StoreFault::NotWritable, false)}));
  EXPECT_EQ(FileBytes(b), "3+3\r\n");
  {
    const UserAction next(*tp);
    EXPECT_FALSE(WriteStore(*tp, a, &holder, {"2+2"}));
  }
  EXPECT_EQ(MessagePrompts(tp).size(), 4u);
}

// One holder that could not read a file keeps it from being written for
// that holder only; another holder that read it writes it.
TEST(StoreGuard, AFailedReadHoldsBackItsOwnHolderOnly) {
  TestProgram tp;
  const std::string folder = tp.documents + "/KVLuser";
  const std::string path = folder + "/SmartConstants.txt";
  fs::create_directories(path);  // in the way of the file
  const int shown = 0, hidden = 0;
  EXPECT_FALSE(ReadStore(*tp, path, &shown).has_value());
  fs::remove(path);
  EXPECT_EQ(ReadStore(*tp, path, &hidden), std::vector<std::string>{});  // missing: empty
  WriteFileBytes(path, "A=1\r\n");  // another program writes the file
  // Lines built on the missing file the holder read: A=1, which the other
  // program added since, goes to the file's end, and the holder's next
  // change reads the file first.
  EXPECT_TRUE(WriteStore(*tp, path, &hidden, {"B=2"}));
  EXPECT_EQ(FileBytes(path), "B=2\r\nA=1\r\n");
  bool read = false;
  EXPECT_TRUE(StoreReady(*tp, path, &hidden, [&] { read = ReadStore(*tp, path, &hidden).has_value(); }));
  EXPECT_TRUE(read);
  EXPECT_FALSE(WriteStore(*tp, path, &shown, {"C=3"}));
  EXPECT_EQ(FileBytes(path), "B=2\r\nA=1\r\n");
  bool reloaded = false;
  EXPECT_TRUE(StoreReady(*tp, path, &shown, [&] {
    reloaded = true;
    EXPECT_TRUE(ReadStore(*tp, path, &shown).has_value());
  }));
  EXPECT_TRUE(reloaded);
  EXPECT_TRUE(WriteStore(*tp, path, &shown, {"C=3", "B=2", "A=1"}));
  // The failed read, the refused write.
  EXPECT_EQ(MessagePrompts(tp).size(), 2u);
}

// The lines a report keeps in a store's file ride at its end with each
// write, and are no lines of the store's when it is read, also where the
// store holds a line of the same text; only the report that kept them (the
// latest keep of the file) takes them out.
TEST(StoreGuard, KeptLinesStayAtTheFilesEndUntilTheirOwnReportReleasesThem) {
  TestProgram tp;
  const std::string folder = tp.documents + "/KVLuser";
  fs::create_directories(folder);
  const std::string path = folder + "/UniConstants.txt";
  const int holder = 0;
  const std::uint64_t first = KeepReportedLines(*tp, path, {"x", "y"}, {"x"});
  EXPECT_TRUE(WriteStore(*tp, path, &holder, {"A = 1", "x"}));
  EXPECT_EQ(FileBytes(path), "A = 1\r\nx\r\nx\r\ny\r\nx\r\n");
  EXPECT_EQ(ReadStore(*tp, path, &holder), (std::vector<std::string>{"A = 1", "x"}));
  EXPECT_EQ(ReadStore(*tp, path, &holder, ReportedLines::With)->size(), 5u);

  // Kept anew (the store's load ran again): the first report's Close is no
  // longer theirs.
  const std::uint64_t second = KeepReportedLines(*tp, path, {"x", "y"}, {"B = 9"});
  EXPECT_NE(first, second);
  EXPECT_FALSE(ReleaseReportedLines(*tp, path, first));
  EXPECT_FALSE(ReleaseReportedLines(*tp, path, 0));
  EXPECT_TRUE(WriteStore(*tp, path, &holder, {"B = 2"}));
  EXPECT_EQ(FileBytes(path), "B = 2\r\nx\r\ny\r\nB = 9\r\n");
  EXPECT_TRUE(ReleaseReportedLines(*tp, path, second));
  EXPECT_FALSE(ReleaseReportedLines(*tp, path, second));
  EXPECT_TRUE(WriteStore(*tp, path, &holder, {"B = 2"}));
  EXPECT_EQ(FileBytes(path), "B = 2\r\n");
  EXPECT_TRUE(MessagePrompts(tp).empty());
}

// A store's bound counts the lines it shows: kept lines that would take the
// file beyond it leave the file with the write that needs their room, so
// that a store of a million refused lines takes the user's next line; a
// store whose own lines are beyond the bound still takes nothing.
TEST(StoreGuard, KeptLinesLeaveTheFileWhenTheStoreNeedsTheirRoom) {
  TestProgram tp;
  const std::string folder = tp.documents + "/KVLuser";
  fs::create_directories(folder);
  const std::string path = folder + "/UniConstants.txt";
  const int holder = 0;
  const std::vector<std::string> refused(kMaxReadLines - 1, "7*6");
  const std::uint64_t ticket = KeepReportedLines(*tp, path, refused);
  EXPECT_TRUE(WriteStore(*tp, path, &holder, {"A = 1"}));  // room for both: a million lines
  EXPECT_EQ(fs::file_size(path), 7 + (kMaxReadLines - 1) * 5);
  EXPECT_TRUE(WriteStore(*tp, path, &holder, {"B = 2", "A = 1"}));
  EXPECT_EQ(FileBytes(path), "B = 2\r\nA = 1\r\n");
  EXPECT_FALSE(ReleaseReportedLines(*tp, path, ticket));  // they left already
  EXPECT_TRUE(MessagePrompts(tp).empty());

  KeepReportedLines(*tp, path, {"7*6"});
  EXPECT_FALSE(WriteStore(*tp, path, &holder, std::vector<std::string>(kMaxReadLines + 1, "C = 3")));
  EXPECT_EQ(FileBytes(path), "B = 2\r\nA = 1\r\n");
  ASSERT_EQ(MessagePrompts(tp).size(), 1u);
  EXPECT_NE(MessagePrompts(tp)[0].find("This store is full"), std::string::npos);
}

// A store in whose place stands a pipe or a device or a link in a loop, or a
// file too large to read (in bytes, or in lines counted while reading), is
// said with its path and its reason as its window first loads it and at each
// change it refuses, and nothing is written into its place: the pipe is
// neither opened nor replaced.
TEST(StoreGuard, APipeOrAHugeFileInAStoresPlaceIsSaidWithItsPathAndKept) {
  TestProgram tp;
  const std::string folder = tp.documents + "/KVLuser";
  fs::create_directories(folder);
  const std::string huge = folder + "/PlotEquations.txt";
  test::MakeSparseFile(huge, off_t{1} << 30);
  TrapPipe pipe(folder + "/UniEquations.txt");
  // A store of the shortest lines, far within the bytes of a read, that
  // holds more lines than a store list is given.
  const std::string longList = folder + "/SmartEquations.txt";
  WriteFileBytes(longList, std::string((kMaxReadLines + 1) * 3, '\n').replace(0, 3, "1+1"));
  const std::string loop = folder + "/PlotConstants.txt";
  fs::create_symlink("PlotConstants.txt", loop);
  const int holder = 0;
  for (const auto& [where, reason] : {std::pair<std::string, std::string>{pipe.path(), "a folder, a device or a pipe"},
                                      {huge, "This store is too large to be read:"},
                                      {longList, "This store is too large to be read:"},
                                      {loop, "This store cannot be read:"}}) {
    const std::string path = where;
    SCOPED_TRACE(path);
    tp.fakes.messageBox->calls.clear();
    // Only the store of a million lines is read, to count its lines.
    const std::uint64_t most = path == longList ? std::uint64_t{1} << 30 : test::kNoFileRead;
    EXPECT_LT(BytesReadBy([&] { EXPECT_FALSE(ReadStore(*tp, path, &holder).has_value()); }), most);
    EXPECT_LT(BytesReadBy([&] { EXPECT_FALSE(StoreReady(*tp, path, &holder, nullptr)); }), most);
    EXPECT_FALSE(WriteStore(*tp, path, &holder, {"2+3"}));
    EXPECT_FALSE(ReadStore(*tp, path, &holder).has_value());  // its window loads again
    const std::vector<std::string> prompts = MessagePrompts(tp);
    ASSERT_EQ(prompts.size(), 3u);  // at the first load, and for each refused change
    for (const std::string& prompt : prompts) {
      EXPECT_NE(prompt.find(reason), std::string::npos) << prompt;
      EXPECT_NE(prompt.find("<      " + path + "      >"), std::string::npos) << prompt;
    }
  }
  EXPECT_TRUE(pipe.intact());
  EXPECT_FALSE(pipe.rescued());
  EXPECT_EQ(fs::file_size(huge), std::uintmax_t{1} << 30);
  EXPECT_EQ(fs::file_size(longList), (kMaxReadLines + 1) * 3);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(loop)));
}

}  // namespace
}  // namespace kv::test
