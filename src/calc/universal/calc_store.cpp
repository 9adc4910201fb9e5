/*
 * Keeps a list box and its text file in step for the universal calculator's stores. Each edit
 * builds the full new set of lines from a copy of the list and hands it to Replace, which writes
 * the file before it touches the list. A failed write throws there, so the callers' later steps,
 * such as filling the undo ring or moving the highlight, run only after a successful write.
 */
#include "calc/universal/calc_store.h"

#include <stdexcept>

#include "common/program.h"
#include "common/store_files.h"
#include "platform/model/list_box.h"
#include "platform/services/files.h"

namespace kv {

const CalcStoreSpec kUniEquationStore{"UniEquations.txt", 1, "", "", 7};
const CalcStoreSpec kUniConstantStore{"UniConstants.txt", 2, "(ErrUni019)", "(ErrUni_111228008)", 8};
const CalcStoreSpec kUniSubEquationStore{"UniSubEquations.txt", 11, "(ErrUniSubEq001)", "(ErrUniSubEq002)", 6};

// The spec is held by reference, so it must outlive the store; the constants above do.
CalcStore::CalcStore(Program& program, ListBox& list, const CalcStoreSpec& spec)
    : program_(program), list_(list), spec_(spec) {}

std::string CalcStore::path() const { return program_.state().gDataFolder + "\\" + spec_.fileName; }

std::vector<std::string> CalcStore::lines() const {
  std::vector<std::string> out;
  out.reserve(static_cast<std::size_t>(list_.ListCount()));
  for (int i = 0; i < list_.ListCount(); ++i) out.push_back(list_.List(i));
  return out;
}

void CalcStore::Reload() {
  list_.Clear();
  std::vector<std::string> file;
  try {
    file = ReadLines(path());
  } catch (const std::exception&) {
    return;
  }
  for (const std::string& line : file) list_.AddItem(line);
}

void CalcStore::Replace(const std::vector<std::string>& lines) {
  WriteLines(path(), lines);
  list_.Clear();
  for (const std::string& line : lines) list_.AddItem(line);
}

void CalcStore::PutOnTop(const std::string& line, const std::function<bool(const std::string&)>& drop) {
  std::vector<std::string> out{line};
  for (const std::string& old : lines())
    if (!drop(old)) out.push_back(old);
  Replace(out);
}

void CalcStore::Fail(const char* tag) {
  if (*tag) program_.MsgBox(program_.txt(Tbl::gTxtMsg, 1) + "\n\r" + tag);
}

// The counter runs from 1 to 98: after slot 98 it would reach 99, so it goes back to 1 and
// overwrites what that slot held. The undo cursor jumps to the line just stored.
void CalcStore::Push(const std::string& line) {
  pushCounter_ = static_cast<Integer>(pushCounter_ + 1);
  if (pushCounter_ >= kUndoSlots) pushCounter_ = 1;
  undoIndex_ = pushCounter_;
  ring_[static_cast<std::size_t>(pushCounter_)] = line;
}

void CalcStore::DeleteSelected() {
  const int i = list_.ListIndex();
  if (i < 0 || i >= list_.ListCount()) return;
  std::vector<std::string> rest = lines();
  const std::string deleted = rest[static_cast<std::size_t>(i)];
  rest.erase(rest.begin() + i);
  try {
    Replace(rest);
  } catch (const std::exception&) {
    Fail(spec_.deleteErrTag);
    return;
  }
  Push(deleted);
}

void CalcStore::Undo() {
  if (undoIndex_ <= 0) return;
  const std::string line = ring_[static_cast<std::size_t>(undoIndex_)];
  if (line.empty()) return;
  try {
    // The list's lines are copied into the program's own line table, because ClearSameNameLines is
    // told only the table's number and the line count. Entries that are empty afterwards are
    // dropped, blank lines of the list included.
    std::vector<std::string>* tape = StoreLineArray(program_.state(), spec_.lineArray);
    if (tape == nullptr) throw VbError(kErrSubscript);
    *tape = lines();
    ClearSameNameLines(program_, static_cast<Long>(tape->size()), line, spec_.lineArray);
    std::vector<std::string> out{line};
    for (const std::string& kept : *tape)
      if (!kept.empty()) out.push_back(kept);
    Replace(out);
  } catch (const std::exception&) {
    Fail(spec_.undoErrTag);
    return;
  }
  // Reached only once the file is written; after a failure the slot and cursor stay, so Undo can
  // be tried again.
  ring_[static_cast<std::size_t>(undoIndex_)].clear();
  undoIndex_ = static_cast<Integer>(undoIndex_ - 1);
}

void CalcStore::MoveUp() {
  const int i = list_.ListIndex();
  // Covers both no highlight (-1) and the top line (0).
  if (i <= 0 || i >= list_.ListCount()) return;
  std::vector<std::string> out = lines();
  std::swap(out[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(i - 1)]);
  try {
    Replace(out);
  } catch (const std::exception&) {
    return;
  }
  list_.setListIndex(i - 1);
}

void CalcStore::MoveDown() {
  const int i = list_.ListIndex();
  // With five lines, row 4 is the last and stays put.
  if (i < 0 || i + 1 >= list_.ListCount()) return;
  std::vector<std::string> out = lines();
  std::swap(out[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(i + 1)]);
  try {
    Replace(out);
  } catch (const std::exception&) {
    return;
  }
  list_.setListIndex(i + 1);
}

void CalcStore::ClearAsked() {
  if (program_.MsgBox(program_.txt(Tbl::gTxtDialog, spec_.clearQuestion), vbYesNo) != vbYes) return;
  try {
    Replace({});
  } catch (const std::exception&) {
    Fail(spec_.deleteErrTag);
  }
}

}  // namespace kv
