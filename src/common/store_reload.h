// Reload of a calculator store after its edit window wrote the store file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

class Program;

// Reads the store named by its tape name ("UniEqTape", "UniConstTape",
// "PlottEqTape", "PlottConstTape", "SmartEqTape", "SmartConstTape") from its
// file, from the first line (the store's own lines, no heading), drops the
// older of two lines holding "=" with the same name (the text before the
// "="), in the equation and formula lists also a line repeating the
// expression of a newer line without "=", and the lines without a value;
// writes the store back, groups it and shows it in its list box. Every line
// of the file is read.
// A constant line without "=" above the last line stops the reload with the
// message "error ,  check : " and that line.
void ReloadTape(Program& program, const std::string& tapeName);
// The same for the lines an edit window has just written to the store file,
// taken as they are instead of being read back.
void ReloadTape(Program& program, const std::string& tapeName, const std::vector<std::string_view>& written);
void ReloadTape(Program& program, const std::string& tapeName, std::vector<std::string> written);

// The value part used to drop empty entries: in the line without blanks, the
// text after the first "=" (from the start without one) up to the first "'".
// An "=" after the "'" belongs to the comment.
std::string StoreValuePart(std::string_view line);
// Whether that value part holds anything, without making it: a line without
// a value is no entry.
bool StoreLineHasValue(std::string_view line);

}  // namespace kv
