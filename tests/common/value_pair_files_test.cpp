#include "common/value_pair_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "common/folder_state.h"
#include "common/store_state.h"
#include "common/value_list_builder.h"
#include "platform/services/files.h"
#include "support/bytes_read.h"
#include "support/test_files.h"
#include "support/test_program.h"
#include "support/trap_pipe.h"
#include "support/value_pair_lines.h"

namespace kv {
namespace {

using test::BytesReadBy;
using test::TrapPipe;
using namespace std::string_literals;

using Lines = std::vector<std::string>;

const std::string kNoData = "Input file cannot be read:\r\nfile is empty or keyword is missing";

// Every refusal names the file read.
std::string Named(const std::string& message, const std::string& path, const std::string& tag = "(ErrClass059)") {
  return message + "\n\r<      " + path + "      >" + (tag.empty() ? "" : "\n\r" + tag);
}
std::string NoData(const std::string& path) { return Named(kNoData, path, ""); }
std::string Failure(const std::string& path) { return Named("Error! \n\r" + kNoData, path); }

struct Reader {
  test::TestProgram tp;
  std::string file = tp.documents + "/pairs.txt";

  clsRead2Spalten read(const Lines& lines) {
    WriteLines(file, lines);
    clsRead2Spalten r(*tp);
    r.setFileInput(file);
    return r;
  }
  std::vector<std::string> messages() {
    std::vector<std::string> out;
    for (const auto& c : tp.messageBox().calls) out.push_back(c.prompt);
    return out;
  }
  // The table as (x, y) from row 1, with the point numbers checked on the way.
  std::vector<std::pair<double, double>> pairs() {
    const StoreState& s = tp->stores();
    std::vector<std::pair<double, double>> out;
    for (Long i = 1; i <= s.gValueTableRows; ++i) {
      EXPECT_EQ(s.gValueTable.at(i).point, i);
      out.emplace_back(s.gValueTable.at(i).x, s.gValueTable.at(i).y);
    }
    return out;
  }
};

using Pairs = std::vector<std::pair<double, double>>;

TEST(ValuePairFiles, ReadsCaptionPairsAndExtremes) {
  Reader r;
  const clsRead2Spalten data =
      r.read({"", "  Function: y = x^2", "   Total: 3", "Data:", "1 1", "", "   2    4  ", "3 9", "", ""});
  EXPECT_EQ(data.errRead(), 0);
  EXPECT_EQ(data.captionX(), "  Function: y = x^2");
  EXPECT_EQ(data.DatLs(), 3);
  EXPECT_EQ(data.DatAW(), 1);
  EXPECT_EQ(data.DatEW(), 3);
  EXPECT_EQ(data.DatMinW(), 1);
  EXPECT_EQ(data.DatMaxW(), 9);
  EXPECT_EQ(r.pairs(), (Pairs{{1, 1}, {2, 4}, {3, 9}}));
  EXPECT_TRUE(r.messages().empty());
}

// A file an editor saved with a UTF-8 byte order mark: the caption on its
// first line reads without the mark.
TEST(ValuePairFiles, AByteOrderMarkIsNoPartOfTheCaption) {
  Reader r;
  const clsRead2Spalten data = r.read({"\xEF\xBB\xBF" "Function: y = x^2", "Data:", "1 1", "2 4"});
  EXPECT_EQ(data.errRead(), 0);
  EXPECT_EQ(data.captionX(), "Function: y = x^2");
  EXPECT_EQ(r.pairs(), (Pairs{{1, 1}, {2, 4}}));
  EXPECT_TRUE(r.messages().empty());
}

TEST(ValuePairFiles, NumbersReadInEveryFormTheyAreWritten) {
  struct Case {
    Lines data;
    Pairs pairs;
  };
  const std::vector<Case> cases = {
      {{"-1.5 2.5E3", "1D2 +4e-1", "2d+1 3E2"}, {{-1.5, 2500}, {100, 0.4}, {20, 300}}},
      {{"  .5   -.25  ", "5. -7", "1\t52\t"}, {{0.5, -0.25}, {5, -7}, {1, 52}}},  // tabs count as blanks
      {{"1 1E-400"}, {{1, 0}}},                     // too small to hold: 0, as written
  };
  for (const Case& c : cases) {
    Reader r;
    Lines file = {"my data: follows"};  // the marker in any case, anywhere in its line
    file.insert(file.end(), c.data.begin(), c.data.end());
    const clsRead2Spalten data = r.read(file);
    EXPECT_EQ(data.errRead(), 0) << c.data[0];
    EXPECT_EQ(data.captionX(), "");
    EXPECT_EQ(r.pairs(), c.pairs) << c.data[0];
    EXPECT_TRUE(r.messages().empty()) << c.data[0];
  }
}

TEST(ValuePairFiles, AnItemThatIsNoFiniteNumberRefusesTheFileWithItsLine) {
  struct Case {
    Lines data;        // after the marker on line 2
    std::string line;  // the refused line's number
    std::string item;  // the item the message shows
  };
  const std::vector<Case> cases = {
      {{"1,5 2,25"}, " 3", "1,5"},  // a decimal comma
      {{"1 1", "2 2,25"}, " 4", "2,25"},
      {{"0 0", "NaN 4"}, " 4", "NaN"},
      {{"1 1", "", "2 inf"}, " 5", "inf"},
      {{"abc 4"}, " 3", "abc"},
      {{"0x10 4"}, " 3", "0x10"},  // hexadecimal
      {{"&H10 4"}, " 3", "&H10"},
      {{"2abc 4"}, " 3", "2abc"},  // a leading number with more behind it
      {{"1 1E"}, " 3", "1E"},      // an exponent without digits
      {{"1 1.2.3"}, " 3", "1.2.3"},
      {{"- 4"}, " 3", "-"},
      {{"0 0", "1 1E999", "2 4", "3 9"}, " 4", "1E999"},  // too large to hold
      {{"1 1", "", "2 4", "  -1E400   5 "}, " 6", "-1E400"},
      {{"1 1", "2 3D+999"}, " 4", "3D+999"},
      // quoted short, whatever the item holds
      {{"1 " + std::string(1000, '7') + "x"}, " 3", std::string(40, '7') + "..."},
      {{"1 " + std::string(39, '7') + "x"}, " 3", std::string(39, '7') + "x"},
      {{std::string("1\0\x01 2", 5)}, " 3", "1??"},
  };
  for (const Case& c : cases) {
    Reader r;
    r.tp->stores().gValueTable = {{}, {1, 7, 8}};
    r.tp->stores().gValueTableRows = 1;
    Lines file = {"Function: y", "Data:"};
    file.insert(file.end(), c.data.begin(), c.data.end());
    const clsRead2Spalten data = r.read(file);
    // One message, nothing read: the table of the file before stays.
    EXPECT_EQ(data.errRead(), 1) << c.item;
    EXPECT_EQ(r.messages(),
              Lines{Named("Error! \n\rNo readable number in line" + c.line + ":\n\r<      " + c.item + "      >", r.file)});
    EXPECT_EQ(r.pairs(), (Pairs{{7, 8}})) << c.item;
    EXPECT_EQ(data.DatLs(), 0) << c.item;
    EXPECT_EQ(data.DatAW(), 1e301) << c.item;
  }
}

// The shapes of a data line: blanks or tabs part x and y, empty lines
// (blanks and tabs alone) are passed over wherever they stand, and a line
// that holds something that is no pair refuses the file, named with its
// line number and the path: the pairs above it alone would plot or
// interpolate a curve cut short without a word.
TEST(ValuePairFiles, EveryDataLineIsAPairAnEmptyLineOrARefusalWithItsNumber) {
  struct Case {
    const char* what;
    std::string bytes;    // the file after its marker line "Data:"
    Pairs pairs;          // when read
    std::string refusal;  // else: the message after "Error! "
  };
  const std::string n = "No pair of numbers in line";
  const std::string u = "No readable number in line";
  const std::vector<Case> cases = {
      {"tabs", "1 2\r\n2\t4\r\n3\t9\r\n4\t16\r\n", {{1, 2}, {2, 4}, {3, 9}, {4, 16}}, ""},
      {"tabs and blanks around", "\t1\t \t2 \t\r\n 2 \t 4\t\r\n", {{1, 2}, {2, 4}}, ""},
      {"several blanks", "1      2\r\n   2  4\r\n", {{1, 2}, {2, 4}}, ""},
      {"trailing blanks", "1 2   \r\n2 4 \r\n", {{1, 2}, {2, 4}}, ""},
      {"CR alone", "1 2\r2 4\r3 9\r", {{1, 2}, {2, 4}, {3, 9}}, ""},
      {"LF alone", "1 2\n2 4\n", {{1, 2}, {2, 4}}, ""},
      {"empty lines in the middle and at the end", "1 2\r\n\r\n  \r\n\t\r\n2 4\r\n\r\n \r\n", {{1, 2}, {2, 4}}, ""},
      {"one number", "1 2\r\n2\r\n3 9\r\n", {}, n + " 3:\n\r<      2      >"},
      {"one number first", "  7  \r\n1 2\r\n", {}, n + " 2:\n\r<      7      >"},
      {"one number at the end", "1 2\r\n2 4\r\n\r\n3\r\n", {}, n + " 5:\n\r<      3      >"},
      {"NUL bytes for the blank", "1 2\r\n2\0\0004\r\n"s, {}, n + " 3:\n\r<      2??4      >"},
      {"a word", "1 2\r\nend\r\n", {}, n + " 3:\n\r<      end      >"},
      {"a number and a blank and a tab", "1 2\r\n1 \t\r\n", {}, n + " 3:\n\r<      1      >"},
      {"words", "1 2\r\nthe end\r\n", {}, u + " 3:\n\r<      the      >"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Reader r;
    r.tp->stores().gValueTable = {{}, {1, 7, 8}};
    r.tp->stores().gValueTableRows = 1;
    test::WriteFileBytes(r.file, "Data:\r\n" + c.bytes);
    clsRead2Spalten data(*r.tp);
    data.setFileInput(r.file);
    if (c.refusal.empty()) {
      EXPECT_EQ(data.errRead(), 0);
      EXPECT_EQ(r.pairs(), c.pairs);
      EXPECT_EQ(data.DatLs(), static_cast<Long>(c.pairs.size()));
      EXPECT_TRUE(r.messages().empty());
    } else {
      // One message with the line and the path; the table before stays.
      EXPECT_EQ(data.errRead(), 1);
      EXPECT_EQ(r.messages(), Lines{Named("Error! \n\r" + c.refusal, r.file)});
      EXPECT_EQ(r.pairs(), (Pairs{{7, 8}}));
      EXPECT_EQ(data.DatLs(), 0);
    }
  }
}

// A data line is read as exactly two numbers, each whole: three columns
// are not one pair with the last two run together, and "2 - 4" is not
// (2, -4). The same table runs through the plot window and the
// interpolation window.
TEST(ValuePairFiles, ALineIsReadAsTwoWholeNumbersOrRefusesTheFile) {
  for (const test::ValuePairLineShape& shape : test::ValuePairLineShapes()) {
    SCOPED_TRACE(shape.what);
    Reader r;
    r.tp->stores().gValueTable = {{}, {1, 7, 8}};
    r.tp->stores().gValueTableRows = 1;
    test::WriteFileBytes(r.file, test::ValuePairShapeFile(shape));
    clsRead2Spalten data(*r.tp);
    data.setFileInput(r.file);
    if (shape.refusal.empty()) {
      EXPECT_EQ(data.errRead(), 0);
      EXPECT_TRUE(r.messages().empty());
      EXPECT_EQ(r.pairs(), shape.pairs);
      EXPECT_EQ(data.DatEW(), shape.pairs.back().first);
    } else {
      EXPECT_EQ(data.errRead(), 1);
      EXPECT_EQ(r.messages(), Lines{test::ValuePairShapeRefusal(shape, r.file)});
      EXPECT_EQ(r.pairs(), (Pairs{{7, 8}}));
      EXPECT_EQ(data.DatLs(), 0);
    }
  }
}

// A line longer than any window takes (a data line, a heading line, a
// marker line) is refused as it is read: the message gives its number, a
// short piece of it and the path, so the box stays small (a 2 MB item once
// took a minute and a half to show, in a box taller than the screen). The
// longest line taken is read as before.
TEST(ValuePairFiles, ALineLongerThanAnyWindowTakesIsRefusedWithAShortPiece) {
  const std::string longest = "1" + std::string(32765, ' ') + "2";
  ASSERT_EQ(longest.size(), 32767u);
  struct Case {
    Lines file;
    std::string line;  // the refused line's number, "" when read
    std::string piece;
  };
  const std::string item(2 << 20, '7');
  const std::vector<Case> cases = {
      {{"Data:", "1 1", "1 " + std::string(32766, '2')}, " 3", "1 " + std::string(38, '2') + "..."},
      {{"Data:", "1 " + item}, " 2", "1 " + std::string(38, '7') + "..."},
      {{"Function: " + std::string(40000, 'x'), "Data:", "1 1"}, " 1", "Function: " + std::string(30, 'x') + "..."},
      {{"Data:" + std::string(32763, ' '), "1 1"}, " 1", "Data:" + std::string(35, ' ') + "..."},
      {{std::string(32768, '\0'), "Data:", "1 1"}, " 1", std::string(40, '?') + "..."},
      {{"Data:", "1 1", longest}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    Reader r;
    r.tp->stores().gValueTable = {{}, {1, 7, 8}};
    r.tp->stores().gValueTableRows = 1;
    const clsRead2Spalten data = r.read(c.file);
    if (c.line.empty()) {
      EXPECT_EQ(data.errRead(), 0);
      EXPECT_TRUE(r.messages().empty());
      EXPECT_EQ(data.DatLs(), 2);
      continue;
    }
    EXPECT_EQ(data.errRead(), 1);
    EXPECT_EQ(r.messages(), Lines{Named("Error! \n\rLine" + c.line +
                                            " is longer than the 32,767 characters a window takes:\n\r<      " +
                                            c.piece + "      >",
                                        r.file)});
    EXPECT_EQ(r.pairs(), (Pairs{{7, 8}}));
  }
}

TEST(ValuePairFiles, TheLastCaptionBeforeTheDataCounts) {
  Reader r;
  const clsRead2Spalten data = r.read({"Function: first", "caption: second", "DATA: and caption: too", "1 1"});
  EXPECT_EQ(data.captionX(), "DATA: and caption: too");
}

TEST(ValuePairFiles, MarkerOnLine999IsFound) {
  Reader r;
  Lines file(998, "header");
  file.push_back("Data:");
  file.push_back("4 5");
  const clsRead2Spalten data = r.read(file);
  EXPECT_EQ(data.errRead(), 0);
  EXPECT_EQ(r.pairs(), (Pairs{{4, 5}}));
}

TEST(ValuePairFiles, ReadingAgainForgetsTheEarlierFile) {
  Reader r;
  clsRead2Spalten data(*r.tp);
  WriteLines(r.file, {"Function: y = 2x", "Data:", "1 2", "2 4"});
  data.setFileInput(r.file);
  ASSERT_EQ(data.DatLs(), 2);
  WriteLines(r.file, {"Data:", "7 8"});
  data.setFileInput(r.file);
  EXPECT_EQ(data.captionX(), "");
  EXPECT_EQ(data.DatLs(), 1);
  EXPECT_EQ(data.DatAW(), 7);
  WriteLines(r.file, {"Function: z", "Data:"});
  data.setFileInput(r.file);
  EXPECT_EQ(data.errRead(), 1);
  EXPECT_EQ(data.DatLs(), 0);
  EXPECT_EQ(data.captionX(), "Function: z");
}

TEST(ValuePairFiles, FailuresReportAndLeaveTheTableAlone) {
  struct Case {
    Lines file;
    bool missing;
    Lines messages;
  };
  Lines noMarker(999, "header");
  noMarker.push_back("Data:");
  Reader r;
  const std::string missing = r.tp.documents + "/none.txt";
  const std::vector<Case> cases = {
      {{}, true, {Named("Error! \n\rThis file does not exist:", missing)}},
      {{}, false, {Failure(r.file)}},
      {{"Function: y", "1 2"}, false, {Failure(r.file)}},
      {noMarker, false, {NoData(r.file)}},
      {{"head", "Data:"}, false, {NoData(r.file), Failure(r.file)}},
      // a marker with no pair after it reads nothing, which is a failure too
      {{"Data:", "", "   "}, false, {NoData(r.file)}},
  };
  for (const Case& c : cases) {
    r.tp.fakes.messageBox->calls.clear();
    r.tp->stores().gValueTable = {{}, {1, 7, 8}};
    r.tp->stores().gValueTableRows = 1;
    std::filesystem::remove(r.file);
    if (!c.missing) WriteLines(r.file, c.file);
    clsRead2Spalten data(*r.tp);
    data.setFileInput(c.missing ? missing : r.file);
    EXPECT_EQ(data.errRead(), 1);
    EXPECT_EQ(r.messages(), c.messages);
    EXPECT_EQ(r.tp->stores().gValueTableRows, 1);
    EXPECT_EQ(r.pairs(), (Pairs{{7, 8}}));
    EXPECT_EQ(data.DatAW(), 1e301);
    EXPECT_EQ(data.DatEW(), -1e301);
    EXPECT_EQ(data.DatMaxW(), -1e300);
    EXPECT_EQ(data.DatMinW(), 1e300);
    EXPECT_EQ(data.DatLs(), 0);
  }
}

// What cannot be a value-pair file is refused at once with its path and
// never read: a pipe (whose read would never end without a writer), a
// device, and a file larger than the reader's window takes, judged by its
// size alone. The table keeps the pairs it had.
TEST(ValuePairFiles, APipeADeviceOrAHugeFileIsRefusedWithItsPathUnread) {
  Reader r;
  r.read({"Data:", "1 2"});
  TrapPipe pipe(r.tp.documents + "/pipe.txt");
  const std::string huge = r.tp.documents + "/huge.txt";
  test::MakeSparseFile(huge, off_t{1} << 30);
  const std::string small = r.tp.documents + "/small.txt";
  WriteLines(small, std::vector<std::string>(250000, "   1   2"));
  // Within the bytes of a window that takes 2,000 pairs, but more lines.
  std::vector<std::string> shortLines(3001, "1 2");
  shortLines[0] = "DATA:";
  const std::string many = r.tp.documents + "/many.txt";
  WriteLines(many, shortLines);
  shortLines.resize(3000);
  const std::string most = r.tp.documents + "/most.txt";
  WriteLines(most, shortLines);
  const std::string loop = r.tp.documents + "/loop.txt";
  std::filesystem::create_symlink("loop.txt", loop);
  const std::string notAFile = "This is no file that can be read: a folder, a device or a pipe stands in its place:";
  auto refusal = [](const std::string& reason, const std::string& path) { return Named("Error! \n\r" + reason, path); };
  const struct {
    std::string path;
    std::size_t pairs;
    std::string message;
  } cases[] = {
      {pipe.path(), kMaxValuePairs, refusal(notAFile, pipe.path())},
      {"/dev/zero", kMaxValuePairs, refusal(notAFile, "/dev/zero")},
      {r.tp.documents, kMaxValuePairs, refusal(notAFile, r.tp.documents)},
      {huge, kMaxValuePairs, refusal("Input file is too large!\n\rThis window reads files of at most 124 MB:", huge)},
      // 2.5 MB are more than a window that takes 100 pairs reads.
      {small, 100, refusal("Input file is too large!\n\rThis window reads files of at most 2 MB:", small)},
      {many, 2000, refusal("Input file is too large!\n\rThis window reads files of at most 3,000 lines:", many)},
      {loop, kMaxValuePairs,
       refusal("This file cannot be read (no permission, or a link that leads nowhere):", loop)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    r.tp.fakes.messageBox->calls.clear();
    clsRead2Spalten data(*r.tp, c.pairs);
    EXPECT_LT(BytesReadBy([&] { data.setFileInput(c.path); }), test::kNoFileRead);
    EXPECT_EQ(data.errRead(), 1);
    EXPECT_EQ(r.messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(r.pairs(), (Pairs{{1, 2}}));
  }
  EXPECT_TRUE(pipe.intact());
  EXPECT_FALSE(pipe.rescued());
  // The bound of lines itself is read: 2,999 pairs after the marker.
  r.tp.fakes.messageBox->calls.clear();
  clsRead2Spalten data(*r.tp, 2000);
  data.setFileInput(most);
  EXPECT_EQ(r.messages(), std::vector<std::string>{});
  EXPECT_EQ(data.DatLs(), 2999);
}

// The bound a refusal says is the bound that holds: whole megabytes.
TEST(ValuePairFiles, TheBoundsAreWholeMegabytes) {
  for (const std::size_t pairs : {std::size_t{1}, std::size_t{100}, std::size_t{32766}, kMaxValuePairs}) {
    SCOPED_TRACE(pairs);
    EXPECT_EQ(ValuePairFileBytes(pairs) % (std::size_t{1} << 20), 0u);
    EXPECT_GE(ValuePairFileBytes(pairs), pairs * 64 + (std::size_t{1} << 20));
    EXPECT_LT(ValuePairFileBytes(pairs), pairs * 64 + (std::size_t{2} << 20));
  }
  EXPECT_EQ(ValuePairFileBytes(32766), std::size_t{3} << 20);
}

TEST(ValuePairFiles, EmptyFileNameReadsNothing) {
  Reader r;
  r.tp->stores().gValueTableRows = 4;
  clsRead2Spalten data(*r.tp);
  data.setFileInput("");
  EXPECT_EQ(data.errRead(), 0);
  EXPECT_EQ(data.DatLs(), 0);
  EXPECT_EQ(data.DatAW(), 0);
  EXPECT_EQ(data.DatMaxW(), 0);
  EXPECT_EQ(data.captionX(), "");
  EXPECT_EQ(r.tp->stores().gValueTableRows, 4);
  EXPECT_TRUE(r.messages().empty());
}

TEST(ValuePairFiles, UniDataForPlotIsWrittenAndReadBack) {
  test::TestProgram tp;
  FolderState& folders = tp->folders();
  StoreState& stores = tp->stores();
  folders.gDataFolder = tp.documents;
  stores.gUniDataTable = {{}, {1, 1.5, 2.25}, {2, -1.5, -2.25}, {3, 1.0 / 3.0, 1e20}, {4, 99, 99}};
  stores.gUniDataRows = 3;
  ASSERT_TRUE(WriteUniDataForPlot(*tp));
  // The file names itself as the user finds it.
  const std::string path = tp.documents + "\\Uni_Data_for_Plot.txt";
  EXPECT_EQ(ReadFileBytes(tp.documents + "/Uni_Data_for_Plot.txt"),
            "\r\n   " + tp.documents + "/Uni_Data_for_Plot.txt\r\n\r\n   Data:\r\n    1.5      2.25\r\n"
            "   -1.5     -2.25\r\n    .333333333333333      1E+20\r\n");

  stores.gValueTable.clear();
  clsRead2Spalten data(*tp);
  data.setFileInput(path);
  EXPECT_EQ(data.errRead(), 0);
  EXPECT_EQ(data.captionX(), "");
  EXPECT_EQ(data.DatLs(), 3);
  EXPECT_EQ(stores.gValueTable.at(1).x, 1.5);
  EXPECT_EQ(stores.gValueTable.at(2).y, -2.25);
  EXPECT_EQ(stores.gValueTable.at(3).x, 0.333333333333333);
  EXPECT_EQ(stores.gValueTable.at(3).y, 1e20);
  EXPECT_TRUE(tp.messageBox().calls.empty());
}

// Every number text the program writes into a value-pair file reads whole:
// a leading blank or minus, no zero before the point, E notation.
const Pairs kWritten = {{0, .5},         {-.25, 1e20},      {1.0 / 3, -1.0 / 7}, {123456789012345, -1e-20},
                        {-1.5e-7, 2.5},  {1e300, -1e-300},  {-98765.4321, 7}};

void ExpectReadBack(Reader& r, const std::string& path, const std::string& writer) {
  clsRead2Spalten data(*r.tp);
  data.setFileInput(path);
  ASSERT_EQ(data.errRead(), 0) << writer;
  EXPECT_TRUE(r.messages().empty()) << writer << ": " << r.messages().front();
  const Pairs read = r.pairs();
  ASSERT_EQ(read.size(), kWritten.size()) << writer;
  for (std::size_t i = 0; i < read.size(); ++i) {
    // Fifteen significant digits are written.
    EXPECT_NEAR(read[i].first, kWritten[i].first, std::fabs(kWritten[i].first) * 1e-14) << writer << " " << i;
    EXPECT_NEAR(read[i].second, kWritten[i].second, std::fabs(kWritten[i].second) * 1e-14) << writer << " " << i;
  }
}

TEST(ValuePairFiles, WhatTheProgramWritesReadsBack) {
  {
    Reader r;
    r.tp->folders().gDataFolder = r.tp.documents;
    std::vector<ValueTableRow>& run = r.tp->stores().gUniDataTable;
    run = {{}};
    for (const auto& [x, y] : kWritten) run.push_back({static_cast<double>(run.size()), x, y});
    r.tp->stores().gUniDataRows = static_cast<Integer>(kWritten.size());
    ASSERT_TRUE(WriteUniDataForPlot(*r.tp));
    r.tp->stores().gValueTable.clear();
    ExpectReadBack(r, r.tp.documents + "\\Uni_Data_for_Plot.txt", "hand-over file");
  }
  {
    // A saved value list: its heading, "Data:", then the aligned pairs.
    Reader r;
    Lines file = {"   notice", "", "\tFunction:", "\tY=X", "   Total lines= 7", "   Data:"};
    for (const auto& [x, y] : kWritten) file.push_back(ValueListPair(x, y));
    WriteLines(r.file, file);
    ExpectReadBack(r, r.file, "value list");
  }
}

TEST(ValuePairFiles, UniDataForPlotReportsAFileItCannotWrite) {
  test::TestProgram tp;
  tp->folders().gDataFolder = tp.documents + "/missing";
  tp->stores().gUniDataTable = {{}, {1, 1, 1}};
  tp->stores().gUniDataRows = 1;
  EXPECT_FALSE(WriteUniDataForPlot(*tp));
  ASSERT_EQ(tp.messageBox().calls.size(), 1u);
  EXPECT_EQ(tp.messageBox().last().prompt,
            "Error! \n\r<      " + tp.documents + "/missing/Uni_Data_for_Plot.txt      >");
}

}  // namespace
}  // namespace kv
