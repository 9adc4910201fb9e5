// The documents delivered beside the program (folder KVLDoc: the PDF manuals
// and the About picture) and opening a document with the desktop's handler.
#pragma once

#include <string>

#include "platform/runtime/vb.h"

namespace kv {

class Form;
class Program;

// Sets the seven document paths gDocGeneralInfo ... gDocQuickStart and
// gDocAboutPicture. KVLDoc is looked up in the program's own folder, so
// the documents are found whatever the current directory is, and, where
// that folder has none, in the installed data folder (a package's
// /usr/share/korvilon/KVLDoc). With neither, the paths name the folder
// beside the program, and the menus report the missing file.
void SetDocPaths(Program& program);

// Asks the desktop to open the file with the program associated with it.
// owner is ignored (every caller passes 0); operation must be "open".
// True when the request was taken; false for a missing file, no handler or
// any other operation. Callers show gTxtMsg(31) on false.
bool ShellOpenDoc(Program& program, Long owner, const std::string& path, const std::string& operation);

// The About menu of the calculator windows: the About window in front, the
// pocket calculator behind every window, then the About window shown.
void ShowAboutInFront(Program& program);

// The About menu of the matrix and equation-system windows: the About window
// in front, the calling window behind every window, then the About window shown.
void ShowAboutOver(Form& window);

}  // namespace kv
