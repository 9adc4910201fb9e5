// The worked examples of the manuals, run through the universal calculator:
// every result a manual prints is what the window shows for that line.
//
// The manuals' sources mark their examples as fenced blocks "```kvl", one
// line "INPUT | SHOWN" each, run in order in one window (so a constant
// defined above is known below). SHOWN is the line the result field's list
// shows (its trailing blanks left off), or "Message: TEXT" for a refused
// line, the message's lines joined by " / " (two messages by " // "); a
// line that starts with a blank goes on with the result above it. A block
// "```kvl radians" runs in radians, any other in degrees. A line "@ LINE"
// is typed into the sub-equation window. A block "```kvl run NAME START END
// STEP" declares the variable and runs its one line "INPUT |"; the lines
// below it are the value list's table from its heading "Nr. ..." on,
// compared field by field.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "universal_fixture.h"

namespace kv::test {
namespace {

struct Example {
  std::string input, shown;
  bool subEquation = false;
};
struct Block {
  std::string file;
  int line = 0;  // of the opening fence
  std::vector<std::string> mode;
  std::vector<Example> examples;
  std::vector<std::string> listed;  // value list of a run block
};

std::string Trim(std::string s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  s.erase(0, first);
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string TrimRight(std::string s) {
  const auto last = s.find_last_not_of(' ');
  s.erase(last == std::string::npos ? 0 : last + 1);
  return s;
}

// The blank- or tab-separated fields of a line, joined by one blank.
std::string Fields(const std::string& line) {
  std::istringstream words(line);
  std::string out;
  for (std::string w; words >> w;) out += (out.empty() ? "" : " ") + w;
  return out;
}

// The manuals are UTF-8; the program's text is Windows-1252.
std::string ToCp1252(const std::string& utf8) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == 0xC2 && i + 1 < utf8.size()) out += utf8[++i];
    else if (c == 0xC3 && i + 1 < utf8.size()) out += static_cast<char>(static_cast<unsigned char>(utf8[++i]) + 0x40);
    else out += static_cast<char>(c);
  }
  return out;
}

std::vector<Block> ReadBlocks(const std::string& name) {
  std::ifstream in(std::string(KV_MANUALS_DIR) + "/" + name);
  EXPECT_TRUE(in) << name;
  std::vector<Block> blocks;
  std::string line;
  int number = 0;
  bool inBlock = false;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!inBlock && line.rfind("```kvl", 0) == 0) {
      inBlock = true;
      Block b{name, number, {}, {}, {}};
      std::istringstream words(line.substr(6));
      for (std::string w; words >> w;) b.mode.push_back(w);
      blocks.push_back(b);
    } else if (inBlock && line.rfind("```", 0) == 0) {
      inBlock = false;
    } else if (inBlock) {
      Block& b = blocks.back();
      const auto bar = line.find(" |");
      const bool run = !b.mode.empty() && b.mode[0] == "run";
      if (!run && line.rfind(" ", 0) == 0 && bar == std::string::npos && !b.examples.empty()) {
        b.examples.back().shown += " " + ToCp1252(Trim(line));  // a long result goes on below
      } else if (line.rfind("@ ", 0) == 0) {
        b.examples.push_back({ToCp1252(Trim(line.substr(2))), "", true});
      } else if (bar != std::string::npos) {
        b.examples.push_back({ToCp1252(Trim(line.substr(0, bar))), ToCp1252(Trim(line.substr(bar + 2)))});
      } else if (!Trim(line).empty()) {
        EXPECT_FALSE(b.examples.empty() || b.mode.empty() || b.mode[0] != "run")
            << name << ":" << number << ": a line without \" | \" outside a run's value list";
        if (Trim(line).rfind("Nr.", 0) != 0) b.listed.push_back(Fields(ToCp1252(line)));
      }
    }
  }
  EXPECT_FALSE(inBlock) << name << ": unclosed example block";
  return blocks;
}

std::string Shown(UniversalFixture& f) {
  const std::vector<std::string> messages = f.messages();
  if (!messages.empty()) {
    std::string text = "Message: ";
    for (std::size_t i = 0; i < messages.size(); ++i) {
      if (i) text += " // ";
      // Each line of the message, blank ones left out.
      std::istringstream lines(messages[i]);
      bool first = true;
      for (std::string part; std::getline(lines, part, '\n');) {
        part.erase(std::remove(part.begin(), part.end(), '\r'), part.end());
        if (Trim(part).empty()) continue;
        text += (first ? "" : " / ") + Trim(part);
        first = false;
      }
    }
    f.clearMessages();
    return text;
  }
  form4& w = f.uni();
  return w.cmdCBO1.ListCount() > 0 ? TrimRight(w.cmdCBO1.List(0)) : "";
}

void RunBlock(const Block& b) {
  SCOPED_TRACE(b.file + ":" + std::to_string(b.line));
  UniversalFixture f;
  form4& w = f.uni();
  const bool radians = !b.mode.empty() && b.mode[0] == "radians";
  if (radians) w.RaiseBogenmassClick();
  else w.RaiseGradmassClick();
  if (!b.mode.empty() && b.mode[0] == "run") {
    ASSERT_EQ(b.mode.size(), 5u) << "run NAME START END STEP";
    ASSERT_EQ(b.examples.size(), 1u) << "a run block holds one line";
    auto& vari = f.p.windows().form<frmUniVari>("frmUniVari");
    w.rText1.setText(b.examples[0].input);
    vari.TextVari.setText(b.mode[1]);
    vari.TextAnfW.setText(b.mode[2]);
    vari.TextEndW.setText(b.mode[3]);
    vari.TextStep.setText(b.mode[4]);
    vari.cmdVariRun_Click();
    EXPECT_EQ(f.messages(), std::vector<std::string>{});
    // The table below the list's "Nr." heading, field by field (the
    // heading above it carries the time of the run).
    std::vector<std::string> listed;
    bool inTable = false;
    for (const std::string& l : f.Items(f.p.windows().form<frmUniList>("frmUniList").TabList)) {
      if (inTable && !Fields(l).empty()) listed.push_back(Fields(l));
      inTable = inTable || Fields(l).rfind("Nr.", 0) == 0;
    }
    EXPECT_EQ(listed, b.listed);
    return;
  }
  ASSERT_FALSE(b.examples.empty());
  for (const Example& e : b.examples) {
    if (e.subEquation) {
      frmUniSubEq& sub = f.subEq();
      sub.SubEq_rText1.setText(e.input);
      Integer key = 13;
      sub.SubEq_rText1_KeyPress(key);
      EXPECT_EQ(f.messages(), std::vector<std::string>{}) << "sub-equation: " << e.input;
      continue;
    }
    f.Enter(e.input);
    EXPECT_EQ(Shown(f), e.shown) << "input: " << e.input;
  }
}

TEST(Manuals, EveryWorkedExampleShowsTheResultItsManualPrints) {
  for (const char* manual : {"KVL_InputExamples1.md", "KVL_InputExamples2.md", "KVL_OperatorsFunctionsEtc.md",
                             "KVLBase_IntroductionFirstUsers.md", "KVLBase_QuickStartGuide_en.md"}) {
    const std::vector<Block> blocks = ReadBlocks(manual);
    EXPECT_FALSE(blocks.empty()) << manual << " has no worked example";
    for (const Block& b : blocks) RunBlock(b);
  }
}

}  // namespace
}  // namespace kv::test
