// The refusal of a file the user chose that is not read at all: it does not
// exist, something other than a regular file stands at its path (a folder, a
// device, a pipe), it cannot be read (no permission, a link that leads in a
// loop), or it is larger than the window that reads it can hold, in bytes or
// in lines. Said with the file's path as the user finds it, so the user sees
// which file was meant.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kv {

class Program;

// The message for the file functions' error number (53 and 76 for a missing
// file or folder, kErrNotAFile, the access error 75, kErrFileTooLarge and
// kErrTooManyLines, where maxBytes and maxLines are the reader's bounds) and
// the reader's tag; "" for any other error, which the reader tells in its
// own words.
std::string FileRefusalMessage(Program& program, int errorNumber, std::string_view path, std::size_t maxBytes,
                               std::size_t maxLines, std::string_view tag);

}  // namespace kv
