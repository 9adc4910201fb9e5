// Messages that say something of the program's own state (a store that
// could not be read) rather than of what the user is doing this moment.
// They are said at once, so that the reason comes before what the user's
// action meets because of it (a name not defined where the store that
// defines it could not be read). A caller that takes every message for a
// failure of its own (a cell evaluation that stops the run at any message)
// leaves the notes out of its count.
#pragma once

#include <string>

namespace kv {

class Program;

void SayNote(Program& program, const std::string& message);

// The notes said so far in the program's run.
long NotesSaid(Program& program);

}  // namespace kv
