#include "common/store_files.h"

#include <cmath>
#include <exception>

#include "common/folder_state.h"
#include "common/line_text.h"
#include "common/program.h"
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

// The text part of a commented line: before the first "'", trailing blanks removed.
std::string TextPart(const std::string& line, std::size_t apostrophe) {
  return RTrim(std::string_view(line).substr(0, apostrophe));
}

// Replaces the file with the lines, then shows them in the list box. The
// file is replaced whole, so a failure (said with its reason) leaves both as
// they were.
void WriteAndShow(Program& program, const StoreInfo& store, ListBox& list, const std::vector<std::string>& lines) {
  if (!WriteStore(program, StoreFilePath(program, store), &list, lines)) return;
  list.Clear();
  list.AddItems(lines);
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
  ListBox& list = StoreListBox(program, store);
  std::optional<std::vector<std::string>> lines = ReadStore(program, StoreFilePath(program, store), &list);
  list.Clear();
  if (lines) list.AddItems(std::move(*lines));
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

std::vector<std::string> AlignComments(Program& program, const std::vector<std::string>& lines) {
  // Reference: the width of the text part with the most characters.
  std::size_t longest = 0;
  Long reference = 0;
  for (const std::string& line : lines) {
    const std::size_t ap = line.find('\'');
    if (ap == std::string::npos) continue;
    const std::string text = TextPart(line, ap);
    if (text.size() > longest) {
      longest = text.size();
      reference = MeasureStoreText(program, text);
    }
  }
  const Long target = reference + kCommentGap;

  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const std::string& line : lines) {
    const std::size_t ap = line.find('\'');
    if (ap == std::string::npos) {
      out.push_back(line);
      continue;
    }
    std::string padded = TextPart(line, ap) + " ";
    Long width = MeasureStoreText(program, padded);
    while (width < target) {
      padded += ' ';
      const Long wider = MeasureStoreText(program, padded);
      // A blank that adds no width would never reach the column.
      if (wider <= width) throw VbError(kErrOverflow, "a blank has no width in the store font");
      width = wider;
    }
    out.push_back(padded + line.substr(ap));
  }
  return out;
}

void SaveListFile(Program& program, Integer listNumber) {
  try {
    const StoreInfo* store = StoreByListNumber(listNumber);
    if (store == nullptr) throw VbError(kErrInvalidCall);
    ListBox& list = StoreListBox(program, *store);
    if (!StoreReady(program, StoreFilePath(program, *store), &list, [&] { ReloadStoreList(program, *store); })) return;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(list.ListCount()));
    for (int i = 0; i < list.ListCount(); ++i) lines.push_back(list.List(i));
    lines = AlignComments(program, lines);
    program.stores().gListLineCount = static_cast<Long>(lines.size());
    WriteAndShow(program, *store, list, lines);
  } catch (const std::exception&) {
    program.MsgBox("err20120615-gArr.");
  }
}

void AlignConstListFile(Program& program, Integer listNumber) {
  try {
    const StoreInfo* store = StoreByListNumber(listNumber);
    if (store == nullptr || !store->constants) throw VbError(kErrInvalidCall);
    ListBox& list = StoreListBox(program, *store);
    std::optional<std::vector<std::string>> lines = ReadStore(program, StoreFilePath(program, *store), &list);
    if (!lines) return;
    const Long count = program.stores().gListLineCount;
    if (count < 0 || static_cast<std::size_t>(count) > lines->size()) throw VbError(62, "input past end of file");
    lines->resize(static_cast<std::size_t>(count));
    WriteAndShow(program, *store, list, AlignComments(program, *lines));
  } catch (const std::exception&) {
    program.MsgBox("err20120615b-gArr.");
  }
}

void ClearSameNameLines(Program& program, Long count, const std::string& line, Integer lineArray) {
  const std::string cleaned = UCase(Trim(line));
  const std::size_t eq = cleaned.find('=');
  if (eq == std::string::npos) return;
  const std::string name = StripBlanks(cleaned.substr(0, eq));

  std::vector<std::string>* lines = StoreLineArray(program.stores(), lineArray);
  if (lines == nullptr || count < 0 || lines->size() < static_cast<std::size_t>(count)) throw VbError(kErrSubscript);
  for (Long i = 0; i < count; ++i) {
    std::string& element = (*lines)[static_cast<std::size_t>(i)];
    const std::string other = UCase(Trim(element));
    const std::size_t otherEq = other.find('=');
    if (otherEq != std::string::npos && StripBlanks(other.substr(0, otherEq)) == name) element.clear();
  }
}

}  // namespace kv
