// The inventory of every road on which a user's text becomes a number, each
// run with the same texts: a road gives the verdict of the line it stands
// for. A calculator's lines, its sub-equations, matrix and equation-system
// cells and factors compute their text as the input line does; a store's
// constant is one number as it stands; a number field outside the
// calculators takes only a text that reads whole as one number. A text
// refused is refused with a message and leaves no number; a text taken
// gives its own number, never a part of it.
//
// The places in the code that check such a text name their road
// (NumberRoad): every one of them must be reached by a row of this table,
// so that a road added later fails here until it is listed.
#include "common/number_roads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/navigation_state.h"
#include "common/store_state.h"
#include "finance/factor_table_window.h"
#include "interpolation/interpolation_window.h"
#include "matrix/lgs_result_window.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_file.h"
#include "matrix/matrix_result_window.h"
#include "matrix/matrix_window.h"
#include "platform/services/files.h"
#include "support/test_files.h"
#include "user_stores.h"

namespace kv::test {
namespace {

namespace fs = std::filesystem;

// What a road makes of a text, and what it said.
struct Outcome {
  Lines said;
  std::optional<double> value;  // none: nothing taken
  long checks = 0;              // texts its place of the check looked at
  std::string fault;            // what else the road did wrong
};

// What a road stands for.
enum class Kind {
  Computed,  // an input line: its value is computed (B is 5 in its calculator)
  Value,     // a store's constant: one number as it stands
  Field,     // a number field: one number, within the field's own range
};

struct Text {
  const char* text;
  std::optional<double> computed;  // the number an input line gives it; none: refused
  bool oneNumber;                  // a number as it stands
};

const Text kTexts[] = {
    {"1..5", {}, false},
    {"1.2.3", {}, false},
    {"2+", {}, false},
    {"--3", {}, false},
    {"3..", {}, false},
    {"1e", {}, false},
    {"+", {}, false},
    {"-", {}, false},
    {".", {}, false},
    {"+.", {}, false},
    {"1E5.5", 316227.76601683795, false},
    {"1E309", {}, false},
    {"1E308*10", {}, false},
    {"6.674e-11", 6.674e-11, true},
    {"1e5", 1e5, true},
    {"-3", -3, true},
    {".5", .5, true},
    {"5.", 5, true},
    {"1E-5", 1e-5, true},
    {"2.5E+2", 250, true},
    {"B*2", 10, false},
};

std::optional<double> Expected(const Text& t, Kind kind) {
  if (kind == Kind::Computed) return t.computed;
  return t.oneNumber ? t.computed : std::nullopt;
}

bool Same(double a, double b) { return a == b || std::fabs(a - b) <= 1e-12 * std::fabs(b); }

// A program on the shell's windows whose messages are read.
struct Run : StoreFileSession {
  Run() { fs::create_directories(user()); }
  void Write(const std::string& file, const Lines& lines) { WriteFileBytes(user() + "/" + file, CrlfLines(lines)); }
  // Another program writes the file: a moment later, so that its stamp is another.
  void WriteAsAnotherProgram(const std::string& file, const Lines& lines) {
    const std::string path = user() + "/" + file;
    WriteFileBytes(path, CrlfLines(lines));
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(3));
  }
  // The messages since the road was set up.
  void Mark() { mark_ = said(); }
  Lines Said() const { return saidSince(mark_); }

 private:
  std::size_t mark_ = 0;
};

const UserStore& StoreOf(const std::string& file) {
  static const std::vector<UserStore> stores = ListStores();
  for (const UserStore& s : stores)
    if (s.file == file) return s;
  throw std::runtime_error("no store " + file);
}

// The value of the line named name in a list, none where it lists none.
std::optional<double> Listed(const ListBox& list, const std::string& name) {
  for (const std::string& line : ListLines(list)) {
    const std::string l = StripBlanks(line);
    if (l.rfind(name + "=", 0) != 0) continue;
    const std::size_t comment = l.find('\'');
    try {
      return Val(
          l.substr(name.size() + 1, comment == std::string::npos ? std::string::npos : comment - name.size() - 1));
    } catch (const std::exception&) {
      return std::nan("");  // listed, but no number Val reads
    }
  }
  return std::nullopt;
}

// ---- the three calculators ----

struct Calculator {
  const char* name;
  const char* constants;  // the store file of its constants
  std::function<void(Program&)> open;
  // The value the calculator's input line computes for a line, none where
  // it says a message or computes nothing.
  std::function<std::optional<double>(Run&, const std::string&)> compute;
};

std::optional<double> LastResultOf(Run& r, const std::function<void()>& type) {
  r.p.navigation().gLastResult = -7777;
  const std::size_t from = r.said();
  type();
  if (r.said() != from || r.p.navigation().gLastResult == -7777) return std::nullopt;
  return r.p.navigation().gLastResult;
}

// The plot window computes a line as a function of X over 0 to 1: its value at 0.
// Its input line needs the variable: the text goes in brackets before "+X".
std::optional<double> PlotValue(Run& r, const std::string& line) {
  frmPlott& w = Plot(r.p);
  w.TextLVari.setText("X");
  w.TextAW.setText("0");
  w.TextEW.setText("1");
  w.TextStep.setText("1");
  r.p.stores().gValueTableRows = 0;
  const std::size_t from = r.said();
  w.rText1.setText(line);
  Integer key = 13;
  w.rText1_KeyPress(key);
  if (r.said() != from || r.p.stores().gValueTableRows < 1) return std::nullopt;
  return r.p.stores().gValueTable[1].y;
}

const std::vector<Calculator>& Calculators() {
  static const std::vector<Calculator> calculators = {
      {"universal", "UniConstants.txt", StoreOf("UniConstants.txt").open,
       [](Run& r, const std::string& line) {
         return LastResultOf(r, [&] {
           Uni(r.p).rText1.setText(line);
           Integer key = 13;
           Uni(r.p).rText1_KeyPress(key);
         });
       }},
      {"plot", "PlotConstants.txt", StoreOf("PlotConstants.txt").open,
       [](Run& r, const std::string& text) {
         const std::size_t comment = text.find('\'');
         return PlotValue(r, "(" + text.substr(0, comment) + ")+X" +
                                 (comment == std::string::npos ? "" : " " + text.substr(comment)));
       }},
      {"smart", "SmartConstants.txt", StoreOf("SmartConstants.txt").open,
       [](Run& r, const std::string& line) {
         return LastResultOf(r, [&] {
           Smart(r.p).smrText1.setText(line);
           Integer key = 13;
           Smart(r.p).smrText1_KeyPress(key);
         });
       }},
  };
  return calculators;
}

// The number a constant Q of the calculator gives where a line uses it. The
// plot window's constant line computes it; a constant never depends on a run.
std::optional<double> ValueOfQ(Run& r, const Calculator& c) {
  if (std::string(c.name) != "plot") return c.compute(r, "Q*1");
  const std::size_t from = r.said();
  StoreOf(c.constants).store(r.p, "F = Q*1");
  if (r.said() != from) return std::nullopt;
  return Listed(Plot(r.p).FunListVab, "F");
}

// The value of a listed constant Q: a constant listed is taken, whether a
// line can compute with it or not.
std::optional<double> ListedValue(Run& r, const Calculator& c) { return ValueOfQ(r, c).value_or(std::nan("")); }

// A program with B = 5 among the calculator's constants, its window open.
void Open(Run& r, const Calculator& c) {
  r.Write(c.constants, {"B = 5"});
  r.start();
  c.open(r.p);
  r.Mark();
}

// ---- the rows ----

struct Road {
  std::string name;
  Kind kind;
  std::optional<NumberRoad> checkedBy;  // none: a number field, which has checks of its own
  bool says = true;                     // a refusal shows a message on this road
  std::function<Outcome(const std::string&)> run;
};

Outcome Finish(Run& r, std::optional<double> value, std::optional<NumberRoad> road, std::string fault = "") {
  return {r.Said(), value, road ? r.p.part<NumberRoadCounts>().checked[RoadIndex(*road)] : 0, std::move(fault)};
}

std::vector<Road> CalculatorRoads() {
  std::vector<Road> out;
  const NumberRoad input[] = {NumberRoad::UniInputLine, NumberRoad::PlotInputLine, NumberRoad::SmartInputLine};
  const NumberRoad constant[] = {NumberRoad::UniConstantLine, NumberRoad::PlotConstantLine,
                                 NumberRoad::SmartConstantLine};
  for (std::size_t k = 0; k < Calculators().size(); ++k) {
    const Calculator& c = Calculators()[k];
    const NumberRoad in = input[k], co = constant[k];
    out.push_back({std::string(c.name) + " input line", Kind::Computed, in, true, [&c, in](const std::string& text) {
                     Run r;
                     Open(r, c);
                     const std::optional<double> v = c.compute(r, text);
                     return Finish(r, v, in);
                   }});
    // The typed constant line: nothing is stored where it says a message.
    for (const bool afterRun : {false, true}) {
      if (afterRun && std::string(c.name) != "plot") continue;
      out.push_back({std::string(c.name) + " constant line" + (afterRun ? " after a plot run" : ""), Kind::Computed, co,
                     true, [&c, co, afterRun](const std::string& text) {
                       Run r;
                       Open(r, c);
                       if (afterRun) PlotValue(r, "X*2");
                       const std::size_t from = r.said();
                       StoreOf(c.constants).store(r.p, "Q = " + text);
                       const bool said = r.said() != from;
                       const ListBox& list = *StoreOf(c.constants).list(r.p);
                       if (said) return Finish(r, std::nullopt, co, Listed(list, "Q") ? "stored after a message" : "");
                       return Finish(r, Listed(list, "Q") ? ListedValue(r, c) : std::nullopt, co);
                     }});
    }
  }
  return out;
}

// The lines of a store, as the file opens, as it is read again, as an edit
// window saves them and as a Load brings them.
std::vector<Road> StoreRoads() {
  std::vector<Road> out;
  for (const Calculator& c : Calculators()) {
    const UserStore& s = StoreOf(c.constants);
    const std::string store = std::string(c.name) + " constant store, ";
    out.push_back({store + "opening", Kind::Value, NumberRoad::ConstantStore, false, [&c, &s](const std::string& text) {
                     Run r;
                     r.Write(c.constants, {"B = 5", "Q = " + text});
                     r.start();
                     c.open(r.p);
                     const bool listed = Listed(*s.list(r.p), "Q").has_value();
                     return Finish(r, listed ? ListedValue(r, c) : std::nullopt, NumberRoad::ConstantStore);
                   }});
    out.push_back(
        {store + "read again", Kind::Value, NumberRoad::ConstantStore, false, [&c, &s](const std::string& text) {
           Run r;
           Open(r, c);
           r.p.windows().applicationDeactivated();
           r.WriteAsAnotherProgram(c.constants, {"B = 5", "Q = " + text});
           r.p.windows().applicationActivated();
           const bool listed = Listed(*s.list(r.p), "Q").has_value();
           return Finish(r, listed ? ListedValue(r, c) : std::nullopt, NumberRoad::ConstantStore);
         }});
    // The Save names the line and why it is refused.
    out.push_back(
        {store + "edit window's Save", Kind::Value, NumberRoad::ConstantStore, true, [&c, &s](const std::string& text) {
           Run r;
           Open(r, c);
           StoreEditWindow* edit = s.openEdit(r.p);
           const std::string line = "Q = " + text;
           edit->Text1.setText(line + "\r\n" + edit->Text1.Text());
           const std::size_t from = r.said();
           edit->cmdSaveButton.userClick();
           const Lines said = r.saidSince(from);
           // An operator pair and a number beyond the range have a reason to name.
           const bool reason = text.find_first_of("+-") != std::string::npos || text == "1E309";
           if (!said.empty() && said[0] == r.p.txt(Tbl::gTxtMsg, 35) + line && reason)
             return Finish(r, std::nullopt, NumberRoad::ConstantStore, "the refusal names no reason");
           const bool listed = Listed(*s.list(r.p), "Q").has_value();
           return Finish(r, listed ? ListedValue(r, c) : std::nullopt, NumberRoad::ConstantStore);
         }});
    out.push_back({store + "Load", Kind::Value, NumberRoad::ConstantStore, false, [&c, &s](const std::string& text) {
                     Run r;
                     Open(r, c);
                     const std::string chosen = r.tp.documents + "/chosen.txt";
                     WriteFileBytes(chosen, CrlfLines({"B = 5", "Q = " + text}));
                     r.tp.commonDialog().ChooseFile(chosen);
                     s.load(r.p);
                     const bool listed = Listed(*s.list(r.p), "Q").has_value();
                     return Finish(r, listed ? ListedValue(r, c) : std::nullopt, NumberRoad::ConstantStore);
                   }});
  }
  return out;
}

// A sub-equation D stands in an input line where "@" names it: it is
// checked as that line checks its text, typed, from its file and by a Load.
std::vector<Road> SubEquationRoads() {
  std::vector<Road> out;
  const struct {
    const char* window;
    const Calculator& calculator;
  } windows[] = {{"frmUniSubEq", Calculators()[0]}, {"frmPlottSubEq", Calculators()[1]}};
  for (const auto& w : windows) {
    const UserStore& s = StoreOf(w.window[3] == 'U' ? "UniSubEquations.txt" : "PlotSubEquations.txt");
    const Calculator& c = w.calculator;
    const std::string name = std::string(c.name) + " sub-equation, ";
    auto value = [&c, &s](Run& r) -> std::optional<double> {
      if (!Listed(*s.list(r.p), "D")) return std::nullopt;
      // An expression whose value no line can have (1E308*10) is refused
      // where a line names it, with a message; otherwise a sub-equation
      // listed is taken.
      const std::size_t from = r.said();
      const std::optional<double> v = c.compute(r, "D*1 '@");
      if (!v && r.said() != from) return std::nullopt;
      return v.value_or(std::nan(""));
    };
    out.push_back(
        {name + "typed", Kind::Computed, NumberRoad::SubEquationLine, true, [&c, &s, value](const std::string& text) {
           Run r;
           Open(r, c);
           s.open(r.p);
           const std::size_t from = r.said();
           s.store(r.p, "D = " + text);
           if (r.said() != from)
             return Finish(r, std::nullopt, NumberRoad::SubEquationLine,
                           Listed(*s.list(r.p), "D") ? "stored after a message" : "");
           return Finish(r, value(r), NumberRoad::SubEquationLine);
         }});
    out.push_back({name + "opening", Kind::Computed, NumberRoad::SubEquationStore, false,
                   [&c, &s, value](const std::string& text) {
                     Run r;
                     r.Write(s.file, {"D = " + text});
                     Open(r, c);
                     s.open(r.p);
                     return Finish(r, value(r), NumberRoad::SubEquationStore);
                   }});
    out.push_back({name + "read again", Kind::Computed, NumberRoad::SubEquationStore, false,
                   [&c, &s, value](const std::string& text) {
                     Run r;
                     Open(r, c);
                     s.open(r.p);
                     r.p.windows().applicationDeactivated();
                     r.WriteAsAnotherProgram(s.file, {"D = " + text});
                     r.p.windows().applicationActivated();
                     return Finish(r, value(r), NumberRoad::SubEquationStore);
                   }});
    out.push_back(
        {name + "Load", Kind::Computed, NumberRoad::SubEquationStore, false, [&c, &s, value](const std::string& text) {
           Run r;
           Open(r, c);
           s.open(r.p);
           const std::string chosen = r.tp.documents + "/chosen.txt";
           WriteFileBytes(chosen, CrlfLines({"D = " + text}));
           r.tp.commonDialog().ChooseFile(chosen);
           s.load(r.p);
           return Finish(r, value(r), NumberRoad::SubEquationStore);
         }});
  }
  return out;
}

// ---- matrix and equation-system cells and factors ----

MatrixWindow& Matrix(Run& r, const char* name) { return dynamic_cast<MatrixWindow&>(r.p.windows().form(name)); }
frmLGS& Lgs(Run& r) { return r.p.windows().form<frmLGS>("frmLGS"); }

// A program with B = 5 among the smart constants, which the cells compute with.
void OpenCells(Run& r) {
  r.Write("SmartConstants.txt", {"B = 5"});
  r.start();
  r.Mark();
}

void Enter(TextBox& box, const std::string& text, bool pasted = false) {
  box.setText("");
  if (pasted)
    box.setText(text);
  else
    box.userType(text);
  box.userKey(13, 0, 13);
}

// Every matrix of the window one cell: the first holds the text, the others 1.
void Cells(MatrixWindow& w, const std::string& first, bool pasted) {
  w.Show();
  for (TextBox* size : w.sizeFields) Enter(*size, "1");
  for (std::size_t k = 0; k < w.grids.size(); ++k)
    Enter(*w.editors[static_cast<std::size_t>(w.pEditing)], k == 0 ? first : "1", pasted && k == 0);
}

// The value the run took for the first cell, none where it shows no result
// or where the cell was refused as it was typed or loaded.
std::optional<double> MatrixRun(Run& r, MatrixWindow& w) {
  const std::size_t from = r.said();
  if (!r.Said().empty()) return std::nullopt;
  w.Command1.userClick();
  bool shown = w.FrameGridR.Visible();
  for (const Frame* f : w.listFrames) shown = shown || f->Visible();
  for (const char* result :
       {"frmInvResultMatrix", "frmKM4ResultMatrix", "frmKM3ResultMatrix", "frmKM2ResultMatrix", "frmPMResultMatrix"})
    if (Form* f = r.p.windows().loadedForm(result)) shown = shown || f->Visible();
  if (r.said() != from || !shown) return std::nullopt;
  return w.pValues[0](1, 1);
}

// The system x = b of one equation: the text as its coefficient, b = 4.
std::optional<double> LgsRun(Run& r, const std::string& coefficient, const char* road) {
  frmLGS& w = Lgs(r);
  w.Show();
  Enter(w.Text1, "1");
  Enter(w.Text2, std::string(road) == "typed" ? coefficient : "1", std::string(road) == "pasted");
  if (std::string(road) == "pasted") {
    w.Grid1.setTextMatrix(1, 1, "");
    Enter(w.Text1, "1");
    Enter(w.Text2, coefficient, true);
  }
  Enter(w.Text2, "4");
  if (std::string(road) == "loaded") w.Grid1.setTextMatrix(1, 1, coefficient);
  if (!r.Said().empty()) return std::nullopt;
  const std::size_t from = r.said();
  w.cmdRun.userClick();
  if (r.said() != from || !r.p.windows().form<frmLGSResultMatrix>("frmLGSResultMatrix").Visible()) return std::nullopt;
  return Val(w.gCoefText[1][1]);
}

const char* const kMatrixWindows[] = {"FormMatrixInv", "frmMtransposition", "FormMatrixKM4",
                                      "FormMatrixKM3", "FormMatrixKM2",     "FormMatrixABPM"};

std::vector<Road> CellRoads() {
  std::vector<Road> out;
  for (const char* window : kMatrixWindows) {
    for (const char* road : {"typed", "pasted", "loaded"})
      out.push_back({std::string(window) + " cell, " + road, Kind::Computed, NumberRoad::MatrixCell, true,
                     [window, road](const std::string& text) {
                       Run r;
                       OpenCells(r);
                       MatrixWindow& w = Matrix(r, window);
                       if (std::string(road) == "loaded") {
                         Cells(w, "1", false);
                         const std::string file = r.tp.documents + "/cells.txt";
                         WriteFileBytes(file, CrlfLines(MatrixFileLines("h", "s", "t", 1, 1, {text})));
                         r.tp.commonDialog().ChooseFile(file);
                         (w.loadMenus.empty() ? w.mnuMatrixLaden : *w.loadMenus[0]).userClick();
                       } else {
                         Cells(w, text, std::string(road) == "pasted");
                       }
                       return Finish(r, MatrixRun(r, w), NumberRoad::MatrixCell);
                     }});
    out.push_back({std::string(window) + " factor", Kind::Computed, NumberRoad::MatrixFactor, true,
                   [window](const std::string& text) {
                     Run r;
                     OpenCells(r);
                     MatrixWindow& w = Matrix(r, window);
                     Cells(w, "1", false);
                     w.pFactorText[0] = "77";
                     RichTextBox& f = *w.factorFields[0];
                     f.setText(text);
                     f.userKey(13, 0, 13);
                     const bool taken = w.pFactorText[0] != "77";
                     return Finish(r, taken ? std::optional<double>(Val(w.pFactorText[0])) : std::nullopt,
                                   NumberRoad::MatrixFactor);
                   }});
  }
  for (const char* road : {"typed", "pasted", "loaded"})
    out.push_back({std::string("frmLGS cell, ") + road, Kind::Computed, NumberRoad::MatrixCell, true,
                   [road](const std::string& text) {
                     Run r;
                     OpenCells(r);
                     const std::optional<double> v = LgsRun(r, text, road);
                     return Finish(r, v, NumberRoad::MatrixCell);
                   }});
  out.push_back({"frmLGS factor", Kind::Computed, NumberRoad::MatrixFactor, true, [](const std::string& text) {
                   Run r;
                   OpenCells(r);
                   frmLGS& w = Lgs(r);
                   w.Show();
                   w.gFactorValue = "77";
                   w.rTextf.setText(text);
                   w.rTextf.userKey(13, 0, 13);
                   const bool taken = w.gFactorValue != "77";
                   return Finish(r, taken ? std::optional<double>(Val(w.gFactorValue)) : std::nullopt,
                                 NumberRoad::MatrixFactor);
                 }});
  return out;
}

// ---- number fields outside the calculators ----

std::vector<Road> FieldRoads() {
  std::vector<Road> out;
  // The factor table: its accumulation factor shows what it took.
  auto factorTable = [](bool duration) {
    return [duration](const std::string& text) {
      Run r;
      r.start();
      r.Mark();
      FormfmTab& w = r.p.windows().form<FormfmTab>("FormfmTab");
      w.Show();
      w.TextAufz.setText("");
      w.TextJahr.setText(duration ? text : "10");
      w.TextZinssatz.setText(duration ? "5" : text);
      w.cmdRun_Click();
      if (!r.Said().empty() || Trim(w.TextAufz.Text()).empty()) return Finish(r, std::nullopt, std::nullopt);
      return Finish(r, Val(w.TextAufz.Text()), std::nullopt);
    };
  };
  out.push_back({"factor table, duration", Kind::Field, std::nullopt, true, factorTable(true)});
  out.push_back({"factor table, rate", Kind::Field, std::nullopt, true, factorTable(false)});
  // The spline's step width, as its table file says it.
  out.push_back({"spline step width", Kind::Field, std::nullopt, true, [](const std::string& text) {
                   Run r;
                   r.start();
                   r.Mark();
                   frmInterPo& w = r.p.windows().form<frmInterPo>("frmInterPo");
                   w.Show();
                   const std::string pairs = r.tp.documents + "/pairs.txt";
                   WriteFileBytes(pairs, CrlfLines({"Value pairs", "DATA:", "0 0", "1 1", "2 0"}));
                   r.tp.commonDialog().ChooseFile(pairs);
                   w.cmdCubicS2.userClick();
                   w.Text2.setText(text);
                   const std::string file = r.user() + "/ResultDat_CubicSpline.txt";
                   fs::remove(file);
                   w.cmdRun.userClick();
                   std::optional<double> step;
                   if (r.Said().empty() && fs::exists(file))
                     for (const std::string& line : SplitLines(FileBytes(file)))
                       if (line.find("Step width =") != std::string::npos) step = Val(line.substr(line.find('=') + 1));
                   return Finish(r, step, std::nullopt);
                 }});
  // The approximation's degree, typed into its question.
  out.push_back({"approximation degree", Kind::Field, std::nullopt, true, [](const std::string& text) {
                   Run r;
                   r.start();
                   r.Mark();
                   frmInterPo& w = r.p.windows().form<frmInterPo>("frmInterPo");
                   w.Show();
                   const std::string pairs = r.tp.documents + "/pairs.txt";
                   WriteFileBytes(pairs, CrlfLines({"Value pairs", "DATA:", "1 1", "2 2", "3 3", "4 4", "5 5", "6 6"}));
                   r.tp.inputBox().answers.push_back(text);
                   r.tp.commonDialog().ChooseFile(pairs);
                   w.pDegree = -1;
                   w.cmdGrad4.userClick();
                   if (!r.Said().empty() || w.pDegree == -1) return Finish(r, std::nullopt, std::nullopt);
                   return Finish(r, static_cast<double>(w.pDegree), std::nullopt);
                 }});
  return out;
}

std::vector<Road> Roads() {
  std::vector<Road> out;
  for (auto part : {CalculatorRoads, StoreRoads, SubEquationRoads, CellRoads, FieldRoads})
    for (Road& r : part()) out.push_back(std::move(r));
  return out;
}

std::string Said(const Lines& said) {
  std::string out;
  for (const std::string& s : said) out += "{" + s + "}";
  return out.empty() ? "nothing" : out;
}

// Runs every text on the roads whose names begin with prefix.
std::string Table(const std::string& prefix) {
  std::string failures;
  for (const Road& road : Roads()) {
    if (road.name.rfind(prefix, 0) != 0) continue;
    long checks = 0;
    for (const Text& t : kTexts) {
      Outcome o;
      try {
        o = road.run(t.text);
      } catch (const std::exception& e) {
        failures += road.name + " [" + t.text + "]: failed with " + e.what() + "\n";
        continue;
      }
      const std::string where = road.name + " [" + t.text + "]: ";
      checks = std::max(checks, o.checks);
      if (!o.fault.empty()) failures += where + o.fault + "\n";
      const std::optional<double> expected = Expected(t, road.kind);
      if (!expected) {
        if (o.value)
          failures += where + "taken as " + Str(*o.value) + ", said " + Said(o.said) + "\n";
        else if (road.says && o.said.empty())
          failures += where + "refused without a word\n";
        continue;
      }
      if (road.kind == Kind::Field) {
        // A field may refuse a number beyond its own range, with a message;
        // one it takes gives what the number written plainly gives.
        if (!o.value && !o.said.empty()) continue;
        Outcome plain;
        try {
          plain = road.run(Str(*expected));
        } catch (const std::exception&) {
        }
        // A number the field cannot compute with, written plainly or not.
        if (!o.value && !plain.value && o.said == plain.said) continue;
        if (!o.value || !plain.value || !Same(*o.value, *plain.value))
          failures += where + "gives " + (o.value ? Str(*o.value) : "nothing") + ", " + Str(*expected) + " gives " +
                      (plain.value ? Str(*plain.value) : "nothing") + ", said " + Said(o.said) + "\n";
        continue;
      }
      if (!o.value)
        failures += where + "refused, said " + Said(o.said) + "\n";
      else if (!Same(*o.value, *expected))
        failures += where + "taken as " + Str(*o.value) + "\n";
      else if (!o.said.empty())
        failures += where + "taken, but said " + Said(o.said) + "\n";
    }
    if (road.checkedBy && checks == 0)
      failures += road.name + ": never reaches the check of " +
                  std::string(kNumberRoadNames[RoadIndex(*road.checkedBy)]) + "\n";
  }
  return failures;
}

// Every place of the code that checks a text on its way to a number names
// its road: the table lists a row for each.
TEST(NumberRoads, EveryRoadOfTheCodeHasItsRows) {
  std::set<NumberRoad> listed;
  for (const Road& road : Roads())
    if (road.checkedBy) listed.insert(*road.checkedBy);
  std::string missing;
  for (std::size_t k = 0; k < kNumberRoadNames.size(); ++k)
    if (!listed.count(static_cast<NumberRoad>(k))) missing += std::string(kNumberRoadNames[k]) + " ";
  EXPECT_EQ(missing, "") << "roads no row of the table lists";
}

TEST(NumberRoads, TheCalculatorsLines) {
  EXPECT_EQ(Table("universal input") + Table("universal constant line") + Table("plot input") +
                Table("plot constant line") + Table("smart input") + Table("smart constant line"),
            "");
}
TEST(NumberRoads, TheConstantStores) {
  EXPECT_EQ(Table("universal constant store") + Table("plot constant store") + Table("smart constant store"), "");
}
TEST(NumberRoads, TheSubEquations) { EXPECT_EQ(Table("universal sub-equation") + Table("plot sub-equation"), ""); }
TEST(NumberRoads, TheMatrixCellsAndFactors) { EXPECT_EQ(Table("Form") + Table("frm"), ""); }
TEST(NumberRoads, TheNumberFieldsOutsideTheCalculators) {
  EXPECT_EQ(Table("factor table") + Table("spline") + Table("approximation"), "");
}

}  // namespace
}  // namespace kv::test
