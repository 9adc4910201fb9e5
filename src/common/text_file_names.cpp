/*
 * Shapes and checks the file name a user chose: each rule cuts at the last slash or backslash and
 * tests an upper-cased copy, and existing files are overwritten only after a Yes.
 */
#include "common/text_file_names.h"

#include <filesystem>
#include <system_error>

#include "common/line_text.h"
#include "common/program.h"
#include "platform/runtime/vb.h"
#include "platform/services/files.h"

namespace kv {

std::string ExportFileName(const std::string& chosen) {
  const std::size_t cut = chosen.find_last_of("\\/");
  const std::string folder = cut == std::string::npos ? std::string() : chosen.substr(0, cut + 1);
  std::string name = UCase(cut == std::string::npos ? chosen : chosen.substr(cut + 1));
  // "MYTXT" ends in TXT but has no dot, so it becomes "MYTXT.TXT"; "a.doc" becomes "A.DOC.TXT".
  if (InStr(name, ".") == 0 || kv::Right(name, 3) != "TXT") name += ".TXT";
  return folder + name;
}

bool ImportNameAllowed(const std::string& chosen) {
  const std::size_t cut = chosen.find_last_of("\\/");
  const std::string name = UCase(cut == std::string::npos ? chosen : chosen.substr(cut + 1));
  return InStr(name, ".") == 0 || kv::Right(name, 3) == "TXT";
}

bool ReplaceConfirmed(Program& program, const std::string& path) {
  return program.MsgBox(MessagePath(path) + program.txt(Tbl::gTxtGuardMsg, 9), vbYesNo + vbQuestion) == vbYes;
}

bool FinalNameConfirmed(Program& program, const std::string& chosen, const std::string& path) {
  if (path == chosen || !FileExists(path)) return true;
  std::error_code ec;
  // "a.txt" and "A.TXT" may be one file, already asked about; a failed comparison falls through to
  // the question.
  if (FileExists(chosen) && std::filesystem::equivalent(ResolvePath(chosen), ResolvePath(path), ec) && !ec)
    return true;
  return ReplaceConfirmed(program, path);
}

}  // namespace kv
