// Every file a window reads at the largest size it accepts, in each shape:
//   long       lines of the longest a window takes, up to its bound of bytes
//   short      the shortest lines, up to its bound of lines
//   one-line   a single line of the longest a window takes
//   huge-line  a single line up to the bound of bytes (longer than any window
//              takes: refused as it is read)
//   both       both bounds at once: as many lines as the window takes, each as
//              long as the bound of bytes allows
// and the first run of each calculator after opening on its two stores of
// that shape; and each calculator opened on a constant store of a million
// refused lines (kept in the file until the report's Close), a constant
// stored beside them, and the report's Close. With the real Qt presenter on the offscreen platform, the whole
// program's windows registered; each case runs in a process of its own (its
// files made by another process before it), so that the peak memory
// (getrusage ru_maxrss) is that case's alone. Per case: processor time from
// the user's step (the window opened on its store, the file chosen in a Load
// menu or at a button, the first line run) until the presenter has applied
// every change and the windows have painted, the process's processor time and
// its peak memory.
//
//   bench_file_bounds                    every case in every shape, one table
//   bench_file_bounds uni-eq plot-pairs  the cases named
//   bench_file_bounds --shape=both,one-line smart-run   the shapes named
//   bench_file_bounds --here uni-eq short   one case in this process (perf)
#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/form_h.h"
#include "app/shell.h"
#include "calc/smart/smallfrm4.h"
#include "calc/universal/form4.h"
#include "common/file_content.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "common/store_edit_window.h"
#include "common/sub_eq_window.h"
#include "common/store_state.h"
#include "common/value_pair_files.h"
#include "common/window_names.h"
#include "interpolation/interpolation_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_file.h"
#include "matrix/matrix_windows.h"
#include "platform/model/list_box.h"
#include "platform/model/menu.h"
#include "platform/model/rich_text_box.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"
#include "platform/qt/qt_services.h"
#include "platform/services/files.h"
#include "platform/testing/headless.h"
#include "plot/frm_plott.h"

namespace {

namespace fs = std::filesystem;

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

double ProcessorSeconds() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return Seconds(u.ru_utime) + Seconds(u.ru_stime);
}

struct Session {
  std::string documents;
  kv::HeadlessFakes fakes;
  kv::Program program;
  kv::Presenter presenter;
  explicit Session(const std::string& root, kv::HeadlessServices headless)
      : documents(root + "/Documents"), fakes(headless.fakes), program(std::move(headless.services)),
        presenter(program.windows()) {
    // Started as the user starts it: the stores are read from KVLuser.
    kv::RegisterProgramWindows(program);
    kv::StartProgram(program);
  }
  std::string file(const std::string& name) const { return documents + "/" + name; }
  std::string said() const {
    if (fakes.messageBox->calls.empty()) return "";
    std::string s = fakes.messageBox->calls.back().prompt;
    for (char& c : s)
      if (c == '\r' || c == '\n') c = ' ';
    return "; said: " + s.substr(0, 120);
  }
  void screen() {
    presenter.flush();
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }
  kv::FormH& main() { return program.windows().form<kv::FormH>("FormH"); }
  kv::form4& uni() { return program.windows().form<kv::form4>("form4"); }
  kv::frmPlott& plot() { return program.windows().form<kv::frmPlott>("frmPlott"); }
  kv::smallfrm4& smart() { return program.windows().form<kv::smallfrm4>("smallfrm4"); }
};

// The lines of a file, written as the file's bytes (CR LF) by a generator
// that gives line k of count.
void WriteGenerated(const std::string& path, std::size_t count, const std::function<std::string(std::size_t)>& line) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string block;
  for (std::size_t k = 0; k < count; ++k) {
    block += line(k);
    block += "\r\n";
    if (block.size() > (std::size_t{1} << 20)) {
      out << block;
      block.clear();
    }
  }
  out << block;
}

// A line of `length` characters: the head, then the filler repeated.
std::string Padded(std::string head, const std::string& filler, std::size_t length) {
  while (head.size() + filler.size() <= length) head += filler;
  head.resize(length, ' ');
  return head;
}

enum class Shape { Long, Short, OneLine, HugeLine, Both };

struct ShapeName {
  Shape shape;
  const char* name;
};
constexpr ShapeName kShapes[] = {{Shape::Long, "long"},
                                 {Shape::Short, "short"},
                                 {Shape::OneLine, "one-line"},
                                 {Shape::HugeLine, "huge-line"},
                                 {Shape::Both, "both"}};

// The longest line a calculator takes, and a store line at both bounds at
// once: a million lines of 64 characters and their line ends within 64 MB.
constexpr std::size_t kCalcLine = 32700;
constexpr std::size_t kBothLine = 64;
static_assert(kv::kMaxReadLines * (kBothLine + 2) <= kv::kMaxReadBytes);

struct Case {
  const char* key;
  const char* title;
  // Makes the files in the Documents folder; says what the shape gives, ""
  // when the case has no such shape.
  std::function<std::string(const std::string& documents, Shape shape)> prepare;
  // The user's step; returns what is left to see.
  std::function<std::string(Session& s)> step;
  // What is shown before the step (a window the file is chosen in).
  std::function<void(Session& s)> before;
};

// Lines of a store: line k of `count` lines of `length` characters
// (distinct, each a line the store takes), "" for a shape that is none.
std::string WriteStore(const std::string& path, bool constants, Shape shape) {
  auto line = [constants](std::size_t k, std::size_t length) {
    return constants ? Padded("C" + std::to_string(k) + "=" + std::to_string(k) + " '", "note ", length)
                     : Padded(std::to_string(k), "+1", length);
  };
  switch (shape) {
    case Shape::Long: {
      const std::size_t count = kv::kMaxReadBytes / (kCalcLine + 2);
      WriteGenerated(path, count, [&](std::size_t k) { return line(k, kCalcLine); });
      return std::to_string(count) + " lines of 32,700 characters";
    }
    case Shape::Short:
      WriteGenerated(path, kv::kMaxReadLines, [constants](std::size_t k) {
        return constants ? "C" + std::to_string(k) + "=1" : std::to_string(k) + "+1";
      });
      return std::to_string(kv::kMaxReadLines) + " short lines";
    case Shape::OneLine:
      WriteGenerated(path, 1, [&](std::size_t) { return line(0, kCalcLine); });
      return "one line of 32,700 characters";
    case Shape::HugeLine:
      WriteGenerated(path, 1, [&](std::size_t) { return line(0, kv::kMaxReadBytes - 2); });
      return "one line of 64 MB (refused)";
    case Shape::Both:
      WriteGenerated(path, kv::kMaxReadLines, [&](std::size_t k) { return line(k, kBothLine); });
      return std::to_string(kv::kMaxReadLines) + " lines of 64 characters";
  }
  return "";
}

// A store read when its window opens.
Case StoreCase(const char* key, const char* title, const char* file, bool constants,
               std::function<kv::ListBox&(Session&)> list, std::function<void(Session&)> open) {
  Case c{key, title, nullptr, nullptr, nullptr};
  c.prepare = [file, constants](const std::string& documents, Shape shape) {
    return WriteStore(documents + "/KVLuser/" + file, constants, shape);
  };
  c.step = [list, open](Session& s) {
    open(s);
    return std::to_string(list(s).ListCount()) + " lines in the list";
  };
  return c;
}

// The first run of a calculator after it opened on its two stores, both of
// the shape: the window opened first, then a line run.
Case RunCase(const char* key, const char* title, const char* equations, const char* constants,
             std::function<void(Session&)> open, std::function<std::string(Session&)> run) {
  Case c{key, title, nullptr, std::move(run), std::move(open)};
  c.prepare = [equations, constants](const std::string& documents, Shape shape) -> std::string {
    if (shape == Shape::HugeLine) return "";
    WriteStore(documents + "/KVLuser/" + constants, true, shape);
    return "each store " + WriteStore(documents + "/KVLuser/" + equations, false, shape);
  };
  return c;
}

// A line typed into a calculator's field and confirmed with Return; what
// its list then holds.
template <class W>
std::string Typed(W& window, kv::RichTextBox& field, void (W::*keyPress)(kv::Integer&), const std::string& line,
                  const kv::ListBox& list) {
  field.setText(line);
  kv::Integer key = 13;
  (window.*keyPress)(key);
  return std::to_string(list.ListCount()) + " lines, the first " + list.List(0).substr(0, 20);
}

// A value-pair file chosen in a window that takes `pairs` pairs.
Case PairCase(const char* key, const char* title, std::size_t pairs, std::function<void(Session&)> before,
              std::function<std::string(Session&)> choose) {
  Case c{key, title, nullptr, nullptr, std::move(before)};
  c.prepare = [pairs](const std::string& documents, Shape shape) {
    const std::string path = documents + "/pairs.txt";
    const std::size_t bytes = kv::ValuePairFileBytes(pairs) - 4096;
    std::size_t count = pairs, length = 0;
    std::string what;
    switch (shape) {
      case Shape::Long:
        length = kv::kMaxFileLineChars;
        count = bytes / (length + 2);
        what = std::to_string(count) + " pairs, lines of 32,767 characters";
        break;
      case Shape::Short:
        what = std::to_string(count) + " pairs, shortest lines";
        break;
      case Shape::OneLine:
        count = 1;
        length = kv::kMaxFileLineChars;
        what = "one pair, a line of 32,767 characters";
        break;
      case Shape::HugeLine:
        count = 1;
        length = bytes;
        what = "one pair, a line of " + std::to_string(bytes >> 20) + " MB (refused)";
        break;
      case Shape::Both:
        length = bytes / pairs - 2;
        what = std::to_string(count) + " pairs, lines of " + std::to_string(length) + " characters";
        break;
    }
    WriteGenerated(path, count + 2, [&](std::size_t k) -> std::string {
      if (k == 0) return "Value pairs";
      if (k == 1) return "DATA:";
      // x, blanks, y: the blanks pad the line.
      const std::string x = std::to_string(k - 1), y = std::to_string((k * 7919) % 1000) + ".5";
      return length > x.size() + y.size() ? x + std::string(length - x.size() - y.size(), ' ') + y : x + " " + y;
    });
    return what;
  };
  c.step = std::move(choose);
  return c;
}

// A matrix file chosen in a window that takes 999 x 999 entries.
Case MatrixCase(const char* key, const char* title, std::function<void(Session&)> before,
                std::function<std::string(Session&)> choose) {
  Case c{key, title, nullptr, nullptr, std::move(before)};
  c.prepare = [](const std::string& documents, Shape shape) {
    const std::size_t bytes = kv::kMaxMatrixFileBytes - 4096;
    long n = 999;
    std::size_t length = 0;  // of an entry's line
    bool emptyLines = false;  // an empty line after each entry
    std::string what;
    switch (shape) {
      case Shape::Long:
        length = kv::kMaxFileLineChars;
        n = static_cast<long>(std::sqrt(static_cast<double>(bytes / (length + 2))));
        what = std::to_string(n) + " x " + std::to_string(n) + " entries, lines of 32,767 characters";
        break;
      case Shape::Short:
        emptyLines = true;
        what = "999 x 999 entries, each followed by an empty line";
        break;
      case Shape::OneLine:
        n = 1;
        length = kv::kMaxFileLineChars;
        what = "1 x 1 entry, a line of 32,767 characters";
        break;
      case Shape::HugeLine:
        n = 1;
        length = bytes;
        what = "1 x 1 entry, a line of " + std::to_string(bytes >> 20) + " MB (refused)";
        break;
      case Shape::Both:
        emptyLines = true;
        length = bytes / (std::size_t{999} * 999) - 4;
        what = "999 x 999 entries of " + std::to_string(length) + " characters, each followed by an empty line";
        break;
    }
    const std::vector<std::string> head = kv::MatrixFileLines("h", "s", "t", n, n, {});
    const std::size_t entries = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    WriteGenerated(documents + "/matrix.txt", head.size() + entries * (emptyLines ? 2 : 1),
                   [&](std::size_t k) -> std::string {
                     if (k < head.size()) return head[k];
                     const std::size_t line = k - head.size();
                     if (emptyLines && line % 2 == 1) return "";
                     const std::size_t e = emptyLines ? line / 2 : line;
                     const std::string entry = length == 0 ? std::to_string(e % 9 + 1) : std::to_string(e % 997) + ".25";
                     return length > entry.size() ? std::string(length - entry.size(), ' ') + entry : entry;
                   });
    return what;
  };
  c.step = std::move(choose);
  return c;
}

// ---- a constant store of refused lines ----
// A constant store whose every line its check refuses, at both bounds: a
// million lines of 64 characters, each a sum (a constant takes one number).
// The window opens on it with the report of the lines (kept in the file
// until the report's Close), a constant is stored beside them, and the
// report is closed.
std::string WriteRefusedStore(const std::string& path, Shape shape) {
  if (shape != Shape::Both) return "";
  WriteGenerated(path, kv::kMaxReadLines, [](std::size_t k) {
    return Padded("C" + std::to_string(k) + "=" + std::to_string(k) + "+1 '", "note ", kBothLine);
  });
  return std::to_string(kv::kMaxReadLines) + " refused lines of 64 characters";
}

struct RefusedWindow {
  const char* keys[3];    // the cases: opening, a constant stored, the report's Close
  const char* titles[3];
  const char* file;
  std::function<void(Session&)> open;
  std::function<kv::ListBox&(Session&)> list, report;
  std::function<std::string(Session&)> define;  // "B = 7" and Return
  std::function<void(Session&)> close;          // the report's Close
};

std::vector<Case> RefusedStoreCases(const std::function<void(Session&)>& uniOpen,
                                    const std::function<void(Session&)>& plotOpen,
                                    const std::function<void(Session&)>& smartOpen) {
  const RefusedWindow windows[] = {
      {{"uni-refused", "uni-refused-line", "uni-refused-close"},
       {"universal calculator: opened on refused constants (UniConstants.txt)",
        "universal calculator: a constant line beside them", "universal calculator: the report's Close"},
       "UniConstants.txt", uniOpen, [](Session& s) -> kv::ListBox& { return s.uni().KonstList; },
       [](Session& s) -> kv::ListBox& { return s.uni().List2; },
       [](Session& s) { return Typed(s.uni(), s.uni().rText2, &kv::form4::rText2_KeyPress, "B = 7", s.uni().KonstList); },
       [](Session& s) { s.uni().cmdList2.userClick(); }},
      {{"plot-refused", "plot-refused-line", "plot-refused-close"},
       {"plot: opened on refused constants (PlotConstants.txt)", "plot: a constant line beside them",
        "plot: the report's Close"},
       "PlotConstants.txt", plotOpen, [](Session& s) -> kv::ListBox& { return s.plot().FunListVab; },
       [](Session& s) -> kv::ListBox& { return s.plot().List1; },
       [](Session& s) {
         return Typed(s.plot(), s.plot().rText2, &kv::frmPlott::rText2_KeyPress, "B = 7", s.plot().FunListVab);
       },
       [](Session& s) { s.plot().cmdList1.userClick(); }},
      {{"smart-refused", "smart-refused-line", "smart-refused-close"},
       {"smart calculator: opened on refused constants (SmartConstants.txt)",
        "smart calculator: a constant line beside them", "smart calculator: the report's Close"},
       "SmartConstants.txt", smartOpen, [](Session& s) -> kv::ListBox& { return s.smart().ListLGSVab; },
       [](Session& s) -> kv::ListBox& { return s.smart().List2; },
       [](Session& s) {
         return Typed(s.smart(), s.smart().smrText2, &kv::smallfrm4::smrText2_KeyPress, "B = 7",
                      s.smart().ListLGSVab);
       },
       [](Session& s) { s.smart().cmdList2.userClick(); }},
  };
  std::vector<Case> cases;
  for (const RefusedWindow& w : windows) {
    const std::string file = w.file;
    auto prepare = [file](const std::string& documents, Shape shape) {
      return WriteRefusedStore(documents + "/KVLuser/" + file, shape);
    };
    // What the window shows, and how large the store's file is now.
    auto seen = [w, file](Session& s) {
      return std::to_string(w.list(s).ListCount()) + " lines in the list, " +
             std::to_string(w.report(s).ListCount()) + " in the report, the file " +
             std::to_string(kv::FileLength(s.file("KVLuser/" + file)) >> 20) + " MB";
    };
    cases.push_back(Case{w.keys[0], w.titles[0], prepare,
                         [w, seen](Session& s) {
                           w.open(s);
                           return seen(s);
                         },
                         nullptr});
    cases.push_back(
        Case{w.keys[1], w.titles[1], prepare,
             [w, seen](Session& s) {
               const std::string stored = w.define(s);
               return stored + "; " + seen(s);
             },
             w.open});
    cases.push_back(Case{w.keys[2], w.titles[2], prepare,
                         [w, seen](Session& s) {
                           w.close(s);
                           return seen(s);
                         },
                         w.open});
  }
  return cases;
}

// The edit windows and the full stores (their cases use what stands above).
#include "bench_file_bounds_edit.h"

std::vector<Case> Cases() {
  auto uniOpen = [](Session& s) { s.main().cmdfRechner_Click(); };
  auto plotOpen = [](Session& s) { s.main().cmdFkt_Click(); };
  auto smartOpen = [](Session& s) {
    s.main().cmdfRechner_Click();
    s.uni().mnusmartRechner_Click();
  };
  std::vector<Case> all;
  all.push_back(StoreCase("uni-eq", "universal calculator: UniEquations.txt", "UniEquations.txt", false,
                          [](Session& s) -> kv::ListBox& { return s.uni().EqList; }, uniOpen));
  all.push_back(StoreCase("uni-const", "universal calculator: UniConstants.txt", "UniConstants.txt", true,
                          [](Session& s) -> kv::ListBox& { return s.uni().KonstList; }, uniOpen));
  all.push_back(StoreCase(
      "uni-sub", "universal calculator: UniSubEquations.txt", "UniSubEquations.txt", true,
      [](Session& s) -> kv::ListBox& { return s.program.windows().form<kv::SubEqWindow>("frmUniSubEq").store().list(); },
      [](Session& s) {
        s.main().cmdfRechner_Click();
        s.uni().mnuTeilgl_Click();
      }));
  all.push_back(StoreCase("plot-eq", "plot: PlotEquations.txt", "PlotEquations.txt", false,
                          [](Session& s) -> kv::ListBox& { return s.plot().PlottEqList; }, plotOpen));
  all.push_back(StoreCase("plot-const", "plot: PlotConstants.txt", "PlotConstants.txt", true,
                          [](Session& s) -> kv::ListBox& { return s.plot().FunListVab; }, plotOpen));
  all.push_back(StoreCase(
      "plot-sub", "plot: PlotSubEquations.txt", "PlotSubEquations.txt", true,
      [](Session& s) -> kv::ListBox& { return s.program.windows().form<kv::SubEqWindow>("frmPlottSubEq").store().list(); },
      [](Session& s) {
        s.main().cmdFkt_Click();
        s.plot().findMenu("mnuTeilgleichungen").Click();
      }));
  all.push_back(StoreCase("smart-eq", "smart calculator: SmartEquations.txt", "SmartEquations.txt", false,
                          [](Session& s) -> kv::ListBox& { return s.smart().FormelsammlungLGS; }, smartOpen));
  all.push_back(StoreCase("smart-const", "smart calculator: SmartConstants.txt", "SmartConstants.txt", true,
                          [](Session& s) -> kv::ListBox& { return s.smart().ListLGSVab; }, smartOpen));

  // A store file chosen in the universal calculator's "Load formulae".
  Case load{"uni-load", "universal calculator: Load formulae (a chosen file)", nullptr, nullptr, uniOpen};
  load.prepare = [](const std::string& documents, Shape shape) {
    const std::string what = WriteStore(documents + "/chosen.txt", false, shape);
    return what;
  };
  load.step = [](Session& s) {
    s.fakes.commonDialog->ChooseFile(s.file("chosen.txt"));
    s.uni().mnuFormelnLaden.Click();
    return std::to_string(s.uni().EqList.ListCount()) + " lines in the list";
  };
  all.push_back(load);

  // The first run after opening, the stores of the shape in place.
  all.push_back(RunCase("uni-run", "universal calculator: first run (UniEquations.txt, UniConstants.txt)",
                        "UniEquations.txt", "UniConstants.txt", uniOpen, [](Session& s) {
                          return Typed(s.uni(), s.uni().rText1, &kv::form4::rText1_KeyPress, "2+3", s.uni().EqList);
                        }));
  all.push_back(RunCase("smart-run", "smart calculator: first run (SmartEquations.txt, SmartConstants.txt)",
                        "SmartEquations.txt", "SmartConstants.txt", smartOpen, [](Session& s) {
                          return Typed(s.smart(), s.smart().smrText1, &kv::smallfrm4::smrText1_KeyPress, "2+3",
                                       s.smart().FormelsammlungLGS);
                        }));
  all.push_back(RunCase("plot-run", "plot: first run (PlotEquations.txt, PlotConstants.txt)", "PlotEquations.txt",
                        "PlotConstants.txt", plotOpen, [](Session& s) {
                          s.plot().TextLVari.setText("X");
                          s.plot().TextAW.setText("0");
                          s.plot().TextEW.setText("10");
                          s.plot().TextStep.setText("1");
                          s.plot().rText1.setText("Y=X^2");
                          s.plot().cmdRun.userClick();
                          return std::to_string(s.program.stores().gValueTableRows) + " rows, " +
                                 std::to_string(s.plot().PlottEqList.ListCount()) + " lines";
                        }));
  // A constant line run after opening: stored on top of the constant store.
  all.push_back(RunCase("uni-const-run", "universal calculator: a constant line (UniEquations.txt, UniConstants.txt)",
                        "UniEquations.txt", "UniConstants.txt", uniOpen, [](Session& s) {
                          return Typed(s.uni(), s.uni().rText2, &kv::form4::rText2_KeyPress, "B = 7",
                                       s.uni().KonstList);
                        }));
  all.push_back(RunCase("smart-const-run", "smart calculator: a constant line (SmartEquations.txt, SmartConstants.txt)",
                        "SmartEquations.txt", "SmartConstants.txt", smartOpen, [](Session& s) {
                          return Typed(s.smart(), s.smart().smrText2, &kv::smallfrm4::smrText2_KeyPress, "B = 7",
                                       s.smart().ListLGSVab);
                        }));
  all.push_back(RunCase("plot-const-run", "plot: a constant line (PlotEquations.txt, PlotConstants.txt)",
                        "PlotEquations.txt", "PlotConstants.txt", plotOpen, [](Session& s) {
                          return Typed(s.plot(), s.plot().rText2, &kv::frmPlott::rText2_KeyPress, "B = 7",
                                       s.plot().FunListVab);
                        }));

  for (Case& c : RefusedStoreCases(uniOpen, plotOpen, smartOpen)) all.push_back(std::move(c));

  all.push_back(PairCase("plot-pairs", "plot: value pairs (Plot data set)", kv::kMaxValuePairs, plotOpen,
                         [](Session& s) {
                           s.fakes.commonDialog->ChooseFile(s.file("pairs.txt"));
                           s.plot().findMenu("mnuPlotDataSet").Click();
                           return std::to_string(s.program.stores().gValueTableRows) + " rows plotted";
                         }));
  all.push_back(PairCase(
      "interpo-pairs", "interpolation: value pairs (cubic spline button)", kv::frmInterPo::kMaxPairs,
      [](Session& s) { s.program.windows().form<kv::frmInterPo>(std::string(kv::win::frmInterPo.name)).Show(); },
      [](Session& s) {
        auto& w = s.program.windows().form<kv::frmInterPo>(std::string(kv::win::frmInterPo.name));
        s.fakes.commonDialog->ChooseFile(s.file("pairs.txt"));
        w.cmdCubicS2.userClick();
        return std::to_string(w.pairs.size()) + " pairs read";
      }));
  // The universal calculator's hand-over: its file read by the plot window.
  Case handOver = PairCase("uni-hand-over", "plot: the universal calculator's hand-over (Uni_Data_for_Plot.txt)",
                           kv::kMaxValuePairs, plotOpen, [](Session& s) {
                             s.plot().DatenausUniPlotten();
                             return std::to_string(s.program.stores().gValueTableRows) + " rows plotted";
                           });
  handOver.prepare = [inner = handOver.prepare](const std::string& documents, Shape shape) {
    const std::string what = inner(documents, shape);
    fs::rename(documents + "/pairs.txt", documents + "/KVLuser/" + kv::kUniDataForPlotFile);
    return what;
  };
  all.push_back(handOver);
  all.push_back(MatrixCase(
      "inv-matrix", "matrix inversion: matrix file", [](Session& s) { s.program.windows().form(kv::FormMatrixInv::kWindow).Show(); },
      [](Session& s) {
        kv::MatrixWindow& w = s.program.windows().form(kv::FormMatrixInv::kWindow);
        s.fakes.commonDialog->ChooseFile(s.file("matrix.txt"));
        w.LoadMatrix(0);
        return std::to_string(w.grids[0]->Rows() - 1) + " rows in the grid";
      }));
  all.push_back(MatrixCase(
      "lgs-matrix", "equation system: coefficient matrix file",
      [](Session& s) {
        auto& w = s.program.windows().form<kv::frmLGS>("frmLGS");
        w.Show();
        w.Text1.setText("");
        w.Text1.userType("999");
        w.Text1.userKey(13, 0, 13);
      },
      [](Session& s) {
        auto& w = s.program.windows().form<kv::frmLGS>("frmLGS");
        s.fakes.commonDialog->ChooseFile(s.file("matrix.txt"));
        w.MatrixLaden();
        return "x1's row reads " + std::string(w.Grid1.TextMatrix(1, 1)).substr(0, 20) + ", " + std::to_string(w.gEqCount) +
               " equations";
      }));
  for (Case& c : EditCases()) all.push_back(std::move(c));
  for (Case& c : FullStoreCases()) all.push_back(std::move(c));
  return all;
}

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

struct App {
  bool quiet = (qInstallMessageHandler(Quiet), true);
  int argc = 1;
  char name[20] = "bench_file_bounds";
  char* argv[2] = {name, nullptr};
  QApplication app{argc, argv};
};

std::string Root() { return std::getenv("KV_BENCH_BOUNDS_ROOT"); }

void Fresh(const std::string& root) {
  fs::remove_all(root);
  fs::create_directories(root + "/Documents/KVLuser");
  fs::create_directories(root + "/Program");
}

struct Result {
  double before = 0;  // processor seconds of what precedes the step (opening the window)
  double step = 0;
  double openingPeakMb = 0;  // the process's peak before the step (the reset below forgets it)
  double stepPeakMb = 0;     // the highest resident memory from the step on (VmHWM, reset as it begins)
  char check[240] = {};
};

// The kernel's high-water mark of resident memory is set back to what is
// resident now, so that a step's own peak is told apart from the opening's.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

double PeakSinceResetMb() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

Result RunHere(const Case& c) {
  const std::string root = Root();
  App app;
  Session s(root, kv::MakeHeadless(root + "/Documents", root + "/Program"));
  Result r;
  if (c.before) {
    const double start = ProcessorSeconds();
    c.before(s);
    s.screen();
    r.before = ProcessorSeconds() - start;
  }
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  r.openingPeakMb = static_cast<double>(u.ru_maxrss) / 1024.0;
  ResetPeak();
  const double start = ProcessorSeconds();
  const std::string seen = c.step(s);
  s.screen();
  r.step = ProcessorSeconds() - start;
  r.stepPeakMb = PeakSinceResetMb();
  std::snprintf(r.check, sizeof r.check, "%s%s", seen.c_str(), s.said().c_str());
  return r;
}

struct Row {
  Result result;
  std::string file;
  double processor = 0, peakMb = 0, megabytes = 0;
  bool ok = false;
};

// The most processor seconds a case's process may take (0: no bound): a
// case beyond it is said as such instead of holding the run for minutes.
int CpuLimit() {
  const char* v = std::getenv("KV_BENCH_BOUNDS_CPU");
  return v ? std::atoi(v) : 0;
}

Row Measure(const Case& c, Shape shape) {
  const std::string root = Root();
  Fresh(root);
  Row row;
  row.file = c.prepare(root + "/Documents", shape);
  if (row.file.empty()) {
    fs::remove_all(root);
    return row;
  }
  std::uintmax_t bytes = 0;
  for (const auto& e : fs::recursive_directory_iterator(root + "/Documents"))
    if (e.is_regular_file()) bytes += e.file_size();
  row.megabytes = static_cast<double>(bytes) / (1 << 20);
  int fds[2];
  if (::pipe(fds) != 0) std::abort();
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    if (const int limit = CpuLimit(); limit > 0) {
      const rlimit cpu{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
      ::setrlimit(RLIMIT_CPU, &cpu);
    }
    const Result r = RunHere(c);
    if (::write(fds[1], &r, sizeof r) != sizeof r) std::abort();
    std::_Exit(0);
  }
  ::close(fds[1]);
  row.ok = ::read(fds[0], &row.result, sizeof row.result) == sizeof row.result;
  ::close(fds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  row.processor = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  row.peakMb = std::max(static_cast<double>(usage.ru_maxrss) / 1024.0, row.ok ? row.result.openingPeakMb : 0.0);
  fs::remove_all(root);
  return row;
}

bool ShapeNamed(const std::string& name, Shape& shape) {
  for (const ShapeName& s : kShapes)
    if (name == s.name) {
      shape = s.shape;
      return true;
    }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string root = (fs::temp_directory_path() / ("kv-bench-bounds-" + std::to_string(::getpid()))).string();
  setenv("KV_BENCH_BOUNDS_ROOT", root.c_str(), 1);
  const std::vector<Case> all = Cases();
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == "--here") {
    Shape shape{};
    if (!ShapeNamed(args[2], shape)) return 2;
    for (const Case& c : all) {
      if (args[1] != c.key) continue;
      Fresh(Root());
      // The file is made by a process of its own, so that a profile of this
      // one holds the case alone.
      std::fflush(stdout);
      const pid_t maker = ::fork();
      if (maker == 0) {
        c.prepare(Root() + "/Documents", shape);
        std::_Exit(0);
      }
      ::waitpid(maker, nullptr, 0);
      const Result r = RunHere(c);
      std::printf("%s (%s): %.2f s before, %.2f s (%s)\n", c.key, args[2].c_str(), r.before, r.step, r.check);
      fs::remove_all(Root());
      return 0;
    }
    return 2;
  }
  std::vector<Shape> shapes;
  std::vector<std::string> keys;
  for (const std::string& a : args) {
    if (a.rfind("--shape=", 0) == 0) {
      std::string list = a.substr(8) + ",";
      for (std::size_t at = 0, comma; (comma = list.find(',', at)) != std::string::npos; at = comma + 1) {
        Shape shape{};
        if (!ShapeNamed(list.substr(at, comma - at), shape)) return 2;
        shapes.push_back(shape);
      }
    } else if (a.rfind("--cpu-limit=", 0) == 0) {
      setenv("KV_BENCH_BOUNDS_CPU", a.substr(12).c_str(), 1);
    } else {
      keys.push_back(a);
    }
  }
  if (shapes.empty())
    for (const ShapeName& s : kShapes) shapes.push_back(s.shape);
  std::printf("processor seconds of the step with the screen's update, and of the whole process (with Qt's start);\n"
              "peak memory of the process (ru_maxrss) and from the step on (VmHWM)\n\n");
  std::printf("| file | shape | file MB | before the step (s) | step + screen (s) | process (s) | peak MB | step peak MB "
              "| seen |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|\n");
  for (const Case& c : all) {
    if (!keys.empty() && std::find(keys.begin(), keys.end(), c.key) == keys.end()) continue;
    for (const Shape shape : shapes) {
      const Row r = Measure(c, shape);
      if (r.file.empty()) continue;
      if (!r.ok)
        std::printf("| %s | %s | %.1f | | failed%s | %.2f | %.0f | | |\n", c.title, r.file.c_str(), r.megabytes,
                    CpuLimit() > 0 ? " or over the processor limit" : "", r.processor, r.peakMb);
      else
        std::printf("| %s | %s | %.1f | %.2f | %.2f | %.2f | %.0f | %.0f | %s |\n", c.title, r.file.c_str(),
                    r.megabytes, r.result.before, r.result.step, r.processor, r.peakMb, r.result.stepPeakMb,
                    r.result.check);
      std::fflush(stdout);
    }
  }
  return 0;
}
