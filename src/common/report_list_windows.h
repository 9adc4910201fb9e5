// The two list windows of a run over a declared variable, which the
// universal calculator and the plot module each have: the value list (the
// value table as a listing, its save, and buttons for the point and curve
// extrema) and the extrema list (the extrema report and its save). Each
// module's window is the same design with its differences as data.
#pragma once

#include <string>
#include <vector>

#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/list_box.h"
#include "platform/services/services.h"
#include "texts/text_tables.h"

namespace kv {

class Program;
struct StoreState;

// A report list window: TabList with Save and Close buttons. Closing it
// from its title bar hides it like Close, so that its list stays.
class ReportListWindow : public Form {
 public:
  ListBox& TabList;
  CommandButton& cmdTabSave;
  CommandButton& cmdTabClose;
  CommonDialogState Dialog2;

  void cmdTabClose_Click() { Hide(); }
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;
  // Saves the lines under a name the user chooses; a file that cannot be
  // written is reported with the window's tag.
  void SaveLines(const std::vector<std::string>& lines, const char* errTag);
  // Writes the lines; a failure is reported with the window's tag.
  void WriteReport(const std::string& path, const std::vector<std::string>& lines, const char* errTag);
  // The file name the user chose ("" when cancelled or refused).
  std::string AskFileName(const char* errTag);

 protected:
  ReportListWindow(Program& program, WindowSystem& windows, const std::string& name);
  Program& program_;
};

struct ValueListDesign {
  Tbl captionTable;
  int captionElement;
  const char* saveErrTag;
  std::vector<std::string> StoreState::*pairs;  // the aligned pairs of the last build
  bool savedHeading;                               // the file starts with the heading lines
  // The listing of the current value table, built when it is not current;
  // nullptr when the window's listing is always current.
  void (*ensureListing)(Program&);
  void (*pointExtrema)(Program&);
  void (*curveExtrema)(Program&);
  // Shows (true) or hides a status while the file is written; may be nullptr.
  void (*savingStatus)(Program&, bool);
  // Hands the value table to the plot module; nullptr: the window has no
  // "to Plot" button.
  void (*toPlot)(Program&);
};

class ValueListWindow : public ReportListWindow {
 public:
  CommandButton& cmdPunktExtr;
  CommandButton& cmdKurveExtr;
  CommandButton* cmdPlotten = nullptr;  // "to Plot", in a third row, where the design has it

  void Form_Load() override;
  void Form_Resize() override;
  // Asks for a name and saves the listing as a value-pair file.
  void TabListDatatoPf();
  // The lines the save writes.
  std::vector<std::string> SavedLines();

 protected:
  ValueListWindow(Program& program, WindowSystem& windows, const std::string& name, const ValueListDesign& design);

 private:
  const ValueListDesign& design_;
};

class ExtremaListWindow : public ReportListWindow {
 public:
  void Form_Load() override;
  void Form_Resize() override;
  // Asks for a name and saves the report: two empty lines, the report
  // without its first line, one empty line.
  void ExtrTabListDatatoPf();

 protected:
  ExtremaListWindow(Program& program, WindowSystem& windows, const std::string& name, const char* saveErrTag);

 private:
  const char* saveErrTag_;
};

}  // namespace kv
