// frmSmartFavoLine: the two favourite lines of the smart calculator, the
// group numbers that the grouping of the formula list and of the constant
// list puts first. Each is kept in a one-line file in the user folder.
#pragma once

#include <map>
#include <string>

#include "common/window_names.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/model/text_box.h"

namespace kv {

class Program;

class frmSmartFavoLine : public Form {
 public:
  static constexpr WindowId<frmSmartFavoLine> kWindow{win::frmSmartFavoLine.name};
  frmSmartFavoLine(Program& program, WindowSystem& windows);

  Label& Label3;
  Label& Label1;
  Label& Label2;
  TextBox& Text1;  // favourite group of the formula list
  TextBox& Text2;  // favourite group of the constant list
  CommandButton& Command1;

  void Form_Load() override;
  void Text1_KeyPress(Integer& keyAscii);
  void Text1_LostFocus();
  void Text2_KeyPress(Integer& keyAscii);
  void Text2_LostFocus();
  void Command1_Click();

 private:
  // Writes the box text as one line to "Smart1FavoLine.txt" / "Smart2FavoLine.txt".
  void Keep(const TextBox& box, const char* fileName);
  std::map<std::string, std::string> pUnwritten;  // file name -> text that could not be written
  Program& program_;
};

}  // namespace kv
