/*
 * Checks that the font sizes of input fields go into small binary files and come back into the
 * settings. A save takes an entry number, which chooses the field or setting, and a path, which
 * chooses the file; a load takes only the path and finds the entry by its file name. A saved file
 * is four bytes: two numbers of two bytes each, low byte first, the second being the size. The
 * tests compare these bytes and the settings separately, because either can change without the
 * other.
 */
#include "common/font_size_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "common/settings_state.h"
#include "platform/model/form.h"
#include "platform/model/rich_text_box.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace kv {
namespace {

using test::ByteString;
using test::FileBytes;
using test::WriteFileBytes;

// A window with one input field, standing in for the sub-equation windows.
class FieldWindow : public Form {
 public:
  FieldWindow(WindowSystem& ws, const std::string& name) : Form(ws, name) { add<RichTextBox>("SubEq_rText1"); }
};

// Entry 3 goes with frmUniSubEq and entry 6 with frmPlottSubEq. Both windows are registered in
// SetUp, before a test asks for their fields.
class FontSizeFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder);
    for (const char* name : {"frmUniSubEq", "frmPlottSubEq"})
      p->windows().registerClass(name, [name](WindowSystem& ws) { return std::make_unique<FieldWindow>(ws, name); });
  }
  // The font is changed in a copy and set back whole, so its other properties stay as they were.
  void setFieldSize(const char* window, Single size) {
    Control& field = p->windows().form(window).control<Control>("SubEq_rText1");
    FontStyle f = field.Font();
    f.size = size;
    field.setFont(f);
  }

  test::TestProgram tp;
  Program* p = tp.program.get();
  std::string folder = tp.documents + "/KVLsys";
};

// The first number in the file is one more than the count of digits in the rounded size: 3 for 12,
// 2 for 8. Rounding comes first, so 9.75 is stored as 10 with a 3 before it. 10.5 also gives 10:
// the half does not go up here.
TEST_F(FontSizeFiles, SaveWritesLengthAndRoundedSizeOfTheField) {
  const struct { Single field; std::string bytes; Integer stored; } cases[] = {
      {12.f, ByteString({0x03, 0x00, 0x0C, 0x00}), 12},
      {8.f, ByteString({0x02, 0x00, 0x08, 0x00}), 8},
      {8.25f, ByteString({0x02, 0x00, 0x08, 0x00}), 8},
      {9.75f, ByteString({0x03, 0x00, 0x0A, 0x00}), 10},
      {10.5f, ByteString({0x03, 0x00, 0x0A, 0x00}), 10},
  };
  for (const auto& c : cases) {
    setFieldSize("frmUniSubEq", c.field);
    SaveFontSize(*p, folder + "/FORM4FS3.BIN", 3);
    EXPECT_EQ(FileBytes(folder + "/FORM4FS3.BIN"), c.bytes) << c.field;
    EXPECT_EQ(p->settings().gFontSizeUniSubEq, c.stored) << c.field;
  }
}

TEST_F(FontSizeFiles, TheEntryChoosesTheFieldAndThePathTheFile) {
  setFieldSize("frmPlottSubEq", 16.f);
  SaveFontSize(*p, folder + "/Other.BIN", 6);
  EXPECT_EQ(FileBytes(folder + "/Other.BIN"), ByteString({0x03, 0x00, 0x10, 0x00}));
  EXPECT_EQ(p->settings().gFontSizePlottSubEq, 16);
  EXPECT_EQ(p->settings().gFontSizeUniSubEq, 0);

  // Cleared so that reading back the 16 just saved would show.
  p->settings().gFontSizePlottSubEq = 0;
  LoadFontSizes(*p, folder + "/Other.BIN");  // names no entry: nothing read
  EXPECT_EQ(p->settings().gFontSizePlottSubEq, 0);
}

// For entry 1 a save leaves the setting at 0, where entries 3 and 6 take the new size at once. Its
// setting is filled by a load.
TEST_F(FontSizeFiles, EntriesOneAndTwoWriteTheFileOnly) {
  SaveFontSizeValue(*p, folder + "/FORM4FS1.BIN", 1, 14.f);
  EXPECT_EQ(FileBytes(folder + "/FORM4FS1.BIN"), ByteString({0x03, 0x00, 0x0E, 0x00}));
  EXPECT_EQ(p->settings().gFontSizeUni, 0);
}

TEST_F(FontSizeFiles, EntriesOutsideTheTableAndMissingFieldsWriteNothing) {
  SaveFontSizeValue(*p, folder + "/X.BIN", 7, 12.f);
  SaveFontSizeValue(*p, folder + "/Y.BIN", 0, 12.f);
  SaveFontSize(*p, folder + "/FORM4FS1.BIN", 1);  // no universal calculator window
  // An empty folder shows that none of the three calls left even an empty file behind.
  EXPECT_TRUE(std::filesystem::is_empty(folder));
}

// The setting does not depend on the write: the folder in the path does not exist, so no file can
// be made, yet 14 holds. The save does not create the folder either.
TEST_F(FontSizeFiles, SaveSetsTheSizeEvenWhenTheFileCannotBeWritten) {
  SaveFontSizeValue(*p, tp.documents + "/missing/FRMPLOTTFS3.BIN", 6, 14.f);
  EXPECT_EQ(p->settings().gFontSizePlottSubEq, 14);
  EXPECT_FALSE(std::filesystem::exists(tp.documents + "/missing"));
}

// A font-size file the user made read-only is read, and kept as it is by
// a save (also for the superuser); the size chosen holds for the session.
TEST_F(FontSizeFiles, AReadOnlyFileIsReadAndNeverWritten) {
  const std::string path = folder + "/FORM4FS3.BIN";
  const std::string bytes = ByteString({0x03, 0x00, 0x0E, 0x00});
  WriteFileBytes(path, bytes);
  ::chmod(path.c_str(), 0444);
  LoadFontSizes(*p, path);
  EXPECT_EQ(p->settings().gFontSizeUniSubEq, 14);
  // The setting moves to 18 while the file still says 14, so the two differ from here on.
  SaveFontSizeValue(*p, path, 3, 18.f);
  EXPECT_EQ(p->settings().gFontSizeUniSubEq, 18);
  ::chmod(path.c_str(), 0644);
  EXPECT_EQ(FileBytes(path), bytes);
}

TEST_F(FontSizeFiles, LoadReadsTheEntryNamedByThePathWithoutRegardToCase) {
  WriteFileBytes(folder + "/FORM4FS3.BIN", ByteString({0x03, 0x00, 0x0C, 0x00}));
  WriteFileBytes(folder + "/FRMPLOTTFS3.BIN", ByteString({0x03, 0x00, 0x10, 0x00}));
  // Spaces around the path do not belong to the file name and must not stop the entry from being
  // found.
  LoadFontSizes(*p, "  " + folder + "/FORM4FS3.BIN  ");
  LoadFontSizes(*p, folder + "/frmPlottFS3.BIN");
  EXPECT_EQ(p->settings().gFontSizeUniSubEq, 12);
  EXPECT_EQ(p->settings().gFontSizePlottSubEq, 16);
  // The load must find the existing file, not create a second one in the spelling asked for. This
  // can be checked only where the file system tells letter case apart.
  EXPECT_FALSE(std::filesystem::exists(folder + "/frmPlottFS3.BIN"));
}

// Loading a missing file creates it empty and leaves the setting alone, so 14 stays in force.
TEST_F(FontSizeFiles, MissingOrEmptyFileKeepsTheSize) {
  p->settings().gFontSizeUniSubEq = 14;
  LoadFontSizes(*p, folder + "/FORM4FS3.BIN");
  EXPECT_EQ(p->settings().gFontSizeUniSubEq, 14);
  EXPECT_TRUE(std::filesystem::exists(folder + "/FORM4FS3.BIN"));
  EXPECT_EQ(FileLength(folder + "/FORM4FS3.BIN"), 0);

  // A missing file asked for in another letter case is created in the table's.
  LoadFontSizes(*p, folder + "/frmPlottFS3.BIN");
  EXPECT_TRUE(std::filesystem::exists(folder + "/FRMPLOTTFS3.BIN"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/frmPlottFS3.BIN"));

  // ... so that a later save under the table's name is what the next load reads.
  SaveFontSizeValue(*p, folder + "/FRMPLOTTFS3.BIN", 6, 18.f);
  p->settings().gFontSizePlottSubEq = 0;
  LoadFontSizes(*p, folder + "/frmPlottFS3.BIN");
  EXPECT_EQ(p->settings().gFontSizePlottSubEq, 18);
}

// The sizes accepted depend on the entry: 20 is turned down for entry 3 but taken for entry 1. A
// size turned down becomes 0.
TEST_F(FontSizeFiles, SizesTheMenusDoNotOfferFallBackToTheDefault) {
  const struct { int size; Integer read; } cases[] = {
      {8, 8}, {18, 18}, {0, 0}, {99, 0}, {9, 0}, {20, 0}, {6, 0}, {-12, 0},
  };
  for (const auto& c : cases) {
    // Starting from 12 tells a fallback to 0 apart from a size that was merely kept.
    p->settings().gFontSizeUniSubEq = 12;
    // The first number stays 3 even for 8, which is still read, so a load does not need it to
    // match the size. A size of -12 is written as F4 FF.
    WriteFileBytes(folder + "/FORM4FS3.BIN", ByteString({0x03, 0x00, c.size & 0xFF, (c.size >> 8) & 0xFF}));
    LoadFontSizes(*p, folder + "/FORM4FS3.BIN");
    EXPECT_EQ(p->settings().gFontSizeUniSubEq, c.read) << c.size;
  }
  // The calculator's own fields offer 10 to 20.
  WriteFileBytes(folder + "/FORM4FS1.BIN", ByteString({0x03, 0x00, 20, 0x00}));
  LoadFontSizes(*p, folder + "/FORM4FS1.BIN");
  EXPECT_EQ(p->settings().gFontSizeUni, 20);
}

}  // namespace
}  // namespace kv
