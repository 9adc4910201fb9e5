// The smart calculator's two edit windows on the shared edit-window design
// (common/store_edit_window.h): frmSmartEdit1 shows the formula list,
// frmSmartEdit2 the constant list. Each keeps its place per smart host, in
// "SmartED1atUni.BIN" and the like; a window without a stored place goes
// below the smart calculator with its twin beside it.
#pragma once

#include "common/store_edit_window.h"

namespace kv {

class Program;

extern const StoreEditDesign kSmartEdit1, kSmartEdit2;

// Default places: frmSmartEdit1 below the smart calculator, frmSmartEdit2 in
// the screen's right half.
DeckRecord DeckDefaultSmartEdit1(Program& program);
DeckRecord DeckDefaultSmartEdit2(Program& program);

}  // namespace kv
