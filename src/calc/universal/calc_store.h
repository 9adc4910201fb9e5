// One store of a calculator: a list box mirrored line by line in a text file
// in the user folder (newest line first, CR LF), with the ring of deleted
// lines that Undo brings back. The universal calculator's equation,
// constant and sub-equation stores are instances; the plot module's stores
// follow the same design with their own data.
//
// Every change writes the whole file first (replaced atomically) and only
// then changes the list, so list and file never disagree and a failed write
// loses nothing.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/vb.h"

namespace kv {

class ListBox;
class Program;

struct CalcStoreSpec {
  const char* fileName;      // in gDataFolder, e.g. "UniEquations.txt"
  Integer lineArray;         // line table of ClearSameNameLines (1, 2, 11 ...)
  const char* deleteErrTag;  // message tag of a failed delete; "" stays silent
  const char* undoErrTag;    // message tag of a failed undo; "" stays silent
  int clearQuestion;         // gTxtDialog element of the clear question
};

class CalcStore {
 public:
  // The ring of deleted lines: slots 1 to 98 are used, slot 0 stays empty.
  static constexpr int kUndoSlots = 99;

  CalcStore(Program& program, ListBox& list, const CalcStoreSpec& spec);

  ListBox& list() { return list_; }
  const CalcStoreSpec& spec() const { return spec_; }
  std::string path() const;
  std::vector<std::string> lines() const;

  // Refills the list with every line of the file, empty lines included; a
  // missing or unreadable file leaves the list empty.
  void Reload();
  // Writes the lines to the file, then shows them in the list. Throws the
  // file error; the list then stays as it was.
  void Replace(const std::vector<std::string>& lines);
  // Puts line at the top; the old lines for which drop is true go.
  void PutOnTop(const std::string& line, const std::function<bool(const std::string&)>& drop);

  // The buttons: each does nothing without a highlighted line.
  void DeleteSelected();
  void Undo();
  void MoveUp();
  void MoveDown();
  // Asks the clear question; Yes empties file and list. The ring stays.
  void ClearAsked();

  const std::array<std::string, kUndoSlots>& undoRing() const { return ring_; }
  Integer undoIndex() const { return undoIndex_; }

 private:
  void Push(const std::string& line);
  void Fail(const char* tag);

  Program& program_;
  ListBox& list_;
  const CalcStoreSpec& spec_;
  std::array<std::string, kUndoSlots> ring_{};
  Integer pushCounter_ = 0;
  Integer undoIndex_ = 0;
};

// The stores of the universal calculator.
extern const CalcStoreSpec kUniEquationStore;
extern const CalcStoreSpec kUniConstantStore;
extern const CalcStoreSpec kUniSubEquationStore;

}  // namespace kv
