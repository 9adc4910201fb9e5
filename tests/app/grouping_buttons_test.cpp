// Every button that groups stores, as the user clicks it: the stores it
// groups hold their own lines in their grouped order afterwards, file and
// list alike, and no other store file changes. Once after the user stored a line out of its
// order, once after another program wrote the store's file anew (some lines
// moved, one gone, one new): the grouping works on what the file holds then,
// and the line the other program took out leaves the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "common/line_text.h"
#include "common/sub_eq_window.h"
#include "platform/services/files.h"
#include "plot/frm_plott.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// A line of the store's own kind, numbered, with a grouping number in its
// comment where `group` is not empty.
std::string LineOf(const std::string& file, int n, const std::string& group = "") {
  const std::string k = std::to_string(n);
  std::string line;
  if (file.find("SubEquations") != std::string::npos) line = "S" + k + " = X+" + k;
  else if (file.find("Constants") != std::string::npos) line = "K" + k + "=" + k;
  else if (file == "PlotEquations.txt") line = "Y" + k + "=X+" + k;
  else line = k + "+" + k;
  return group.empty() ? line : line + " '" + group + " note";
}

// Each store as the windows open on it: in its grouped order (numbered
// lines by number, then the others as they stand).
Lines Shown(const std::string& f) { return {LineOf(f, 1, "1"), LineOf(f, 2, "2"), LineOf(f, 3), LineOf(f, 4)}; }

// What another program writes over it: lines 1 and 2 swapped and moved
// below the others, line 3 taken out, line 5 new; and that file grouped.
Lines WrittenOutside(const std::string& f) {
  return {LineOf(f, 4), LineOf(f, 2, "2"), LineOf(f, 5), LineOf(f, 1, "1")};
}
Lines WrittenOutsideGrouped(const std::string& f) {
  return {LineOf(f, 1, "1"), LineOf(f, 2, "2"), LineOf(f, 4), LineOf(f, 5)};
}

// Line 5 stored by the user goes on top, out of the grouped order.
Lines StoredGrouped(const std::string& f) {
  return {LineOf(f, 1, "1"), LineOf(f, 2, "2"), LineOf(f, 5), LineOf(f, 3), LineOf(f, 4)};
}

const char* const kStoreFiles[] = {"UniEquations.txt",   "UniConstants.txt",    "PlotEquations.txt",
                                   "PlotConstants.txt",  "SmartEquations.txt",  "SmartConstants.txt",
                                   "UniSubEquations.txt", "PlotSubEquations.txt"};

// A button that groups stores as the user clicks it: the Group buttons the
// windows show, and the edit buttons that group their stores as they open
// (the smart calculator groups by these alone).
struct GroupingButton {
  const char* name;
  std::vector<const char*> files;  // the first one's window holds the button
  std::function<CommandButton&(Program&)> button;
};

const GroupingButton kButtons[] = {
    {"universal calculator, Group", {"UniEquations.txt", "UniConstants.txt"},
     [](Program& p) -> CommandButton& { return Uni(p).cmdG; }},
    {"universal calculator, Edit input storage", {"UniEquations.txt", "UniConstants.txt"},
     [](Program& p) -> CommandButton& { return Uni(p).cmdEdit1; }},
    {"universal calculator, Edit constant storage", {"UniConstants.txt"},
     [](Program& p) -> CommandButton& { return Uni(p).cmdEdit2; }},
    {"plot window, Group", {"PlotEquations.txt", "PlotConstants.txt"},
     [](Program& p) -> CommandButton& { return Plot(p).cmdG; }},
    {"smart calculator, Edit input storage", {"SmartEquations.txt", "SmartConstants.txt"},
     [](Program& p) -> CommandButton& { return Smart(p).cmdEdit1; }},
    {"smart calculator, Edit constant storage", {"SmartConstants.txt"},
     [](Program& p) -> CommandButton& { return Smart(p).cmdEdit2; }},
    {"universal sub-equations, Group", {"UniSubEquations.txt"},
     [](Program& p) -> CommandButton& { return SubEq(p, "frmUniSubEq").SubEqcmdG; }},
    {"plot sub-equations, Group", {"PlotSubEquations.txt"},
     [](Program& p) -> CommandButton& { return SubEq(p, "frmPlottSubEq").SubEqcmdG; }},
};

const UserStore& StoreOf(const std::vector<UserStore>& stores, const std::string& file) {
  for (const UserStore& s : stores)
    if (file == s.file) return s;
  throw std::logic_error("no store " + file);
}

// Every file of the user folder but the ones named, with its bytes.
std::map<std::string, std::string> OtherFiles(const std::string& folder, const std::vector<const char*>& leftOut) {
  std::map<std::string, std::string> out;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    bool left = false;
    for (const char* f : leftOut) left = left || name == f;
    if (!left) out[name] = FileBytes(e.path().string());
  }
  return out;
}

std::string Joined(const Lines& lines) {
  std::string out;
  for (const std::string& l : lines) out += "[" + l + "]";
  return out;
}

enum class Way { Stored, WrittenOutside };

std::string RunCase(const GroupingButton& b, Way way) {
  const std::vector<UserStore> stores = UserStores();
  StoreSession r;
  fs::create_directories(r.user());
  for (const char* f : kStoreFiles) WriteFileBytes(r.user() + "/" + f, CrlfLines(Shown(f)));
  r.start();
  StoreOf(stores, b.files.front()).open(r.p);
  std::string failure;
  for (const char* f : b.files) {
    const UserStore& s = StoreOf(stores, f);
    if (Stripped(ListLines(*s.list(r.p))) != Stripped(Shown(f))) failure += std::string(" ") + f + " opened as" +
                                                                            Joined(ListLines(*s.list(r.p))) + ";";
    if (way == Way::Stored) s.store(r.p, LineOf(f, 5));
    else WriteFileBytes(r.user() + "/" + f, CrlfLines(WrittenOutside(f)));
  }
  const auto others = OtherFiles(r.user(), b.files);
  const std::size_t said = r.said();
  CommandButton& button = b.button(r.p);
  if (!button.Visible()) failure += " the button is not shown;";
  button.userClick();
  for (const std::string& m : r.saidSince(said)) failure += " said: " + m + ";";
  for (const char* f : b.files) {
    const Lines want = Stripped(way == Way::Stored ? StoredGrouped(f) : WrittenOutsideGrouped(f));
    const Lines file = Stripped(SplitLines(FileBytes(r.user() + "/" + f)));
    const Lines list = Stripped(ListLines(*StoreOf(stores, f).list(r.p)));
    if (file != want) failure += std::string(" ") + f + " holds " + Joined(file) + ";";
    if (list != want) failure += std::string(" ") + f + "'s list shows " + Joined(list) + ";";
  }
  for (const auto& [name, bytes] : OtherFiles(r.user(), b.files)) {
    const auto before = others.find(name);
    if (before == others.end()) failure += " " + name + " was made;";
    else if (before->second != bytes) failure += " " + name + " changed to " + Joined(SplitLines(bytes)) + ";";
  }
  if (failure.empty()) return "";
  return std::string(b.name) + (way == Way::Stored ? ", after a line stored:" : ", after another program wrote:") +
         failure + "\n";
}

TEST(GroupingButtons, EachGroupsItsOwnStoresAfterALineStoredAndLeavesTheOthers) {
  std::string failures;
  for (const GroupingButton& b : kButtons) failures += RunCase(b, Way::Stored);
  EXPECT_EQ(failures, "");
}

TEST(GroupingButtons, EachGroupsWhatAnotherProgramWroteAndShowsIt) {
  std::string failures;
  for (const GroupingButton& b : kButtons) failures += RunCase(b, Way::WrittenOutside);
  EXPECT_EQ(failures, "");
}

// Another program writes a constant store while the user is in another
// window; back in the store's window the user groups it. The grouping
// shows the store as the window's opening would: the lines that are no
// constants ("X+1", and "Z = X+1" while X has no value) are not listed, and
// the window's report names them.
TEST(GroupingButtons, AGroupAfterComingBackShowsTheConstantsAsTheOpeningDoes) {
  const auto universalAndSmart = [](Program& p) {
    Main(p).cmdfRechner_Click();
    Uni(p).mnusmartRechner_Click();
  };
  const struct {
    const char* file;
    std::function<void(Program&)> open;  // the store's window, and another one beside it
    std::function<Form&(Program&)> window;
    std::function<Form&(Program&)> beside;
    std::function<CommandButton&(Program&)> group;
    std::function<Frame&(Program&)> report;
    std::function<ListBox&(Program&)> reportLines;
  } cases[] = {
      {"UniConstants.txt", universalAndSmart,
       [](Program& p) -> Form& { return Uni(p); }, [](Program& p) -> Form& { return Smart(p); },
       [](Program& p) -> CommandButton& { return Uni(p).cmdG; },
       [](Program& p) -> Frame& { return Uni(p).FrameList2; }, [](Program& p) -> ListBox& { return Uni(p).List2; }},
      {"PlotConstants.txt",
       [](Program& p) {
         Main(p).cmdFkt_Click();
         Plot(p).findMenu("mnusmartRechner").userClick();
       },
       [](Program& p) -> Form& { return Plot(p); }, [](Program& p) -> Form& { return Smart(p); },
       [](Program& p) -> CommandButton& { return Plot(p).cmdG; },
       [](Program& p) -> Frame& { return Plot(p).FrameList1; }, [](Program& p) -> ListBox& { return Plot(p).List1; }},
      {"SmartConstants.txt", universalAndSmart,
       [](Program& p) -> Form& { return Smart(p); }, [](Program& p) -> Form& { return Uni(p); },
       [](Program& p) -> CommandButton& { return Smart(p).cmdEdit2; },
       [](Program& p) -> Frame& { return Smart(p).FrameList2; },
       [](Program& p) -> ListBox& { return Smart(p).List2; }},
  };
  const std::vector<UserStore> stores = UserStores();
  std::string failures;
  for (const auto& c : cases) {
    StoreSession r;
    const std::string path = r.user() + "/" + c.file;
    fs::create_directories(r.user());
    WriteFileBytes(path, "A = 5\r\n");
    r.start();
    c.open(r.p);
    r.p.windows().activate(c.beside(r.p));
    WriteFileBytes(path, "Z = X+1\r\nA = 5\r\nX+1\r\n");
    r.p.windows().activate(c.window(r.p));
    c.group(r.p).userClick();
    std::string failure;
    const Lines listed = ListLines(*StoreOf(stores, c.file).list(r.p));
    if (listed != Lines{"A = 5"}) failure += " the list shows " + Joined(listed) + ";";
    const Lines reported = ListLines(c.reportLines(r.p));
    if (!c.report(r.p).Visible() || reported.empty() || reported.back() != "X+1")
      failure += " the report shows " + Joined(reported) + ";";
    if (!failure.empty()) failures += std::string(c.file) + ":" + failure + "\n";
  }
  EXPECT_EQ(failures, "");
}

}  // namespace
}  // namespace kv::test
