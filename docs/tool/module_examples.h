// The worked examples of the module sections of the manuals, run in the
// program through its windows as a reader does them: the build draws each
// window from them (kv_window_pictures) and a test checks every result the
// manual prints.
//
// A module example is a fenced block "```kvl window NAME [WxH [WxH]]" (NAME
// names its picture, NAME.png; WxH, in pixels, the part of the window from
// its upper left corner that the picture shows, then that of the result
// window); each of its lines is one step,
// done as a reader at the keyboard and the mouse does it:
//   [Caption] [Caption]   clicks with the mouse on the button or menu item of
//                         that caption in a shown window (the main window's
//                         module buttons too)
//   LABEL: VALUE          the field under or beside the label LABEL: clicked
//                         into unless the cursor stands in it, what it holds
//                         selected, VALUE typed over it and the return key
//   Row N: V V ...        the numbers of a grid row typed cell by cell where
//                         the cursor stands, each with the return key: the
//                         window must have put the cursor into the cell
//   Type: TEXT            TEXT typed where the cursor stands, then the return key
//   Keys: KEY KEY ...     keys pressed where the cursor stands: a character,
//                         Return, Backspace, Delete, Home, End, Left, Right,
//                         Up, Down, Tab, with Shift+ or Ctrl+ before it
//   => TEXT               the window shows TEXT: its blank-separated words
//                         stand, in this order, in one line of a shown field,
//                         list, label or grid row in view
// A block "```kvl file NAME" holds the lines of a file the reader writes
// (a value-pair file); "Open file: NAME" after a click chooses it in the
// file dialog that click opens.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/program.h"
#include "platform/testing/headless.h"

namespace kv::doc {

struct ModuleExample {
  std::string name;
  int line = 0;  // of the opening fence
  int width = 0, height = 0;              // the part of the window pictured; 0: all of it
  int resultWidth = 0, resultHeight = 0;  // and of the result window
  std::vector<std::string> steps;
};

struct ManualExamples {
  std::vector<ModuleExample> examples;
  std::map<std::string, std::vector<std::string>> files;  // by name, lines
  std::vector<std::string> pictures;                      // NAME.png the manual shows, in its order
  std::vector<std::string> problems;                      // lines that are no step
};

ManualExamples ReadModuleExamples(const std::string& manualPath);

struct ExampleRun {
  Form* window = nullptr;              // the module window its first step opened
  Form* result = nullptr;              // another window the last step brought to the front (a result)
  int width = 0, height = 0;           // the part of the window pictured; 0: all of it
  int resultWidth = 0, resultHeight = 0;
  std::vector<std::string> missing;    // "=> " lines the windows do not show, with what they show
  std::vector<std::string> problems;   // steps that could not be done, messages that came up
};

// A program on headless services in a fresh Documents folder, started as
// at its first start; examples run one after the other in it.
class ExampleProgram {
 public:
  explicit ExampleProgram(const std::string& documentsFolder);
  Program& program() { return *program_; }
  HeadlessFakes& fakes() { return fakes_; }
  // Runs the example's steps from wherever the last one left the program.
  ExampleRun run(const ModuleExample& example, const ManualExamples& manual);
  // Back to the main window through the module windows' Back menus, as the
  // reader goes from one section to the next.
  void backToMain();

 private:
  // Writes the manual's file NAME into the Documents folder and has the file
  // dialog choose it.
  bool ChooseFile(const std::string& name, const ManualExamples& manual);

  std::string documents_;
  HeadlessFakes fakes_;
  std::unique_ptr<Program> program_;
};

// Every line the shown windows show (fields, lists, grid rows in view, labels).
std::vector<std::string> ShownLines(Program& program);
// TEXT's words stand, in order and whole, in one of the lines.
bool Shows(const std::vector<std::string>& lines, const std::string& text);

}  // namespace kv::doc
