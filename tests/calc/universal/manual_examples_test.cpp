// The worked examples of the manuals, run through the universal calculator:
// every result a manual prints is what the window shows for that line.
//
// A reader follows a manual from a first start of the program, so each
// manual runs in one window from a first start, its examples in the order
// they stand in: a constant defined above is known below, and the angle
// mode is the one a first start has (radians) until the text tells the
// reader to switch. The manuals' sources mark their examples as fenced
// blocks "```kvl", one line "INPUT | SHOWN" each. SHOWN is the line the
// result field's list shows (its trailing blanks left off), or "Message:
// TEXT" for a refused line, the message's lines joined by " / " (two
// messages by " // "); a line that starts with a blank goes on with the
// result above it. A block "```kvl degrees ..." or "```kvl radians ..." is
// where the text above it has just told the reader to switch (it names the
// menu item *Degree* or *Radian*): the mode is switched there and stays. A
// line "@ LINE" is typed into the sub-equation window. A block "```kvl run
// NAME START END STEP" declares the variable and runs its one line "INPUT
// |"; the lines below it are the value list's table from its heading "Nr.
// ..." on, compared field by field.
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
  std::string switchTo;  // "degrees" or "radians" where the text switches
  std::string before;    // the text between the block above and this one
  std::vector<Example> examples;
  std::vector<std::string> listed;  // value list of a run block, its heading first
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
  std::string line, text;
  int number = 0;
  bool inBlock = false, inOther = false;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!inBlock && !inOther && line.rfind("```kvl", 0) == 0) {
      inBlock = true;
      Block b{name, number, {}, "", text, {}, {}};
      text.clear();
      std::istringstream words(line.substr(6));
      for (std::string w; words >> w;) b.mode.push_back(w);
      if (!b.mode.empty() && (b.mode[0] == "degrees" || b.mode[0] == "radians")) {
        b.switchTo = b.mode[0];
        b.mode.erase(b.mode.begin());
      }
      blocks.push_back(b);
    } else if (line.rfind("```", 0) == 0) {
      if (inBlock) inBlock = false;
      else inOther = !inOther;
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
        EXPECT_FALSE(b.examples.empty() || !run)
            << name << ":" << number << ": a line without \" | \" outside a run's value list";
        b.listed.push_back(Fields(ToCp1252(line)));
      }
    } else {
      text += line + "\n";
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

// The window's angle mode as its label shows it.
std::string AngleMode(form4& w) {
  const std::string label = w.LabelDEGRAD.Caption();
  if (label == "Degrees are on") return "degrees";
  if (label == "Radians are on") return "radians";
  return "unknown: " + label;
}

void RunBlock(UniversalFixture& f, const Block& b) {
  SCOPED_TRACE(b.file + ":" + std::to_string(b.line));
  form4& w = f.uni();
  if (!b.switchTo.empty()) {
    // The reader switches where the text says so and how.
    const std::string item = b.switchTo == "degrees" ? "*Degree*" : "*Radian*";
    EXPECT_NE(b.before.find(item), std::string::npos)
        << "the text above the block does not tell the reader to switch to " << b.switchTo << " (" << item << ")";
    EXPECT_NE(AngleMode(w), b.switchTo) << "a switch to the mode already on";
    if (b.switchTo == "degrees") w.mnuGradmass_Click();
    else w.mnuBogenmass_Click();
    ASSERT_EQ(AngleMode(w), b.switchTo);
  }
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
    // The table from the list's last "Nr." heading on, field by field (the
    // heading above it carries the time of the run).
    std::vector<std::string> listed;
    for (const std::string& l : f.Items(f.p.windows().form<frmUniList>("frmUniList").TabList)) {
      if (Fields(l).rfind("Nr.", 0) == 0) listed.clear();
      if (!Fields(l).empty()) listed.push_back(Fields(l));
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
    // The manuals say the line stays in the input field, refused or not.
    EXPECT_EQ(w.rText1.Text(), e.input);
  }
}

TEST(Manuals, EveryWorkedExampleShowsTheResultItsManualPrintsToAReaderFromAFirstStart) {
  for (const char* manual : {"KVLBase_IntroductionFirstUsers.md", "KVLBase_QuickStartGuide_en.md",
                             "KVL_InputExamples1.md", "KVL_InputExamples2.md", "KVL_OperatorsFunctionsEtc.md"}) {
    SCOPED_TRACE(manual);
    const std::vector<Block> blocks = ReadBlocks(manual);
    EXPECT_FALSE(blocks.empty()) << manual << " has no worked example";
    UniversalFixture f;
    f.p.navigation().gFirstStartflag = 0;  // a first start, as without a KVLuser folder
    f.uni().Show();  // from the main window's button
    ASSERT_EQ(AngleMode(f.uni()), "radians") << "a first start";
    for (const Block& b : blocks) RunBlock(f, b);
  }
}

}  // namespace
}  // namespace kv::test
