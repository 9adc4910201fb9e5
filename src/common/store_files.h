// The calculators' stores: list boxes in their windows, each mirrored by a
// text file in the user folder (one entry a line, newest first, CR LF, no
// header). A saved store pads the text before each comment so that the
// comments line up in the list box.
//
// The windows own the list boxes; the procedures here reach them by window
// class and control name (for example form4's "EqList"), so a window only
// has to name its list boxes as the table below says.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/window_names.h"
#include "platform/runtime/vb.h"

namespace kv {

class Program;
class ListBox;
class Form;
struct StoreState;

struct StoreInfo {
  Integer listNumber;         // 11, 12, 21, 22, 31, 32; 0 for the sub-equation stores
  std::string_view tapeName;  // "UniEqTape" ...; "" for the sub-equation stores
  HostControl<ListBox> list;  // the owning window and its list box
  std::string_view fileName;  // in gDataFolder
  Integer lineArray;          // 1 to 6, 11, 21 (ClearSameNameLines)
  Integer groupMode;          // 1 to 8 (clsDatenOrdnen)
  std::string_view favoFile;  // favourite-line file in gUserFolder
  bool constants;             // a constant store
};

// The eight stores, in the order: universal equations and constants, plot
// equations and constants, smart formulas and constants, universal and plot
// sub-equations.
const std::vector<StoreInfo>& Stores();
const StoreInfo* StoreByListNumber(Integer listNumber);   // nullptr when unknown
const StoreInfo* StoreByTapeName(std::string_view name);  // exact comparison
const StoreInfo* StoreByGroupMode(Integer mode);

// A window that shows stores (the universal calculator, the plot window, the
// smart calculator, the sub-equation windows): fills a store's list from its
// own file the one way the window's opening does, with the store's checks
// and its report. Every read of a store into its list goes through it
// (ReloadStoreList), so that a list shows, and a run computes with, what the
// opening gives.
class StoreWindow {
 public:
  virtual void LoadStore(const StoreInfo& store) = 0;

 protected:
  ~StoreWindow() = default;
};

// gDataFolder, "\" and the store's file name.
std::string StoreFilePath(Program& program, const StoreInfo& store);
// The store's list box in the default instance of its window (loading it).
ListBox& StoreListBox(Program& program, const StoreInfo& store);
// Fills the store's list box from its file through the loader of its
// window (StoreWindow, loading the window where needed). The file is read
// through the store guard (common/store_guard.h): one that cannot be read
// leaves the list as it was.
void ReloadStoreList(Program& program, const StoreInfo& store);
// Reads each store whose list the window shows again where its file changed
// outside the program since the list read it, or where the list could not
// read it: the lists show what the files hold. The line the user had chosen
// stays chosen, found by its text; where the file no longer holds it, that
// is said and none is chosen.
void ShowChangedStores(Program& program, const Form& window);
// The same for one store, whatever window shows it. An evaluator that
// computes with its lines reads it as they are (ChoiceGone::Kept): it says
// nothing of the user's choice, which stays where its line is still there;
// where it went, the list keeps it for the user's next action on it
// (ListBox::loseChosen), which says so.
enum class ChoiceGone { Said, Kept };
void ShowChangedStore(Program& program, const StoreInfo& store, ChoiceGone gone = ChoiceGone::Said);
// The line array of ClearSameNameLines' numbering; nullptr when unknown.
std::vector<std::string>* StoreLineArray(StoreState& stores, Integer number);

// Width in twips of the text as the universal calculator window ("form4",
// loaded hidden when needed) measures it in its current font, rounded to a
// whole number (halves to even); also left in gTextForWidth and
// gTextWidthResult. That window measures for all six lists.
Long MeasureStoreText(Program& program, const std::string& text);

// Twips that the comment column keeps clear of the longest text part.
inline constexpr Long kCommentGap = 375;

// The alignment of the comments: each line holding a "'" becomes its text
// part (the text before the "'", trailing blanks removed), the fewest blanks
// (at least one) with which it reaches the reference width plus 375 twips,
// and the rest from the "'" on. The reference is the width of the text part
// with the most characters (the first of equal length). Lines without a "'"
// stay exactly as they are. Idempotent for one font. Throws VbError when the
// width measurement cannot reach the column. A store of very many commented
// lines is measured by the widths of its characters (see store_files.cpp).
// Lines whose blanks would take the store beyond the bytes a read takes
// back (kMaxReadBytes) while they fit as they are stay as they are.
std::vector<std::string> AlignComments(Program& program, std::vector<std::string> lines);

// Aligns the lines of the list (11, 12, 21, 22, 31, 32), refills its list box
// with them and replaces its file (without the alignment where its blanks
// would take the file beyond a store's bytes, as AlignComments).
// gListLineCount becomes the line count.
// Failures show "err20120615-gArr." and leave list box and file as they were;
// a file that cannot be read or written is said by the store guard instead.
void SaveListFile(Program& program, Integer listNumber);

// For the constant lists (12, 22, 32): reads back the first gListLineCount
// lines of the list's file, aligns them, refills the list box and replaces
// the file. Failures show "err20120615b-gArr." and change nothing.
void AlignConstListFile(Program& program, Integer listNumber);

// Empties every element 0 to count-1 of the line array whose name (the text
// before its first "=", blanks removed, upper case) equals the line's name.
// Does nothing for a line without "=". VbError(kErrSubscript) when the array
// is unknown or holds fewer than count elements.
void ClearSameNameLines(Program& program, Long count, const std::string& line, Integer lineArray);
// The lines of a store after an undo puts the line back on top of the
// store's lines: the line, then every line that is not empty and does not
// carry its name (as ClearSameNameLines empties them), seen where they stand.
std::vector<std::string_view> LinesAfterUndo(const std::string& line, const std::vector<std::string>& lines);

}  // namespace kv
