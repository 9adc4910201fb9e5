#include "common/calc_store.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "common/export_over_store.h"
#include "common/file_content.h"
#include "common/file_refusal.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/heading_state.h"
#include "common/line_text.h"
#include "common/program.h"
#include "common/repeated_keys.h"
#include "common/store_file_read.h"
#include "common/store_files.h"
#include "common/store_edit_window.h"
#include "common/store_guard.h"
#include "common/store_line_checks.h"
#include "common/store_unseen_lines.h"
#include "common/text_file_names.h"
#include "platform/model/command_button.h"
#include "platform/model/frame.h"
#include "platform/model/list_box.h"
#include "platform/services/files.h"
#include "platform/services/services.h"
#include "platform/model/window_system.h"

namespace kv {

const CalcStoreDesign kUniEquationStore{"UniEquations.txt", 1, "", 7, false, "(ErrUni001)",
                                      " Universal calculator: equations", "Total lines:", true, false};
const CalcStoreDesign kUniConstantStore{"UniConstants.txt", 2, "(ErrUni_111228008)", 8, true,
                                      "(ErrUni021)", " Universal calculator: constants", "Total lines:", false, false};
const CalcStoreDesign kUniSubEquationStore{"UniSubEquations.txt", 11, "(ErrUniSubEq002)", 6,
                                         false, "(ErrUni012)", "", "Total lines:", true, true};
const CalcStoreDesign kPlotEquationStore{"PlotEquations.txt", 3, "(ErrPlotten_111228006)", 7,
                                       false, "(ErrUni221)", " Plot: equations", " Total lines:", true, false};
const CalcStoreDesign kPlotConstantStore{"PlotConstants.txt", 4, "(ErrPlotten_111228007)", 8,
                                       true, "(ErrPlotten002)", " Plot: constants", " Total lines:", false, false};
const CalcStoreDesign kPlotSubEquationStore{"PlotSubEquations.txt", 21, "errUnDo3:71106", 6,
                                          false, "ErrSubEq002", "", " Total lines:", true, true};

namespace {

// The German report of a constant store's own load in the smart calculator
// and the plot window, as their designs word it (the English tables hold
// no German): refused lines, repeated names, what became of them in the
// store (the file's part is said by the note above), the line between the
// blocks.
constexpr const char* kGermanRefused = "Im Datei .... wurden unzul\xE4ssige Zeilen entdeckt. ";
constexpr const char* kGermanRepeated = "Im Datei .... wurden mehrfacher Name eines Zahlsymbols entdeckt.";
constexpr const char* kGermanNotLoaded = "Die Zeilen, die hier aufgelistet sind, wurden nicht geladen.";
constexpr const char* kGermanBetween = "       ***** ...... ***** ..... ******     ";

// The text a repetition is known by, upper case and without blanks: a
// constant's name; a formula's name behind "=", or its whole text.
// The list's lines, seen where they stand: a change writes and shows them
// moved, not copied (WriteAndShowOver).
std::vector<std::string_view> LineViews(const ListBox& list) { return {list.items().begin(), list.items().end()}; }

}  // namespace

void FitLoadReportPanel(Frame& panel, CommandButton& close, ListBox& list, Single width, Single height) {
  const Single margin = close.Left();
  if (width <= 2 * margin || height <= close.Top() + close.Height() + 250) return;
  panel.setWidth(width);
  panel.setHeight(height);
  close.setWidth(width - 2 * margin);
  list.setWidth(close.Width());
  list.setHeight(height - (close.Top() + close.Height() + 50) - 200);
}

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
  if (ExportOverStoreRefused(program, path) || !FinalNameConfirmed(program, dialog.FileName, path)) return;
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

std::optional<PackedLines> ReadChosenStoreFile(Program& program, const std::string& path, std::string_view tag) {
  try {
    return ReadStoreFilePacked(path);
  } catch (const StoreLineTooLong& e) {
    program.MsgBox(LineTooLongMessage(program, path, e, tag), vbOKOnly);
    return std::nullopt;
  } catch (const VbError& e) {
    const std::string refusal = FileRefusalMessage(program, e.number(), path, kMaxReadBytes, kMaxReadLines, tag);
    if (refusal.empty()) throw;
    program.MsgBox(refusal, vbOKOnly);
    return std::nullopt;
  }
}

bool ReplaceWithLoaded(Program& program, const std::string& path, ListBox& list, const std::function<void()>& reload,
                       PackedLines& loaded, UntouchedTextsAside& aside) {
  // A store to read again first is read over the list's own lines, which
  // are then what the user saw: the one look at the file decides both.
  std::vector<std::string> unseen;
  if (!StoreReadyKeepingUnseen(program, path, list, reload, unseen, [&] { aside.PutLinesBack(); })) return false;
  std::size_t bytes = 0;
  {
    std::vector<std::string_view> views;
    views.reserve(loaded.size() + unseen.size());
    for (std::size_t i = 0; i < loaded.size(); ++i) {
      views.push_back(loaded[i]);
      bytes += views.back().size();
    }
    views.insert(views.end(), unseen.begin(), unseen.end());
    if (!WriteStoreViews(program, path, &list, views)) return false;
  }
  aside.LetOldLinesGo();
  std::vector<std::string> lines;
  // Room up to the store's bound, as a store read has: a line gained later
  // moves no million lines into a second vector.
  lines.reserve(std::max(loaded.size() + unseen.size(), StoreListRoom(bytes + loaded.size())));
  loaded.MoveInto(lines);
  lines.insert(lines.end(), std::make_move_iterator(unseen.begin()), std::make_move_iterator(unseen.end()));
  list.Clear();
  list.AddItems(std::move(lines));
  ShowEmergedLines(program, path, list);
  return true;
}

void SayNothingToLoad(Program& program, const std::string& path) {
  program.MsgBox(program.txt(Tbl::gTxtMsg, 1) + std::string(kLfCrBreak) + program.txt(Tbl::gTxtGuardMsg, 84) +
                     std::string(kLfCrBreak) + FramedFilePath(path) + std::string(kLfCrBreak) +
                     program.txt(Tbl::gTxtGuardMsg, 85) + std::string(kLfCrBreak) + "(ErrStore009)",
                 vbOKOnly);
}

CalcStore::CalcStore(Program& program, ListBox& list, const CalcStoreDesign& design, std::function<void()> load)
    : program_(program), list_(list), design_(design), load_(std::move(load)) {}

std::string CalcStore::path() const { return program_.folders().gDataFolder + "\\" + design_.fileName; }

std::vector<std::string> CalcStore::lines() const {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(list_.ListCount()));
  for (int i = 0; i < list_.ListCount(); ++i) out.push_back(list_.List(i));
  return out;
}

void CalcStore::ShowFile() { ShowStore(program_, path(), list_); }

bool CalcStore::Ready(StoreUse use) { return StoreReady(program_, path(), &list_, load_, use); }

bool CalcStore::Replace(std::vector<std::string> lines) {
  if (!WriteStore(program_, path(), &list_, lines)) return false;
  list_.Clear();
  list_.AddItems(std::move(lines));
  ShowEmergedLines(program_, path(), list_);
  return true;
}

bool CalcStore::PutOnTop(const std::string& line, const std::function<bool(const std::string&)>& drop) {
  if (!Ready()) return false;
  // The lines kept are seen where the list holds them and moved, not copied.
  std::vector<std::string_view> out;
  out.reserve(static_cast<std::size_t>(list_.ListCount()) + 1);
  out.push_back(line);
  for (const std::string& old : list_.items())
    if (!drop(old)) out.push_back(old);
  return WriteAndShowOver(program_, path(), list_, out, 1);
}

void CalcStore::Push(const std::string& line) {
  pushCounter_ = static_cast<Integer>(pushCounter_ + 1);
  if (pushCounter_ >= kUndoSlots) pushCounter_ = 1;
  undoIndex_ = pushCounter_;
  ring_[static_cast<std::size_t>(pushCounter_)] = line;
}

void CalcStore::DeleteSelected() {
  // The line chosen, not its row: Ready may read a file changed meanwhile.
  const ChosenLine chosen = ChosenToChange(list_);
  if (chosen.row < 0 || !Ready()) return;
  const int i = ChosenRowNow(program_, path(), list_, chosen);
  if (i < 0) return;
  std::vector<std::string_view> rest = LineViews(list_);
  const std::string deleted(rest[static_cast<std::size_t>(i)]);
  rest.erase(rest.begin() + i);
  if (WriteAndShowOver(program_, path(), list_, rest, 0)) Push(deleted);
}

void CalcStore::Undo() {
  if (undoIndex_ <= 0) return;
  const std::string line = ring_[static_cast<std::size_t>(undoIndex_)];
  std::vector<std::string> unseen;
  if (line.empty() || !StoreReadyKeepingUnseen(program_, path(), list_, load_, unseen)) return;
  try {
    // The kept lines are seen where the list holds them and moved, not copied.
    std::vector<std::string_view> lines = LinesAfterUndo(line, list_.items());
    DropCopyBroughtBack(lines, unseen);
    if (!WriteAndShowOver(program_, path(), list_, lines, 1)) return;
  } catch (const std::exception&) {
    if (*design_.undoErrTag) program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + design_.undoErrTag);
    return;
  }
  ring_[static_cast<std::size_t>(undoIndex_)].clear();
  undoIndex_ = static_cast<Integer>(undoIndex_ - 1);
}

void MoveChosenLine(Program& program, const std::string& path, ListBox& list, const std::function<void()>& load,
                    int step) {
  // The line is moved among the lines the file holds now: the top line of
  // a list shown before another program wrote above it moves too.
  const ChosenLine chosen = ChosenToChange(list);
  if (chosen.row < 0 || !StoreReady(program, path, &list, load)) return;
  const int i = ChosenRowNow(program, path, list, chosen);
  if (i < 0) return;
  const int to = i + step;
  if (to < 0 || to >= list.ListCount()) {
    list.setListIndex(i);
    return;
  }
  // The lines are seen where the list holds them and moved, not copied.
  std::vector<std::string_view> out = LineViews(list);
  std::swap(out[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(to)]);
  if (WriteAndShowOver(program, path, list, out, 0)) list.setListIndex(to);
}

void CalcStore::MoveUp() { MoveChosenLine(program_, path(), list_, load_, -1); }

void CalcStore::MoveDown() { MoveChosenLine(program_, path(), list_, load_, 1); }

void CalcStore::ClearAsked() {
  // The question shows beside the list it asks about, leaving it in view.
  const DialogAbout about(program_.windows(), list_);
  if (program_.MsgBox(program_.txt(Tbl::gTxtDialog, design_.clearQuestion), vbYesNo) != vbYes) return;
  // Empties what the user saw: another program's lines not shown yet stay.
  std::vector<std::string> unseen;
  if (StoreReadyKeepingUnseen(program_, path(), list_, load_, unseen)) Replace(std::move(unseen));
}

template <class Lines>
void CalcStore::Checked(Lines& fileLines, bool chosen, StoreLoadReport& report) {
  using Verdict = PackedLines::Verdict;
  const std::size_t start = chosen ? ChosenEntriesStart(fileLines) : 0;
  const bool dropMargin = start > 0 && design_.subEquations;
  // Room for every refused line: only what is filled is touched.
  report.rejected.reserve(fileLines.size() - start);
  StoreEntryRule rule(program_, design_.constants, design_.subEquations);
  // The lines kept stay where they are, moved to the front: a store of a
  // million lines makes no second copy of them.
  KeepLines(
      fileLines,
      [&](std::size_t i, std::string_view line) -> PackedLines::Kept {
        if (i < start || BlankLine(line)) return {Verdict::Drop, line};
        if (dropMargin && line.starts_with("   ")) line.remove_prefix(3);
        // A line that is no entry (also one without a value or a name) is
        // refused and hides no later line of its name.
        return {rule.Entry(TrimView(line)) ? Verdict::Keep : Verdict::Leave, line};
      },
      [&](std::string&& line) { report.rejected.push_back(std::move(line)); });
  // The entry nearest the top stays; later repetitions go. The report lists
  // them grouped by the line they repeat, in file order.
  std::vector<bool> gone(fileLines.size(), false);
  std::vector<std::pair<std::size_t, std::size_t>> repeats;  // the line repeated, the repetition
  {
    FirstOccurrences first(fileLines.size(), [&](std::size_t i, std::string& buffer) {
      return RepetitionKey(fileLines[i], buffer);
    });
    std::string key;
    for (std::size_t i = 0; i < fileLines.size(); ++i) {
      const std::size_t earlier = first.Add(i, RepetitionKey(fileLines[i], key));
      if (earlier == i) continue;
      gone[i] = true;
      repeats.emplace_back(earlier, i);
    }
  }
  if (repeats.empty()) return;
  std::stable_sort(repeats.begin(), repeats.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [line, repetition] : repeats) {
    const std::string j(fileLines[repetition]);
    report.dropped.push_back(design_.constants || j.find('=') == std::string::npos ? j : UCase(Trim(j)));
    report.droppedAsRead.push_back(j);
  }
  KeepLines(
      fileLines,
      [&](std::size_t i, std::string_view line) -> PackedLines::Kept {
        return {gone[i] ? Verdict::Drop : Verdict::Keep, line};
      },
      [](std::string&&) {});
}

bool CalcStore::CheckKeepsAll(const std::vector<std::string>& lines) {
  StoreEntryRule rule(program_, design_.constants, design_.subEquations);
  for (const std::string& line : lines)
    if (BlankLine(line) || !rule.Entry(TrimView(line))) return false;
  FirstOccurrences first(lines.size(), [&](std::size_t i, std::string& buffer) {
    return RepetitionKey(lines[i], buffer);
  });
  std::string key;
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (first.Add(i, RepetitionKey(lines[i], key)) != i) return false;
  return true;
}

std::optional<StoreLoadReport> CalcStore::LoadChecked(const std::string& from, std::string_view tag) {
  UntouchedTextsAside aside(program_, list_);
  std::optional<PackedLines> file = ReadChosenStoreFile(program_, from, tag);
  if (!file) return std::nullopt;
  StoreLoadReport report;
  Checked(*file, true, report);
  if (file->empty()) {
    SayNothingToLoad(program_, from);
    return report;
  }
  // The loaded lines take the place of those the user saw.
  if (!ReplaceWithLoaded(program_, path(), list_, load_, *file, aside)) return std::nullopt;
  aside.Loaded();
  ShowLoadedStore(program_, list_);
  return report;
}

std::optional<StoreLoadReport> CalcStore::LoadOwnChecked() {
  StoreLoadReport report;
  const bool shown = ShowStore(
      program_, path(), list_,
      [&](std::vector<std::string>& file) { Checked(file, false, report); }, ReportedLines::With,
      kMaxReadLinesKept, [&](const std::vector<std::string>& shown) { return CheckKeepsAll(shown); });
  if (!shown) return std::nullopt;
  report.keptTicket = KeepReportedLines(program_, path(), report.rejected, report.droppedAsRead);
  return report;
}

void CalcStore::ReleaseReported(std::uint64_t ticket) {
  if (ReleaseReportedLines(program_, path(), ticket)) WriteStore(program_, path(), &list_, lines());
}

std::vector<std::string> LoadReportLines(Program& program, const std::string& path, StoreLoadReport report,
                                         ReportWording wording, const std::string& closeCaption) {
  std::vector<std::string> out;
  out.reserve(report.rejected.size() + report.dropped.size() + 16);
  out.push_back(FramedFilePath(path));
  if (report.keptTicket != 0)
    for (int element : {25, 26, 27, 29}) {
      std::string note = program.txt(Tbl::gTxtGuardMsg, element);
      // The button as the report shows it, without its access key mark.
      if (element == 26) note += " " + Replace(closeCaption, "&", "") + " " + program.txt(Tbl::gTxtGuardMsg, 28);
      out.push_back(std::move(note));
    }
  const bool german = wording == ReportWording::German;
  auto block = [&](std::vector<std::string>& lines, std::initializer_list<std::string> heading) {
    if (lines.empty()) return;
    out.insert(out.end(), heading);
    for (std::string& line : lines) out.push_back(std::move(MarkControlBytes(line)));
  };
  const std::string notLoaded = german ? kGermanNotLoaded : program.txt(Tbl::gTxtAbout, 5);
  block(report.rejected, {"", german ? kGermanRefused : program.txt(Tbl::gTxtAbout, 4), notLoaded, ""});
  if (german)
    block(report.dropped, {"", kGermanBetween, "", kGermanRepeated, notLoaded, ""});
  else
    block(report.dropped, {"", program.txt(Tbl::gTxtAbout, 6), notLoaded, ""});
  return out;
}

void CalcStore::Export(const std::string& to) const {
  const HeadingState& st = program_.headings();
  RequireWrite(program_, to);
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
