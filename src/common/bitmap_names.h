// The file name a picture is saved under for the name chosen in a save
// dialog: the file name in capitals ending in "BMP" (".BMP" is appended when
// the path holds no "." at all or does not end in "BMP"). The folder part
// keeps its letter case, so that an existing folder is still found on a file
// system that tells the cases apart.
#pragma once

#include <optional>
#include <string>

namespace kv {

class Program;

std::string BitmapSaveName(const std::string& chosen);

// The save name for a name chosen in a save dialog that asked its overwrite
// question about the chosen name only: where the name rule gives another
// name and a file of that name exists, the user is asked again, about that
// file. nullopt when the user keeps it.
std::optional<std::string> ConfirmedBitmapSaveName(Program& program, const std::string& chosen);

}  // namespace kv
