// The end of the program. Every end goes through DeleteSnapshotsAndEnd,
// which ends at once without any window's closing handler.
#pragma once

namespace kv {

class Program;

// The common exit of the end menus and closing handlers: clears the paint
// window's canvas and surface (when the paint window is loaded), then
// DeleteSnapshotsAndEnd. Callers return at once afterwards.
void EndProgram(Program& program);

// Deletes the paint window's undo snapshots ("Rodovuve*.bmp" in the settings
// folder, matched without regard to letter case) and its stroke copy (the
// file "0" there; a file that cannot be deleted is skipped) and ends the
// program with status 0.
void DeleteSnapshotsAndEnd(Program& program);

}  // namespace kv
