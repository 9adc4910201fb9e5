// The file name a picture is saved under for the name chosen in a save
// dialog: the file name in capitals ending in "BMP" (".BMP" is appended when
// the path holds no "." at all or does not end in "BMP"). The folder part
// keeps its letter case, so that an existing folder is still found on a file
// system that tells the cases apart.
#pragma once

#include <string>

namespace kv {

std::string BitmapSaveName(const std::string& chosen);

}  // namespace kv
