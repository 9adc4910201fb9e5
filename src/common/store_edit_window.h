// The edit windows of the calculators' stores: a whole equation or constant
// store as one editable text. Save checks every line with the store's line
// check, writes the store file and reloads the store list from it. The
// universal calculator (frmUniEdit1, frmUniEdit2), the plot window
// (frmPlottEdit1, frmPlottEdit2) and the smart calculator (frmSmartEdit1,
// frmSmartEdit2, calc/smart/smart_edit_windows.h) share this design; each
// window gives its names, files, places, tags and owner as data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/edit_hand_over.h"
#include "common/held_lines.h"
#include "common/line_digests.h"
#include "common/packed_lines.h"
#include "common/relays.h"
#include "common/window_positions.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/text_box.h"

namespace kv {

class ListBox;
class Program;

// The lines a Save writes into its store: the text's lines, less those the
// store lost since the text was built that the text still shows (a line
// deleted in the calculator, a constant the calculator gave a new value),
// followed by the lines the store gained since that the text does not hold.
// So a line leaves the store only where the user deleted it, in this window
// or in the calculator, and none stored meanwhile is lost. Lines are known
// by their text without blanks (the grouping may line up the comments
// anew). Views into the three.
std::vector<std::string_view> MergeSavedText(std::span<const std::string_view> text,
                                             std::span<const std::string> built,
                                             std::span<const std::string> store);
std::vector<std::string_view> MergeSavedText(std::span<const std::string_view> text, const HeldLines& built,
                                             std::span<const std::string> store);
// The same with the built lines known by their hashes (LineDigests), at
// most kMaxDigestedLines of them.
std::vector<std::string_view> MergeSavedText(std::span<const std::string_view> text, const LineDigests& built,
                                             std::span<const std::string> store);
inline constexpr std::size_t kMaxDigestedLines = (std::size_t{1} << 22) - 1;

// Runs `change`, which gives the list the lines `next` (views that stay
// valid until the list changes). The edit windows' hand-over copies and
// built lines that stand on the list's lines let them go first and stand
// on its new lines afterwards, keeping only where they differ: the list
// then moves its strings into its new lines instead of copying a store of
// a million lines while an edit window is open.
void ChangeListLettingHoldersGo(Program& program, ListBox& list, std::span<const std::string_view> next,
                                const std::function<void()>& change);

// The same in steps, for a list that takes new lines by another road (a
// store read again): the holders that stand on the list's lines let them go
// for `next` as this is made. Once the list holds `next`, StandOnList; where
// the lines are changed before the list takes them, KeepCopies first, while
// `lines` holds `next` as they are: the holders then keep the lines they
// held as copies of their own (one for all holders of the same lines). Gone
// without either (an error), the holders stand on the list's lines, as
// ChangeListLettingHoldersGo leaves them.
class ListHoldersLetGo {
 public:
  ListHoldersLetGo(Program& program, const ListBox& list, std::span<const std::string_view> next);
  ListHoldersLetGo(const ListHoldersLetGo&) = delete;
  ListHoldersLetGo& operator=(const ListHoldersLetGo&) = delete;
  ~ListHoldersLetGo();
  // Whether any holder let the list's lines go.
  bool any() const { return !holders_.empty(); }
  void KeepCopies(const std::vector<std::string>& lines);
  void StandOnList();

 private:
  const ListBox& list_;
  std::vector<HeldLines*> holders_;
};

// After a Load gave the list a chosen file's lines: an edit window open on
// its store shows them, as after a line stored (a text the user changed
// stays, RebuildText), and a hidden one is handed them for its next
// showing. So the window's copies let the store's old lines go: they would
// be held beside the new ones, and a Save would merge every old line away.
void ShowLoadedStore(Program& program, const ListBox& list);

// While a Load reads, checks and writes a chosen file: the text of each edit
// window on the list's store that the user has not changed is let go (66 MB
// at a store's bound), as the loaded lines replace it anyway; it would
// otherwise be held beside the store's old lines and the loaded ones. A text
// the user changed stays as it is. The list's own lines are held packed
// meanwhile (about 68 MB where a million strings take 112), where only the
// list and its edit windows' copies hold them as they are: the copies let
// them go, and the lines a changed text was built from are kept as their
// hashes once the Load replaced them (LetOldLinesGo). Where the Load does not
// replace the list's lines (the file did not read, held nothing to load, the
// store could not be written), the list and the copies get their lines back
// and the texts are built again from them, as they were; and a message
// shown meanwhile has them back first, so that no window stands empty
// behind it. Loaded() once the list holds the loaded lines: ShowLoadedStore
// builds the texts of the windows in view, a hidden one builds its text when
// it shows.
class UntouchedTextsAside {
 public:
  UntouchedTextsAside(Program& program, ListBox& list);
  UntouchedTextsAside(const UntouchedTextsAside&) = delete;
  UntouchedTextsAside& operator=(const UntouchedTextsAside&) = delete;
  ~UntouchedTextsAside();
  // Whether the list's lines are held packed now.
  bool LinesPacked() const { return old_.has_value(); }
  // The list and the copies take their lines back (a step that reads the
  // list's lines follows).
  void PutLinesBack();
  // The store was written with the loaded lines: the old ones go, a changed
  // text's as their hashes.
  void LetOldLinesGo();
  void Loaded();

 private:
  struct Restoring;
  void PackListLines();
  void Restore();
  void StopWatching();
  Program& program_;
  ListBox& list_;
  struct Aside {
    const char* window;
    long caret;  // where the user left it, back with the text
  };
  std::vector<Aside> windows_;
  Restoring* watch_ = nullptr;
  // The list's lines while packed, and the windows whose copies shared them.
  std::optional<PackedLines> old_;
  struct Sharer {
    const char* window;
    bool handOver, built;
  };
  std::vector<Sharer> sharers_;
  std::uint64_t lentRevision_ = 0;
};

// The plot window's hand-over copies of its two stores.
struct PlotEditLines {
  EditHandOver equations, constants;
};

struct StoreEditDesign {
  const char* window;
  const char* otherWindow;  // the twin, whose place is kept too when this one closes
  const char* owner;        // the calculator it edits for: its input line takes the keys when this closes
  const char* saveName;     // cmdSave / cmdSaveII
  const char* closeName;    // cmdClose / cmdCloseII
  const char* tapeName;     // the store (common/store_files.h)
  bool constants;           // constant line check
  int titleHead, titleElement;  // gTxtCap elements of the title
  // The place file in gDeckFolder. With hostPlaces 1 or 2 the window is that
  // edit window of the smart calculator instead: its file is the one of the
  // current smart host, and a host without edit-window files has none.
  const char* placeFile;
  int hostPlaces;
  std::vector<const char*> placeFilesAtLoad;  // smart hosts whose files the load creates empty
  const char* saveErrTag;
  Single minHeight;
  // A Top or Left of exactly 0 becomes this at the next resize (0: kept).
  Single edgePlace;
  // The hand-over copy the owner leaves for this window.
  EditHandOver& (*handOver)(Program&);
  // Default place when the place file holds none.
  DeckRecord (*defaultPlace)(Program&);
  // Place given to a stored record without a size; all 0: the default place.
  DeckRecord sizeLessPlace;
  // Run after the default place was taken: places the twin beside this window (may be null).
  // The two are then kept on the screen as they stand (StoreEditWindow::PlaceWithTwin).
  void (*placeTwin)(Program&);
  void (*showAgain)(Program&);    // the owner's edit command, run after a save
  void (*ownerHoldOn)(Program&);  // the owner keeps its state when this closes
  bool closeUnloads;              // Close unloads the window (else hides it)
  bool clearsUniRefresh;          // a restore while shown ends gUniEditRefreshflag
  // Call-in members by which other windows reach this one.
  const char* holdOnMembers[3];     // save the place
  const char* holdOnIfShown;        // save the place when shown (may be "")
  const char* optionMembers[2];     // restore the place
  const char* rebuildMembers[2];    // fill the text from the hand-over lines
};

extern const StoreEditDesign kUniEdit1, kUniEdit2, kPlotEdit1, kPlotEdit2;

// Before a way out that closes or hides the edit windows named (those of
// them loaded): each that holds a text its store could not take asks, as
// its own Close does, whether the text may be lost. False when the user
// keeps one: that window is shown with its text, and the way out does not
// go ahead.
bool UnwrittenTextsMayGo(Program& program, std::initializer_list<const char*> windows);
// The same for every edit window, as the program ends.
bool UnwrittenTextsMayGo(Program& program);

class StoreEditWindow : public Form, public CallInWindow {
 public:
  StoreEditWindow(Program& program, WindowSystem& windows, const StoreEditDesign& design);

  TextBox& Text1;
  CommandButton& cmdSaveButton;
  CommandButton& cmdCloseButton;
  const StoreEditDesign& design() const { return design_; }

  bool CallIn(const std::string& member) override;
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;
  void cmdSave_Click();
  void cmdClose_Click();
  // The keys go back to the owner's input line, not to the Edit button that
  // opened this window.
  void HandKeysToOwner();

  // Empties the text and writes the hand-over lines into it, unless the
  // user changed the text and has not saved or given it up: every road that
  // fills the text from its store comes through here.
  void RebuildText();
  // Checks every line (CR LF, CR and LF each end one) and writes them as the
  // store. A refused line keeps the user's text, with that line selected;
  // false then, as after a failed write, which keeps the text too: the
  // owner's requests to show the store again leave it, and Close asks
  // before it is lost.
  bool TextBoxToStore();
  void DeckHoldOn();
  // Restores the place. A shown window keeps where it is: its place is saved
  // first, so that coming back to it does not move it.
  void DeckOption();
  // True while the text differs from the last one built.
  bool Edited() const;
  // True while the window holds a text its store could not take (a Save
  // whose write failed) that the user has not given up.
  bool HoldsUnwrittenText() const { return unwritten_ && Edited(); }
  // Whether the window may go now, by any way out: a text the store could
  // not take is given up only when the user says so. The window is shown
  // for the question, and keeps the keys where the user keeps the text.
  bool MayGo();
  // Lets the text go where the user has not changed it (UntouchedTextsAside):
  // the empty text counts as the one built, so RebuildText makes it again.
  // False where the text stays.
  bool LetUntouchedTextGo();
  // The hand-over copy and the built lines, for ChangeListLettingHoldersGo.
  EditHandOver& handOver() const { return design_.handOver(program_); }
  HeldLines& builtLines() { return built_; }
  // Keeps the lines a changed text was built from as their hashes only,
  // where the store's list no longer holds them (a Load replaced them): the
  // Save's merge needs no more, and a store's million old lines would be
  // held until then beside the loaded ones. True where it did so.
  bool DigestBuiltLines(const ListBox& list);
  // Keeps the lines a changed text was built from as these hashes.
  void KeepBuiltDigests(LineDigests digests) {
    built_ = HeldLines();
    builtDigests_.emplace(std::move(digests));
  }
  // Whether the built lines are held as hashes.
  bool BuiltLinesDigested() const { return builtDigests_.has_value(); }

 private:
  std::string placePath() const;
  // The default place taken with the twin's (StoreEditDesign::placeTwin):
  // this window moves onto the screen and clear of its owner's controls,
  // the twin with it, and then clear of this window as it stands, also on
  // the screen.
  void PlaceWithTwin();
  // Selects the refused line of the text for the user; false, as Save then gives.
  bool SelectRefused(std::size_t start, std::size_t length);
  // The text in the box counts as the one built: not Edited() until changed.
  void TakeTextAsBuilt();
  // The user let the text go: the next filling replaces it.
  void GiveUpText();
  Program& program_;
  const StoreEditDesign& design_;
  // The text last built, known by its revision in the box, its length and
  // its hash: a copy of a store of a million lines to compare with would be
  // 64 MB more.
  std::uint64_t builtRevision_ = 0;
  std::size_t builtSize_ = 0, builtHash_ = 0;
  // The last Save could not write the store.
  bool unwritten_ = false;
  // The last Save wrote nothing and showed the store again itself.
  bool shownAgain_ = false;
  // The store's lines the text was built from: what a Save takes for the
  // store as the user saw it (shared with the list that showed them), or,
  // where set, builtDigests_ instead.
  HeldLines built_;
  std::optional<LineDigests> builtDigests_;
};

}  // namespace kv
