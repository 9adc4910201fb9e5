/*
 * Shows a message box and counts it in the program's own part, raising the count before the box
 * opens.
 */
#include "common/held_notes.h"

#include "common/program.h"

namespace kv {

namespace {

struct NotesState {
  long said = 0;
};

}  // namespace

void SayNote(Program& program, const std::string& message) {
  ++program.part<NotesState>().said;
  program.MsgBox(message, vbOKOnly);
}

long NotesSaid(Program& program) { return program.part<NotesState>().said; }

}  // namespace kv
