// The universal calculator's edit windows against the store files.
#include <gtest/gtest.h>

#include "common/settings_state.h"
#include "common/store_state.h"
#include "calc/smart/smart_edit_windows.h"
#include "platform/services/files.h"
#include "universal_fixture.h"

namespace kv::test {
namespace {

struct EditFixture : UniversalFixture {
  form4& w = uni();
  StoreEditWindow& edit1() { return p.windows().form<StoreEditWindow>("frmUniEdit1"); }
  StoreEditWindow& edit2() { return p.windows().form<StoreEditWindow>("frmUniEdit2"); }
};

TEST(UniversalEditWindows, OpenEditAndSaveWithAnyLineEnd) {
  EditFixture f;
  f.w.equationStore().Replace({"1+1", "A = 2"});
  f.w.cmdEdit1.userClick();
  StoreEditWindow& e = f.edit1();
  EXPECT_TRUE(e.Visible());
  EXPECT_EQ(e.Text1.Text(), "1+1\r\nA = 2\r\n");
  e.Text1.setText("3+3\nB = 1\rA = 2\r\n");
  e.cmdSaveButton.userClick();
  EXPECT_TRUE(f.messages().empty());
  EXPECT_EQ(f.Items(f.w.EqList), (std::vector<std::string>{"3+3", "B = 1", "A = 2"}));
  EXPECT_EQ(f.Bytes(f.equations()), f.Crlf({"3+3", "B = 1", "A = 2"}));
  EXPECT_EQ(e.Text1.Text(), "3+3\r\nB = 1\r\nA = 2\r\n");
}

TEST(UniversalEditWindows, ARefusedLineKeepsTheEditedTextAndIsSelected) {
  EditFixture f;
  f.w.constantStore().Replace({"A = 1"});
  f.w.cmdEdit2.userClick();
  StoreEditWindow& e = f.edit2();
  const std::string edited = "A = 1\nB = x y\nC = 3\n";
  e.Text1.setText(edited);
  e.cmdSaveButton.userClick();
  EXPECT_EQ(f.messages().size(), 1u);
  EXPECT_EQ(e.Text1.Text(), edited);
  EXPECT_EQ(e.Text1.SelStart(), 6);
  EXPECT_EQ(e.Text1.SelLength(), 7);
  EXPECT_EQ(f.Bytes(f.constants()), f.Crlf({"A = 1"}));
  // Coming back to the window keeps the user's text.
  e.Form_Activate();
  EXPECT_EQ(e.Text1.Text(), edited);
}

// A line without a value would leave the store without a word as it is
// read back: Save refuses it like a wrong line, in both windows, and
// changes nothing.
TEST(UniversalEditWindows, ALineWithoutAValueIsRefusedAndSelected) {
  const struct {
    bool constants;
    const char* line;
  } cases[] = {{true, "B ="}, {true, "D =   'only comment"}, {false, "X = 'note"}, {false, "'only a note"}};
  for (const auto& c : cases) {
    EditFixture f;
    CalcStore& store = c.constants ? f.w.constantStore() : f.w.equationStore();
    store.Replace({"A = 1"});
    (c.constants ? f.w.cmdEdit2 : f.w.cmdEdit1).userClick();
    StoreEditWindow& e = c.constants ? f.edit2() : f.edit1();
    const std::string edited = std::string("A = 1\r\n") + c.line + "\r\nC = 3\r\n";
    e.Text1.setText(edited);
    e.cmdSaveButton.userClick();
    EXPECT_EQ(f.messages(), std::vector<std::string>{std::string("The following input line is wrong: ") + c.line})
        << c.line;
    EXPECT_EQ(e.Text1.SelStart(), 7) << c.line;
    EXPECT_EQ(e.Text1.SelLength(), static_cast<long>(std::string(c.line).size())) << c.line;
    EXPECT_EQ(f.Bytes(c.constants ? f.constants() : f.equations()), f.Crlf({"A = 1"})) << c.line;
  }
}

// A line the opening refused stays at the file's end, where its report
// keeps it, and out of the store: through the grouping the edit button runs
// and through Save, which puts the store's lines in their groups.
TEST(UniversalEditWindows, TheLinesAReportKeepsStayAtTheFilesEndThroughSave) {
  UniversalFixture f;
  f.Write(f.constants(), f.Crlf({"A = 1 '2", "C = 1+1", "B = 2 '1"}));
  form4& w = f.uni();
  w.Show();
  ASSERT_TRUE(w.FrameList2.Visible());
  w.cmdEdit2.userClick();
  StoreEditWindow& e = f.p.windows().form<StoreEditWindow>("frmUniEdit2");
  EXPECT_EQ(e.Text1.Text().find("C = 1+1"), std::string::npos);
  e.cmdSaveButton.userClick();
  EXPECT_TRUE(f.messages().empty());
  const std::vector<std::string> items = f.Items(w.KonstList);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].substr(0, 5), "B = 2");
  EXPECT_EQ(items[1].substr(0, 5), "A = 1");
  EXPECT_EQ(f.Bytes(f.constants()), f.Crlf({items[0], items[1], "C = 1+1"}));
}

TEST(UniversalEditWindows, EvaluatedLinesReachAnOpenWindow) {
  EditFixture f;
  f.w.cmdEdit1.userClick();
  f.Enter("2*3");
  EXPECT_EQ(f.edit1().Text1.Text(), "2*3\r\n");
  EXPECT_EQ(f.p.stores().gEditEqCount, 1);
}

// A line typed with a note that mentions "STARTDAT:" is a line like any
// other: the edit window's Save, with nothing changed, keeps it and the
// lines typed after it.
TEST(UniversalEditWindows, SavingUnchangedKeepsALineThatMentionsTheMarker) {
  EditFixture f;
  for (const char* line : {"1+1", "2+3 'startdat: note", "5+5"}) f.Enter(line);
  f.w.cmdEdit1.userClick();  // groups the stores, lining up the comments
  const std::vector<std::string> stored = f.Items(f.w.EqList);
  ASSERT_EQ(stored.size(), 3u);
  f.edit1().cmdSaveButton.userClick();
  EXPECT_TRUE(f.messages().empty());
  EXPECT_EQ(f.Items(f.w.EqList), stored);
  EXPECT_EQ(f.Bytes(f.equations()), f.Crlf(stored));
}

// A store of more lines than a 16-bit count holds: the edit window shows
// every line, and its save keeps every line in the file.
TEST(UniversalEditWindows, ALongStoreIsShownAndSavedWhole) {
  std::vector<std::string> lines;
  for (int i = 0; i < 40000; ++i) lines.push_back(std::to_string(i) + "+1");
  EditFixture f;
  f.Write(f.equations(), f.Crlf(lines));
  f.w.ReloadEqListUni();
  f.w.cmdEdit1.userClick();
  EXPECT_EQ(f.edit1().Text1.Text(), f.Crlf(lines));
  f.edit1().cmdSaveButton.userClick();
  EXPECT_EQ(f.Bytes(f.equations()), f.Crlf(lines));
  EXPECT_EQ(f.w.EqList.ListCount(), 40000);
}

// A constant store near its bound of bytes whose comments, lined up, would
// take it beyond: the store reads, and a character changed in its edit
// window is saved. The comments stay where they are instead of the store
// being refused as full, at the opening and at the save.
TEST(UniversalEditWindows, AStoreNearItsBoundOfBytesIsSavedWithItsCommentsLeftWhereTheyAre) {
  // One name stands far to the right, so every other comment would move
  // about a hundred blanks; the lines take all but a line's bytes.
  const std::size_t width = 31000;
  std::vector<std::string> lines;
  for (std::size_t k = 0; lines.size() * (width + 2) + width + 2 <= kMaxReadBytes; ++k) {
    std::string line = k == 0 ? "C0" + std::string(100, ' ') + "= 5 '" : "C" + std::to_string(k) + "=5 '";
    line.resize(width, 'n');
    lines.push_back(std::move(line));
  }
  std::string text = EditFixture::Crlf(lines);
  EditFixture f;
  f.Write(f.constants(), text);
  f.w.Show();
  f.w.cmdEdit2.userClick();
  StoreEditWindow& e = f.edit2();
  EXPECT_EQ(f.messages(), std::vector<std::string>{});
  // (Compared as a whole: a difference of 64 MB is not printed.)
  ASSERT_TRUE(e.Text1.Text() == text);
  e.Text1.userSelect(0, 1);
  e.Text1.userReplaceSelection("Z");
  e.cmdSaveButton.userClick();
  lines[0][0] = text[0] = 'Z';
  EXPECT_EQ(f.messages(), std::vector<std::string>{});
  EXPECT_TRUE(f.Bytes(f.constants()) == text);
  EXPECT_TRUE(f.Items(f.w.KonstList) == lines);
  EXPECT_TRUE(e.Text1.Text() == text);
}

// Each window keeps its place in its own file; a file with no place, or
// one out of reach, gives the window its default place.
TEST(UniversalEditWindows, PlaceFilesKeepEachWindowWhereItWas) {
  EditFixture f;
  f.w.cmdEdit1.userClick();
  StoreEditWindow& e1 = f.edit1();
  EXPECT_EQ(e1.Top(), 700);
  EXPECT_EQ(e1.Left(), 700);
  e1.Move(1500, 2500, 6000, 5000);
  f.w.cmdEdit2.userClick();
  StoreEditWindow& e2 = f.edit2();
  EXPECT_EQ(e2.Top(), 5700);
  EXPECT_EQ(e2.Left(), 700);
  // Closing one window keeps the other's place too.
  Integer cancel = 0;
  e2.Form_QueryUnload(cancel, 0);
  // Four length words (each value's text with its leading blank), then Top,
  // Left, Height and Width, little-endian.
  EXPECT_EQ(f.Bytes(f.sys() + "/DeckfrmUniEdit_I.BIN"),
            std::string("\x05\0\x05\0\x05\0\x05\0\xc4\x09\xdc\x05\x88\x13\x70\x17", 16));
  e1.Hide();
  e1.Move(0, 0, 4400, 4500);
  e1.DeckOption();
  EXPECT_EQ(e1.Left(), 1500);
  EXPECT_EQ(e1.Top(), 2500);
  for (const std::string& file : {std::string(), std::string(16, '\0'), std::string("\x05\0\x05\0\x05\0\x05\0\xc4\x09\xdc\x05\0\0\x70\x17", 16)}) {
    f.Write(f.sys() + "/DeckfrmUniEdit_II.BIN", file);
    e2.Hide();
    e2.Move(100, 100, 4400, 4500);
    e2.DeckOption();
    EXPECT_EQ(DeckRecordOf(e2), (DeckRecord{5700, 700, 4500, 4400})) << file.size();
  }
  WriteDeckRecord(f.sys() + "/DeckfrmUniEdit_II.BIN", DeckRecord{-30000, -30000, 4500, 4400});
  e2.Hide();
  e2.DeckOption();
  EXPECT_EQ(e2.Top(), 5700);
  EXPECT_EQ(e2.Left(), 700);
}

// Coming back to a shown window that the user moved leaves it where it is.
TEST(UniversalEditWindows, AMovedWindowStaysWhereItIsWhenActivatedAgain) {
  EditFixture f;
  f.w.Show();
  f.w.cmdEdit1.userClick();
  StoreEditWindow& e1 = f.edit1();
  e1.userMoveResize(3000, 2000, 6000, 5000);
  f.p.windows().activate(f.w);
  f.p.windows().activate(e1);
  EXPECT_EQ(DeckRecordOf(e1), (DeckRecord{2000, 3000, 5000, 6000}));
  EXPECT_EQ(ReadDeckRecord(f.sys() + "/DeckfrmUniEdit_I.BIN"), (DeckRecord{2000, 3000, 5000, 6000}));
  // Opened again while shown, it stays too.
  f.w.cmdEdit1.userClick();
  EXPECT_EQ(DeckRecordOf(e1), (DeckRecord{2000, 3000, 5000, 6000}));
}

// Both edit windows, moved by the user and left for the calculator, keep
// that place through its Back (they open there again) and its close box
// (the next start opens them there).
TEST(UniversalEditWindows, BackAndTheCloseBoxKeepWhereTheUserMovedTheEditWindows) {
  const DeckRecord moved[] = {{2000, 3000, 5000, 6000}, {2600, 9500, 4000, 4800}};
  for (const bool back : {true, false}) {
    SCOPED_TRACE(back ? "Back" : "close box");
    EditFixture f;
    f.w.Show();
    f.w.cmdEdit1.userClick();
    f.w.cmdEdit2.userClick();
    StoreEditWindow* edits[] = {&f.edit1(), &f.edit2()};
    for (int i = 0; i < 2; ++i)
      edits[i]->userMoveResize(moved[i].left, moved[i].top, moved[i].width, moved[i].height);
    f.p.windows().activate(f.w);
    if (back) {
      f.w.mnuBack.userClick();
      ASSERT_FALSE(edits[0]->Visible());
      ASSERT_FALSE(edits[1]->Visible());
      f.w.Show();
      f.w.cmdEdit1.userClick();
      f.w.cmdEdit2.userClick();
      for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(edits[i]->Visible()) << i;
        EXPECT_EQ(DeckRecordOf(*edits[i]), moved[i]) << i;
      }
    } else {
      f.w.userClose();
      EXPECT_EQ(f.tp.programControl().exitCodes, std::vector<int>{0});
      EXPECT_EQ(ReadDeckRecord(f.sys() + "/DeckfrmUniEdit_I.BIN"), moved[0]);
      EXPECT_EQ(ReadDeckRecord(f.sys() + "/DeckfrmUniEdit_II.BIN"), moved[1]);
    }
  }
}

// Every edit window keeps its smallest size when resized; the universal
// calculator's two windows and the smart calculator's constant window also
// move a Top or Left of exactly 0 to 3000 twips. The other windows of the
// shared design keep their own smallest height and their place.
TEST(UniversalEditWindows, ResizeKeepsEachWindowsSmallestSizeAndMovesItOffTheEdge) {
  EditFixture f;
  const struct {
    const StoreEditDesign* design;
    Single minHeight;
    Single edge;  // what a Top or Left of 0 becomes
  } cases[] = {
      {&kUniEdit1, 3600, 3000},  {&kUniEdit2, 3600, 3000},  {&kSmartEdit2, 3600, 3000},
      {&kSmartEdit1, 3500, 0},   {&kPlotEdit1, 3600, 0},    {&kPlotEdit2, 3600, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.design->window);
    WindowSystem& ws = f.p.windows();
    if (!ws.isRegistered(c.design->window)) {
      const StoreEditDesign* d = c.design;
      ws.registerClass(d->window, [&f, d](WindowSystem& w) { return std::make_unique<StoreEditWindow>(f.p, w, *d); });
    }
    auto& e = ws.form<StoreEditWindow>(c.design->window);
    e.Show();
    e.userMoveResize(0, 0, 3000, 2000);
    EXPECT_EQ(DeckRecordOf(e), (DeckRecord{DeckValue(c.edge), DeckValue(c.edge), DeckValue(c.minHeight), 4400}));
    e.userMoveResize(0, 1500, 5000, 3550);
    EXPECT_EQ(DeckRecordOf(e), (DeckRecord{1500, DeckValue(c.edge), DeckValue(std::max<Single>(c.minHeight, 3550)), 5000}));
    // The buttons stay under the text, right-aligned with it.
    EXPECT_EQ(e.cmdCloseButton.Left() + e.cmdCloseButton.Width(), e.Text1.Left() + e.Text1.Width());
    EXPECT_EQ(e.cmdSaveButton.Top(), e.Text1.Top() + e.Text1.Height() + 100);
  }
}

// The smart calculator's edit windows take their text from the smart
// calculator's own hand-over lines, never from the universal calculator's.
TEST(UniversalEditWindows, TheSmartCalculatorsEditWindowsKeepTheirOwnLines) {
  EditFixture f;
  for (const StoreEditDesign* d : {&kSmartEdit1, &kSmartEdit2})
    f.p.windows().registerClass(d->window, [&f, d](WindowSystem& w) { return std::make_unique<StoreEditWindow>(f.p, w, *d); });
  f.Write(f.user() + "/SmartEquations.txt", "7*7\r\n");
  f.Write(f.user() + "/SmartConstants.txt", "S = 1\r\n");
  f.w.equationStore().Replace({"1+1"});
  f.w.constantStore().Replace({"U = 2"});
  f.w.Show();
  f.w.cmdEdit1.userClick();
  f.w.cmdEdit2.userClick();
  smallfrm4& smart = f.p.windows().form<smallfrm4>("smallfrm4");
  smart.Show();
  smart.cmdEdit1_Click();
  smart.cmdEdit2_Click();
  auto& smart1 = f.p.windows().form<StoreEditWindow>("frmSmartEdit1");
  auto& smart2 = f.p.windows().form<StoreEditWindow>("frmSmartEdit2");
  // Each window comes back to its own lines, also after the other calculator refilled its copy.
  f.Enter("2*3");
  for (StoreEditWindow* e : {&f.edit1(), &f.edit2(), &smart1, &smart2}) f.p.windows().activate(*e);
  EXPECT_EQ(f.edit1().Text1.Text(), "2*3\r\n1+1\r\n");
  EXPECT_EQ(f.edit2().Text1.Text(), "U = 2\r\n");
  EXPECT_EQ(smart1.Text1.Text(), "7*7\r\n");
  EXPECT_EQ(smart2.Text1.Text(), "S = 1\r\n");
}

TEST(UniversalFavouriteLines, BothWindowsWriteTheirFilesAndFillFromThem) {
  EditFixture f;
  f.Write(f.user() + "/Uni2FavoLine.txt", "  4 \r\n");
  f.w.mnuFavoriteLines.Click();  // a hidden item: its handler still opens the window
  auto& favo = f.p.windows().form<FavoLineWindow2>("frmUniFavoLine");
  EXPECT_TRUE(favo.Visible());
  EXPECT_EQ(favo.Text1.Text(), "");
  EXPECT_EQ(favo.Text2.Text(), "4");
  favo.Text1.setText("3");
  Integer enter = 13;
  favo.Text1_KeyPress(enter);
  EXPECT_EQ(f.Bytes(f.user() + "/Uni1FavoLine.txt"), "3\r\n");
  favo.Text2.setText("");
  favo.Text2_LostFocus();
  EXPECT_EQ(f.Bytes(f.user() + "/Uni2FavoLine.txt"), "\r\n");
  favo.Command1_Click();
  EXPECT_FALSE(favo.Visible());

  // The sub-equation window's Favourite menu opens the one-field window.
  f.Write(f.user() + "/UniSubEqFavoLine.txt", " 12 \r\n");
  f.p.windows().form<frmUniSubEq>("frmUniSubEq").mnuFavourite.Click();
  auto& sub = f.p.windows().form<FavoLineWindow>("frmUniSubEqFavoLine");
  EXPECT_TRUE(sub.Visible());
  EXPECT_EQ(sub.text2(), nullptr);
  EXPECT_EQ(sub.Text1.Text(), "12");
  EXPECT_EQ(sub.Height(), 2100);
  sub.Text1.setText("5");
  sub.Text1_KeyPress(enter);
  EXPECT_EQ(f.Bytes(f.user() + "/UniSubEqFavoLine.txt"), "5\r\n");
  f.p.settings().gGrupeOrdNum = 1;
  f.p.windows().form<frmUniSubEq>("frmUniSubEq").store().Replace({"A=1 '2", "B=1 '5", "C=1 '7"});
  f.p.windows().form<frmUniSubEq>("frmUniSubEq").SubEqcmdG.userClick();
  EXPECT_EQ(f.p.windows().form<frmUniSubEq>("frmUniSubEq").subEqList1.List(0).rfind("B=1", 0), 0u);
}

}  // namespace
}  // namespace kv::test
