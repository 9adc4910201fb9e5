// The sub-equation window and the "@" road that substitutes its lines.
#include <gtest/gtest.h>

#include "common/evaluation_state.h"
#include "universal_fixture.h"

namespace kv::test {
namespace {

struct SubEqFixture : UniversalFixture {
  form4& w = uni();
  frmUniSubEq& s = subEq();
  void Store(const std::string& line) {
    s.SubEq_rText1.setText(line);
    Integer key = 13;
    s.SubEq_rText1_KeyPress(key);
  }
};

TEST(UniversalSubEquations, StoreReplacesTheLineOfTheSameName) {
  SubEqFixture f;
  f.s.store().Replace({"  A=5  ", "c = 1"});
  f.Store(" a = 2*b 'g1 ");
  EXPECT_EQ(f.Items(f.s.subEqList1), (std::vector<std::string>{" a = 2*b 'g1 ", "c = 1"}));
  EXPECT_EQ(f.Bytes(f.subEquations()), f.Crlf({" a = 2*b 'g1 ", "c = 1"}));
  // An error flag left by another window's evaluation refuses nothing.
  f.p.evaluation().gEvalErrflag = -1;
  f.Store("PIE = 3");
  EXPECT_EQ(f.s.subEqList1.List(0), "PIE = 3");
  EXPECT_TRUE(f.messages().empty());
  for (const char* refused : {"P I = 3", "2*b", ""}) f.Store(refused);
  EXPECT_EQ(f.messages(), (std::vector<std::string>{f.txt(Tbl::gTxtMsg, 16), f.txt(Tbl::gTxtMsg, 18),
                                                    f.txt(Tbl::gTxtMsg, 18)}));
  EXPECT_EQ(f.s.subEqList1.ListCount(), 3);
}

TEST(UniversalSubEquations, DeleteAllEmptiesTheFileAndUndoWorksOnLongLists) {
  SubEqFixture f;
  std::vector<std::string> lines;
  for (int i = 0; i < 120; ++i) lines.push_back("S" + std::to_string(i) + " = " + std::to_string(i));
  f.s.store().Replace(lines);
  f.s.subEqList1.setListIndex(110);
  f.s.SubEqcmdLineCls.userClick();
  EXPECT_EQ(f.s.subEqList1.ListCount(), 119);
  EXPECT_EQ(f.Bytes(f.subEquations()), f.Crlf(f.Items(f.s.subEqList1)));
  f.s.cmdUnDo.userClick();
  EXPECT_EQ(f.s.subEqList1.List(0), "S110 = 110");
  f.tp.messageBox().Answer(vbYes);
  f.s.SubEqcmdAllCls.userClick();
  EXPECT_EQ(f.s.subEqList1.ListCount(), 0);
  EXPECT_EQ(f.Bytes(f.subEquations()), "");
  f.s.ReloadSubEqListUni();
  EXPECT_EQ(f.s.subEqList1.ListCount(), 0);
}

TEST(UniversalSubEquations, FormulaLinesWithAtUseThem) {
  SubEqFixture f;
  f.Store("U = 2+1");
  f.Enter("3*U '@");
  EXPECT_TRUE(f.messages().empty());
  EXPECT_EQ(f.w.cmdCBO1.Text(), " =  9");
  f.Enter("V = LG(100)*U '@ 5");
  EXPECT_EQ(f.w.cmdCBO1.Text(), "V = 6  ");
  EXPECT_EQ(f.w.KonstList.List(0), "V = 6     '@ 5");
}

// Sub-equations can make a short line longer than the calculator can work
// on: it is refused by the length it grew to, not run into the evaluator.
TEST(UniversalSubEquations, ALineGrownTooLongByItsSubEquationsIsRefusedByItsLength) {
  SubEqFixture f;
  f.s.store().Replace({"U = " + f.SumLine("", 20000)});
  f.Enter("U+U '@");
  ASSERT_EQ(f.messages().size(), 1u);
  EXPECT_NE(f.messages()[0].find("too long:"), std::string::npos) << f.messages()[0];
  EXPECT_NE(f.messages()[0].find("at most 32700 characters"), std::string::npos) << f.messages()[0];
  EXPECT_EQ(f.w.cmdCBO1.Text(), "");
  EXPECT_EQ(f.w.EqList.ListCount(), 0);
}

TEST(UniversalSubEquations, ExportAndImportKeepTheLines) {
  SubEqFixture f;
  f.Store("A = 1");
  f.Store("B = 2");
  f.tp.commonDialog().ChooseFile(f.user() + "/sub");
  f.w.mnuTeilgleichungSpeichern.userClick();
  f.s.store().Replace({});
  f.tp.commonDialog().ChooseFile(f.user() + "/SUB.TXT");
  f.w.mnuTeilgleichungLaden.userClick();
  // The export's margin and closing line do not come back; the store file
  // holds what the list shows.
  EXPECT_EQ(f.Items(f.s.subEqList1), (std::vector<std::string>{"B = 2", "A = 1"}));
  EXPECT_EQ(f.Bytes(f.subEquations()), f.Crlf({"B = 2", "A = 1"}));
}

}  // namespace
}  // namespace kv::test

namespace kv::test {
namespace {

// The sub-equation line takes its size from its font-size file as the
// window opens; a file past 64 KiB is none of the program's and leaves the
// line at its default of 10 points.
TEST(UniversalSubEquations, TheLineOpensInTheSizeOfItsFontSizeFileUpTo64KiB) {
  const struct {
    std::size_t bytes;
    Single shown;
  } cases[] = {{4, 14}, {65536, 14}, {65537, 10}, {65600, 10}, {65601, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    UniversalFixture f;
    std::string file = ByteString({0x03, 0x00, 0x0E, 0x00});
    file.resize(c.bytes, '\0');
    f.Write(f.sys() + "/FORM4FS3.BIN", file);
    f.uni().Show();
    frmUniSubEq& s = f.subEq();
    s.Show();
    EXPECT_EQ(s.SubEq_rText1.FontSize(), c.shown);
    EXPECT_EQ(f.Bytes(f.sys() + "/FORM4FS3.BIN"), file);
  }
}

}  // namespace
}  // namespace kv::test
