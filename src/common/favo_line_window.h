// The favourite-line windows: the group number with which the grouping of a
// store begins, typed into a field and kept as the one line of a file in the
// user folder. The universal calculator, the plot window and the smart
// calculator have a window for their equation and constant stores (two
// fields); the two sub-equation windows have one with a single field. One
// design; each window gives its files and texts as data.
#pragma once

#include <string>
#include <vector>

#include "common/window_names.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/model/text_box.h"

namespace kv {

class Program;

struct FavoLineDesign {
  const char* window;      // class name
  const char* file1;       // in gUserFolder
  int label1;              // gTxtCap element beside Text1
  const char* file2;       // nullptr: a single field
  Single height;           // window height in twips
  Integer fieldFontSize;   // points of the fields
};

extern const FavoLineDesign kUniFavoLine;
extern const FavoLineDesign kPlotFavoLine;
extern const FavoLineDesign kSmartFavoLine;
extern const FavoLineDesign kUniSubEqFavoLine;
extern const FavoLineDesign kPlotSubEqFavoLine;
// Every favourite-line window, for the program's window registry.
const FavoLineDesign* const* FavoLineDesigns();  // null-terminated

class FavoLineWindow : public Form {
 public:
  FavoLineWindow(Program& program, WindowSystem& windows, const FavoLineDesign& design);

  Label& Label3;
  Label& Label1;
  TextBox& Text1;
  Label* label2() { return label2_; }
  TextBox* text2() { return text2_; }
  CommandButton& Command1;
  const FavoLineDesign& design() const { return design_; }

  void Form_Load() override;
  // A Documents folder made anew is taken while the window still shows its
  // lines, so that they reach the new folder (nothing else may write into
  // it before the program ends).
  void Form_Unload(Integer& cancel) override;
  void Text1_KeyPress(Integer& keyAscii);
  void Text1_LostFocus();
  void Text2_KeyPress(Integer& keyAscii);
  void Text2_LostFocus();
  void Command1_Click();
  // Puts the first line of each field's file, trimmed, into the field; a
  // missing file or an empty first line leaves the field as it is.
  void FillFromFiles();

  // Each field with its file and the text its file holds as far as the
  // window knows (read or written by it): a favourite the field shows
  // otherwise has not been kept yet.
  struct Field {
    TextBox* box;
    const char* fileName;
    const std::string* kept;
  };
  std::vector<Field> fields();

 private:
  // Writes the box text as the one line of the file, through the store
  // guard (common/store_guard.h): a file that could not be read is not
  // written over, and a failure is said. As the focus leaves a field the
  // user did not change, nothing is written: the field holds what the
  // file does, or a file that could not be read stays as it is.
  void Keep(TextBox& box, const char* fileName, bool onlyChanged = false);
  std::string& keptText(const TextBox& box) { return &box == &Text1 ? kept1_ : kept2_; }
  // Puts the first line of the file, trimmed, into the box; a missing file or
  // an empty first line leaves it as it is.
  void FillField(TextBox& box, const char* fileName);
  // Return in the last field: the window stays shown, the focus goes to Close.
  void LastFieldReturn();

  Label* label2_ = nullptr;
  TextBox* text2_ = nullptr;
  std::string kept1_, kept2_;
  Program& program_;
  const FavoLineDesign& design_;
};

// The two-field windows, with their second field by name.
class FavoLineWindow2 : public FavoLineWindow {
 public:
  FavoLineWindow2(Program& program, WindowSystem& windows, const FavoLineDesign& design)
      : FavoLineWindow(program, windows, design), Label2(*label2()), Text2(*text2()) {}
  Label& Label2;
  TextBox& Text2;
};

// The favourite-line menus of the calculators: hides and shows the window
// (loading it on first use) clear of the controls of `owner`, the window
// whose menu opened it, and fills its fields from their files.
// Failures are passed over.
void OpenFavoLineWindow(Program& program, const char* window, const Form& owner);

}  // namespace kv
