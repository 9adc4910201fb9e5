// Every reader and writer of the three constant stores (the universal
// calculator's, the plot window's and the smart calculator's) tells a
// constant line by one rule: the list shows exactly the lines the file
// keeps as the store's own (those the next start lists), and a line any of
// them refuses is listed (in the window's report, or in the edit window's
// message) before it leaves the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "common/calc_store.h"
#include "common/file_content.h"
#include "common/line_text.h"
#include "common/store_edit_window.h"
#include "plot/frm_plott.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

using namespace std::string_literals;

// A line shape as the file or the edit window holds it, between "Q = 3" and
// "R = 4", and the lines of it the store takes as entries.
struct Shape {
  const char* what;
  std::string text;
  std::vector<std::string> entries;  // none: the line is refused
  bool repeats = false;              // refused as a later line of the name Q
};

const Shape kShapes[] = {
    {"no name", "= 5", {}},
    {"a comment holding =", "'x=5", {}},
    {"no value", "B =", {}},
    {"a comment for a value", "X = 'note", {}},
    {"a name from a digit", "1 = 5", {}},
    {"blanks around", "  C = 6  ", {"  C = 6  "}},
    {"a tab in the name", "D\t= 7", {}},
    {"a tab after the value", "E = 8\t", {}},
    {"a control byte in the name", "F\x01 = 9", {}},
    {"a NUL byte in the value", "V = 1\0 'v"s, {}},
    {"a control byte in the comment", "G = 1 '\x02note", {"G = 1 '\x02note"}},
    {"CR alone between two lines", "H = 2\rJ = 3", {"H = 2", "J = 3"}},
    {"a valid line", "K = 4 'k", {"K = 4 'k"}},
    {"a repeated name", "q = 9", {}, true},
};

struct Opened {
  Form* window;
  Frame* frame;
  ListBox* report;
  ListBox* constants;
  CommandButton* close;
  CommandButton* group;
  CommandButton* remove;
  CommandButton* undo;
  std::function<void(const std::string&)> define;  // types a constant line and Return
  std::function<StoreEditWindow&()> edit;          // opens the constant edit window
};

struct Module {
  const char* name;
  const char* file;
  std::function<Opened(Shell&)> open;
};

void Return(RichTextBox& field, const std::string& line, const std::function<void(Integer&)>& keyPress) {
  field.setText(line);
  Integer key = 13;
  keyPress(key);
}

template <class W>
Opened Buttons(Program& p, W& w, Frame& frame, ListBox& report, ListBox& constants, CommandButton& close,
               RichTextBox& field, CommandButton& editButton, const char* editWindow) {
  return Opened{&w,
                &frame,
                &report,
                &constants,
                &close,
                &w.cmdG,
                &w.cmdVariLoeschen,
                &w.cmdUnDo2,
                [&w, &field](const std::string& line) {
                  Return(field, line, [&w](Integer& k) {
                    if constexpr (std::is_same_v<W, smallfrm4>)
                      w.smrText2_KeyPress(k);
                    else
                      w.rText2_KeyPress(k);
                  });
                },
                [&p, &editButton, editWindow]() -> StoreEditWindow& {
                  editButton.userClick();
                  return p.windows().form<StoreEditWindow>(editWindow);
                }};
}

const Module kModules[] = {
    {"universal calculator", "UniConstants.txt",
     [](Shell& s) {
       s.start().cmdfRechner_Click();
       auto& w = s.p.windows().form<form4>("form4");
       return Buttons(s.p, w, w.FrameList2, w.List2, w.KonstList, w.cmdList2, w.rText2, w.cmdEdit2, "frmUniEdit2");
     }},
    {"smart calculator", "SmartConstants.txt",
     [](Shell& s) {
       s.start().cmdfRechner_Click();
       s.p.windows().form<form4>("form4").mnusmartRechner_Click();
       auto& w = s.p.windows().form<smallfrm4>("smallfrm4");
       return Buttons(s.p, w, w.FrameList2, w.List2, w.ListLGSVab, w.cmdList2, w.smrText2, w.cmdEdit2, "frmSmartEdit2");
     }},
    {"plot window", "PlotConstants.txt",
     [](Shell& s) {
       s.start().cmdFkt_Click();
       auto& w = s.p.windows().form<frmPlott>("frmPlott");
       return Buttons(s.p, w, w.FrameList1, w.List1, w.FunListVab, w.cmdList1, w.rText2, w.cmdPlottEdit2,
                      "frmPlottEdit2");
     }},
};

// Lines compared as their entries: without blanks (a writer trims a line,
// the comment column pads it).
std::vector<std::string> BlankFree(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) out.push_back(StripBlanks(line));
  return out;
}

// The store's lines of each shape between Q and R, as the list shows them.
std::vector<std::string> Expected(const Shape& shape) {
  std::vector<std::string> out{"Q = 3"};
  out.insert(out.end(), shape.entries.begin(), shape.entries.end());
  out.push_back("R = 4");
  return out;
}

// The shape between Q and R, as a file or an edit window holds it.
std::string Between(const Shape& shape) { return "Q = 3\r\n" + shape.text + "\r\nR = 4\r\n"; }

// The module's store file, holding the bytes before the module opens.
std::string StoreHolding(Shell& s, const Module& m, const std::string& bytes) {
  std::filesystem::create_directories(s.user());
  WriteFileBytes(s.user() + "/" + m.file, bytes);
  return s.user() + "/" + m.file;
}

TEST(ConstantLineShapes, EachReaderAndWriterKeepsWhatTheListShowsAndReportsWhatItRefuses) {
  for (const Module& m : kModules) {
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(std::string(m.name) + ": " + shape.what);
      Shell s;
      const std::string stored = Between(shape);
      const std::string store = StoreHolding(s, m, stored);
      const Opened o = m.open(s);
      const bool refused = shape.entries.empty();
      // What stays at the file's end while the report shows it.
      std::string kept = refused ? shape.text + "\r\n" : "";

      // The checking load (the smart calculator's loader among them).
      EXPECT_EQ(ListLines(*o.constants), Expected(shape));
      EXPECT_EQ(FileBytes(store), stored);
      EXPECT_EQ(o.frame->Visible(), refused);
      if (refused) {
        std::string shown = shape.text;
        const std::vector<std::string> report = ListLines(*o.report);
        EXPECT_NE(std::find(report.begin(), report.end(), MarkControlBytes(shown)), report.end());
      }
      auto holds = [&](const std::vector<std::string>& entries, const char* step) {
        SCOPED_TRACE(step);
        const std::vector<std::string> listed = ListLines(*o.constants);
        EXPECT_EQ(BlankFree(listed), BlankFree(entries));
        EXPECT_EQ(FileBytes(store), CrlfLines(listed) + kept);
      };

      // Storing a new constant.
      o.define("S = 1");
      std::vector<std::string> entries = Expected(shape);
      entries.insert(entries.begin(), "S = 1");
      holds(entries, "a constant stored");
      // Grouping, which loads the store again.
      o.group->userClick();
      EXPECT_EQ(o.frame->Visible(), refused);
      holds(entries, "grouped");
      // Delete and undo write the store.
      o.constants->setListIndex(1);
      o.remove->userClick();
      std::vector<std::string> rest = entries;
      rest.erase(rest.begin() + 1);
      // A repetition of the name deleted is that name's entry now: listed,
      // as the next start lists it, and no longer kept for the report.
      if (shape.repeats) {
        rest.push_back(shape.text);
        kept.clear();
      }
      holds(rest, "deleted");
      o.undo->userClick();
      std::swap(entries[0], entries[1]);
      holds(entries, "undone");
      // The report's Close: only now the refused line leaves the file.
      o.close->userClick();
      EXPECT_EQ(FileBytes(store), CrlfLines(ListLines(*o.constants)));
    }
  }
}

TEST(ConstantLineShapes, SaveRefusesWhatTheStoreWouldDropAndTakesTheRest) {
  for (const Module& m : kModules) {
    for (const Shape& shape : kShapes) {
      SCOPED_TRACE(std::string(m.name) + ": " + shape.what);
      Shell s;
      const std::string store = StoreHolding(s, m, "Q = 3\r\nR = 4\r\n");
      const Opened o = m.open(s);
      StoreEditWindow& e = o.edit();
      const std::string text = Between(shape);
      e.Text1.setText(text);
      s.tp.messageBox().calls.clear();
      e.cmdSaveButton.userClick();
      if (shape.entries.empty()) {
        // Said with the line, which stays selected in the user's text; the
        // store is as it was.
        const std::string said =
            shape.repeats ? "A line above gives this name its value already: " : "The following input line is wrong: ";
        EXPECT_EQ(MessagePrompts(s.tp), std::vector<std::string>{said + shape.text});
        EXPECT_EQ(e.Text1.SelStart(), 7);
        EXPECT_EQ(e.Text1.SelLength(), static_cast<long>(shape.text.size()));
        EXPECT_EQ(e.Text1.Text(), text);
        EXPECT_EQ(ListLines(*o.constants), (std::vector<std::string>{"Q = 3", "R = 4"}));
        EXPECT_EQ(FileBytes(store), "Q = 3\r\nR = 4\r\n");
      } else {
        // Saved, reloaded, grouped and loaded again: the lines stay.
        EXPECT_EQ(MessagePrompts(s.tp), std::vector<std::string>{});
        EXPECT_FALSE(o.frame->Visible());
        EXPECT_EQ(BlankFree(ListLines(*o.constants)), BlankFree(Expected(shape)));
        EXPECT_EQ(FileBytes(store), CrlfLines(ListLines(*o.constants)));
      }
    }
  }
}

// A line the list shows stays in the file when a constant is stored, also
// one that is no constant's (a list is filled from a file that could not
// be read before, without the checking load).
TEST(ConstantLineShapes, StoringAConstantKeepsEveryLineTheListShows) {
  const std::vector<std::string> shown = {"Q = 3", "= 5", "'x", "1 = 5", "R = 4"};
  const struct {
    const Module& module;
    std::function<CalcStore&(Shell&)> store;
  } writers[] = {
      {kModules[0], [](Shell& s) -> CalcStore& { return s.p.windows().form<form4>("form4").constantStore(); }},
      {kModules[2], [](Shell& s) -> CalcStore& { return s.p.windows().form<frmPlott>("frmPlott").constantStore(); }},
  };
  for (const auto& w : writers) {
    SCOPED_TRACE(w.module.name);
    Shell s;
    const Opened o = w.module.open(s);
    ASSERT_TRUE(w.store(s).Replace(shown));
    o.define("S = 1");
    std::vector<std::string> listed = ListLines(*o.constants);
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(std::vector<std::string>(listed.begin() + 1, listed.end()), shown);
    EXPECT_EQ(FileBytes(s.user() + "/" + w.module.file), CrlfLines(listed));
  }
}

}  // namespace
}  // namespace kv::test
