// The windows of the universal calculator's runs over a declared variable:
// frmUniVari declares the variable with its start, end and step; frmUniList
// lists the value table of the last run; frmUniExtrList shows the extrema
// report. The value list and the extrema list repeat one design (a list,
// Save and Close) with their differences as data.
#pragma once

#include <string>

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

// A report list window: TabList with Save and Close buttons.
class UniReportList : public Form {
 public:
  ListBox& TabList;
  CommandButton& cmdTabSave;
  CommandButton& cmdTabClose;
  CommonDialogState Dialog2;

  void cmdTabClose_Click() { Hide(); }
  // Saves the lines as the window's report file; a file that cannot be
  // written is reported with the window's tag.
  void SaveLines(const std::vector<std::string>& lines, const char* errTag);
  // The file name the user chose ("" when cancelled or refused).
  std::string AskFileName(const char* errTag);

 protected:
  UniReportList(Program& program, WindowSystem& windows, const std::string& name);
  Program& program_;
};

class frmUniList : public UniReportList {
 public:
  static constexpr WindowId<frmUniList> kWindow{win::frmUniList.name};
  frmUniList(Program& program, WindowSystem& windows);
  CommandButton& cmdPunktExtr;
  CommandButton& cmdKurveExtr;

  void Form_Load() override;
  void Form_Resize() override;
  void UniTabListDatatoPf();
};

class frmUniExtrList : public UniReportList {
 public:
  static constexpr WindowId<frmUniExtrList> kWindow{win::frmUniExtrList.name};
  frmUniExtrList(Program& program, WindowSystem& windows);

  void Form_Load() override;
  void Form_Resize() override;
  void ExtrTabListDatatoPf();
};

}  // namespace kv
