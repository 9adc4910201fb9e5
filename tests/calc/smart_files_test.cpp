// The smart calculator's files: stores of any length, exports and
// favourite lines whose writes fail, and a user folder it cannot write.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/smart/smart_favo_line.h"
#include "common/folder_hold.h"
#include "common/store_guard.h"
#include "platform/services/files.h"
#include "platform/services/folder_lock.h"
#include "smart_window_fixture.h"

namespace kv::test {
namespace {

using Lines = std::vector<std::string>;

void Enter(smallfrm4& w, const std::string& line) {
  w.smrText1.setText(line);
  Integer key = 13;
  w.smrText1_KeyPress(key);
}

TEST(SmartStores, StoringKeepsEveryLineOfALongFormulaFile) {
  SmartWindowFixture f;
  Lines lines;
  for (int i = 0; i < 1200; ++i) lines.push_back("1*" + std::to_string(i));
  SmartWindowFixture::Write(f.equations(), SmartWindowFixture::Crlf(lines));
  smallfrm4& w = f.smart();
  EXPECT_EQ(w.FormelsammlungLGS.ListCount(), 1200);
  Enter(w, "2+3");
  EXPECT_EQ(w.cmdCBO1.Text(), " =  5");
  Lines expected = lines;
  expected.insert(expected.begin(), "2+3");
  EXPECT_EQ(ReadLines(f.equations()), expected);
  EXPECT_EQ(SmartWindowFixture::Items(w.FormelsammlungLGS), expected);
}

// At its bound of lines the formula list takes no further line, so that the
// smart calculator always reads back what it wrote: the line is computed and
// the user told once, with the path; list and file keep their lines.
TEST(SmartStores, AFullListComputesTheLineAndSaysWhyItIsNotStored) {
  SmartWindowFixture f;
  std::string formulas;
  for (std::size_t i = 1; i <= kMaxReadLines; ++i) formulas.append("1*").append(std::to_string(i)).append("\r\n");
  SmartWindowFixture::Write(f.equations(), formulas);
  smallfrm4& w = f.smart();
  Enter(w, "2^10");
  EXPECT_EQ(w.cmdCBO1.Text(), " =  1024");
  EXPECT_EQ(SmartWindowFixture::Bytes(f.equations()), formulas);
  EXPECT_EQ(w.FormelsammlungLGS.List(0), "1*1");
  const std::string full1 =
      "Error! This store is full: it holds at most 1,000,000 lines and 64 MB, as much as it can read back. "
      "Results are still computed, but no more is stored in it until lines are deleted:\n\r<      ";
  const std::string full2 = "      >\n\rNothing was written into it.\n\r(ErrStore008)";
  EXPECT_EQ(f.messages(), Lines{full1 + f.equations() + full2});
}

TEST(SmartStores, ExportAsksAgainForANameTheExtensionRuleChanged) {
  for (int answer : {vbNo, vbYes}) {
    SmartWindowFixture f;
    smallfrm4& w = f.smart();
    w.FormelsammlungLGS.AddItem("1+1");
    const std::string existing = f.user() + "/LIST.TXT";
    SmartWindowFixture::Write(existing, "keep\r\n");
    f.tp.commonDialog().ChooseFile(f.user() + "/list");  // the dialog asked about "list"
    f.tp.messageBox().Answer(answer);
    w.mnuFormelnspeichern.userClick();
    ASSERT_EQ(f.messages().size(), 1u);
    // the same question, from the same table entry, as in every other window
    EXPECT_EQ(f.messages()[0], existing + f.tp.program->txt(Tbl::gTxtGuardMsg, 9));
    EXPECT_EQ(f.tp.messageBox().calls[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(SmartWindowFixture::Bytes(existing) == "keep\r\n", answer == vbNo);
  }
  // The name as picked needs no second question.
  SmartWindowFixture f;
  SmartWindowFixture::Write(f.user() + "/LIST.TXT", "old\r\n");
  f.tp.commonDialog().ChooseFile(f.user() + "/LIST.TXT");
  f.smart().mnuKonstantespeichern.userClick();
  EXPECT_TRUE(f.messages().empty());
  EXPECT_NE(SmartWindowFixture::Bytes(f.user() + "/LIST.TXT"), "old\r\n");
}

TEST(SmartStores, ExportThatCannotBeWrittenSaysSo) {
  SmartWindowFixture f;
  smallfrm4& w = f.smart();
  const std::string path = f.user() + "/no such folder/OUT.TXT";
  f.tp.commonDialog().ChooseFile(path);
  w.mnuFormelnspeichern.userClick();
  ASSERT_EQ(f.messages().size(), 1u);
  EXPECT_EQ(f.messages()[0].rfind("Error! \n\r" + path + "\n\r", 0), 0u);
}

// The Documents folder was made anew while the program ran and another
// program holds it now: an export into it writes nothing and says why.
TEST(SmartStores, ExportIntoAFolderAnotherProgramHoldsWritesNothingAndSaysWhy) {
  namespace fs = std::filesystem;
  for (const bool formulas : {true, false}) {
    SCOPED_TRACE(formulas ? "formulas" : "constants");
    SmartWindowFixture f;
    const std::string docs = f.tp.documents;
    ASSERT_TRUE(HoldDocumentsFolder(f.p, docs));
    smallfrm4& w = f.smart();
    (formulas ? w.FormelsammlungLGS : w.ListLGSVab).AddItem("A = 1+1");
    fs::rename(docs, docs + ".old");
    fs::copy(docs + ".old", docs, fs::copy_options::recursive);
    FileFolderLock other;
    ASSERT_EQ(other.Take(docs), FolderLockState::Held);
    const std::string path = f.user() + "/LIST.TXT";
    f.tp.commonDialog().ChooseFile(path);
    (formulas ? w.mnuFormelnspeichern : w.mnuKonstantespeichern).userClick();
    EXPECT_FALSE(fs::exists(path));
    const Lines said = f.messages();
    EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                            [](const std::string& m) { return m.find("(ErrFormH007)") != std::string::npos; }))
        << testing::PrintToString(said);
  }
}

// A folder in the way of the file: opening the window says once that it
// cannot be read; each keeping of the field says that nothing was written,
// once for a Return that keeps it and keeps it again as the focus leaves.
TEST(SmartStores, FavouriteLineThatCannotBeWrittenIsReportedAtEachKeeping) {
  SmartWindowFixture f;
  const std::string path = f.user() + "/Smart1FavoLine.txt";
  std::filesystem::create_directories(path);  // in the way of the file
  f.smart().mnuFavoriteLines_Click();
  frmSmartFavoLine& favo = f.p.windows().form<frmSmartFavoLine>("frmSmartFavoLine");
  ASSERT_TRUE(favo.Visible());
  favo.Text1.userClick();
  favo.Text1.setText("3");
  favo.Text1.userKey(vbKeyReturn, 0, 13);
  ASSERT_EQ(favo.ActiveControl(), &favo.Text2);  // the Return moved on: Text1 was kept twice
  const std::string refused = StoreFaultMessage(f.p, path, StoreFault::NotAFile, false);
  EXPECT_EQ(f.messages(),
            (std::vector<std::string>{StoreFaultMessage(f.p, path, StoreFault::NotAFile, true), refused}));
  favo.Text1.userClick();
  favo.Text1.setText("4");
  favo.Text2.userClick();  // Text1 is kept as the user leaves it
  EXPECT_EQ(f.messages().size(), 3u);
  EXPECT_EQ(f.messages().back(), refused);
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

// The list files stand in the way as folders: no write reaches them, for
// any user. The smart calculator opens, reports it once and works with the
// constants it could read; a store that cannot be written leaves its list.
TEST(SmartStores, UnwritableUserFolderNeverEndsTheProgram) {
  SmartWindowFixture f;
  std::filesystem::create_directories(f.equations());
  SmartWindowFixture::Write(f.constants(), "K = 2\r\n");
  smallfrm4& w = f.smart();
  ASSERT_EQ(f.messages().size(), 1u);
  EXPECT_NE(f.messages()[0].find("SmartEquations.txt"), std::string::npos);
  EXPECT_EQ(SmartWindowFixture::Items(w.ListLGSVab), (Lines{"K = 2"}));

  Enter(w, "K*3");
  EXPECT_EQ(w.cmdCBO1.Text(), " =  6");  // evaluated; the formula could not be stored
  EXPECT_EQ(f.messages().size(), 2u);
  EXPECT_EQ(w.FormelsammlungLGS.ListCount(), 0);

  std::filesystem::remove(f.constants());
  std::filesystem::create_directories(f.constants());
  w.smrText2.setText("C = 7");
  Integer key = 13;
  w.smrText2_KeyPress(key);
  EXPECT_EQ(f.messages().size(), 3u);
  EXPECT_NE(f.messages().back().find("SmartConstants.txt"), std::string::npos);
  EXPECT_EQ(SmartWindowFixture::Items(w.ListLGSVab), (Lines{"K = 2"}));
}

}  // namespace
}  // namespace kv::test
