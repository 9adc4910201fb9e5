// What the calculators' stores leave on disk, step by step, for comparing two
// builds: a seeded run writes the six stores with lines of every kind (names
// in any letter case and with blanks, repeated names and expressions,
// grouping numbers, lines the checks refuse, lines without a value, empty and
// blank lines, tabs, CR LF, LF and CR line ends) and takes each calculator
// through its steps: opened, each edit window opened, a character changed and
// Save, Save again, a line added and Save, a report of refused lines closed,
// the Group button.
// After each step it prints a digest of every file under Documents, of the
// six store lists, of the edit windows' texts and of the messages shown. Two
// builds that print the same digests for the same arguments wrote the same
// bytes and showed the same texts.
//
//   bench_store_files --seed=7 --lines=30000           lines of the generated lengths
//   bench_store_files --seed=7 --lines=1000000 --width=64   lines padded to 64 characters
//
// Runs on the offscreen platform with the program's own font metrics, so that
// the comments line up as they do for the user.
#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/form_h.h"
#include "app/shell.h"
#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "common/program.h"
#include "common/store_edit_window.h"
#include "common/store_files.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "platform/qt/qt_services.h"
#include "platform/testing/headless.h"
#include "plot/frm_plott.h"

namespace {

namespace fs = std::filesystem;

std::uint64_t Fnv(std::string_view bytes, std::uint64_t h = 14695981039346656037ull) {
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// ---- the stores' lines ----

class Lines {
 public:
  explicit Lines(std::uint64_t seed) : random_(seed) {}

  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool chance(int percent) { return pick(100) < percent; }

  std::string blanks() { return std::string(static_cast<std::size_t>(chance(70) ? 0 : pick(3) + 1), ' '); }

  std::string name() {
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_";
    std::string n(1, kLetters[pick(53)]);
    const int length = pick(6);
    for (int i = 0; i < length; ++i) {
      if (chance(8)) n += ' ';
      n += chance(20) ? static_cast<char>('0' + pick(10)) : kLetters[pick(53)];
    }
    return n;
  }

  std::string number() {
    std::string v = chance(20) ? "-" : "";
    v += std::to_string(pick(100000));
    if (chance(40)) v += "." + std::to_string(pick(1000));
    if (chance(10)) v += std::string("E") + (chance(50) ? "-" : "+") + std::to_string(pick(30));
    return v;
  }

  std::string expression() {
    static const char* const kParts[] = {"X", "SIN(X)", "2", "A_1", "x^2", "3.5", "(X+1)", "COS(Y)", "Z", "y"};
    static const char* const kOps[] = {"+", "-", "*", "/", "^", "\\"};
    std::string e = kParts[pick(10)];
    const int terms = pick(4);
    for (int i = 0; i < terms; ++i) e += blanks() + kOps[pick(6)] + blanks() + kParts[pick(10)];
    return e;
  }

  std::string comment() {
    if (chance(50)) return "";
    std::string c = blanks() + "'";
    if (chance(35)) c += blanks() + std::string(static_cast<std::size_t>(pick(2)), '0') + std::to_string(pick(12)) + blanks();
    static const char* const kWords[] = {"note", "rate", "x=5", "Gruppe", "\tTab", "wide WWW", "small ii", "\xE9t\xE9"};
    const int words = pick(4);
    for (int i = 0; i < words; ++i) c += (i ? " " : "") + std::string(kWords[pick(8)]);
    return c;
  }

  // A line of a constant store, or of a formula store; with `refused`, also
  // lines that the store's check refuses (an edit window's Save refuses its
  // text while it holds one).
  std::string line(bool constants, bool refused, std::vector<std::string>& names) {
    int kind = pick(100);
    if (!refused && kind >= 5 && kind < 15) kind = 15 + pick(85);
    std::string n = !names.empty() && kind < 8 ? Respelled(names[static_cast<std::size_t>(pick(static_cast<int>(names.size())))]) : name();
    if (names.size() < 5000 && chance(30)) names.push_back(n);
    if (kind < 3) return "";
    if (kind < 5) return std::string(static_cast<std::size_t>(pick(4) + 1), ' ');
    if (constants) {
      if (kind < 9) return n + blanks() + "=" + blanks() + number() + "+" + number() + comment();  // refused: a sum
      if (kind < 11) return n + "=" + comment();                                                  // no value
      if (kind < 12) return std::to_string(pick(9)) + n + "=1";                                   // refused name
      if (kind < 13) return n + (chance(50) ? "$=1" : "\xE4=1 'c");                                  // refused name
      if (kind < 14) return "= 5";                                                                // no name
      if (kind < 15) return "'" + n + "=" + number();                                             // "=" in the comment
      return blanks() + n + blanks() + "=" + blanks() + number() + comment() + blanks();
    }
    if (kind < 9) return expression() + "," + number();            // refused
    if (kind < 11) return n + "=" + comment();                      // no value
    if (kind < 13) return "y=X$" + comment();                       // refused
    if (kind < 30) return blanks() + Respelled(expression()) + comment();  // an expression alone, maybe repeated
    if (kind < 35) return "2+3" + comment();                        // repeated often
    return blanks() + n + blanks() + "=" + blanks() + expression() + comment() + blanks();
  }

  // The same name or expression as the user might type it again: other
  // letter case, other blanks.
  std::string Respelled(std::string s) {
    for (char& c : s)
      if (c >= 'a' && c <= 'z' && chance(30)) c = static_cast<char>(c - 32);
      else if (c >= 'A' && c <= 'Z' && chance(30)) c = static_cast<char>(c + 32);
    if (chance(30)) s.insert(static_cast<std::size_t>(pick(static_cast<int>(s.size()) + 1)), " ");
    return s;
  }

 private:
  std::mt19937_64 random_;
};

// A store file of `count` lines, each padded in its comment to `width`
// characters when width is given, with the line ends of one kind.
void WriteStore(const std::string& path, Lines& g, bool constants, std::size_t count, std::size_t width) {
  const bool refused = g.chance(30);
  const int ends = g.pick(10);
  const char* end = ends < 7 ? "\r\n" : ends < 8 ? "\n" : ends < 9 ? "\r" : nullptr;  // nullptr: mixed
  std::vector<std::string> names;
  std::string out;
  for (std::size_t k = 0; k < count; ++k) {
    std::string line = g.line(constants, refused, names);
    if (width > 0 && !line.empty() && line.size() < width) {
      if (line.find('\'') == std::string::npos) line += " '";
      line.resize(width, 'n');
    }
    out += line;
    if (k + 1 < count || g.chance(80)) out += end ? end : (g.chance(80) ? "\r\n" : g.chance(50) ? "\n" : "\r");
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << out;
}

// ---- the run ----

struct Quiet {
  static void Drop(QtMsgType, const QMessageLogContext&, const QString&) {}
  Quiet() { qInstallMessageHandler(Drop); }
};

struct App {
  Quiet quiet;
  int argc = 1;
  char name[20] = "bench_store_files";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
};

struct Session {
  std::string documents;
  kv::HeadlessFakes fakes;
  kv::Program program;
  std::size_t messagesSeen = 0;
  explicit Session(const std::string& root, kv::HeadlessServices headless)
      : documents(root + "/Documents"), fakes(headless.fakes), program(std::move(headless.services)) {
    program.services().textMetrics = std::make_unique<kv::QtTextMetrics>();
    kv::RegisterProgramWindows(program);
    kv::StartProgram(program);
  }
  kv::FormH& main() { return program.windows().form<kv::FormH>("FormH"); }
  kv::form4& uni() { return program.windows().form<kv::form4>("form4"); }
  kv::frmPlott& plot() { return program.windows().form<kv::frmPlott>("frmPlott"); }
  kv::smallfrm4& smart() { return program.windows().form<kv::smallfrm4>("smallfrm4"); }
};

// Every file under the documents folder, the store lists and the messages
// since the last digest.
void Digest(Session& s, const std::string& step) {
  std::printf("== %s\n", step.c_str());
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(s.documents))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    std::ifstream in(f, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::printf("file %s %zu %016llx\n", fs::relative(f, s.documents).c_str(), bytes.size(),
                static_cast<unsigned long long>(Fnv(bytes)));
  }
  for (const kv::StoreInfo& store : kv::Stores()) {
    if (store.tapeName.empty() || !s.program.windows().loadedForm(std::string(store.list.window.name))) continue;
    const kv::ListBox& list = kv::StoreListBox(s.program, store);
    std::uint64_t h = Fnv("");
    for (int i = 0; i < list.ListCount(); ++i) h = Fnv(list.List(i) + "\n", h);
    std::printf("list %s %d %016llx\n", std::string(store.tapeName).c_str(), list.ListCount(),
                static_cast<unsigned long long>(h));
  }
  // What the edit windows show.
  for (const char* name : {"frmUniEdit1", "frmUniEdit2", "frmPlottEdit1", "frmPlottEdit2", "frmSmartEdit1",
                           "frmSmartEdit2"}) {
    auto* edit = dynamic_cast<kv::StoreEditWindow*>(s.program.windows().loadedForm(name));
    if (!edit) continue;
    const std::string& text = edit->Text1.Text();
    std::printf("text %s %s %zu %016llx\n", name, edit->Visible() ? "shown" : "hidden", text.size(),
                static_cast<unsigned long long>(Fnv(text)));
  }
  const auto& calls = s.fakes.messageBox->calls;
  for (; s.messagesSeen < calls.size(); ++s.messagesSeen) {
    std::string prompt = calls[s.messagesSeen].prompt;
    const std::uint64_t h = Fnv(prompt);
    prompt.resize(std::min<std::size_t>(prompt.size(), 60));
    for (char& c : prompt)
      if (c == '\r' || c == '\n') c = ' ';
    std::printf("message %016llx %s\n", static_cast<unsigned long long>(h), prompt.c_str());
  }
  std::fflush(stdout);
}

void Step(Session& s, const std::string& name, const std::function<void()>& action) {
  try {
    action();
  } catch (const std::exception& e) {
    std::printf("exception %s\n", e.what());
  }
  Digest(s, name);
}

struct Calc {
  const char* key;
  std::function<void(Session&)> open;
  std::function<void(Session&, bool equations)> edit;
  const char* windows[2];
  std::function<void(Session&)> closeReport;
  // The Group button beside the formula store (none in the smart calculator).
  std::function<void(Session&)> group;
};

kv::StoreEditWindow& EditWindow(Session& s, const char* name) {
  return dynamic_cast<kv::StoreEditWindow&>(s.program.windows().form(name));
}

void Run(Session& s, const Calc& calc, Lines& g) {
  const std::string key = calc.key;
  Step(s, key + " opened", [&] { calc.open(s); });
  Step(s, key + " report closed", [&] { calc.closeReport(s); });
  if (calc.group) Step(s, key + " Group", [&] { calc.group(s); });
  for (const bool equations : {true, false}) {
    const std::string w = key + (equations ? " edit1" : " edit2");
    Step(s, w + " opened", [&] { calc.edit(s, equations); });
    kv::StoreEditWindow& e = EditWindow(s, calc.windows[equations ? 0 : 1]);
    Step(s, w + " a character changed, Save", [&] {
      e.Text1.SetFocus();
      e.Text1.userSelect(0, 1);
      e.Text1.userType(equations ? "Q" : "k");
      e.cmdSaveButton.userClick();
    });
    Step(s, w + " Save again", [&] { e.cmdSaveButton.userClick(); });
    Step(s, w + " a line added, Save", [&] {
      e.Text1.setText(e.Text1.Text() + (equations ? "Y = X*" + std::to_string(g.pick(100)) + " '3 added"
                                                  : "added" + std::to_string(g.pick(100)) + " = 7 '2 added") +
                      "\r\n");
      e.cmdSaveButton.userClick();
    });
    Step(s, w + " opened again", [&] { calc.edit(s, equations); });
    Step(s, w + " report closed", [&] { calc.closeReport(s); });
    if (calc.group) Step(s, w + " Group", [&] { calc.group(s); });
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::uint64_t seed = 1;
  std::size_t lines = 2000, width = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a.rfind("--seed=", 0) == 0) seed = std::stoull(a.substr(7));
    else if (a.rfind("--lines=", 0) == 0) lines = std::stoul(a.substr(8));
    else if (a.rfind("--width=", 0) == 0) width = std::stoul(a.substr(8));
    else return 2;
  }
  const std::string root = (fs::temp_directory_path() / ("kv-bench-store-files-" + std::to_string(::getpid()))).string();
  fs::remove_all(root);
  fs::create_directories(root + "/Documents/KVLuser");
  fs::create_directories(root + "/Program");
  Lines g(seed);
  const char* files[] = {"UniEquations.txt", "UniConstants.txt", "PlotEquations.txt",
                         "PlotConstants.txt", "SmartEquations.txt", "SmartConstants.txt"};
  for (int i = 0; i < 6; ++i) {
    // Some stores small, so that their comments are measured line by line.
    const std::size_t count = g.chance(25) ? static_cast<std::size_t>(g.pick(300)) : lines;
    WriteStore(root + "/Documents/KVLuser/" + files[i], g, i % 2 == 1, count, width);
  }
  {
    App app;
    Session s(root, kv::MakeHeadless(root + "/Documents", root + "/Program"));
    Digest(s, "started");
    const Calc calcs[] = {
        {"uni", [](Session& x) { x.main().cmdfRechner_Click(); },
         [](Session& x, bool eq) { (eq ? x.uni().cmdEdit1 : x.uni().cmdEdit2).userClick(); },
         {"frmUniEdit1", "frmUniEdit2"},
         [](Session& x) {
           if (x.uni().FrameList2.Visible()) x.uni().cmdList2.userClick();
         },
         [](Session& x) { x.uni().cmdG.userClick(); }},
        {"plot", [](Session& x) { x.main().cmdFkt_Click(); },
         [](Session& x, bool eq) { (eq ? x.plot().cmdPlottEdit1 : x.plot().cmdPlottEdit2).userClick(); },
         {"frmPlottEdit1", "frmPlottEdit2"},
         [](Session& x) {
           if (x.plot().FrameList1.Visible()) x.plot().cmdList1.userClick();
         },
         [](Session& x) { x.plot().cmdG.userClick(); }},
        {"smart",
         [](Session& x) {
           x.main().cmdfRechner_Click();
           x.uni().mnusmartRechner_Click();
         },
         [](Session& x, bool eq) { (eq ? x.smart().cmdEdit1 : x.smart().cmdEdit2).userClick(); },
         {"frmSmartEdit1", "frmSmartEdit2"},
         [](Session& x) {
           if (x.smart().FrameList2.Visible()) x.smart().cmdList2.userClick();
         },
         nullptr},
    };
    for (const Calc& calc : calcs) Run(s, calc, g);
  }
  fs::remove_all(root);
  return 0;
}
