// Messages that say something of the program's own state (a store that
// could not be read) rather than of what the user is doing this moment.
// Where a caller takes every message for a failure of its own (a cell
// evaluation that stops the run at any message), it holds them: they wait
// until it lets go, and are said then.
#pragma once

#include <string>

namespace kv {

class Program;

// Says the note now, or when the holds let go.
void SayNote(Program& program, const std::string& message);

class HoldNotes {
 public:
  explicit HoldNotes(Program& program);
  ~HoldNotes();
  HoldNotes(const HoldNotes&) = delete;
  HoldNotes& operator=(const HoldNotes&) = delete;

 private:
  Program& program_;
};

}  // namespace kv
