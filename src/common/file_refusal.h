// The refusal of a file the user chose that is not read at all: something
// other than a regular file stands at its path (a folder, a device, a pipe),
// or it is larger than the window that reads it can hold. Said with the
// file's path, so the user sees which file was meant.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

class Program;

// The message for the file functions' error number (kErrNotAFile,
// kErrFileTooLarge, where maxBytes is the reader's bound) and the reader's
// tag; "" for any other error, which the reader tells in its own words.
std::string FileRefusalMessage(Program& program, int errorNumber, std::string_view path, std::size_t maxBytes,
                               std::string_view tag);

}  // namespace kv
