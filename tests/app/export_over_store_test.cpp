// File > Save formulas / Save constants / Save sub-equations write an export
// (a heading, a count, the marker and the entries): written over a store's
// own file it would give the store another shape and lose another program's
// lines in it. Such an export is refused, the store named, and the file is
// left as it was. An export under another name is asked about once, also
// where its final name is the chosen one in capitals.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/line_text.h"
#include "platform/services/files.h"
#include "shell_fixture.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// The export menu of the store with the file.
std::function<void(Program&)> ExportOf(const std::string& file) {
  if (file == "UniEquations.txt") return [](Program& p) { Uni(p).mnuSaveFormeln_Click(); };
  if (file == "UniConstants.txt") return [](Program& p) { Uni(p).mnuSaveKonstanten_Click(); };
  if (file == "PlotEquations.txt") return [](Program& p) { Plot(p).findMenu("mnuFormelnspeichern").Click(); };
  if (file == "PlotConstants.txt") return [](Program& p) { Plot(p).findMenu("mnuKonstantespeichern").Click(); };
  if (file == "SmartEquations.txt") return [](Program& p) { Smart(p).mnuFormelnspeichern_Click(); };
  if (file == "SmartConstants.txt") return [](Program& p) { Smart(p).mnuKonstantespeichern_Click(); };
  if (file == "UniSubEquations.txt") return [](Program& p) { Uni(p).mnuTeilgleichungSpeichern_Click(); };
  return [](Program& p) { Plot(p).findMenu("mnuTeilgleichungSpeichern").Click(); };
}

const UserStore& StoreOf(const std::vector<UserStore>& stores, const std::string& file) {
  for (const UserStore& s : stores)
    if (s.file == file) return s;
  throw std::logic_error("no store " + file);
}

TEST(ExportOverStore, AnExportOntoAStoresOwnFileIsRefusedAndTheStoreStaysWhole) {
  const std::vector<UserStore> stores = ListStores();
  struct Cell {
    const char* exported;  // the store whose list is saved
    std::string chosen;    // the name chosen in the save dialog, in KVLuser
  };
  std::vector<Cell> cells;
  for (const UserStore& s : stores) {
    cells.push_back({s.file, s.file});
    cells.push_back({s.file, UCase(s.file)});
  }
  // Another store's file, and a favourite line's.
  cells.push_back({"PlotConstants.txt", "uniequations.txt"});
  cells.push_back({"UniEquations.txt", "Uni1FavoLine.txt"});
  std::string failures;
  for (const Cell& cell : cells) {
    const std::string at = std::string(cell.exported) + " saved as " + cell.chosen + ": ";
    const UserStore& s = StoreOf(stores, cell.exported);
    StoreFileSession r;
    fs::create_directories(r.user());
    for (const UserStore& each : stores) WriteFileBytes(r.path(each), CrlfLines(each.old));
    WriteFileBytes(r.user() + "/Uni1FavoLine.txt", "3\r\n");
    r.start();
    s.open(r.p);
    // Another program's line, which the list does not show.
    std::string target;
    for (const auto& e : fs::directory_iterator(r.user()))
      if (UCase(e.path().filename().string()) == UCase(cell.chosen)) target = e.path().string();
    ASSERT_FALSE(target.empty()) << at;
    WriteFileBytes(target, FileBytes(target) + "W1=1\r\n");
    const std::string before = FileBytes(target);
    const std::size_t said = r.said();
    r.tp.fakes.commonDialog->ChooseFile(r.user() + "/" + cell.chosen);
    ExportOf(cell.exported)(r.p);
    if (FileBytes(target) != before) failures += at + "the file now holds " + FileBytes(target) + "\n";
    const Lines m = r.saidSince(said);
    if (m.size() != 1 || m[0].find("(ErrStore016)") == std::string::npos ||
        m[0].find(FramedFilePath(r.user() + "\\" + fs::path(target).filename().string())) == std::string::npos)
      failures += at + "said " + std::to_string(m.size()) + " messages: " + (m.empty() ? "" : m[0]) + "\n";
  }
  EXPECT_EQ(failures, "");
}

TEST(ExportOverStore, AnExportElsewhereIsWrittenAndItsFinalNameAskedAboutOnlyWhereItIsAnotherFile) {
  const std::vector<UserStore> stores = ListStores();
  const UserStore& s = StoreOf(stores, "PlotConstants.txt");
  StoreFileSession r;
  fs::create_directories(r.user());
  WriteFileBytes(r.path(s), CrlfLines(s.old));
  r.start();
  s.open(r.p);
  const std::string folder = r.tp.documents + "/exports";
  fs::create_directories(folder);
  // An existing file chosen under its own name (the dialog asked about it):
  // its final name is the same file in capitals, and no second question.
  WriteFileBytes(folder + "/constants.txt", "old\r\n");
  std::size_t said = r.said();
  r.tp.fakes.commonDialog->ChooseFile(folder + "/constants.txt");
  ExportOf(s.file)(r.p);
  EXPECT_EQ(r.said(), said);
  const std::string written = FileBytes(folder + "/constants.txt");
  EXPECT_NE(written.find("STARTDAT:"), std::string::npos) << written;
  EXPECT_NE(StripBlanks(written).find("K=5'five"), std::string::npos) << written;
  // A name without its extension whose final name is an existing file: that
  // file is asked about, and No keeps it.
  WriteFileBytes(folder + "/OTHER.TXT", "kept\r\n");
  said = r.said();
  r.tp.fakes.messageBox->Answer(vbNo);
  r.tp.fakes.commonDialog->ChooseFile(folder + "/other");
  ExportOf(s.file)(r.p);
  ASSERT_EQ(r.said(), said + 1);
  EXPECT_NE(r.saidSince(said)[0].find("OTHER.TXT"), std::string::npos) << r.saidSince(said)[0];
  EXPECT_EQ(FileBytes(folder + "/OTHER.TXT"), "kept\r\n");
  EXPECT_EQ(r.file(s), Stripped(s.old));
}

}  // namespace
}  // namespace kv::test
