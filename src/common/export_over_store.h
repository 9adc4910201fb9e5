// An export (a list saved as a text file with a heading, a count and its
// entries) is written in a shape of its own: written over a store's file it
// would make the store another file, and another program's lines in it
// would be gone. Such an export is refused, and the store named.
#pragma once

#include <string>

namespace kv {

class Program;

// The store's file (or a favourite line's) that `path` names: the same
// file, or a store's name in the store folder without regard to letter
// case (the program finds its files so); "" where it names none.
std::string StoreFileAt(Program& program, const std::string& path);
// Where `path` names a store's file, says that the export is not written
// over it, with the store's path, and gives true.
bool ExportOverStoreRefused(Program& program, const std::string& path);

}  // namespace kv
