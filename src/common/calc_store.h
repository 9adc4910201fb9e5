// One store of a calculator: a list box mirrored line by line in a text file
// in the user folder (newest line first, CR LF), with the ring of deleted
// lines that Undo brings back. The equation, constant and sub-equation
// stores of the universal calculator and of the plot window are instances;
// each gives its file, tags and export title as data.
//
// Every change writes the whole file first (replaced atomically) and only
// then changes the list, so list and file never disagree and a failed write
// loses nothing. The file is read and written through common/store_guard.h:
// a store whose file could not be read is never written over.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/packed_lines.h"
#include "common/repeated_keys.h"
#include "common/store_guard.h"
#include "common/text_file_names.h"
#include "platform/runtime/vb.h"

namespace kv {

class CommandButton;
class Frame;
class ListBox;
class UntouchedTextsAside;
class Program;
struct CommonDialogState;

struct CalcStoreDesign {
  const char* fileName;      // in gDataFolder, e.g. "UniEquations.txt"
  Integer lineArray;         // line table of ClearSameNameLines (1, 2, 11 ...)
  const char* undoErrTag;    // message tag of a failed undo (not of its write); "" stays silent
  int clearQuestion;         // gTxtDialog element of the clear question
  bool constants;            // lines are NAME = value (constant line check)
  const char* loadErrTag;    // message tag of a failed checking load
  const char* exportTitle;   // title line of an exported copy
  const char* totalLabel;    // "Total lines:" or " Total lines:"
  bool exportKeepsEmpty;     // empty entries exported (with a closing line)
  // Named sub-equations: a Load refuses a line without a name, and takes an
  // exported copy's entries without their three-blank margin.
  bool subEquations;
};

// What a checking load refused: lines the line check rejected or that hold
// no value (as read) and later repetitions of an earlier line (as the report
// shows them; `droppedAsRead` as they stand in the file). A load of the
// store's own file keeps the refused lines in the file until the user closes
// the report, which releases them by `keptTicket` (0: nothing kept, as for
// a chosen file); the report says so.
struct StoreLoadReport {
  std::vector<std::string> rejected, dropped;
  std::vector<std::string> droppedAsRead;
  std::uint64_t keptTicket = 0;
};

// The wording of a report: the text tables' English, or the German of the
// constant stores' own reports in the smart calculator and the plot window.
enum class ReportWording { English, German };

// The lines of a load report: the path of the file read, the note that the
// refused lines stay in the store's file until the report is closed with
// its button (named by the caption it gets as its window loads) where they
// do, and the blocks of refused and repeated lines. A line's control bytes
// show as "?", so that none reads cut off like an ordinary line.
std::vector<std::string> LoadReportLines(Program& program, const std::string& path, StoreLoadReport report,
                                         ReportWording wording, const std::string& closeCaption);

class CalcStore;

// Sizes a load report panel (twips): its close button and its list span
// the panel with the button's left margin on both sides, and the list
// reaches down to 200 twips above the panel's foot. A panel shown while its
// window loads is sized again as the window is laid out, so that it stands
// inside the window.
void FitLoadReportPanel(Frame& panel, CommandButton& close, ListBox& list, Single width, Single height);

// The export menus: the save dialog (cancel ends silently), the name rule
// (asking again when the final name exists and differs from the chosen
// one), then the export. A write that fails shows "Error!" and the tag.
void ExportStoreAsked(Program& program, CommonDialogState& dialog, const CalcStore& store, const char* errTag);
// The import menus: the open dialog; "" when cancelled or when the name is
// not a text file's (after the message gTxtMsg(6)).
std::string ChooseImportFile(Program& program, CommonDialogState& dialog);
// The lines of a file chosen to be loaded into a store. One that is not
// read (a folder, pipe or device in its place, no permission, a link that
// leads in a loop, more bytes or lines than a store reads, a line longer
// than a store line) is said with its path, the reason and the menu's tag,
// and nullopt given. A missing file throws its error, for the caller's own
// message.
std::optional<PackedLines> ReadChosenStoreFile(Program& program, const std::string& path, std::string_view tag);
// Where the entries of a file chosen in a Load menu begin: after its
// "STARTDAT:" line, as an export writes it (the marker alone on its line,
// blanks and letter case aside), when one stands in its first 5000 lines;
// else at its first line. A line that mentions the marker among other text
// (a formula's note) is an entry like any other.
template <class Lines>
std::size_t ChosenEntriesStart(const Lines& file) {
  const std::size_t searched = std::min<std::size_t>(file.size(), 5000);
  for (std::size_t i = 0; i < searched; ++i)
    if (HasBlankFreeKey(file[i], "STARTDAT:")) return i + 1;
  return 0;
}
// A Load's checked lines written as the list's store in place of the lines
// the user saw, another program's lines not shown yet after them, and shown
// in the list (`reload` reads the list again where the store changed). False
// where the store did not take them (said): the list keeps its lines. The
// list's old lines go before the loaded ones are made strings
// (UntouchedTextsAside::LetOldLinesGo), and each block of the loaded lines
// as its strings are made.
bool ReplaceWithLoaded(Program& program, const std::string& path, ListBox& list, const std::function<void()>& reload,
                       PackedLines& loaded, UntouchedTextsAside& aside);
// Says that a file chosen in a Load menu holds no line to load (none after
// its marker, or only lines the store refuses), with its path: the Load
// leaves the store, its list and its file as they were.
void SayNothingToLoad(Program& program, const std::string& path);

class CalcStore {
 public:
  // The ring of deleted lines: slots 1 to 98 are used, slot 0 stays empty.
  static constexpr int kUndoSlots = 99;

  // `load` is the store's own loader, its window's (which may check the
  // lines and report): every read of the store into its list before a change
  // goes through it, as the opening does.
  CalcStore(Program& program, ListBox& list, const CalcStoreDesign& design, std::function<void()> load);

  ListBox& list() { return list_; }
  const CalcStoreDesign& design() const { return design_; }
  std::string path() const;
  std::vector<std::string> lines() const;

  // Refills the list with every line of the file, empty lines included; a
  // missing file leaves the list empty. A file that cannot be read (also
  // one whose folder is not there) is said once and leaves the list as it
  // was; the store then takes no change until it reads. The loader of a
  // store that takes its file's lines as they are.
  void ShowFile();
  // Whether the store may be changed now: a store that could not be read, or
  // whose file changed outside the program, is read again first through its
  // loader (common/store_guard.h). A change is built on the list after this.
  // A tidying use passes over a store that still does not read without a word.
  bool Ready(StoreUse use = StoreUse::Change);
  // Writes the lines to the file, then shows them in the list. False when
  // the file could not be written (the reason has been said); the list then
  // stays as it was.
  bool Replace(std::vector<std::string> lines);
  // Puts line at the top; the old lines for which drop is true go. False as
  // Replace, or when the store is not Ready.
  bool PutOnTop(const std::string& line, const std::function<bool(const std::string&)>& drop);

  // The buttons: each does nothing without a highlighted line.
  void DeleteSelected();
  void Undo();
  void MoveUp();
  void MoveDown();
  // Asks the clear question; Yes empties file and list. The ring stays.
  void ClearAsked();

  // Loads the lines of a chosen file or an exported copy (after its
  // "STARTDAT:" line) through the store's line check, refuses lines without
  // a value, drops later repetitions, then writes the store file and shows
  // the lines. Every line is read, up to the bounds of a store's read; a
  // line of blanks and tabs is passed over as an empty one.
  // nullopt when the file was refused (ReadChosenStoreFile, said with tag) or
  // the store could not take the lines (said); the list and the file then
  // stay as they were, as they do where no line is left to load (said by
  // SayNothingToLoad; the report then lists what was refused). Throws the
  // error of a missing file.
  std::optional<StoreLoadReport> LoadChecked(const std::string& path, std::string_view tag);
  // The same for the store's own file when its window loads, read from its
  // first line (the program writes no heading into a store, so a line that
  // mentions the marker is a line like any other): the checked lines are
  // shown; the file is not written (its window may be loaded hidden), and
  // what the check refused stays in it until the report is closed
  // (ReleaseReported with the report's ticket). A file that cannot be read
  // leaves the list as it was (nullopt; said once).
  std::optional<StoreLoadReport> LoadOwnChecked();
  // The report that showed the lines kept with the ticket was closed: they
  // leave the file, which is written from the list now. Nothing where the
  // lines were kept anew since or left the file for room.
  void ReleaseReported(std::uint64_t ticket);
  // Writes the exported copy of the list: heading, title, count, the marker
  // line and every entry with a three-blank indent. Throws the write error.
  void Export(const std::string& path) const;

  const std::array<std::string, kUndoSlots>& undoRing() const { return ring_; }
  Integer undoIndex() const { return undoIndex_; }

 private:
  void Push(const std::string& line);
  // The checked lines of a file's lines, and what the check refused; a
  // chosen file's entries begin at ChosenEntriesStart.
  // The lines stay where they are (a vector's strings or packed lines).
  template <class Lines>
  void Checked(Lines& fileLines, bool chosen, StoreLoadReport& report);
  // Whether Checked of the store's own lines would keep every one as it
  // stands: none blank, none refused, none repeated.
  bool CheckKeepsAll(const std::vector<std::string>& lines);

  Program& program_;
  ListBox& list_;
  const CalcStoreDesign& design_;
  std::function<void()> load_;
  std::array<std::string, kUndoSlots> ring_{};
  Integer pushCounter_ = 0;
  Integer undoIndex_ = 0;
};

// Line up (step -1) and Line down (+1) of a store's list: the line the user
// chose moves one place among the lines the file holds now (read again
// through `load`, the store's loader, where it changed), the file written
// first; the list then shows it chosen at its new place.
void MoveChosenLine(Program& program, const std::string& path, ListBox& list, const std::function<void()>& load,
                    int step);

// The delete, undo and move buttons of a window's equation and constant
// stores, which the universal calculator and the plot window name alike.
template <class Window>
void WireStoreButtons(Window& w, CalcStore& equations, CalcStore& constants) {
  w.cmdGLloeschen.Click = [&equations] { equations.DeleteSelected(); };
  w.cmdVariLoeschen.Click = [&constants] { constants.DeleteSelected(); };
  w.cmdUnDo.Click = [&equations] { equations.Undo(); };
  w.cmdUnDo2.Click = [&constants] { constants.Undo(); };
  w.cmdLineUP.Click = [&equations] { equations.MoveUp(); };
  w.cmdLineDown.Click = [&equations] { equations.MoveDown(); };
  w.cmdVzeileUP.Click = [&constants] { constants.MoveUp(); };
  w.cmdVzeileDown.Click = [&constants] { constants.MoveDown(); };
}

// The stores of the universal calculator.
extern const CalcStoreDesign kUniEquationStore;
extern const CalcStoreDesign kUniConstantStore;
extern const CalcStoreDesign kUniSubEquationStore;
// The stores of the plot window.
extern const CalcStoreDesign kPlotEquationStore;
extern const CalcStoreDesign kPlotConstantStore;
extern const CalcStoreDesign kPlotSubEquationStore;

}  // namespace kv
