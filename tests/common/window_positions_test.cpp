#include "common/window_positions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/font_size_files.h"
#include "platform/model/form.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "support/module_fixture.h"
#include "support/small_disk.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace kv {

void PrintTo(const DeckRecord& r, std::ostream* os) {
  *os << "{" << r.top << ", " << r.left << ", " << r.height << ", " << r.width << "}";
}

namespace {

using test::ByteString;
using test::FileBytes;

using test::PlainWindow;

class WindowPositions : public ::testing::Test {
 protected:
  void SetUp() override {
    p->folders().gDeckFolder = tp.documents + "/KVLsys";
    std::filesystem::create_directories(p->folders().gDeckFolder);
    for (const char* name : {"Form2D", "FormfmTab", "FormMatrixInv"})
      p->windows().registerClass(name, [name](WindowSystem& ws) { return std::make_unique<PlainWindow>(ws, name); });
  }
  std::string deck(const std::string& name) const { return tp.documents + "/KVLsys/" + name; }
  Form& window(const char* name) { return p->windows().form(name); }

  test::TestProgram tp;
  Program* p = tp.program.get();
};

TEST(DeckRecordValues, TextLengthCountsDigitsAndSignOrBlank) {
  const struct { Integer value, length; } cases[] = {
      {0, 2}, {9, 2}, {1500, 5}, {11900, 6}, {-120, 4}, {-1, 2}, {32767, 6}, {-32768, 6},
  };
  for (const auto& c : cases) EXPECT_EQ(DeckTextLength(c.value), c.length) << c.value;
  // The length of the number text as the program writes numbers, for every value.
  for (int v = -32768; v <= 32767; ++v)
    ASSERT_EQ(DeckTextLength(static_cast<Integer>(v)), Len(Str(v))) << v;
}

TEST(DeckRecordValues, TwipsRoundHalfToEvenAndStayInSixteenBits) {
  const struct { Single twips; Integer value; } cases[] = {
      {1500.f, 1500}, {8.5f, 8}, {9.5f, 10}, {-2.5f, -2}, {40000.f, 32767}, {-40000.f, -32768}, {32767.4f, 32767},
  };
  for (const auto& c : cases) EXPECT_EQ(DeckValue(c.twips), c.value) << c.twips;
}

// While the first start writes its defaults, a record goes to the disk
// unwaited only where the program would make it again: none stood at the
// path, an empty one (which reads as none), or one written so in the same
// start. A record with content (an earlier run's) waits, and so does every
// record outside the start.
TEST_F(WindowPositions, OnlyRecordsOfDefaultsWhereNoneStoodLandUnwaited) {
  const std::string users = deck("DeckfrmAB.BIN"), empty = deck("Deckfrm2D.BIN"), none = deck("DeckfrmInv.BIN");
  WriteDeckRecord(users, DeckRecord{100, 200, 3000, 4000});
  test::WriteFileBytes(empty, "");
  EXPECT_EQ(RecordLanding(*p, none), Landing::Waited);
  {
    const DefaultRecordsWritten defaults(*p);
    const struct {
      std::string path;
      Landing landing;
    } cases[] = {{none, Landing::Unwaited}, {empty, Landing::Unwaited}, {users, Landing::Waited}};
    for (const auto& c : cases) EXPECT_EQ(RecordLanding(*p, c.path), c.landing) << c.path;
    // Written in the start, it holds defaults still when written again.
    WriteDeckRecord(*p, none, DeckRecord{1, 2, 3, 4});
    EXPECT_EQ(FileBytes(none).size(), 16u);
    EXPECT_EQ(RecordLanding(*p, none), Landing::Unwaited);
  }
  for (const std::string& path : {none, empty, users}) EXPECT_EQ(RecordLanding(*p, path), Landing::Waited) << path;
}

TEST_F(WindowPositions, SaveWritesTheExactRecord) {
  const struct {
    Integer number, top, left, height, width;
    const char* file;
    std::string bytes;
  } cases[] = {
      {18, 1500, 0, 9000, 11900, "Deckfrm2D.BIN",
       ByteString({0x05, 0x00, 0x02, 0x00, 0x05, 0x00, 0x06, 0x00, 0xDC, 0x05, 0x00, 0x00, 0x28, 0x23, 0x7C, 0x2E})},
      {1, 0, -120, 6000, 6000, "DeckfrmAB.BIN",
       ByteString({0x02, 0x00, 0x04, 0x00, 0x05, 0x00, 0x05, 0x00, 0x00, 0x00, 0x88, 0xFF, 0x70, 0x17, 0x70, 0x17})},
      {6, 32767, -32768, 1, 9, "Deckfrmtrp.BIN",
       ByteString({0x06, 0x00, 0x06, 0x00, 0x02, 0x00, 0x02, 0x00, 0xFF, 0x7F, 0x00, 0x80, 0x01, 0x00, 0x09, 0x00})},
  };
  for (const auto& c : cases) {
    SaveWindowPosition(*p, c.number, c.top, c.left, c.height, c.width);
    EXPECT_EQ(FileBytes(deck(c.file)), c.bytes) << c.file;
  }
}

TEST_F(WindowPositions, SaveOverwritesInPlaceAndKeepsFurtherSettings) {
  // A longer record (n = 6) of a window with settings of its own.
  WriteDeckValues(deck("DeckfrmInv.BIN"), {1, 2, 3, 4, 5, 6});
  ASSERT_EQ(FileLength(deck("DeckfrmInv.BIN")), 24);
  SaveWindowPosition(*p, 5, 100, 200, 300, 400);
  EXPECT_EQ(FileLength(deck("DeckfrmInv.BIN")), 24);
  EXPECT_EQ(ReadDeckRecord(deck("DeckfrmInv.BIN")), (DeckRecord{100, 200, 300, 400}));
  const std::string bytes = FileBytes(deck("DeckfrmInv.BIN"));
  EXPECT_EQ(bytes.substr(16), ByteString({0x03, 0x00, 0x04, 0x00, 0x05, 0x00, 0x06, 0x00}));
}

// On a full disk every writer of a window's settings file leaves a file that
// was not there not there, and one that was there as it was: never empty,
// never cut. Only the write the user asked for says so.
TEST_F(WindowPositions, AFullDiskLeavesEverySettingsFileWholeOrAsItWas) {
  const std::vector<Integer> record = {1500, 300, 6000, 9000, 12, 4};
  const struct {
    const char* road;
    std::function<void(Program&, const std::string&)> write;
    std::vector<Integer> written;
    bool said;
  } roads[] = {
      {"a record without the program", [&](Program&, const std::string& path) { WriteDeckValues(path, record); },
       record, false},
      {"a place kept in passing", [&](Program& p, const std::string& path) { WriteDeckValues(p, path, record); },
       record, false},
      {"a place the user asked to keep",
       [&](Program& p, const std::string& path) {
         const UserAction click(p, WritesAsked::WithPlaces);
         WriteDeckValues(p, path, record);
       },
       record, true},
      {"a font size", [](Program& p, const std::string& path) { SaveFontSizeValue(p, path, 1, 14); }, {14}, false},
  };
  const std::string folder = p->folders().gDeckFolder;
  const std::optional<std::string> failures = test::RunWithOwnMounts([&] {
    std::string out;
    test::SmallDisk disk(folder);
    if (!disk.mounted()) return std::string("no disk of its own could be made");
    const std::string before = ByteString({0x06, 0x00, 0x05, 0x00, 0x10, 0x27, 0xE8, 0x03});  // two values
    test::WriteFileBytes(folder + "/FORM4FS1.BIN", before);
    test::WriteFileBytes(folder + "/DeckKept.BIN", before);
    if (!disk.Fill()) return std::string("the disk could not be filled");
    for (const auto& road : roads) {
      for (const char* name : {"DeckNew.BIN", "FORM4FS1.BIN", "DeckKept.BIN"}) {
        const std::string path = folder + "/" + name;
        const bool there = std::filesystem::exists(path);
        const std::size_t from = tp.messageBox().calls.size();
        road.write(*p, path);
        const bool still = std::filesystem::exists(path);
        const std::string now = still ? FileBytes(path) : "";
        // Written whole: the record over the start, what stood behind it kept.
        const std::size_t whole = std::max(4 * road.written.size(), there ? before.size() : 0);
        const bool asItWas = still == there && (!there || now == before);
        if (!asItWas && !(still && now.size() == whole && ReadDeckValues(path, static_cast<int>(road.written.size())) ==
                                                              road.written))
          out += std::string(road.road) + ": " + name + (still ? " holds " + std::to_string(now.size()) + " bytes\n"
                                                               : " is gone\n");
        if ((tp.messageBox().calls.size() > from) != road.said)
          out += std::string(road.road) + ": " + name + (road.said ? " was not said\n" : " was said\n");
      }
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (entry.path().filename().string().find(".tmp") != std::string::npos)
        out += "a temporary file stays: " + entry.path().filename().string() + "\n";
    return out;
  });
  if (!failures) {
    std::cout << "[ note     ] left out: no mounts of its own can be made here\n";
    return;
  }
  EXPECT_EQ(*failures, "");
}

TEST_F(WindowPositions, SaveTakesTheWindowsOwnGeometryRoundedAndLimited) {
  Form& w = window("Form2D");
  w.Move(-120.5f, 1500.5f, 11900.f, 9000.f);
  SaveWindowPosition(*p, 18, w);
  EXPECT_EQ(ReadDeckRecord(deck("Deckfrm2D.BIN")), (DeckRecord{1500, -120, 9000, 11900}));
  w.Move(50000.f, 100.f, 6000.f, 6000.f);
  SaveWindowPosition(*p, 18, w);
  EXPECT_EQ(ReadDeckRecord(deck("Deckfrm2D.BIN")).left, 32767);
}

TEST_F(WindowPositions, AWindowWithItsTitleBarAboveTheScreenStoresAPlaceOnIt) {
  // Stored at the screen's top edge, where the window can come back to; a
  // window a little above the edge (a maximised one) keeps its own place.
  const IScreen& screen = *p->services().screen;
  struct Case {
    Single left, top;
    DeckRecord stored;
  };
  const Case cases[] = {
      {-60, -345, {0, -60, 6000, 8000}},
      {300, -300, {0, 300, 6000, 8000}},
      {-60, -60, {-60, -60, 6000, 8000}},
  };
  for (const Case& c : cases) {
    Form& w = window("Form2D");
    w.Move(c.left, c.top, 8000.f, 6000.f);
    SaveWindowPosition(*p, 18, w);
    const DeckRecord stored = ReadDeckRecord(deck("Deckfrm2D.BIN"));
    EXPECT_EQ(stored, c.stored) << c.left << " " << c.top;
    EXPECT_TRUE(DeckRecordUsable(stored, screen));
  }
}

TEST_F(WindowPositions, RestoreAppliesAStoredRectangle) {
  SaveWindowPosition(*p, 18, 1500, 120, 7000, 8000);
  RestoreWindowPosition(*p, 18);
  Form& w = window("Form2D");
  EXPECT_EQ(w.Top(), 1500);
  EXPECT_EQ(w.Left(), 120);
  EXPECT_EQ(w.Height(), 7000);
  EXPECT_EQ(w.Width(), 8000);
}

TEST_F(WindowPositions, RestoreWithoutFileGivesTheDefaultsAndMakesNoFile) {
  const struct { Integer number; const char* cls; const char* file; Single height, width; } cases[] = {
      {18, "Form2D", "Deckfrm2D.BIN", 9000, 11900},
      {19, "FormfmTab", "DeckfrmFMTab.BIN", 6000, 6000},
  };
  for (const auto& c : cases) {
    window(c.cls).Move(777, 555, 3000, 2000);
    RestoreWindowPosition(*p, c.number);
    Form& w = window(c.cls);
    EXPECT_FALSE(std::filesystem::exists(deck(c.file))) << c.file;
    EXPECT_EQ(w.Top(), 100) << c.cls;
    EXPECT_EQ(w.Left(), 100) << c.cls;
    EXPECT_EQ(w.Height(), c.height) << c.cls;
    EXPECT_EQ(w.Width(), c.width) << c.cls;
  }
}

// Every numbered window: its file, in its exact letter case and no other,
// and the size it opens at without one.
TEST_F(WindowPositions, EveryNumberedWindowHasItsFileAndDefaultSize) {
  struct Row {
    Integer number;
    const char* window;
    const char* file;
    Single height, width;
  };
  const Row rows[] = {
      {1, "FormMatrixABPM", "DeckfrmAB.BIN", 9000, 11900},    {2, "FormMatrixKM2", "DeckfrmKM2.BIN", 9000, 11900},
      {3, "FormMatrixKM3", "DeckfrmKM3.BIN", 9000, 11900},    {4, "FormMatrixKM4", "DeckfrmKM4.BIN", 9000, 11900},
      {5, "FormMatrixInv", "DeckfrmInv.BIN", 9000, 11900},    {6, "frmMtransposition", "Deckfrmtrp.BIN", 9000, 11900},
      {11, "Form2", "DeckfrmZZ1.BIN", 9000, 11900},           {12, "FormZZ2", "DeckfrmZZ2.BIN", 9000, 11900},
      {13, "Formzz3", "DeckfrmZZ3.BIN", 9000, 11900},         {14, "Formzz4", "DeckfrmZZ4.BIN", 9000, 11900},
      {16, "Form26", "Deckfrm26.BIN", 9000, 11900},           {17, "Form27", "Deckfrm27.BIN", 9000, 11900},
      {18, "Form2D", "Deckfrm2D.BIN", 9000, 11900},           {19, "FormfmTab", "DeckfrmFMTab.BIN", 6000, 6000},
      {20, "Form2C", "Deckfrm2C.BIN", 9000, 11900},           {21, "Form2a", "Deckfrm2a.BIN", 9000, 11900},
      {22, "Form2b", "Deckfrm2b.BIN", 9000, 11900},
  };
  auto files = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(p->folders().gDeckFolder))
      names.push_back(e.path().filename().string());
    return names;
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.window);
    if (!p->windows().isRegistered(r.window))
      p->windows().registerClass(r.window, [name = r.window](WindowSystem& ws) {
        return std::make_unique<PlainWindow>(ws, name);
      });
    std::filesystem::remove_all(p->folders().gDeckFolder);
    std::filesystem::create_directories(p->folders().gDeckFolder);
    window(r.window).Move(777, 555, 3000, 2000);
    RestoreWindowPosition(*p, r.number);
    EXPECT_EQ(files(), std::vector<std::string>{});  // a read makes no file
    const Form& w = window(r.window);
    EXPECT_EQ(w.Top(), 100);
    EXPECT_EQ(w.Left(), 100);
    EXPECT_EQ(w.Height(), r.height);
    EXPECT_EQ(w.Width(), r.width);
    SaveWindowPosition(*p, r.number, 1500, 600, 7000, 8000);
    EXPECT_EQ(files(), std::vector<std::string>{r.file});
    EXPECT_EQ(ReadDeckRecord(deck(r.file)), (DeckRecord{1500, 600, 7000, 8000}));
  }
}

TEST_F(WindowPositions, UnusableRecordsGiveTheDefaults) {
  const float sw = tp.screen().width, sh = tp.screen().height;
  const struct { const char* what; std::vector<Integer> values; } cases[] = {
      {"height 0", {300, 400, 0, 7000}},
      {"width 0", {300, 400, 7000, 0}},
      {"short file", {300, 400}},
      {"right of the screen", {300, static_cast<Integer>(sw), 5000, 5000}},
      {"below the screen", {static_cast<Integer>(sh + 10), 300, 5000, 5000}},
      {"left of the screen", {300, -6000, 5000, 5000}},
      {"negative size", {300, 400, -5000, 5000}},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(deck("DeckfrmInv.BIN"));
    if (c.values.size() == 4)
      WriteDeckValues(deck("DeckfrmInv.BIN"), c.values);
    else  // length words and the first two values only
      WriteDeckValues(deck("DeckfrmInv.BIN"), {c.values[0], c.values[1]});
    window("FormMatrixInv").Move(777, 555, 3000, 2000);
    RestoreWindowPosition(*p, 5);
    Form& w = window("FormMatrixInv");
    EXPECT_EQ(w.Top(), 100) << c.what;
    EXPECT_EQ(w.Left(), 100) << c.what;
    EXPECT_EQ(w.Height(), 9000) << c.what;
    EXPECT_EQ(w.Width(), 11900) << c.what;
  }
}

TEST_F(WindowPositions, APlaceThatHidesTheTitleBarGivesTheDefaults) {
  // Client area at the screen's top edge or above (a place saved while a
  // window manager held the window at the corner): the defaults. Just below
  // the least title bar's reach the place is taken, moved onto the screen.
  struct Case {
    Integer top;
    Single shownTop;
  };
  for (const Case& k : {Case{-345, 100}, Case{-285, 100}, Case{-270, 0}, Case{-45, 0}}) {
    SaveWindowPosition(*p, 18, k.top, 300, 7000, 8000);
    window("Form2D").Move(777, 555, 3000, 2000);
    RestoreWindowPosition(*p, 18);
    EXPECT_EQ(window("Form2D").Top(), k.shownTop) << k.top;
  }
}

// A window that fits the screen and meets it moves just far enough to lie
// wholly on it. One larger than the screen by less than a frame moves only
// as far as its title bar needs: 23 pixels of it above the lower edge, its
// left 100 pixels inside the right edge, its right 150 inside the left edge.
// A title bar above the screen and a window wholly off it are left for the
// defaults.
TEST(DeckRecordFit, AWindowThatFitsComesWhollyOnTheScreen) {
  FakeScreen screen;  // 1920 x 1080 pixels, 28,800 x 16,200 twips
  const struct {
    const char* what;
    DeckRecord stored, fitted;
  } cases[] = {
      {"on the screen", {1500, 900, 9000, 12000}, {1500, 900, 9000, 12000}},
      {"filling the screen", {0, 0, 16200, 28800}, {0, 0, 16200, 28800}},
      {"partly off, title bar showing", {12000, 20000, 9000, 12000}, {7200, 16800, 9000, 12000}},
      {"partly off to the left", {300, -9000, 9000, 12000}, {300, 0, 9000, 12000}},
      {"title bar just inside the top", {-270, 300, 7000, 8000}, {0, 300, 7000, 8000}},
      {"title bar below the lower edge", {16100, 3000, 9000, 12000}, {7200, 3000, 9000, 12000}},
      {"a sliver beside the right edge", {3000, 28750, 9000, 12000}, {3000, 16800, 9000, 12000}},
      {"a sliver beside the left edge", {3000, -11950, 9000, 12000}, {3000, 0, 9000, 12000}},
      {"a sliver in the corner", {16190, 28790, 9000, 12000}, {7200, 16800, 9000, 12000}},
      {"narrower than a grip", {3000, -1900, 9000, 2000}, {3000, 0, 9000, 2000}},
      {"maximised", {-60, -60, 16320, 28920}, {-60, -60, 16320, 28920}},
      {"a frame higher, below the lower edge", {16100, 3000, 16600, 12000}, {15855, 3000, 16600, 12000}},
      {"a frame wider, a sliver beside the right edge", {3000, 28750, 9000, 29400}, {3000, 27300, 9000, 29400}},
      {"a frame wider, a sliver beside the left edge", {3000, -29350, 9000, 29400}, {3000, -27150, 9000, 29400}},
      {"title bar above the screen", {-300, 3000, 9000, 12000}, {-300, 3000, 9000, 12000}},
      {"wholly below", {16200, 3000, 9000, 12000}, {16200, 3000, 9000, 12000}},
      {"wholly right", {3000, 28800, 9000, 12000}, {3000, 28800, 9000, 12000}},
  };
  for (const auto& c : cases) EXPECT_EQ(FitDeckRecord(c.stored, screen), c.fitted) << c.what;
  // A size larger than the screen is fitted first, and the place with it.
  EXPECT_EQ(FitDeckRecord({20000, 20000, 30000, 30000}, screen), (DeckRecord{0, 0, 16200, 28800}));
}

// On a desktop the frame on the screen is the window manager's: openbox
// draws 1 pixel beside the window, a title bar of 20 above it and a handle of
// 5 below it, where the window's own frame has 4 beside and below and 23
// above. A window the user put against an edge stands a few pixels beyond it
// in the model and keeps that place to the pixel; one past an edge comes
// back to the edge with the manager's frame, also where that frame is the
// thicker one.
constexpr ManagerFrame kOpenbox{1, 20, 1, 5};

TEST_F(WindowPositions, AWindowAgainstAnEdgeStaysThereWithTheFrameTheWindowManagerDraws) {
  WindowSystem& ws = p->windows();
  ws.setFramedByManager(true);
  // Against the right and lower edge with the window's own frame.
  const Integer right = 28800 - 12000, bottom = 16200 - 9000;
  const struct {
    const char* what;
    ManagerFrame frame;
    DeckRecord stored, shown;
  } cases[] = {
      {"left edge", kOpenbox, {1500, -45, 9000, 12000}, {1500, -45, 9000, 12000}},
      {"top edge", kOpenbox, {-30, 900, 9000, 12000}, {-30, 900, 9000, 12000}},
      {"right edge", kOpenbox, {1500, right + 45, 9000, 12000}, {1500, right + 45, 9000, 12000}},
      {"lower edge", kOpenbox, {bottom, 900, 9000, 12000}, {bottom, 900, 9000, 12000}},
      {"past the upper left corner", kOpenbox, {-200, -900, 9000, 12000}, {-30, -45, 9000, 12000}},
      {"past the lower right corner", kOpenbox, {bottom + 600, right + 900, 9000, 12000},
       {bottom, right + 45, 9000, 12000}},
      {"a thicker frame, lower right corner", {6, 30, 6, 8}, {bottom, right, 9000, 12000},
       {bottom - 165, right - 60, 9000, 12000}},
      {"a thicker frame, upper left corner", {6, 30, 6, 8}, {0, 0, 9000, 12000}, {0, 0, 9000, 12000}},
  };
  for (const auto& c : cases) {
    ws.setManagerFrame(vbSizable, c.frame);
    SaveWindowPosition(*p, 18, c.stored.top, c.stored.left, c.stored.height, c.stored.width);
    window("Form2D").Move(777, 555, 3000, 2000);
    RestoreWindowPosition(*p, 18);
    EXPECT_EQ(DeckRecordOf(window("Form2D")), c.shown) << c.what;
  }
}

// The manager's frame is known once a window of the border style showed in
// it. Before, a place is kept as far as the window's own frame passes the
// edge (the main window's at the start); the frame, once it shows, brings
// in a window that it leaves beyond the edge, and no other.
TEST_F(WindowPositions, BeforeTheManagersFrameIsKnownAPlaceIsKeptAndItsFrameBringsItIn) {
  WindowSystem& ws = p->windows();
  ws.setFramedByManager(true);
  const struct {
    const char* what;
    DeckRecord stored, restored, framed;
  } cases[] = {
      {"at the left and top edge", {-30, -45, 9000, 12000}, {-30, -45, 9000, 12000}, {-30, -45, 9000, 12000}},
      {"its own frame past the edges", {-270, -75, 9000, 12000}, {-270, -60, 9000, 12000},
       {-30, -45, 9000, 12000}},
      {"on the screen", {1500, 900, 9000, 12000}, {1500, 900, 9000, 12000}, {1500, 900, 9000, 12000}},
  };
  for (const auto& c : cases) {
    Form& w = window("Form2D");
    w.Hide();
    ws.setManagerFrame(vbSizable, {});  // as before any showed: none drawn
    SaveWindowPosition(*p, 18, c.stored.top, c.stored.left, c.stored.height, c.stored.width);
    w.Move(777, 555, 3000, 2000);
    RestoreWindowPosition(*p, 18);
    EXPECT_EQ(DeckRecordOf(w), c.restored) << c.what;
    w.Show();
    w.takePlaceAsUsers();
    w.viewManagerFrame(kOpenbox);
    EXPECT_EQ(DeckRecordOf(w), c.framed) << c.what;
    EXPECT_TRUE(w.placedByUser()) << c.what;
  }
}

TEST_F(WindowPositions, DefaultsKeepTopOrLeftWhereThePresentSizeDoesNotFit) {
  tp.screen().height = 6000;
  tp.screen().width = 30000;
  window("Form2D").Move(700, 500, 11000, 6000);  // as high as the screen
  RestoreWindowPosition(*p, 18);
  Form& w = window("Form2D");
  EXPECT_EQ(w.Top(), 500);
  EXPECT_EQ(w.Left(), 100);
  EXPECT_EQ(w.Height(), 9000);
  EXPECT_EQ(w.Width(), 11900);
}

TEST_F(WindowPositions, NumbersWithoutAWindowTouchNothing) {
  for (Integer number : {0, 7, 10, 15, 23, -1}) {
    SaveWindowPosition(*p, number, 1, 2, 3, 4);
    RestoreWindowPosition(*p, number);
    EXPECT_EQ(WindowPositionPath(*p, number), "") << number;
  }
  EXPECT_TRUE(std::filesystem::is_empty(p->folders().gDeckFolder));
  EXPECT_EQ(p->windows().loadedForm("Form2D"), nullptr);
  p->folders().gDeckFolder.clear();  // before the start-up: no file at all
  EXPECT_EQ(WindowPositionPath(*p, 18), "");
}

TEST_F(WindowPositions, MissingSettingsFolderIsPassedOver) {
  std::filesystem::remove_all(p->folders().gDeckFolder);
  SaveWindowPosition(*p, 18, 1500, 0, 9000, 11900);
  EXPECT_FALSE(std::filesystem::exists(p->folders().gDeckFolder));
  RestoreWindowPosition(*p, 18);
  EXPECT_EQ(window("Form2D").Height(), 9000);
  EXPECT_EQ(ReadDeckRecord(deck("Deckfrm2D.BIN")), DeckRecord{});
}

TEST_F(WindowPositions, ARestoredWindowSurvivesAMinimisedState) {
  // A minimised window refuses to move; restoring it is passed over, not fatal.
  SaveWindowPosition(*p, 18, 1500, 600, 7000, 8000);
  Form& w = window("Form2D");
  w.setWindowState(vbMinimized);
  EXPECT_NO_THROW(RestoreWindowPosition(*p, 18));
  w.setWindowState(vbNormal);
  RestoreWindowPosition(*p, 18);
  EXPECT_EQ(w.Top(), 1500);
  EXPECT_EQ(w.Width(), 8000);
}

}  // namespace
}  // namespace kv
