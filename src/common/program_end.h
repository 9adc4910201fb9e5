// The end of the program: one path for every end menu and every closing
// handler that ends the program.
#pragma once

#include <string>

namespace kv {

class Program;

// Whether the program may end now: every edit window that holds a text its
// store could not take asks whether the text may be lost (as its Close
// does); false when the user keeps one. A closing handler that ends the
// program asks this first, before it hides or saves anything, and cancels
// its close on false.
bool ProgramMayEnd(Program& program);

// Where the program may end (ProgramMayEnd): clears the paint window's
// canvas and surface (when the paint window is loaded), deletes the
// program's temporary files (DeleteTemporaryFiles) and ends the program
// with status 0, at once and without any window's closing handler. Callers
// save what they keep (places, stores) first and return at once afterwards.
// False where the user kept a text: the program goes on.
bool EndProgram(Program& program);

// Deletes the paint window's working pictures in the settings folder: its
// undo snapshots ("Rodovuve*.bmp", matched without regard to letter case)
// and the three pictures below. A file that cannot be deleted is skipped.
void DeleteTemporaryFiles(Program& program);

// The paint window's copy of the canvas after each stroke ("0"), its frozen
// painting ("Aaus.bmp") and the picture it prints from ("UserB1.bmp").
std::string PaintStrokeFile(Program& program);
std::string PaintFreezeFile(Program& program);
std::string PaintPrintFile(Program& program);

}  // namespace kv
