// A command the user gives to write something (Reset All, HoldOn, Group)
// whose write the folder refuses says so at every click, once for the
// click, in a sentence.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/pocket/form1.h"
#include "platform/services/files.h"
#include "shell_fixture.h"
#include "support/small_disk.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

struct Command {
  const char* name;
  std::function<void(Program&)> open;   // before the folder is taken away
  std::function<void(Program&)> click;  // one click of the command
};

std::vector<Command> Commands() {
  auto uni = [](Program& p) { Main(p).cmdfRechner_Click(); };
  return {
      {"Reset All", [](Program&) {}, [](Program& p) { Main(p).mnuResetAll_Click(); }},
      {"the pocket calculator's HoldOn", [](Program& p) { Main(p).cmdTRechner_Click(); },
       [](Program& p) { p.windows().form<form1>("form1").mnuHoldOn_Click(); }},
      {"the smart calculator's HoldOn",
       [uni](Program& p) {
         uni(p);
         Uni(p).mnusmartRechner_Click();
       },
       [](Program& p) { Smart(p).mnuHoldOn_Click(); }},
      {"the universal calculator's Group", uni, [](Program& p) { Uni(p).cmdG_Click(); }},
      {"the plot window's Group", [](Program& p) { Main(p).cmdFkt_Click(); }, [](Program& p) { Plot(p).cmdG_Click(); }},
      {"the sub-equations' Group",
       [uni](Program& p) {
         uni(p);
         Uni(p).mnuTeilgl_Click();
       },
       [](Program& p) { SubEq(p, "frmUniSubEq").SubEqcmdG_Click(); }},
  };
}

// Another program holds the Documents folder made anew: each click says so
// once.
TEST(ExplicitWrites, AFolderAnotherProgramHoldsIsSaidOnceAtEveryClick) {
  std::string failures;
  for (const Command& c : Commands()) {
    Shell r;
    fs::create_directories(r.user());
    WriteFileBytes(r.user() + "/UniEquations.txt", CrlfLines({"7*6 '2", "2+3 '1"}));
    r.start();
    c.open(r.p);
    const std::string docs = r.tp.documents;
    fs::rename(docs, docs + ".old");
    fs::create_directory(docs);
    ProgramOn other(docs, r.tp.programFolder);
    const std::string held = r.txt(Tbl::gTxtGuardMsg, 94);
    for (int click = 1; click <= 2; ++click) {
      const std::size_t before = r.tp.messageBox().calls.size();
      c.click(r.p);
      std::size_t said = 0, others = 0;
      for (std::size_t i = before; i < r.tp.messageBox().calls.size(); ++i)
        (r.tp.messageBox().calls[i].prompt.find(held) != std::string::npos ? said : others) += 1;
      if (said != 1 || others != 0)
        failures += std::string(c.name) + ", click " + std::to_string(click) + ": " + std::to_string(said) +
                    " messages of the held folder, " + std::to_string(others) + " others\n";
    }
  }
  EXPECT_EQ(failures, "");
}

// A settings folder that takes no write: HoldOn says in a sentence that the
// place is not kept, once a click.
TEST(ExplicitWrites, AHoldOnTheSettingsFolderRefusesIsSaidOnceAtEveryClick) {
  std::string failures;
  for (const Command& c : Commands()) {
    if (std::string(c.name).find("HoldOn") == std::string::npos) continue;
    Shell r;
    r.start();
    c.open(r.p);
    // Neither its files nor the folder take a write.
    for (const auto& entry : fs::directory_iterator(r.sys())) ::chmod(entry.path().c_str(), 0444);
    ::chmod(r.sys().c_str(), 0555);
    for (int click = 1; click <= 2; ++click) {
      const std::size_t from = r.tp.messageBox().calls.size();
      c.click(r.p);
      const std::size_t said = r.tp.messageBox().calls.size() - from;
      if (said != 1 || r.tp.messageBox().calls.back().prompt.find(r.txt(Tbl::gTxtGuardMsg, 72)) == std::string::npos ||
          r.tp.messageBox().calls.back().prompt.find("(ErrPlace001)") == std::string::npos)
        failures += std::string(c.name) + ", click " + std::to_string(click) + ": " + std::to_string(said) +
                    " messages" + (said ? ", the last: " + r.tp.messageBox().calls.back().prompt : "") + "\n";
    }
    ::chmod(r.sys().c_str(), 0755);
  }
  EXPECT_EQ(failures, "");
}

// A full disk under the settings folder: HoldOn says so, once a click, and
// leaves no empty place file behind it.
TEST(ExplicitWrites, AHoldOnAFullDiskRefusesIsSaidOnceAtEveryClick) {
  const std::optional<std::string> failures = RunWithOwnMounts([] {
    std::string out;
    for (const Command& c : Commands()) {
      if (std::string(c.name).find("HoldOn") == std::string::npos) continue;
      Shell r;
      r.start();
      c.open(r.p);
      // A disk of its own over the settings folder, full: its files are
      // made anew there.
      SmallDisk disk(r.sys());
      if (!disk.mounted() || !disk.Fill()) return std::string("no full disk of its own could be made");
      for (int click = 1; click <= 2; ++click) {
        const std::size_t from = r.tp.messageBox().calls.size();
        c.click(r.p);
        const std::size_t said = r.tp.messageBox().calls.size() - from;
        if (said != 1 || r.tp.messageBox().calls.back().prompt.find(r.txt(Tbl::gTxtGuardMsg, 71)) == std::string::npos)
          out += std::string(c.name) + ", click " + std::to_string(click) + ": " + std::to_string(said) + " messages" +
                 (said ? ", the last: " + r.tp.messageBox().calls.back().prompt : "") + "\n";
      }
      for (const auto& entry : fs::directory_iterator(r.sys()))
        if (entry.path().filename() != ".filler" && entry.is_regular_file() && fs::file_size(entry.path()) == 0)
          out += std::string(c.name) + " left an empty " + entry.path().filename().string() + "\n";
    }
    return out;
  });
  if (!failures) {
    std::cout << "[ note     ] left out: no mounts of its own can be made here\n";
    return;
  }
  EXPECT_EQ(*failures, "");
}

}  // namespace
}  // namespace kv::test
