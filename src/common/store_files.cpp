#include "common/store_files.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <exception>
#include <stdexcept>

#include "common/folder_state.h"
#include "common/line_text.h"
#include "common/program.h"
#include "common/repeated_keys.h"
#include "common/store_guard.h"
#include "common/store_state.h"
#include "common/window_names.h"
#include "platform/model/form.h"
#include "platform/model/list_box.h"
#include "platform/services/files.h"

namespace kv {

namespace {

const std::vector<StoreInfo> kStores = {
    {11, "UniEqTape", host::form4::EqList, "UniEquations.txt", 1, 1, "Uni1FavoLine.txt", false},
    {12, "UniConstTape", host::form4::KonstList, "UniConstants.txt", 2, 2, "Uni2FavoLine.txt", true},
    {21, "PlottEqTape", host::frmPlott::PlottEqList, "PlotEquations.txt", 3, 3, "Plot1FavoLine.txt", false},
    {22, "PlottConstTape", host::frmPlott::FunListVab, "PlotConstants.txt", 4, 4, "Plot2FavoLine.txt", true},
    {31, "SmartEqTape", host::smallfrm4::FormelsammlungLGS, "SmartEquations.txt", 5, 5, "Smart1FavoLine.txt", false},
    {32, "SmartConstTape", host::smallfrm4::ListLGSVab, "SmartConstants.txt", 6, 6, "Smart2FavoLine.txt", true},
    {0, "", host::frmUniSubEq::subEqList1, "UniSubEquations.txt", 11, 8, "UniSubEqFavoLine.txt", false},
    {0, "", host::frmPlottSubEq::PlottSubEqList, "PlotSubEquations.txt", 21, 7, "PlotSubEqFavoLine.txt", false},
};

// The universal calculator window measures the store texts of all lists, in
// its own font, so that every list lines up the same way.
constexpr WindowId<Form> kMeasuringWindow = win::form4;

// The text part of a commented line: before the first "'", trailing blanks
// removed; seen where it stands in the line.
std::string_view TextPart(std::string_view line, std::size_t apostrophe) {
  const std::string_view text = line.substr(0, apostrophe);
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1);
}

// Replaces the file with the lines, then shows them in the list box. The
// file is replaced whole, so a failure (said with its reason) leaves both as
// they were.
void WriteAndShow(Program& program, const StoreInfo& store, ListBox& list, std::vector<std::string> lines) {
  const std::string path = StoreFilePath(program, store);
  if (!WriteStore(program, path, &list, lines)) return;
  list.Clear();
  list.AddItems(std::move(lines));
  ShowEmergedLines(program, path, list);
}

}  // namespace

const std::vector<StoreInfo>& Stores() { return kStores; }

const StoreInfo* StoreByListNumber(Integer listNumber) {
  if (listNumber == 0) return nullptr;
  for (const StoreInfo& s : kStores)
    if (s.listNumber == listNumber) return &s;
  return nullptr;
}

const StoreInfo* StoreByTapeName(std::string_view name) {
  if (name.empty()) return nullptr;
  for (const StoreInfo& s : kStores)
    if (s.tapeName == name) return &s;
  return nullptr;
}

const StoreInfo* StoreByGroupMode(Integer mode) {
  for (const StoreInfo& s : kStores)
    if (s.groupMode == mode) return &s;
  return nullptr;
}

std::string StoreFilePath(Program& program, const StoreInfo& store) {
  return program.folders().gDataFolder + "\\" + std::string(store.fileName);
}

ListBox& StoreListBox(Program& program, const StoreInfo& store) {
  return program.windows().control(store.list);
}

void ReloadStoreList(Program& program, const StoreInfo& store) {
  auto* window = dynamic_cast<StoreWindow*>(&program.windows().form(std::string(store.list.window.name)));
  if (window == nullptr) throw std::logic_error("a store's window has no loader");
  window->LoadStore(store);
}

void ShowChangedStore(Program& program, const StoreInfo& store, ChoiceGone gone) {
  if (program.windows().loadedForm(std::string(store.list.window.name)) == nullptr) return;
  ListBox& list = StoreListBox(program, store);
  const std::string path = StoreFilePath(program, store);
  if (!StoreUnread(program, path, &list) && !StoreChangedOutside(program, path, &list)) return;
  const ChosenLine chosen = ChosenIn(list);
  const int top = list.TopIndex();
  ReloadStoreList(program, store);
  // Where the list did not change, nothing was lost of the choice.
  if (chosen.row >= 0 && chosen.row < list.ListCount() && list.ListIndex() == chosen.row &&
      list.List(chosen.row) == chosen.text)
    return;
  if (chosen.row < 0 || gone == ChoiceGone::Said) {
    list.keepChosen(chosen.row < 0 ? -1 : ChosenRowNow(program, path, list, chosen), top);
    return;
  }
  if (const int row = ChosenRowIn(list, chosen); row >= 0) list.keepChosen(row, top);
  else list.loseChosen(chosen.row, chosen.text, top);
}

void ShowChangedStores(Program& program, const Form& window) {
  for (const StoreInfo& store : Stores())
    if (program.windows().loadedForm(std::string(store.list.window.name)) == &window) ShowChangedStore(program, store);
}

std::vector<std::string>* StoreLineArray(StoreState& s, Integer number) {
  switch (number) {
    case 1: return &s.gUniEqTape;
    case 2: return &s.gUniConstTape;
    case 3: return &s.gPlottEqTape;
    case 4: return &s.gPlottConstTape;
    case 5: return &s.gSmartEqTape;
    case 6: return &s.gSmartConstTape;
    case 11: return &s.gUniSubEqTape;
    case 21: return &s.gPlottSubEqTape;
    default: return nullptr;
  }
}

Long MeasureStoreText(Program& program, const std::string& text) {
  StoreState& s = program.stores();
  s.gTextForWidth = text;
  const double width = program.windows().form(kMeasuringWindow).TextWidth(text);
  if (!std::isfinite(width) || std::fabs(width) > 2.0e9) throw VbError(kErrOverflow);
  s.gTextWidthResult = static_cast<Long>(std::nearbyint(width));
  return s.gTextWidthResult;
}

namespace {

// The widths of the text parts, each with blanks behind it, in whole twips.
class CommentWidths {
 public:
  // Up to kMeasuredLines commented lines each text is measured whole, in the
  // measuring window's font. Beyond, the widths of its characters are added
  // (measured once each): a store of a million commented lines would take
  // minutes of measuring; the sums leave out kerning, the same for every line.
  static constexpr std::size_t kMeasuredLines = 20'000;

  CommentWidths(Program& program, std::size_t commented) : program_(program), summed_(commented > kMeasuredLines) {}

  // A text part, with the sum of its characters' widths where every sum of
  // them with blanks is exact (see width below).
  struct Part {
    std::string_view text;
    double sum = 0;
    bool summed = false;
  };
  Part part(std::string_view text) {
    Part p{text};
    if (!summed_) return p;
    for (const char c : text) p.sum += advance(static_cast<unsigned char>(c));
    p.summed = true;
    return p;
  }

  // The width of the text followed by `blanks` blanks.
  Long width(std::string_view text, std::size_t blanks) {
    if (!summed_) return MeasureStoreText(program_, std::string(text) + std::string(blanks, ' '));
    double sum = static_cast<double>(blanks) * advance(' ');
    for (const char c : text) sum += advance(static_cast<unsigned char>(c));
    if (!std::isfinite(sum) || std::fabs(sum) > 2.0e9) throw VbError(kErrOverflow);
    return static_cast<Long>(std::nearbyint(sum));
  }
  // The same, from the part's sum: a line's widths with 1, 2, ... blanks
  // cost no pass over its characters each. Every width is a multiple of
  // 2^-32 twips below 2^20 (a float of a few thousand twips is), so that a
  // sum of n of them below 2^21 twips is a multiple of 2^-32 within 53 bits:
  // every step of the sum above is exact, and so is this sum in any order,
  // the same double. Else the sum above is taken.
  Long width(const Part& p, std::size_t blanks) {
    if (p.summed && exact_) {
      const double space = advance(' ');
      const double n = static_cast<double>(p.text.size()) + static_cast<double>(blanks);
      if (exact_ && n * widest_ < kExactBelow)
        return static_cast<Long>(std::nearbyint(static_cast<double>(blanks) * space + p.sum));
    }
    return width(p.text, blanks);
  }

 private:
  static constexpr double kExactBelow = 2097152.0;  // 2^21

  double advance(unsigned char c) {
    if (!known_[c]) {
      const double a = program_.windows().form(kMeasuringWindow).TextWidth(std::string(1, static_cast<char>(c)));
      advances_[c] = a;
      known_[c] = true;
      const double grains = std::ldexp(a, 32);
      if (!(a >= 0 && a < 1048576.0 && grains == std::trunc(grains))) exact_ = false;
      widest_ = std::max(widest_, a);
    }
    return advances_[c];
  }

  Program& program_;
  bool summed_;
  std::array<double, 256> advances_{};
  std::array<bool, 256> known_{};
  // Whether every width measured is a multiple of 2^-32 twips, at least 0
  // and below 2^20; the widest of them.
  bool exact_ = true;
  double widest_ = 0;
};

// A line whose comment the alignment moves: its text part of `text`
// characters is followed by `blanks` blanks instead of `was`.
struct Padding {
  std::uint32_t line, text, was, blanks;
};

// Puts the blanks of the padding in (or, undone, takes them out again).
void Pad(std::string& line, const Padding& p, bool undo = false) {
  line.replace(p.text, undo ? p.blanks : p.was, undo ? p.was : p.blanks, ' ');
}

// Gives each line whose comment the alignment moves (the lines are not
// changed here): a store of a million lines takes no copy of its lines.
// `commentedLines` is told first the number of commented lines, the most
// paddings there can be.
void AlignCommentsOf(Program& program, const std::vector<std::string>& lines,
                     const std::function<void(const Padding&)>& change,
                     const std::function<void(std::size_t)>& commentedLines = {}) {
  std::size_t commented = 0;
  for (const std::string& line : lines) commented += line.find('\'') != std::string::npos ? 1 : 0;
  if (commented == 0) return;
  if (commentedLines) commentedLines(commented);
  CommentWidths widths(program, commented);
  // Reference: the width of the text part with the most characters.
  std::size_t longest = 0;
  Long reference = 0;
  for (const std::string& line : lines) {
    const std::size_t ap = line.find('\'');
    if (ap == std::string::npos) continue;
    const std::string_view text = TextPart(line, ap);
    if (text.size() > longest) {
      longest = text.size();
      reference = widths.width(text, 0);
    }
  }
  const Long target = reference + kCommentGap;
  // A guess at the width of one blank, for the number of blanks to try first.
  const Long blankGuess = widths.width(std::string(), 1);

  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::size_t ap = line.find('\'');
    if (ap == std::string::npos) continue;
    const std::string_view textPart = TextPart(line, ap);
    const CommentWidths::Part text = widths.part(textPart);
    // The fewest blanks that reach the column: guessed from the width of a
    // blank, then made sure of by the widths with one blank less and with
    // the blanks guessed, as the widths grow with every blank.
    std::size_t blanks = 1;
    const Long first = widths.width(text, 1);
    if (first < target) {
      const Long blank = blankGuess > 0 ? blankGuess : widths.width(text, 2) - first;
      // A blank that adds no width would never reach the column.
      if (blank <= 0) throw VbError(kErrOverflow, "a blank has no width in the store font");
      blanks = 1 + static_cast<std::size_t>((target - first + blank - 1) / blank);
      while (blanks > 1 && widths.width(text, blanks - 1) >= target) --blanks;
      for (Long w = widths.width(text, blanks), before = -1; w < target; w = widths.width(text, ++blanks)) {
        if (before >= 0 && w <= before) throw VbError(kErrOverflow, "a blank has no width in the store font");
        before = w;
      }
    }
    if (ap != textPart.size() + blanks)
      change(Padding{static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(textPart.size()),
                     static_cast<std::uint32_t>(ap - textPart.size()), static_cast<std::uint32_t>(blanks)});
  }
}

// The paddings of the lines' comments; none where the blanks would take the
// store beyond the bytes a read takes back while the lines as they are fit:
// the store is then saved without its comments lined up rather than not at
// all.
std::vector<Padding> PaddingsWithinBounds(Program& program, const std::vector<std::string>& lines) {
  std::vector<Padding> paddings;
  // Room for a padding of every commented line at once: a store of a
  // million lines, each with a comment to move, would copy them at every
  // growth.
  AlignCommentsOf(
      program, lines, [&](const Padding& p) { paddings.push_back(p); },
      [&](std::size_t commented) { paddings.reserve(commented); });
  std::size_t bytes = 0;
  for (const std::string& line : lines) bytes += line.size() + 2;
  std::size_t aligned = bytes;
  for (const Padding& p : paddings) aligned = aligned + p.blanks - p.was;
  if (!WithinStoreBounds(lines.size(), aligned) && WithinStoreBounds(lines.size(), bytes)) paddings.clear();
  return paddings;
}

// After a save of a list: its number, its lines' revision, and whether its
// aligned lines were written (see AlignConstListFile).
struct SavedList {
  Integer listNumber = 0;
  std::uint64_t revision = 0;
  bool written = false;
};

}  // namespace

std::vector<std::string> AlignComments(Program& program, std::vector<std::string> lines) {
  for (const Padding& p : PaddingsWithinBounds(program, lines)) Pad(lines[p.line], p);
  return lines;
}

void SaveListFile(Program& program, Integer listNumber) {
  program.part<SavedList>() = SavedList{};
  try {
    const StoreInfo* store = StoreByListNumber(listNumber);
    if (store == nullptr) throw VbError(kErrInvalidCall);
    ListBox& list = StoreListBox(program, *store);
    // Until it is written, the list stands as not saved: the alignment of
    // the file that follows has nothing to take from it.
    program.part<SavedList>() = SavedList{listNumber, list.itemsRevision(), false};
    program.stores().gListLineCount = static_cast<Long>(list.ListCount());
    // Aligning writes nothing the user asked for: a store that still does
    // not read is passed over (its read has been said).
    if (!StoreReady(program, StoreFilePath(program, *store), &list, [&] { ReloadStoreList(program, *store); },
                    StoreUse::Tidy))
      return;
    // The list's own lines are written and shown again, not copies of them:
    // only the lines whose comments move change.
    std::vector<Padding> paddings = PaddingsWithinBounds(program, list.items());
    program.stores().gListLineCount = static_cast<Long>(list.ListCount());
    // Lines the store could not read back with their blanks are not made:
    // the save is refused as one of them would be, and the list stays.
    std::size_t bytes = 0, longest = 0;
    for (const std::string& line : list.items()) bytes += line.size() + 2;
    for (const Padding& p : paddings) {
      bytes = bytes + p.blanks - p.was;
      longest = std::max<std::size_t>(longest, list.items()[p.line].size() + p.blanks - p.was);
    }
    if (longest <= kMaxStoreLineLength &&
        RefusedAsFull(program, StoreFilePath(program, *store), static_cast<std::size_t>(list.ListCount()), bytes)) {
      program.part<SavedList>() = SavedList{listNumber, list.itemsRevision(), false};
      return;
    }
    const std::string path = StoreFilePath(program, *store);
    if (paddings.empty()) {
      // No comment moves: the list's lines are written where they stand and
      // shown again, not copied, also while an edit window's hand-over
      // shares them.
      const std::shared_ptr<const std::vector<std::string>> lines = list.ItemsSnapshot();
      list.Clear();
      const bool written = WriteStore(program, path, &list, *lines);
      list.AddItems(lines);
      ShowEmergedLines(program, path, list);
      program.part<SavedList>() = SavedList{listNumber, list.itemsRevision(), written};
      return;
    }
    // Only the lines whose comments move are made anew.
    std::vector<std::pair<std::size_t, std::string>> changes;
    changes.reserve(paddings.size());
    for (const Padding& p : paddings) {
      std::string padded = list.items()[p.line];
      Pad(padded, p);
      changes.emplace_back(p.line, std::move(padded));
    }
    std::vector<Padding>().swap(paddings);
    std::vector<std::string> lines = list.TakeItems();
    for (auto& [i, padded] : changes) std::swap(lines[i], padded);
    // A store that cannot be written keeps its lines, said with the reason.
    const bool written = WriteStore(program, path, &list, lines);
    if (!written)
      for (auto& [i, padded] : changes) std::swap(lines[i], padded);
    list.AddItems(std::move(lines));
    ShowEmergedLines(program, path, list);
    program.part<SavedList>() = SavedList{listNumber, list.itemsRevision(), written};
  } catch (const std::exception&) {
    program.MsgBox("err20120615-gArr.");
  }
}

void AlignConstListFile(Program& program, Integer listNumber) {
  try {
    const StoreInfo* store = StoreByListNumber(listNumber);
    if (store == nullptr || !store->constants) throw VbError(kErrInvalidCall);
    ListBox& list = StoreListBox(program, *store);
    // Right after a save of this list its file holds the list's lines
    // aligned already. Or the save did not write them (refused, said; or a
    // store that does not read, passed over): the file then holds other
    // lines than the list, and taking the list's count of them would cut
    // the store short. Nothing is aligned once more either way.
    const SavedList saved = std::exchange(program.part<SavedList>(), SavedList{});
    if (saved.listNumber == listNumber && saved.revision == list.itemsRevision() &&
        program.stores().gListLineCount == list.ListCount())
      return;
    std::optional<std::vector<std::string>> lines = ReadStore(program, StoreFilePath(program, *store), &list);
    if (!lines) return;
    const Long count = program.stores().gListLineCount;
    if (count < 0 || static_cast<std::size_t>(count) > lines->size()) throw VbError(62, "input past end of file");
    lines->resize(static_cast<std::size_t>(count));
    WriteAndShow(program, *store, list, AlignComments(program, std::move(*lines)));
  } catch (const std::exception&) {
    program.MsgBox("err20120615b-gArr.");
  }
}

namespace {

// The name of a line as ClearSameNameLines compares it (the text before its
// first "=", upper case and without blanks); none for a line without "=".
std::optional<std::string> SameNameKey(std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  std::string name;
  BlankFreeKeyInto(line.substr(0, eq), name);
  return name;
}

bool HasSameName(std::string_view line, std::string_view name) {
  const std::size_t eq = line.find('=');
  return eq != std::string_view::npos && HasBlankFreeKey(line.substr(0, eq), name);
}

}  // namespace

void ClearSameNameLines(Program& program, Long count, const std::string& line, Integer lineArray) {
  const std::optional<std::string> name = SameNameKey(line);
  if (!name) return;
  std::vector<std::string>* lines = StoreLineArray(program.stores(), lineArray);
  if (lines == nullptr || count < 0 || lines->size() < static_cast<std::size_t>(count)) throw VbError(kErrSubscript);
  for (Long i = 0; i < count; ++i) {
    std::string& element = (*lines)[static_cast<std::size_t>(i)];
    if (HasSameName(element, *name)) element.clear();
  }
}

std::vector<std::string_view> LinesAfterUndo(const std::string& line, const std::vector<std::string>& lines) {
  const std::optional<std::string> name = SameNameKey(line);
  std::vector<std::string_view> out;
  out.reserve(lines.size() + 1);
  out.push_back(line);
  for (const std::string& kept : lines)
    if (!kept.empty() && !(name && HasSameName(kept, *name))) out.push_back(kept);
  return out;
}

}  // namespace kv
