// The stores as the windows show them: the lists of the eight calculator
// stores and the favourite-line fields, each with its file.
#pragma once

namespace kv {

class Program;

// A Documents folder made anew was taken: each store a loaded window shows
// lines of is written into it where it holds no such store yet, so that
// the lines outlive the program's end. The stores that could not be written
// are said in one message, with their paths; their lines stay in the lists
// and go into the folder with the next change of each.
void TakeShownStores(Program& program);

}  // namespace kv
