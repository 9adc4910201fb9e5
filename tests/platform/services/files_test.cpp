#include "platform/services/files.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/bytes_read.h"
#include "support/temp_dir.h"
#include "support/test_files.h"
#include "support/trap_pipe.h"
#include "support/vb_error.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

using test::FileBytes;
using test::WriteFileBytes;

std::vector<std::string> Entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

using test::VbErrorOf;

// ---- binary records ----

TEST(BinaryRecordFile, OpeningCreatesAMissingFileEmptyAndReadsZeros) {
  TempDir dir;
  const std::string path = dir / "DeckfrmAB.BIN";
  BinaryRecordFile file(path);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(file.length(), 0);
  for (long record = 1; record <= 8; ++record) EXPECT_EQ(file.readInteger(record), 0) << record;
  file.close();
  EXPECT_EQ(fs::file_size(path), 0u);  // reading does not grow the file
}

TEST(BinaryRecordFile, WritesSignedLittleEndianWordsInRecordOrder) {
  TempDir dir;
  const std::string path = dir / "rec.bin";
  const std::vector<Integer> values{5, 2, 5, 6, 1500, 0, 9000, 11900};
  {
    BinaryRecordFile file(path);
    for (std::size_t i = 0; i < values.size(); ++i) file.writeInteger(static_cast<long>(i + 1), values[i]);
  }
  EXPECT_EQ(FileBytes(path), std::string("\x05\x00\x02\x00\x05\x00\x06\x00\xDC\x05\x00\x00\x28\x23\x7C\x2E", 16));

  BinaryRecordFile again(path);
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(again.readInteger(static_cast<long>(i + 1)), values[i]);
}

TEST(BinaryRecordFile, NegativeAndExtremeValuesRoundTrip) {
  TempDir dir;
  const std::string path = dir / "rec.bin";
  struct Case {
    Integer value;
    const char* bytes;
  };
  const Case cases[] = {{-120, "\x88\xFF"}, {-1, "\xFF\xFF"}, {-32768, "\x00\x80"}, {32767, "\xFF\x7F"}, {256, "\x00\x01"}};
  BinaryRecordFile file(path);
  for (const Case& c : cases) {
    file.writeInteger(1, c.value);
    EXPECT_EQ(FileBytes(path), std::string(c.bytes, 2)) << c.value;
    EXPECT_EQ(file.readInteger(1), c.value);
  }
}

TEST(BinaryRecordFile, WritingGoesOverOldBytesWithoutShortening) {
  TempDir dir;
  const std::string path = dir / "long.bin";
  WriteFileBytes(path, std::string("ABCDEFGHIJKLMNOPQRST"));  // 20 bytes, more than the record
  {
    BinaryRecordFile file(path);
    file.writeInteger(1, 0x0201);
    file.writeInteger(3, 0x0403);
  }
  EXPECT_EQ(FileBytes(path), std::string("\x01\x02" "CD" "\x03\x04" "GHIJKLMNOPQRST"));
}

TEST(BinaryRecordFile, ShortFileReadsMissingBytesAsZeroAndGapsFillWithZeros) {
  TempDir dir;
  const std::string path = dir / "short.bin";
  WriteFileBytes(path, std::string("\x34\x12\x7F", 3));
  BinaryRecordFile file(path);
  EXPECT_EQ(file.readInteger(1), 0x1234);
  EXPECT_EQ(file.readInteger(2), 0x7F);  // only the low byte is there
  EXPECT_EQ(file.readInteger(3), 0);

  file.writeInteger(5, 7);
  EXPECT_EQ(file.length(), 10);
  EXPECT_EQ(file.readInteger(4), 0);
  EXPECT_EQ(file.readInteger(5), 7);
}

TEST(BinaryRecordFile, FindsAFileWhoseNameDiffersInLetterCase) {
  TempDir dir;
  WriteFileBytes(dir / "FRMPLOTTFS3.BIN", std::string("\x03\x00\x0C\x00", 4));
  BinaryRecordFile file(dir / "frmPlottFS3.BIN");
  EXPECT_EQ(file.readInteger(2), 12);
  file.close();
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"FRMPLOTTFS3.BIN"});  // no second file
}

TEST(BinaryRecordFile, Errors) {
  TempDir dir;
  fs::create_directory(dir / "sub");
  EXPECT_EQ(VbErrorOf([&] { BinaryRecordFile f(dir / "missing/rec.bin"); }), kErrPathNotFound);
  EXPECT_EQ(VbErrorOf([&] { BinaryRecordFile f(dir / "sub"); }), kErrNotAFile);
  EXPECT_FALSE(fs::exists(dir / "missing"));

  BinaryRecordFile file(dir / "rec.bin");
  EXPECT_EQ(VbErrorOf([&] { file.readInteger(0); }), kErrBadRecordNumber);
  EXPECT_EQ(VbErrorOf([&] { file.writeInteger(-1, 3); }), kErrBadRecordNumber);
  file.close();
  EXPECT_EQ(VbErrorOf([&] { file.readInteger(1); }), kErrBadFileMode);
}

// ---- text lines ----

TEST(TextLines, SplitAtEveryKindOfLineEnd) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc\r\n", {"a", "b", "c"}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"  x = 1 ' c\t\r\n", {"  x = 1 ' c\t"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitLines(c.text), c.lines) << testing::PrintToString(c.text);
}

// The line ends are searched a stretch of bytes at a time: every CR and LF
// is found where it stands, also a CR behind an LF within a stretch and a
// line end on either side of a stretch's edge.
TEST(TextLines, EveryLineEndIsFoundWhereItStands) {
  std::vector<std::string> texts = {"", "a", "\r", "\n", "ab\r\ncd\n\re"};
  for (const std::size_t at : {254u, 255u, 256u, 257u, 511u, 512u, 700u})
    for (const char* end : {"\r", "\n", "\r\n", "\n\r"}) {
      texts.push_back(std::string(at, 'x') + end + std::string(300, 'y'));
      texts.push_back(std::string(100, 'w') + "\n" + std::string(at, 'x') + end);
    }
  std::string mixed;
  for (int i = 0; i < 3000; ++i) mixed += (i * 7919) % 13 == 0 ? '\r' : (i * 104729) % 17 == 0 ? '\n' : 'z';
  texts.push_back(mixed);
  for (const std::string& text : texts)
    for (std::size_t from = 0; from <= text.size(); ++from)
      ASSERT_EQ(FindLineEnd(text, from), text.find_first_of("\r\n", from)) << text.size() << " from " << from;
}

TEST(TextLines, WrittenWithCrLfAndReadBackByteForByte) {
  TempDir dir;
  const std::string path = dir / "UniEquations.txt";
  const std::vector<std::string> lines{"A = 1 ' \xE4\xDF\x80", "", "  sin(x)  "};
  WriteLines(path, lines);
  EXPECT_EQ(FileBytes(path), "A = 1 ' \xE4\xDF\x80\r\n\r\n  sin(x)  \r\n");
  EXPECT_EQ(ReadLines(path), lines);

  WriteLines(path, {});
  EXPECT_EQ(FileBytes(path), "");
  EXPECT_TRUE(ReadLines(path).empty());
}

TEST(TextLines, WindowsTextBecomesUtf8OnlyInTheFileName) {
  TempDir dir;
  WriteLines(dir / "M\xE4rz.txt", {"\xE4"});
  EXPECT_TRUE(fs::exists(dir.path() / "M\xC3\xA4rz.txt"));
  EXPECT_EQ(FileBytes(dir / "M\xC3\xA4rz.txt"), "\xE4\r\n");
  EXPECT_TRUE(FileExists(dir / "M\xE4rz.txt"));
}

TEST(TextLines, ReadingAMissingFileOrFolderFails) {
  TempDir dir;
  EXPECT_EQ(VbErrorOf([&] { ReadLines(dir / "none.txt"); }), kErrFileNotFound);
  EXPECT_EQ(VbErrorOf([&] { ReadLines(dir / "nofolder/none.txt"); }), kErrPathNotFound);
  EXPECT_EQ(VbErrorOf([&] { ReadLines(dir.str()); }), kErrNotAFile);
}

// What stands where a file is expected but is no regular file is never
// opened: a pipe would hold the program in its open or read for good, a
// device would be read without end. Reading, appending, replacing and the
// record files all refuse it at once, and it stays as it was.
TEST(NotAFile, PipesDevicesFoldersAndSocketsAreRefusedAtOnceAndLeftAsTheyAre) {
  TempDir dir;
  test::TrapPipe pipe(dir / "UniEquations.txt");
  fs::create_directory(dir / "Folder.txt");
  fs::create_symlink("/dev/zero", dir / "Zero.txt");
  const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = dir / "Socket.txt";
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  socketPath.copy(address.sun_path, socketPath.size());
  ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  for (const std::string& path :
       std::vector<std::string>{pipe.path(), dir / "Folder.txt", "/dev/zero", dir / "Zero.txt", socketPath}) {
    SCOPED_TRACE(path);
    EXPECT_LT(test::BytesReadBy([&] { EXPECT_EQ(VbErrorOf([&] { ReadFileBytes(path); }), kErrNotAFile); }),
              test::kNoFileRead);
    EXPECT_EQ(VbErrorOf([&] { ReadLines(path); }), kErrNotAFile);
    if (path.rfind("/dev/", 0) == 0 || path == dir / "Zero.txt") continue;  // devices are never written to
    EXPECT_EQ(VbErrorOf([&] { OpenForAppend(path); }), kErrNotAFile);
    EXPECT_EQ(VbErrorOf([&] { AppendLines(path, {"2+3"}); }), kErrNotAFile);
    EXPECT_EQ(VbErrorOf([&] { WriteLines(path, {"2+3"}); }), kErrNotAFile);
    EXPECT_EQ(VbErrorOf([&] { BinaryRecordFile f(path); }), kErrNotAFile);
  }
  ::close(sock);
  EXPECT_FALSE(pipe.rescued());
  EXPECT_TRUE(pipe.intact());
  EXPECT_TRUE(fs::is_directory(dir / "Folder.txt"));
  EXPECT_TRUE(fs::is_socket(fs::symlink_status(socketPath)));
  EXPECT_EQ(Entries(dir.path()),
            (std::vector<std::string>{"Folder.txt", "Socket.txt", "UniEquations.txt", "Zero.txt"}));
}

// A file larger than its reader takes is refused by its size, before a byte
// of it is read: a sparse gigabyte costs no time and no memory.
TEST(FileTooLarge, RefusedByItsSizeBeforeReading) {
  TempDir dir;
  const std::string huge = dir / "huge.txt";
  test::MakeSparseFile(huge, off_t{1} << 30);
  EXPECT_LT(test::BytesReadBy([&] { EXPECT_EQ(VbErrorOf([&] { ReadFileBytes(huge); }), kErrFileTooLarge); }),
            test::kNoFileRead);
  EXPECT_EQ(VbErrorOf([&] { ReadLines(huge, std::size_t{1} << 20); }), kErrFileTooLarge);

  // The bound itself is read; one byte more is not.
  const std::string edge = dir / "edge.txt";
  WriteFileBytes(edge, std::string(1000, 'x'));
  EXPECT_EQ(ReadFileBytes(edge, 1000).size(), 1000u);
  EXPECT_EQ(VbErrorOf([&] { ReadFileBytes(edge, 999); }), kErrFileTooLarge);
}

// A reader's bound of lines is counted while the file is read, as SplitLines
// ends lines (CR LF, a lone CR or LF, a last line without its end): the
// bound itself is read, one line more is refused before the lines are made.
TEST(FileTooLarge, LinesBeyondTheReadersBoundAreRefusedWhileReading) {
  TempDir dir;
  const std::string file = dir / "lines.txt";
  const struct {
    std::string bytes;
    std::size_t lines;  // as SplitLines counts them
  } cases[] = {
      {"a\r\nb\r\nc\r\n", 3}, {"a\rb\rc", 3}, {"a\nb\n\n", 3}, {"\r\n\r\n", 2},
      {"a\r\nb", 2},            {"a\r", 1},      {"", 0},         {"\n\r", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    WriteFileBytes(file, c.bytes);
    ASSERT_EQ(SplitLines(c.bytes).size(), c.lines);
    EXPECT_EQ(ReadLines(file, kMaxReadBytes, c.lines).size(), c.lines);
    EXPECT_EQ(ReadFileBytes(file, kMaxReadBytes, c.lines), c.bytes);
    if (c.lines == 0) continue;
    EXPECT_EQ(VbErrorOf([&] { ReadLines(file, kMaxReadBytes, c.lines - 1); }), kErrTooManyLines);
    EXPECT_EQ(VbErrorOf([&] { ReadFileBytes(file, kMaxReadBytes, c.lines - 1); }), kErrTooManyLines);
  }
  // The bound of a read whose caller names none: a file of the shortest
  // lines, far within the bytes, is refused at its million and first line.
  WriteFileBytes(file, std::string(kMaxReadLines + 1, '\n'));
  EXPECT_EQ(VbErrorOf([&] { ReadLines(file); }), kErrTooManyLines);
  WriteFileBytes(file, std::string(kMaxReadLines, '\n'));
  EXPECT_EQ(ReadLines(file).size(), kMaxReadLines);
  // Bytes read whole (pictures) count no lines unless asked.
  WriteFileBytes(file, std::string(kMaxReadLines + 5, '\n'));
  EXPECT_EQ(ReadFileBytes(file).size(), kMaxReadLines + 5);
}

// Lines given as the file is read, a block at a time, are the lines
// SplitLines finds in the whole text: also where a line or a CR LF goes on
// from one block into the next, and within the same bounds.
TEST(TextLines, LinesReadBlockByBlockAreTheLinesOfTheWholeText) {
  TempDir dir;
  const std::string file = dir / "lines.txt";
  const std::size_t block = std::size_t{1} << 20;
  auto at = [&](std::size_t from, const std::string& tail) { return std::string(from, 'x') + tail; };
  const std::string cases[] = {
      "",
      "a\r\nb\rc\nd",
      at(block - 1, "\r\nb\r\n"),           // CR ends a block, its LF begins the next
      at(block - 1, "\rb"),                  // CR alone at the end of a block
      at(block - 1, "\r\r\nb"),
      at(block - 1, "\n\nb"),
      at(block, "\r\n"),                    // the line end begins a block
      at(3 * block + 7, "") + "\r\nshort\r", // one line over several blocks
      "start\r\n" + at(block * 2, "\n") + "end",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text.size());
    WriteFileBytes(file, text);
    std::vector<std::string> lines;
    ReadFileLines(file, [&](std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(lines, SplitLines(text));
    const std::size_t count = lines.size();
    if (count > 0) {
      EXPECT_EQ(VbErrorOf([&] { ReadFileLines(file, [](std::string_view) {}, kMaxReadBytes, count - 1); }),
                kErrTooManyLines);
    }
    if (!text.empty()) {
      EXPECT_EQ(VbErrorOf([&] { ReadFileLines(file, [](std::string_view) {}, text.size() - 1); }), kErrFileTooLarge);
    }
    // A last line still being written is left out, of the lines and of the
    // digest, which takes the bytes up to the last line end.
    const std::size_t end = text.find_last_of("\r\n");
    const std::string ended = end == std::string::npos ? "" : text.substr(0, end + 1);
    std::vector<std::string> endedLines, unended;
    ContentDigest digest, want;
    ReadFileLines(
        file, [&](std::string_view line) { endedLines.emplace_back(line); }, kMaxReadBytes, kMaxReadLines, nullptr,
        &digest, [&](std::string_view line) { unended.emplace_back(line); });
    want.add(ended);
    EXPECT_EQ(endedLines, SplitLines(ended));
    EXPECT_EQ(unended, SplitLines(text.substr(ended.size())));
    EXPECT_TRUE(digest == want);
  }
}

// A UTF-8 byte order mark before a text's first line is no part of it, in
// a text split whole and in a file read block by block: only the one mark
// at the very start, and only the whole mark.
TEST(TextLines, AByteOrderMarkBeforeTheFirstLineIsNoPartOfIt) {
  const std::string mark = "\xEF\xBB\xBF";
  const std::size_t block = std::size_t{1} << 20;
  const struct {
    std::string text;
    std::vector<std::string> lines;
  } cases[] = {
      {mark + "Q = 3\r\nR = 4\r\n", {"Q = 3", "R = 4"}},
      {mark, {}},
      {mark + "\r\n", {""}},
      {mark + mark + "x", {mark + "x"}},
      {"a\r\n" + mark + "b", {"a", mark + "b"}},
      {"\xEF\xBB" "x", {"\xEF\xBB" "x"}},
      {mark + std::string(block + 5, 'x') + "\nb", {std::string(block + 5, 'x'), "b"}},
  };
  TempDir dir;
  const std::string file = dir / "marked.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text.substr(0, 12)));
    EXPECT_EQ(SplitLines(c.text), c.lines);
    WriteFileBytes(file, c.text);
    EXPECT_EQ(ReadLines(file), c.lines);
    std::vector<std::string> read;
    ReadFileLines(file, [&](std::string_view line) { read.emplace_back(line); });
    EXPECT_EQ(read, c.lines);
  }
}

// A link that leads in a loop points to no file: it is neither read nor
// replaced by a regular file, which would throw away the link the user made.
TEST(NotAFile, ALinkInALoopIsNeitherReadNorReplaced) {
  TempDir dir;
  const std::string loop = dir / "Uni1FavoLine.txt";
  fs::create_symlink("Uni1FavoLine.txt", loop);
  EXPECT_EQ(VbErrorOf([&] { ReadLines(loop); }), kErrPathFileAccess);
  EXPECT_EQ(VbErrorOf([&] { WriteLines(loop, {"3"}); }), kErrPathFileAccess);
  EXPECT_EQ(VbErrorOf([&] { ReplaceFile(loop, "3\r\n"); }), kErrPathFileAccess);
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(loop)));
  EXPECT_EQ(fs::read_symlink(loop), "Uni1FavoLine.txt");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"Uni1FavoLine.txt"});
}

TEST(TextLines, BackslashesSeparateFolders) {
  TempDir dir;
  fs::create_directory(dir / "KVLuser");
  WriteLines(dir.str() + "\\KVLuser\\a.txt", {"x"});
  EXPECT_EQ(FileBytes(dir / "KVLuser/a.txt"), "x\r\n");
  EXPECT_EQ(ReadLines(dir.str() + "\\\\KVLuser\\a.txt"), std::vector<std::string>{"x"});
}

// ---- append ----

TEST(Append, CreatesAMissingFileEmptyAndKeepsAnExistingOne) {
  TempDir dir;
  const std::string path = dir / "SmartEquations.txt";
  OpenForAppend(path);
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 0u);

  WriteFileBytes(path, "old\r\n");
  OpenForAppend(path);
  EXPECT_EQ(FileBytes(path), "old\r\n");

  AppendLines(path, {"new", ""});
  EXPECT_EQ(FileBytes(path), "old\r\nnew\r\n\r\n");

  EXPECT_EQ(VbErrorOf([&] { OpenForAppend(dir / "missing/x.txt"); }), kErrPathNotFound);
}

// ---- whole-file replacement ----

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldHandler_);
  }

 private:
  rlimit old_{};
  void (*oldHandler_)(int);
};

TEST(ReplaceFile, AFailedWriteLeavesTheOldContentAndNoTemporaryFile) {
  TempDir dir;
  const std::string path = dir / "UniConstants.txt";
  WriteFileBytes(path, "A = 1\r\nB = 2\r\n");
  int error = 0;
  {
    FileSizeLimit limit(64);
    error = VbErrorOf([&] { WriteLines(path, std::vector<std::string>(100, "C = 3")); });
  }
  EXPECT_NE(error, 0);
  EXPECT_EQ(FileBytes(path), "A = 1\r\nB = 2\r\n");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"UniConstants.txt"});
}

TEST(ReplaceFile, ReplacesAllOldBytesAndLeavesNothingBehind) {
  TempDir dir;
  const std::string path = dir / "f.txt";
  WriteFileBytes(path, std::string(500, 'x'));
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ReplaceFile(path, "short");
  EXPECT_EQ(FileBytes(path), "short");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"f.txt"});
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// Saving the same bytes again leaves the file alone (no new file, no flush);
// any difference, also one of length only, replaces it as a whole.
TEST(ReplaceFile, LeavesAFileWithTheSameBytesAloneAndReplacesAChangedOne) {
  TempDir dir;
  const std::string path = dir / "PlotEquations.txt";
  WriteFileBytes(path, "Y=X^2\r\n");
  struct Case {
    const char* bytes;
    bool replaced;
  };
  for (const Case& c : {Case{"Y=X^2\r\n", false}, Case{"Y=X^3\r\n", true}, Case{"Y=X^3\r\n", false},
                        Case{"Y=X^3\r\nY=X\r\n", true}, Case{"Y=X^3\r\n", true}, Case{"", true}, Case{"", false}}) {
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    const timespec stamp{1000000000, 0};
    const timespec times[2] = {stamp, stamp};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);  // an old time, so a new write shows
    ReplaceFile(path, c.bytes);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(FileBytes(path), c.bytes);
    EXPECT_EQ(after.st_ino != before.st_ino, c.replaced) << '"' << c.bytes << '"';
    EXPECT_EQ(after.st_mtim.tv_sec != stamp.tv_sec, c.replaced) << '"' << c.bytes << '"';
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"PlotEquations.txt"});
  }
}

// The bytes a file is given in pieces: each piece `size` bytes, the text
// cut where it falls.
FilePieces PiecesOf(const std::string& text, std::size_t size) {
  return [text, size](const std::function<bool(std::string_view)>& take) {
    for (std::size_t at = 0; at < text.size(); at += size)
      if (!take(std::string_view(text).substr(at, size))) return false;
    return true;
  };
}

// A file written piece by piece holds the pieces' bytes in order; the same
// bytes again, however cut, leave it alone, and a difference anywhere (also
// after the first piece, or in the length only) replaces it.
TEST(ReplaceFileInPieces, WritesThePiecesInOrderAndLeavesTheSameBytesAlone) {
  TempDir dir;
  const std::string path = dir / "MATRIXINV2.TXT";
  std::string text;
  for (int k = 0; k < 5000; ++k) text += "   " + std::to_string(k * 7919) + "\r\n";
  std::string late = text;
  late[text.size() - 3] = 'x';
  struct Case {
    std::string bytes;
    std::size_t piece;
    bool replaced;
  };
  for (const Case& c : {Case{text, 4096, true}, Case{text, 1, false}, Case{text, 1 << 20, false},
                        Case{late, 333, true}, Case{late + "1", 333, true}, Case{late, 4096, true},
                        Case{"", 10, true}, Case{"", 10, false}}) {
    SCOPED_TRACE(c.bytes.size());
    struct stat before {};
    const bool had = ::stat(path.c_str(), &before) == 0;
    ReplaceFileInPieces(path, PiecesOf(c.bytes, c.piece));
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(FileBytes(path), c.bytes);
    if (had) {
      EXPECT_EQ(after.st_ino != before.st_ino, c.replaced);
    }
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"MATRIXINV2.TXT"});
  }
}

// A write that fails part-way, in the pieces' making or on the disk, leaves
// the old file as it was and nothing beside it; the pieces' own failure goes
// on to the caller as it was raised.
TEST(ReplaceFileInPieces, AFailurePartWayLeavesTheOldFileAndNoTemporaryFile) {
  TempDir dir;
  const std::string path = dir / "MATRIXINV1.TXT";
  WriteFileBytes(path, "ROWS: 1\r\n");
  const std::string piece(4096, '7');
  int given = 0;
  const FilePieces failing = [&](const std::function<bool(std::string_view)>& take) {
    for (given = 0;; ++given) {
      if (given == 3) throw VbError(kErrOutOfMemory);
      if (!take(piece)) return false;
    }
  };
  EXPECT_EQ(VbErrorOf([&] { ReplaceFileInPieces(path, failing); }), kErrOutOfMemory);
  EXPECT_EQ(given, 3);
  EXPECT_EQ(FileBytes(path), "ROWS: 1\r\n");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"MATRIXINV1.TXT"});
  int error = 0;
  {
    FileSizeLimit limit(10000);
    error = VbErrorOf([&] { ReplaceFileInPieces(path, PiecesOf(std::string(50000, '8'), 4096)); });
  }
  EXPECT_NE(error, 0);
  EXPECT_EQ(FileBytes(path), "ROWS: 1\r\n");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"MATRIXINV1.TXT"});
}

TEST(ReplaceFile, KeepsTheExistingNameWhenItDiffersInLetterCase) {
  TempDir dir;
  WriteFileBytes(dir / "UniEquations.txt", "old\r\n");
  WriteLines(dir / "UNIEQUATIONS.TXT", {"new"});
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"UniEquations.txt"});
  EXPECT_EQ(FileBytes(dir / "UniEquations.txt"), "new\r\n");
}

TEST(ReplaceFile, FailsInAMissingFolder) {
  TempDir dir;
  EXPECT_EQ(VbErrorOf([&] { ReplaceFile(dir / "missing/f.txt", "x"); }), kErrPathNotFound);
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

// A file or folder without write permission is honoured, also by the
// superuser: no replacement renames over the file and no append reaches it.
// A file that holds the bytes already needs no writing and is no failure.
TEST(ReplaceFile, ReadOnlyFilesAndFoldersAreNeverWritten) {
  TempDir dir;
  const std::string path = dir / "UniEquations.txt";
  WriteFileBytes(path, "SIN(30)*2 'sine\r\n");
  ::chmod(path.c_str(), 0444);
  EXPECT_TRUE(FileReadOnly(path));
  EXPECT_EQ(VbErrorOf([&] { WriteLines(path, {"2+3"}); }), kErrPathFileAccess);
  EXPECT_EQ(VbErrorOf([&] { AppendLines(path, {"2+3"}); }), kErrPathFileAccess);
  EXPECT_EQ(VbErrorOf([&] { OpenForAppend(path); }), kErrPathFileAccess);
  EXPECT_EQ(VbErrorOf([&] { WriteLines(path, {"SIN(30)*2 'sine"}); }), 0);
  EXPECT_EQ(FileBytes(path), "SIN(30)*2 'sine\r\n");

  const std::string folder = dir / "KVLuser";
  fs::create_directory(folder);
  WriteFileBytes(folder + "/UniConstants.txt", "A=5\r\n");
  ::chmod(folder.c_str(), 0555);
  EXPECT_TRUE(FolderReadOnly(folder));
  EXPECT_FALSE(FileReadOnly(folder + "/UniConstants.txt"));
  EXPECT_EQ(VbErrorOf([&] { WriteLines(folder + "/UniConstants.txt", {"B=7"}); }), kErrPathFileAccess);
  EXPECT_EQ(VbErrorOf([&] { OpenForAppend(folder + "/New.txt"); }), kErrPathFileAccess);
  ::chmod(folder.c_str(), 0755);
  EXPECT_EQ(Entries(folder), std::vector<std::string>{"UniConstants.txt"});
  EXPECT_EQ(FileBytes(folder + "/UniConstants.txt"), "A=5\r\n");
  EXPECT_EQ(Entries(dir.path()), (std::vector<std::string>{"KVLuser", "UniEquations.txt"}));
}

// A save cut off before its rename leaves its temporary file; the next
// start removes it when the process that wrote it is gone, also where its
// number now belongs to another process (1 runs always), and leaves the
// files a running process holds and every other name alone.
TEST(ReplaceFile, StaleTemporaryFilesOfEndedProcessesAreRemoved) {
  const pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ASSERT_GT(ended, 0);
  ::waitpid(ended, nullptr, 0);
  const std::string gone = std::to_string(ended), running = std::to_string(::getpid());
  TempDir dir;
  const std::vector<std::string> kept = {"UniEquations.txt", ".UniEquations.txt.tmp" + running + "-0",
                                         ".UniEquations.txt.tmp" + gone + "-", ".tmp" + gone + "-1",
                                         "UniEquations.txt.tmp" + gone + "-1"};
  for (const std::string& name : kept) WriteFileBytes(dir / name, "x");
  const test::HeldAsWriting writing(dir / (".UniEquations.txt.tmp" + running + "-0"));
  for (const std::string& name :
       {".UniEquations.txt.tmp" + gone + "-0", ".DeckUni.BIN.tmp" + gone + "-12", std::string(".Deck.BIN.tmp1-3")})
    WriteFileBytes(dir / name, std::string(1000, 'x'));
  fs::create_directory(dir / (".Folder.tmp" + gone + "-1"));
  EXPECT_EQ(RemoveStaleTempFiles(dir.str()), 3);
  std::vector<std::string> left = kept;
  left.push_back(".Folder.tmp" + gone + "-1");
  std::sort(left.begin(), left.end());
  EXPECT_EQ(Entries(dir.path()), left);
  EXPECT_EQ(RemoveStaleTempFiles(dir / "missing"), 0);
}

TEST(TextFileWriter, ContentLandsOnlyAtClose) {
  TempDir dir;
  const std::string path = dir / "list.txt";
  WriteFileBytes(path, "old\r\n");
  {
    TextFileWriter abandoned(path);
    abandoned.PrintLine("half");
  }
  EXPECT_EQ(FileBytes(path), "old\r\n");

  TextFileWriter writer(path);
  writer.PrintLine("one");
  writer.Print("two ");
  writer.PrintLine("three");
  writer.PrintLine();
  writer.Close();
  EXPECT_EQ(FileBytes(path), "one\r\ntwo three\r\n\r\n");
}

// ---- folders and single files ----

TEST(Folders, CreateWithParentsTestAndDeleteRecursively) {
  TempDir dir;
  const std::string deep = dir / "Docs/KVLsys/inner";
  EXPECT_FALSE(FolderExists(deep));
  CreateFolder(deep);
  EXPECT_TRUE(FolderExists(deep));
  CreateFolder(deep);  // already there: nothing to do
  WriteFileBytes(deep + "/f.bin", "x");

  EXPECT_TRUE(FileExists(deep + "/f.bin"));
  EXPECT_FALSE(FolderExists(deep + "/f.bin"));
  EXPECT_FALSE(FileExists(deep));
  EXPECT_EQ(VbErrorOf([&] { CreateFolder(deep + "/f.bin"); }), kErrFileExists);

  DeleteFolder(dir / "Docs/KVLsys");
  EXPECT_FALSE(fs::exists(dir / "Docs/KVLsys"));
  EXPECT_TRUE(FolderExists(dir / "Docs"));
  EXPECT_EQ(VbErrorOf([&] { DeleteFolder(dir / "Docs/KVLsys"); }), kErrPathNotFound);
}

TEST(Folders, FolderLetterCaseIsNeverAdjusted) {
  TempDir dir;
  fs::create_directory(dir / "KVLsys");
  WriteFileBytes(dir / "KVLsys/a.bmp", "x");
  EXPECT_FALSE(FolderExists(dir / "kvlsys"));
  EXPECT_FALSE(FileExists(dir / "kvlsys/a.bmp"));
  EXPECT_EQ(DeleteMatchingFiles(dir / "kvlsys/*.bmp"), 0);
  EXPECT_TRUE(fs::exists(dir / "KVLsys/a.bmp"));
}

TEST(Files, ExistenceLengthAndDeletionIgnoreTheLetterCaseOfTheName) {
  TempDir dir;
  WriteFileBytes(dir / "DeckfrmH.BIN", "12345678");
  EXPECT_TRUE(FileExists(dir / "DECKFRMH.bin"));
  EXPECT_EQ(FileLength(dir / "deckfrmh.bin"), 8);
  DeleteFile(dir / "deckFRMh.BIN");
  EXPECT_FALSE(fs::exists(dir / "DeckfrmH.BIN"));
  EXPECT_EQ(VbErrorOf([&] { DeleteFile(dir / "DeckfrmH.BIN"); }), kErrFileNotFound);
  EXPECT_EQ(VbErrorOf([&] { FileLength(dir / "DeckfrmH.BIN"); }), kErrFileNotFound);
  EXPECT_EQ(VbErrorOf([&] { DeleteFile(dir / "nofolder/x"); }), kErrPathNotFound);
}

TEST(Files, AnExactNameWinsOverOneThatDiffersInCase) {
  TempDir dir;
  WriteFileBytes(dir / "a.txt", "lower");
  WriteFileBytes(dir / "A.txt", "upper");
  EXPECT_EQ(ReadFileBytes(dir / "A.txt"), "upper");
  EXPECT_EQ(ReadFileBytes(dir / "a.txt"), "lower");
  EXPECT_EQ(ReadFileBytes(dir / "a.TXT"), "upper");  // first in name order
}

// ---- wildcards ----

TEST(Wildcards, MatchIgnoringLetterCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  const Case cases[] = {
      {"Rodovuve*.bmp", "RodovuVe1.bmp", true},
      {"Rodovuve*.bmp", "RODOVUVE10.BMP", true},
      {"Rodovuve*.bmp", "Rodovuve.bmp", true},
      {"Rodovuve*.bmp", "RodovuVe1.bmp.bak", false},
      {"Rodovuve*.bmp", "xRodovuVe1.bmp", false},
      {"Rodovuve?.bmp", "RodovuVe1.bmp", true},
      {"Rodovuve?.bmp", "RodovuVe10.bmp", false},
      {"Rodovuve?.bmp", "Rodovuve.bmp", false},
      {"*", "", true},
      {"*.*", "a.b.c", true},
      {"*a*b", "xxaxxbxb", true},
      {"*a*b", "xxaxxbxc", false},
      {"\xE4*", "\xC4rger", true},  // Windows-1252 letters match across case too
      {"", "a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " / " << c.name;
}

TEST(Wildcards, DeleteOnlyMatchingFilesOfTheOneFolder) {
  TempDir dir;
  const fs::path sys = dir.path() / "KVLsys";
  fs::create_directories(sys / "RodovuVe3.bmp");  // a folder that matches by name
  WriteFileBytes((sys / "RodovuVe3.bmp" / "RodovuVe4.bmp").string(), "keep");
  for (const char* name : {"RodovuVe1.bmp", "rodovuve10.BMP", "RodovuVe2.bmp.bak", "Other.bmp", "DeckfrmH.BIN"})
    WriteFileBytes((sys / name).string(), "x");

  EXPECT_EQ(MatchingFiles(dir.str() + "\\KVLsys\\Rodovuve*.bmp"),
            (std::vector<std::string>{"RodovuVe1.bmp", "rodovuve10.BMP"}));
  EXPECT_EQ(DeleteMatchingFiles(dir.str() + "\\KVLsys\\Rodovuve*.bmp"), 2);
  EXPECT_EQ(Entries(sys), (std::vector<std::string>{"DeckfrmH.BIN", "Other.bmp", "RodovuVe2.bmp.bak", "RodovuVe3.bmp"}));
  EXPECT_TRUE(fs::exists(sys / "RodovuVe3.bmp" / "RodovuVe4.bmp"));

  EXPECT_EQ(DeleteMatchingFiles(dir.str() + "\\KVLsys\\Rodovuve*.bmp"), 0);
  EXPECT_EQ(DeleteMatchingFiles(dir / "missing/*.bmp"), 0);
}

}  // namespace
}  // namespace kv
