#include "common/font_size_files.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <exception>

#include "common/program.h"
#include "common/folder_hold.h"
#include "common/settings_state.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/form.h"
#include "platform/model/text_box.h"
#include "platform/services/files.h"

namespace kv {

namespace {

constexpr std::size_t kMaxFontSizeFileBytes = 64 * 1024;

constexpr std::array<FontSizeEntry, 6> kEntries = {{
    {1, "FORM4FS1.BIN", host::form4::rText1, &SettingsState::gFontSizeUni, 10, 20, 2},
    {2, "FORM4FS2.BIN", host::form4::rText2, &SettingsState::gFontSizeUniKonst, 10, 20, 2},
    {3, "FORM4FS3.BIN", host::frmUniSubEq::SubEq_rText1, &SettingsState::gFontSizeUniSubEq, 8, 18, 2},
    {4, "FRMPLOTTFS1.BIN", host::frmPlott::rText1, &SettingsState::gFontSizePlott, 10, 20, 2},
    {5, "FRMPLOTTFS2.BIN", host::frmPlott::rText2, &SettingsState::gFontSizePlottKonst, 10, 20, 2},
    {6, "FRMPLOTTFS3.BIN", host::frmPlottSubEq::SubEq_rText1, &SettingsState::gFontSizePlottSubEq, 8, 18, 2},
}};

// Half to even, limited to the 16-bit range.
Integer RoundSize(Single points) { return DeckValue(points); }

// Where the path names an entry's file at its end: that file in the
// table's letter case (an existing file of another case is still found).
std::string TablePath(const std::string& path, const FontSizeEntry& e) {
  const std::string name = e.fileName;
  const long tail = Len(name) + 1;
  if (Len(path) < tail) return path;
  const std::string end = UCase(Right(path, tail));
  if (end != "/" + name && end != "\\" + name) return path;
  return Left(path, Len(path) - tail) + Left(Right(path, tail), 1) + name;
}

}  // namespace

const FontSizeEntry* FindFontSizeEntry(Integer entry) {
  for (const FontSizeEntry& e : kEntries)
    if (e.entry == entry) return &e;
  return nullptr;
}

bool OfferedFontSize(const FontSizeEntry& entry, Integer size) {
  return size >= entry.minSize && size <= entry.maxSize && (size - entry.minSize) % entry.step == 0;
}

void SaveFontSizeValue(Program& program, const std::string& path, Integer entry, Single points) {
  const FontSizeEntry* e = FindFontSizeEntry(entry);
  if (!e) return;
  const Integer size = RoundSize(points);
  try {
    // A file the user made read-only keeps its size.
    if (FileReadOnly(path)) throw VbError(kErrPathFileAccess);
    RequireWrite(program, path);
    WriteDeckValuesInPassing(program, path, {size});
  } catch (const std::exception&) {
  }
  if (entry >= 3) program.settings().*(e->variable) = size;
}

void SaveFontSize(Program& program, const std::string& path, Integer entry) {
  const FontSizeEntry* e = FindFontSizeEntry(entry);
  if (!e) return;
  Single points = 0;
  try {
    points = program.windows().control(e->field).Font().size;
  } catch (const std::exception&) {
    return;  // no field to take the size from
  }
  SaveFontSizeValue(program, path, entry, points);
}

void LoadFontSizes(Program& program, const std::string& path) {
  const std::string wanted = UCase(Trim(path));
  const FontSizeEntry* e = nullptr;
  for (const FontSizeEntry& candidate : kEntries) {
    const std::string name = candidate.fileName;
    if (InStr(wanted, "/" + name) > 0 || InStr(wanted, "\\" + name) > 0) {
      e = &candidate;
      break;
    }
  }
  if (!e) return;
  try {
    // Read only, so that a read-only file is read too; a missing one is made empty.
    const std::string file = TablePath(Trim(path), *e);
    if (!FileExists(file)) OpenForAppend(program, file);
    // The file holds a few words: one of megabytes is none of the program's.
    const std::string bytes = ReadFileBytes(file, kMaxFontSizeFileBytes);
    if (bytes.empty()) return;
    // Word 2; bytes past the end read as 0.
    auto byte = [&](std::size_t i) { return i < bytes.size() ? static_cast<unsigned char>(bytes[i]) : 0u; };
    const auto size = static_cast<Integer>(static_cast<std::uint16_t>(byte(2) | (byte(3) << 8)));
    program.settings().*(e->variable) = OfferedFontSize(*e, size) ? size : Integer{0};
  } catch (const std::exception&) {
  }
}

}  // namespace kv
