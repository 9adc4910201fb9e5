// The rules for the names of the text files a user chooses in a dialog. They
// touch the file-name part only: the folder part is used exactly as given.
#pragma once

#include <string>

namespace kv {

class Program;

// The name an export is written under: the file-name part upper-cased, with
// ".TXT" appended unless it holds a dot and ends in TXT.
std::string ExportFileName(const std::string& chosen);
// An import must be a text file: false for a file name with a dot that does
// not end in TXT.
bool ImportNameAllowed(const std::string& chosen);
// Asks whether the existing file `path` is to be replaced: true for Yes.
bool ReplaceConfirmed(Program& program, const std::string& path);
// The save dialog asked about the name as chosen; the name a rule made of
// it (ExportFileName) is asked about where it is another file that exists
// (not the one chosen, found without regard to letter case): true to write.
bool FinalNameConfirmed(Program& program, const std::string& chosen, const std::string& path);

}  // namespace kv
