#include "common/calc_store.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "common/folder_state.h"
#include "common/heading_state.h"
#include "common/program.h"
#include "common/store_files.h"
#include "common/store_guard.h"
#include "common/store_line_checks.h"
#include "common/text_file_names.h"
#include "platform/model/list_box.h"
#include "platform/services/files.h"
#include "platform/services/services.h"

namespace kv {

const CalcStoreDesign kUniEquationStore{"UniEquations.txt", 1,    "", "", 7, false, "(ErrUni001)",
                                      " Universal calculator: equations", "Total lines:", true};
const CalcStoreDesign kUniConstantStore{"UniConstants.txt", 2, "(ErrUni019)", "(ErrUni_111228008)", 8, true,
                                      "(ErrUni021)", " Universal calculator: constants", "Total lines:", false};
const CalcStoreDesign kUniSubEquationStore{"UniSubEquations.txt", 11, "(ErrUniSubEq001)", "(ErrUniSubEq002)", 6,
                                         false, "(ErrUni012)", "", "Total lines:", true};
const CalcStoreDesign kPlotEquationStore{"PlotEquations.txt", 3, "(ErrPlotten021)", "(ErrPlotten_111228006)", 7,
                                       false, "(ErrUni221)", " Plot: equations", " Total lines:", true};
const CalcStoreDesign kPlotConstantStore{"PlotConstants.txt", 4, "(ErrPlotten022)", "(ErrPlotten_111228007)", 8,
                                       true, "(ErrPlotten002)", " Plot: constants", " Total lines:", false};
const CalcStoreDesign kPlotSubEquationStore{"PlotSubEquations.txt", 21, "(ErrUniSubEq003)", "errUnDo3:71106", 6,
                                          false, "ErrSubEq002", "", " Total lines:", true};

namespace {

std::string NoBlanks(const std::string& s) { return Replace(s, " ", ""); }

// The value part of a line: after the first "=" (from the start without
// one) up to the first "'".
std::string ValuePart(const std::string& line) {
  const long eq = InStr(line, "=");
  std::string v = eq > 0 ? Mid(line, eq + 1) : line;
  const long quote = InStr(v, "'");
  if (quote > 0) v = kv::Left(v, quote - 1);
  return v;
}

// The lines after the "STARTDAT:" marker when one stands in the first 5000
// lines, else all lines.
std::vector<std::string> DataLines(const std::vector<std::string>& file) {
  const std::size_t searched = std::min<std::size_t>(file.size(), 5000);
  for (std::size_t i = 0; i < searched; ++i)
    if (InStr(NoBlanks(UCase(Trim(file[i]))), "STARTDAT:") > 0)
      return std::vector<std::string>(file.begin() + static_cast<long>(i) + 1, file.end());
  return file;
}

}  // namespace

void ExportStoreAsked(Program& program, CommonDialogState& dialog, const CalcStore& store, const char* errTag) {
  auto fail = [&] { program.MsgBox(program.txt(Tbl::gTxtMsg, 1) + "\n\r" + errTag, vbOKOnly); };
  dialog.CancelError = true;
  dialog.Flags = 2;
  dialog.Filter = program.txt(Tbl::gTxtDialog, 2);
  dialog.FilterIndex = 3;
  try {
    if (!program.services().commonDialog->ShowSave(dialog)) return;
  } catch (const std::exception&) {
    return;  // cancelled
  }
  const std::string path = ExportFileName(dialog.FileName);
  // The dialog asked about the name it returned; a different final name
  // that exists already is asked about again.
  if (path != dialog.FileName && FileExists(path) &&
      program.MsgBox(path + " already exists. Do you want to replace it?", vbYesNo) != vbYes)
    return;
  try {
    store.Export(path);
  } catch (const std::exception&) {
    fail();
  }
}

std::string ChooseImportFile(Program& program, CommonDialogState& dialog) {
  dialog.CancelError = true;
  dialog.Flags = 1;
  dialog.Filter = program.txt(Tbl::gTxtDialog, 2);
  dialog.FilterIndex = 3;
  try {
    if (!program.services().commonDialog->ShowOpen(dialog)) return "";
  } catch (const std::exception&) {
    return "";  // cancelled
  }
  if (!ImportNameAllowed(dialog.FileName)) {
    program.MsgBox(program.txt(Tbl::gTxtMsg, 6), vbOKOnly);
    return "";
  }
  return dialog.FileName;
}

CalcStore::CalcStore(Program& program, ListBox& list, const CalcStoreDesign& design)
    : program_(program), list_(list), design_(design) {}

std::string CalcStore::path() const { return program_.folders().gDataFolder + "\\" + design_.fileName; }

std::vector<std::string> CalcStore::lines() const {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(list_.ListCount()));
  for (int i = 0; i < list_.ListCount(); ++i) out.push_back(list_.List(i));
  return out;
}

void CalcStore::Reload() {
  std::optional<std::vector<std::string>> file = ReadStore(program_, path(), &list_);
  list_.Clear();
  if (file) list_.AddItems(std::move(*file));
}

bool CalcStore::Ready() {
  return StoreReady(program_, path(), &list_, [this] { Reload(); });
}

bool CalcStore::Replace(const std::vector<std::string>& lines) {
  if (!WriteStore(program_, path(), &list_, lines)) return false;
  list_.Clear();
  list_.AddItems(lines);
  return true;
}

bool CalcStore::PutOnTop(const std::string& line, const std::function<bool(const std::string&)>& drop) {
  if (!Ready()) return false;
  std::vector<std::string> out{line};
  for (const std::string& old : lines())
    if (!drop(old)) out.push_back(old);
  return Replace(out);
}

void CalcStore::Push(const std::string& line) {
  pushCounter_ = static_cast<Integer>(pushCounter_ + 1);
  if (pushCounter_ >= kUndoSlots) pushCounter_ = 1;
  undoIndex_ = pushCounter_;
  ring_[static_cast<std::size_t>(pushCounter_)] = line;
}

void CalcStore::DeleteSelected() {
  const int i = list_.ListIndex();
  if (i < 0 || i >= list_.ListCount() || !Ready()) return;
  std::vector<std::string> rest = lines();
  const std::string deleted = rest[static_cast<std::size_t>(i)];
  rest.erase(rest.begin() + i);
  if (Replace(rest)) Push(deleted);
}

void CalcStore::Undo() {
  if (undoIndex_ <= 0) return;
  const std::string line = ring_[static_cast<std::size_t>(undoIndex_)];
  if (line.empty() || !Ready()) return;
  try {
    std::vector<std::string>* tape = StoreLineArray(program_.stores(), design_.lineArray);
    if (tape == nullptr) throw VbError(kErrSubscript);
    *tape = lines();
    ClearSameNameLines(program_, static_cast<Long>(tape->size()), line, design_.lineArray);
    std::vector<std::string> out{line};
    for (const std::string& kept : *tape)
      if (!kept.empty()) out.push_back(kept);
    if (!Replace(out)) return;
  } catch (const std::exception&) {
    if (*design_.undoErrTag) program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + design_.undoErrTag);
    return;
  }
  ring_[static_cast<std::size_t>(undoIndex_)].clear();
  undoIndex_ = static_cast<Integer>(undoIndex_ - 1);
}

void CalcStore::MoveUp() {
  const int i = list_.ListIndex();
  if (i <= 0 || i >= list_.ListCount() || !Ready()) return;
  std::vector<std::string> out = lines();
  std::swap(out[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(i - 1)]);
  if (Replace(out)) list_.setListIndex(i - 1);
}

void CalcStore::MoveDown() {
  const int i = list_.ListIndex();
  if (i < 0 || i + 1 >= list_.ListCount() || !Ready()) return;
  std::vector<std::string> out = lines();
  std::swap(out[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(i + 1)]);
  if (Replace(out)) list_.setListIndex(i + 1);
}

void CalcStore::ClearAsked() {
  if (program_.MsgBox(program_.txt(Tbl::gTxtDialog, design_.clearQuestion), vbYesNo) != vbYes) return;
  if (Ready()) Replace({});
}

std::vector<std::string> CalcStore::Checked(const std::vector<std::string>& fileLines, StoreLoadReport& report) {
  std::vector<std::string> kept;
  clscheckFfeld formulaCheck(program_);
  clsCheckKfeld constantCheck(program_);
  for (const std::string& line : DataLines(fileLines)) {
    const std::string t = Trim(line);
    if (t.empty()) continue;
    Integer verdict = 0;
    if (design_.constants) {
      constantCheck.setcheckLine(t);
      verdict = constantCheck.PorMResult();
    } else {
      formulaCheck.setchecFLine(t);
      verdict = formulaCheck.PorMResult();
    }
    if (verdict == -1) report.rejected.push_back(line);
    else kept.push_back(line);
  }
  // The entry nearest the top stays; later repetitions go.
  auto key = [&](const std::string& line) {
    const std::string t = UCase(Trim(line));
    const long eq = InStr(t, "=");
    if (design_.constants) return NoBlanks(kv::Left(t, eq > 0 ? eq - 1 : Len(t)));
    return eq > 0 ? "=" + NoBlanks(kv::Left(t, eq - 1)) : NoBlanks(t);
  };
  // Each key once: the report lists the repetitions grouped by the line
  // they repeat, in file order.
  std::vector<bool> gone(kept.size(), false);
  std::unordered_map<std::string, std::size_t> first;
  std::vector<std::vector<std::size_t>> repeats(kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const auto [at, fresh] = first.emplace(key(kept[i]), i);
    if (fresh) continue;
    gone[i] = true;
    repeats[at->second].push_back(i);
  }
  for (const std::vector<std::size_t>& group : repeats)
    for (const std::size_t j : group)
      report.dropped.push_back(design_.constants || InStr(kept[j], "=") == 0 ? kept[j] : UCase(Trim(kept[j])));
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < kept.size(); ++i)
    if (!gone[i] && !NoBlanks(ValuePart(Trim(kept[i]))).empty()) lines.push_back(kept[i]);
  return lines;
}

std::optional<StoreLoadReport> CalcStore::LoadChecked(const std::string& from) {
  const std::vector<std::string> file = ReadLines(from);
  if (!Ready()) return std::nullopt;
  StoreLoadReport report;
  if (!Replace(Checked(file, report))) return std::nullopt;
  return report;
}

std::optional<StoreLoadReport> CalcStore::LoadOwnChecked() {
  const std::optional<std::vector<std::string>> file = ReadStore(program_, path(), &list_);
  list_.Clear();
  if (!file) return std::nullopt;
  StoreLoadReport report;
  const std::vector<std::string> lines = Checked(*file, report);
  // The tidied lines go back into the file where it takes them; where it
  // does not, the file keeps what it holds and the next change says why.
  WriteStore(program_, path(), &list_, lines, true);
  list_.AddItems(lines);
  return report;
}

void CalcStore::Export(const std::string& to) const {
  const HeadingState& st = program_.headings();
  TextFileWriter out(to);
  out.PrintLine("   " + st.gHeadLine1);
  out.PrintLine("   " + st.gHeadLine2);
  out.PrintLine();
  out.PrintLine(std::string("   ") + design_.exportTitle);
  out.PrintLine(std::string("   ") + design_.totalLabel + " " + std::to_string(list_.ListCount()));
  out.PrintLine();
  out.PrintLine(program_.txt(Tbl::gTxtUniOut, 8));
  for (const std::string& line : lines())
    if (design_.exportKeepsEmpty || !line.empty()) out.PrintLine("   " + line);
  if (design_.exportKeepsEmpty) out.PrintLine("   ");
  out.Close();
}

}  // namespace kv
