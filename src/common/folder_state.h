// The folders the program reads and writes, and its documents. Part of the
// program-wide state (Program::folders()).
#pragma once

#include <string>

namespace kv {

struct FolderState {
  std::string gSysFolder, gUserFolder, gDeckFolder, gDataFolder;
  // relative paths of the PDF documents and the About picture
  std::string gDocGeneralInfo, gDocExamples1, gDocExamples2, gDocOperators, gDocFirstUsers, gDocQuickStart;
  std::string gDocAboutPicture;
};

}  // namespace kv
