// The windows of the universal calculator's runs over a declared variable:
// frmUniVari declares the variable with its start, end and step; frmUniList
// lists the value table of the last run; frmUniExtrList shows the extrema
// report (the list windows' design is shared with the plot module).
#pragma once

#include <string>

#include "common/report_list_windows.h"
#include "common/window_names.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/text_box.h"
#include "platform/services/services.h"

namespace kv {

class Program;

class frmUniVari : public Form {
 public:
  static constexpr WindowId<frmUniVari> kWindow{win::frmUniVari.name};
  frmUniVari(Program& program, WindowSystem& windows);

  Label& LVari;
  Label& LAnfW;
  Label& LEndW;
  Label& LStep;
  TextBox& TextVari;
  TextBox& TextAnfW;
  TextBox& TextEndW;
  TextBox& TextStep;
  CommandButton& cmdVariRun;

  void Form_Load() override;
  void Field_KeyPress(TextBox& field, Integer& keyAscii);
  void cmdVariRun_Click();

 private:
  Program& program_;
};

class frmUniList : public ValueListWindow {
 public:
  static constexpr WindowId<frmUniList> kWindow{win::frmUniList.name};
  frmUniList(Program& program, WindowSystem& windows);
  void UniTabListDatatoPf() { TabListDatatoPf(); }
};

class frmUniExtrList : public ExtremaListWindow {
 public:
  static constexpr WindowId<frmUniExtrList> kWindow{win::frmUniExtrList.name};
  frmUniExtrList(Program& program, WindowSystem& windows);
};

}  // namespace kv
