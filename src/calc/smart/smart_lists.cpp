// The smart calculator's list loaders: read a list file (or an exported copy
// after its "STARTDAT:" line), check every line, drop duplicates and lines
// without a value, rewrite the list's own file and report what was refused.
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "calc/smart/smallfrm4.h"
#include "common/calc_store.h"
#include "common/file_content.h"
#include "common/folder_state.h"
#include "common/layout_state.h"
#include "common/line_text.h"
#include "common/program.h"
#include "common/repeated_keys.h"
#include "common/store_edit_window.h"
#include "common/store_guard.h"
#include "common/store_line_checks.h"
#include "common/store_unseen_lines.h"
#include "platform/services/files.h"

namespace kv {

namespace {

enum class LoaderKind { Formulas, Constants, ConstantsGerman };

// The lines to load: every line that is not blank; in a chosen file, from
// ChosenEntriesStart. A list's own file holds no heading (the program
// writes none): a line of it that mentions the marker is an entry like any
// other. The list's own file is written back from what is loaded, so no
// count of lines or of empty lines in a row may end the reading.
// The lines stay where they are (the file's own vector, or its packed
// lines): a store of a million lines makes no second copy of them.
// A later entry repeats an earlier one of the same key: a formula line
// without "=" by its whole text (blanks and letter case aside), any other
// line holding "=" by its name. Each entry is looked up once, so that a
// list of half a million lines loads at once.
template <class Lines>
std::vector<std::pair<size_t, size_t>> Repeats(const Lines& a, LoaderKind kind) {
  std::vector<std::pair<size_t, size_t>> repeats;  // the entry repeated, the repetition
  auto keyOf = [&a](size_t i, std::string& buffer) { return RepetitionKey(a[i], buffer); };
  FirstOccurrences first(a.size(), keyOf);
  std::string key;
  for (size_t i = 0; i < a.size(); ++i) {
    if (kind != LoaderKind::Formulas && std::string_view(a[i]).find('=') == std::string_view::npos) continue;
    const size_t earlier = first.Add(i, keyOf(i, key));
    if (earlier != i) repeats.emplace_back(earlier, i);
  }
  return repeats;
}

// The lines a checking load keeps of a file's lines (in place): those the
// list's line check takes, without the later repetitions of an earlier one;
// the report gets the refused lines and the repetitions, listed by the entry
// they repeat, in list order.
template <class Lines>
void CheckedLines(Program& p, LoaderKind kind, Lines& lines, bool chosen, StoreLoadReport& report) {
  using Verdict = PackedLines::Verdict;
  StoreEntryRule rule(p, kind != LoaderKind::Formulas);
  const std::size_t start = chosen ? ChosenEntriesStart(lines) : 0;
  report.rejected.reserve(lines.size() - start);  // only what is filled is touched
  KeepLines(
      lines,
      [&](std::size_t i, std::string_view line) -> PackedLines::Kept {
        if (i < start || BlankLine(line)) return {Verdict::Drop, line};
        // A line that is no entry (also one without a value or a name) is
        // refused and hides no later line of its name.
        return {rule.Entry(TrimView(line)) ? Verdict::Keep : Verdict::Leave, line};
      },
      [&](std::string&& line) { report.rejected.push_back(std::move(line)); });
  std::vector<std::pair<size_t, size_t>> repeats = Repeats(lines, kind);
  if (repeats.empty()) return;
  std::stable_sort(repeats.begin(), repeats.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<bool> gone(lines.size(), false);
  for (const auto& [k, j] : repeats) {
    const std::string entry(lines[k]), repetition(lines[j]);
    const bool byText = kind == LoaderKind::Formulas && InStr(entry, "=") == 0;
    report.dropped.push_back(byText || kind != LoaderKind::Formulas ? repetition : Trim(UCase(repetition)));
    report.droppedAsRead.push_back(repetition);
    gone[j] = true;
  }
  // The repetitions leave the list's lines in their place.
  KeepLines(
      lines,
      [&](std::size_t i, std::string_view line) -> PackedLines::Kept {
        return {gone[i] ? Verdict::Drop : Verdict::Keep, line};
      },
      [](std::string&&) {});
}

// Whether the load would take every line as it stands: none blank, none
// refused, none repeated.
bool LoadsAsTheyAre(Program& p, LoaderKind kind, const std::vector<std::string>& lines) {
  StoreEntryRule rule(p, kind != LoaderKind::Formulas);
  for (const std::string& line : lines)
    if (BlankLine(line) || !rule.Entry(TrimView(line))) return false;
  return Repeats(lines, kind).empty();
}

}  // namespace

std::vector<std::string> SmartCheckedConstants(Program& program, std::vector<std::string> lines) {
  StoreLoadReport unseen;
  CheckedLines(program, LoaderKind::Constants, lines, false, unseen);
  return lines;
}

// One checking load of a list, as the import menus and the window's load use it.
class SmartListLoader {
 public:
  SmartListLoader(smallfrm4& window, LoaderKind kind) : w_(window), kind_(kind) {}

  // Loads the file at path into the list and its own file. The list's own
  // file (the window's load, the grouping) is read through the store guard:
  // one that cannot be read is said once and kept as it is. Any other file
  // replaces the list only where it holds a line to load and the list's
  // file can take it.
  void Run(const std::string& path) {
    Program& p = w_.program();
    ListBox& list = kind_ == LoaderKind::Formulas ? w_.FormelsammlungLGS : w_.ListLGSVab;
    const std::string store =
        p.folders().gDataFolder + (kind_ == LoaderKind::Formulas ? "\\SmartEquations.txt" : "\\SmartConstants.txt");
    const char* tag = kind_ == LoaderKind::Formulas  ? "(ErrUni001)"
                      : kind_ == LoaderKind::Constants ? "(ErrUni021)"
                                                       : "(ErrSmart002)";
    const bool own = path == store;
    path_ = path;
    try {
      if (own) {
        // A file that does not read leaves the list as it was. The lines it
        // shows again are taken from it, not made anew (also where an open
        // edit window's copies share them); where the load takes them all
        // as they are, they are shown as they stand. The load of the list's
        // own file writes nothing (the window may be loaded hidden): what it
        // refused stays in the file until the report is closed.
        if (!ShowStore(
                p, store, list,
                [&](std::vector<std::string>& lines) {
                  CheckedLines(p, kind_, lines, false, report_);
                },
                ReportedLines::With, kMaxReadLinesKept,
                [&](const std::vector<std::string>& lines) { return LoadsAsTheyAre(p, kind_, lines); }))
          return;
        report_.keptTicket = KeepReportedLines(p, store, report_.rejected, report_.droppedAsRead);
        Report(store);
        return;
      }
      UntouchedTextsAside aside(p, list);
      std::optional<PackedLines> chosen = ReadChosenStoreFile(p, path, tag);
      if (!chosen) return;
      CheckedLines(p, kind_, *chosen, true, report_);
      // A chosen file's lines are the list only once its file holds them.
      if (chosen->empty()) {
        SayNothingToLoad(p, path);
        Report(store);
        return;
      }
      // They take the place of the lines the user saw.
      if (!ReplaceWithLoaded(p, store, list, nullptr, *chosen, aside)) return;
      aside.Loaded();
      ShowLoadedStore(p, list);
      Report(store);
    } catch (const std::exception&) {
      p.MsgBox(FileMessage(p.txt(Tbl::gTxtMsg, 1), path, tag));
    }
  }

 private:
  // Shows the report where lines were refused: it takes the place of the
  // one on show, and only its own Close releases the lines it keeps.
  void Report(const std::string& store) {
    if (report_.rejected.empty() && report_.dropped.empty()) return;
    Program& p = w_.program();
    const bool german = kind_ == LoaderKind::ConstantsGerman;
    if (german) {
      const LayoutState& st = p.layout();
      w_.setWidth(static_cast<Single>(0.9 * st.gBaseWidth));
      w_.setHeight(static_cast<Single>(0.7 * st.gBaseHeight));
      w_.Refresh();
      w_.FrameList2.Move(500, 1000, static_cast<Single>(0.9 * w_.Width()), static_cast<Single>(0.4 * w_.Height()));
      w_.cmdList2.Move(100, 200, w_.FrameList2.Width() - 200, 400);
      w_.List2.Move(w_.cmdList2.Left(), w_.cmdList2.Top() + w_.cmdList2.Height() + 50, w_.cmdList2.Width(),
                    static_cast<Single>(0.7 * w_.FrameList2.Height()));
    }
    w_.reportStore_ = store;
    w_.reportTicket_ = report_.keptTicket;
    w_.List2.Clear();
    w_.List2.AddItems(LoadReportLines(p, path_, std::move(report_),
                                      german ? ReportWording::German : ReportWording::English,
                                      p.txt(Tbl::gTxtCap, 2)));
    // The store's own report was placed for the window it enlarged; a
    // chosen file's is laid out for the window as it stands.
    if (german) w_.Refresh();
    else w_.PlaceLoadReport();
    w_.FrameList2.setVisible(true);
  }

  smallfrm4& w_;
  LoaderKind kind_;
  std::string path_;  // the file read, which the report names
  StoreLoadReport report_;
};

void smallfrm4::smallfrm4_TapetoListBoxFormel(std::string& path) {
  SmartListLoader(*this, LoaderKind::Formulas).Run(path);
}

void smallfrm4::smallfrm4_TapetoListBoxKonst(std::string& path) {
  SmartListLoader(*this, LoaderKind::Constants).Run(path);
}

void smallfrm4::smart_TapetoListBox2a(std::string& path) {
  SmartListLoader(*this, LoaderKind::ConstantsGerman).Run(path);
}

void smallfrm4::ReleaseReportedLines() {
  const std::string folder = program_.folders().gDataFolder;
  const std::string store = std::exchange(reportStore_, std::string());
  const std::uint64_t ticket = std::exchange(reportTicket_, 0);
  for (const auto& [file, list] : {std::pair<const char*, ListBox*>{"\\SmartEquations.txt", &FormelsammlungLGS},
                                   std::pair<const char*, ListBox*>{"\\SmartConstants.txt", &ListLGSVab}}) {
    if (store != folder + file || !kv::ReleaseReportedLines(program_, store, ticket)) continue;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(list->ListCount()));
    for (int i = 0; i < list->ListCount(); ++i) lines.push_back(list->List(i));
    WriteStore(program_, store, list, lines);
  }
}

void smallfrm4::smart_TapetoListBox2(std::string& path) {
  try {
    const std::string store = program_.folders().gDataFolder + "\\SmartConstants.txt";
    StoreEntryRule rule(program_, true);
    std::optional<PackedLines> chosen = ReadChosenStoreFile(program_, path, "(ErrSmart001)");
    if (!chosen) return;
    // The entries after the file's marker, blank lines left out.
    std::vector<std::string> lines;
    for (std::size_t i = ChosenEntriesStart(*chosen); i < chosen->size(); ++i)
      if (!BlankLine((*chosen)[i])) lines.emplace_back((*chosen)[i]);
    chosen.reset();
    std::vector<std::string> unseen;
    if (!StoreReadyKeepingUnseen(program_, store, ListLGSVab, nullptr, unseen)) return;
    ListLGSVab.Clear();
    for (const std::string& line : lines) {
      if (!rule.Entry(Trim(line))) {
        program_.MsgBox(txt(Tbl::gTxtMsg, 23) + "\r\n" + line);
        return;
      }
      ListLGSVab.AddItem(line);
    }
    for (const std::string& line : unseen) ListLGSVab.AddItem(line);
    std::vector<std::string> out;
    for (int i = 0; i < ListLGSVab.ListCount(); ++i) out.push_back(ListLGSVab.List(i));
    WriteStore(program_, store, &ListLGSVab, out);
  } catch (const std::exception&) {
    program_.MsgBox(FileMessage(txt(Tbl::gTxtMsg, 1), path, "(ErrSmart001)"));
  }
}

void smallfrm4::BCvonSmallfrm4(Color colour) {
  setBackColor(colour);
  for (Control* c : std::initializer_list<Control*>{&Label1, &Label2, &optionDEG, &optionRAD, &cmdRun, &cmdLineUP,
                                                    &cmdLineDown, &cmdGLloeschen, &cmdErgCls, &cmdVzeileUP,
                                                    &cmdVzeileDown, &cmdVariLoeschen})
    c->setBackColor(colour);
}

}  // namespace kv
