// The worked examples of the module sections of the manuals, run in the
// program through its windows as a reader does them: the build draws each
// window from them (kv_window_pictures) and a test checks every result the
// manual prints.
//
// A module example is a fenced block "```kvl window NAME" (NAME names its
// picture, NAME.png); each of its lines is one step:
//   [Caption] [Caption]   clicks on the button or menu item of that caption in
//                         a shown window (the main window's module buttons too)
//   LABEL: VALUE          typed into the field of that label and confirmed
//                         with the return key; a row of a matrix or of an
//                         equation system goes cell by cell
//   => TEXT               the window shows TEXT: its blank-separated words
//                         stand, in this order, in one line of a shown field,
//                         list, grid row or label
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
  std::vector<std::string> steps;
};

struct ManualExamples {
  std::vector<ModuleExample> examples;
  std::map<std::string, std::vector<std::string>> files;  // by name, lines
  std::vector<std::string> problems;                      // lines that are no step
};

ManualExamples ReadModuleExamples(const std::string& manualPath);

struct ExampleRun {
  Form* window = nullptr;              // the module window its first step opened
  Form* result = nullptr;              // another window the last step brought to the front (a result)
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

// Every line the shown windows show (fields, lists, grid rows, labels).
std::vector<std::string> ShownLines(Program& program);
// TEXT's words stand, in order and whole, in one of the lines.
bool Shows(const std::vector<std::string>& lines, const std::string& text);

}  // namespace kv::doc
