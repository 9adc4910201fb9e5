#include "common/store_left_lines.h"

#include <string>
#include <vector>

#include "common/file_content.h"
#include "common/folder_hold.h"
#include "common/held_notes.h"
#include "common/line_text.h"
#include "common/program.h"
#include "common/store_guard.h"
#include "platform/services/files.h"

namespace kv {

void TakeInLeftStoreLines(Program& program, std::string_view folder) {
  // What a store reads back: lines beyond its bounds stay where they are,
  // said. Its bytes are bounded where they are added, counted as the file
  // holds them (a line another program wrote may end in LF alone).
  const std::vector<LeftLines> kept = TakeInLeftFiles(program, folder, [](const std::vector<std::string_view>& all) {
    return all.size() <= kMaxReadLines && FirstOverlongLine(all, kMaxStoreLineLength) == all.size();
  });
  for (const LeftLines& left : kept)
    SayNote(program, program.txt(Tbl::gTxtMsg, 1) + program.txt(Tbl::gTxtGuardMsg, 122) + std::string(kLfCrBreak) +
                         FramedFilePath(left.file) + std::string(kLfCrBreak) + program.txt(Tbl::gTxtGuardMsg, 123) +
                         std::string(kLfCrBreak) + FramedFilePath(left.kept) + std::string(kLfCrBreak) +
                         "(ErrStore014)");
}

}  // namespace kv
