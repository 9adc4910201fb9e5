#include "common/bitmap_names.h"

#include "common/program.h"
#include "common/text_file_names.h"
#include "platform/runtime/vb.h"
#include "platform/services/files.h"

namespace kv {

std::string BitmapSaveName(const std::string& chosen) {
  std::string name = UCase(chosen);
  if (InStr(name, ".") == 0 || Right(name, 3) != "BMP") name += ".BMP";
  // Only the file name goes to capitals; the appended ending never touches
  // the folder part, whose length stays.
  const std::size_t sep = chosen.find_last_of("\\/");
  if (sep == std::string::npos) return name;
  return chosen.substr(0, sep + 1) + name.substr(sep + 1);
}

std::optional<std::string> ConfirmedBitmapSaveName(Program& program, const std::string& chosen) {
  std::string target = BitmapSaveName(chosen);
  if (!FinalNameConfirmed(program, chosen, target)) {
    return std::nullopt;
  }
  return target;
}

}  // namespace kv
