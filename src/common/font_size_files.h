// Font-size files (FSFile): the font size of one input field of the
// universal calculator, the plot window or their sub-equation windows, kept
// in the settings folder across runs. Two 16-bit little-endian words: the
// length of the size's decimal text (with its leading blank), then the size in
// points. The procedures never report a failure.
#pragma once

#include <string>

#include "common/window_names.h"
#include "platform/runtime/vb.h"

namespace kv {

class Program;
struct SettingsState;

struct FontSizeEntry {
  Integer entry;            // 1 to 6
  const char* fileName;     // in the settings folder, in exactly this letter case
  HostControl<TextBox> field;  // the field and its window
  Integer SettingsState::*variable;
  Integer minSize, maxSize;  // the sizes the field's menus offer: every
  Integer step;              // second point from minSize to maxSize
};

// The entry 1 to 6, or nullptr.
const FontSizeEntry* FindFontSizeEntry(Integer entry);

// Whether the field's menus offer this size.
bool OfferedFontSize(const FontSizeEntry& entry, Integer size);

// Writes the present font size of the entry's field (rounded half to even) as
// an FSFile to path, whatever its file name; for entries 3 to 6 the entry's
// program-wide size is set to it, also when the file could not be written.
// An entry outside 1 to 6, or a field that is not there, writes nothing.
void SaveFontSize(Program& program, const std::string& path, Integer entry);
// The same with the size given instead of read from the field.
void SaveFontSizeValue(Program& program, const std::string& path, Integer entry, Single points);

// Reads the FSFile whose name ("/FORM4FS3.BIN" and the others, without regard
// to letter case) occurs in path into that entry's program-wide size. A path
// that names no entry opens nothing; a missing file is created empty in the
// letter case of the table; an empty file leaves the size as it was; a size
// the menus do not offer sets 0, which the windows show as their default.
void LoadFontSizes(Program& program, const std::string& path);

}  // namespace kv
