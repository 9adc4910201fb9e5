// The program's set of windows and its start.
#pragma once

namespace kv {

class Program;

// Registers every window class of the program with its window system.
void RegisterProgramWindows(Program& program);

// Starts the program: loads the main window, whose load runs the start-up
// and shows it.
void StartProgram(Program& program);

}  // namespace kv
