#include "common/held_notes.h"

#include <exception>
#include <utility>
#include <vector>

#include "common/program.h"

namespace kv {

namespace {

struct HeldNotesState {
  int holds = 0;
  std::vector<std::string> waiting;
};

}  // namespace

void SayNote(Program& program, const std::string& message) {
  HeldNotesState& st = program.part<HeldNotesState>();
  if (st.holds > 0) st.waiting.push_back(message);
  else program.MsgBox(message, vbOKOnly);
}

HoldNotes::HoldNotes(Program& program) : program_(program) { ++program_.part<HeldNotesState>().holds; }

HoldNotes::~HoldNotes() {
  HeldNotesState& st = program_.part<HeldNotesState>();
  if (--st.holds > 0) return;
  std::vector<std::string> waiting = std::exchange(st.waiting, {});
  for (const std::string& message : waiting) {
    try {
      program_.MsgBox(message, vbOKOnly);
    } catch (const std::exception&) {
      // A note that cannot be shown as its hold lets go is passed over.
    }
  }
}

}  // namespace kv
