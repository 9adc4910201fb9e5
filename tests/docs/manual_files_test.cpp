// The file names the manuals and the manual page give are the ones the
// program writes: a reader's session (the general information's examples,
// from a first start to Exit KVL) leaves in KVLuser and KVLsys exactly the
// files their tables list, each table line matches a file of the session,
// and every other name they give is one the session wrote.
#include <gtest/gtest.h>

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "module_examples.h"
#include "support/temp_dir.h"

namespace kv::test {
namespace {

const std::string kManuals = KV_MANUALS_DIR;
const std::string kManualPage = std::string(KV_MANUALS_DIR) + "/../../dist/korvilon.1";

std::vector<std::string> Lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::set<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  if (!std::filesystem::is_directory(folder)) return names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.front() != '.') names.insert(name);  // not a copy on its way to its name
  }
  return names;
}

// A name as the manuals write it, "*" standing for any text, letter case
// as written.
bool Matches(const std::string& pattern, const std::string& name) {
  return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
}

bool AnyMatch(const std::string& pattern, const std::set<std::string>& names) {
  return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return Matches(pattern, n); });
}

// The names in `code` spans of a text.
std::vector<std::string> CodeSpans(const std::string& text) {
  std::vector<std::string> spans;
  static const std::regex kSpan("`([^`]+)`");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kSpan); it != std::sregex_iterator(); ++it)
    spans.push_back((*it)[1]);
  return spans;
}

// The names of the first column of the table under the line "**FOLDER**".
std::vector<std::string> TableNames(const std::vector<std::string>& manual, const std::string& folder) {
  std::vector<std::string> names;
  bool under = false, inTable = false;
  for (const std::string& line : manual) {
    if (line.rfind("**" + folder + "**", 0) == 0) {
      under = true;
      continue;
    }
    if (!under) continue;
    if (line.rfind("|", 0) != 0) {
      if (inTable) break;
      continue;
    }
    inTable = true;
    const std::string first = line.substr(1, line.find('|', 1) - 1);
    for (const std::string& name : CodeSpans(first)) names.push_back(name);
  }
  return names;
}

bool LooksLikeFile(const std::string& name) {
  static const std::regex kFile("[A-Za-z0-9_*]+\\.(txt|TXT|BIN|bmp)");
  return std::regex_match(name, kFile);
}

// A reader's session: the general information's examples in its order from
// a first start, then Exit KVL. The files of KVLuser and KVLsys while the
// program still runs and after its end.
struct Session {
  std::set<std::string> userDuring, sysDuring, userLeft, sysLeft;
};

Session RunSession() {
  const doc::ManualExamples manual = doc::ReadModuleExamples(kManuals + "/KVLBase_GeneralInfo.md");
  TempDir root;
  const std::filesystem::path documents = root / "Documents";
  doc::ExampleProgram program(documents.string());
  for (const doc::ModuleExample& e : manual.examples) {
    program.backToMain();
    program.run(e, manual);
  }
  Session s;
  s.userDuring = FilesIn(documents / "KVLuser");
  s.sysDuring = FilesIn(documents / "KVLsys");
  program.backToMain();
  const doc::ExampleRun end = program.run({"end", 0, 0, 0, 0, 0, {"[Exit KVL]"}}, manual);
  EXPECT_EQ(end.problems, std::vector<std::string>{});
  EXPECT_TRUE(program.fakes().programControl->Ended()) << "Exit KVL did not end the program";
  s.userLeft = FilesIn(documents / "KVLuser");
  s.sysLeft = FilesIn(documents / "KVLsys");
  return s;
}

TEST(ManualFiles, TheFileTablesListExactlyTheFilesAReadersSessionLeaves) {
  const Session s = RunSession();
  const std::vector<std::string> manual = Lines(kManuals + "/KVLBase_GeneralInfo.md");
  for (const auto& [folder, left] : {std::pair{std::string("KVLuser"), s.userLeft}, std::pair{std::string("KVLsys"), s.sysLeft}}) {
    SCOPED_TRACE(folder);
    const std::vector<std::string> listed = TableNames(manual, folder);
    ASSERT_FALSE(listed.empty()) << "no table of the files of " << folder;
    for (const std::string& file : left)
      EXPECT_TRUE(std::any_of(listed.begin(), listed.end(), [&](const std::string& p) { return Matches(p, file); }))
          << file << " is left in " << folder << " but no line of its table names it";
    for (const std::string& name : listed)
      EXPECT_TRUE(AnyMatch(name, left)) << "the table names " << name << ", which the session left nowhere in " << folder;
  }
}

TEST(ManualFiles, EveryFileNameOfTheManualsAndTheManualPageIsOneTheProgramWrites) {
  const Session s = RunSession();
  std::set<std::string> written = s.userDuring;
  for (const auto* set : {&s.sysDuring, &s.userLeft, &s.sysLeft}) written.insert(set->begin(), set->end());

  std::map<std::string, std::string> names;  // name, where it stands
  for (const char* m : {"KVLBase_GeneralInfo", "KVLBase_IntroductionFirstUsers", "KVLBase_QuickStartGuide_en",
                        "KVL_InputExamples1", "KVL_InputExamples2", "KVL_OperatorsFunctionsEtc"}) {
    std::set<std::string> ownFiles;  // the reader's own files, "```kvl file NAME"
    const std::vector<std::string> lines = Lines(kManuals + "/" + m + ".md");
    ASSERT_FALSE(lines.empty()) << m;
    for (const std::string& line : lines)
      if (line.rfind("```kvl file ", 0) == 0) ownFiles.insert(line.substr(12));
    for (const std::string& line : lines)
      for (const std::string& name : CodeSpans(line))
        if (LooksLikeFile(name) && !ownFiles.count(name)) names[name] = m;
  }
  // The manual page: the names under FILES, its folders' paragraphs.
  bool files = false;
  for (const std::string& line : Lines(kManualPage)) {
    if (line.rfind(".SH ", 0) == 0) files = line == ".SH FILES";
    static const std::regex kName("[A-Za-z0-9_*]+\\.(txt|TXT|BIN)");
    if (files)
      for (auto it = std::sregex_iterator(line.begin(), line.end(), kName); it != std::sregex_iterator(); ++it)
        names[it->str()] = "korvilon.1";
  }
  ASSERT_GT(names.size(), 10u) << "the file names were not found";
  for (const auto& [name, where] : names)
    EXPECT_TRUE(AnyMatch(name, written)) << where << " names " << name << ", a file the program never wrote";
}

}  // namespace
}  // namespace kv::test
