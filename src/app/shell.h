// The program's set of windows and its start.
#pragma once

#include <string>

#include "platform/model/form.h"
#include "texts/text_tables.h"

namespace kv {

class Program;

// Registers every window class of the program with its window system. The
// modules that are not built yet stand in as empty windows with their
// captions; each module's own window replaces its line here.
void RegisterProgramWindows(Program& program);

// Starts the program: loads the main window, whose load runs the start-up
// and shows it.
void StartProgram(Program& program);

// An empty window standing in for a module that is not built yet: it shows
// the module's caption from the text tables, and closing it brings the main
// window back.
class ModuleStandIn : public Form {
 public:
  ModuleStandIn(Program& program, WindowSystem& windows, std::string className, Tbl captionTable, int captionElement);

  void Form_Load() override;
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;

 private:
  Program& program_;
  Tbl captionTable_;
  int captionElement_;
};

}  // namespace kv
