// The nested evaluator smallfrm4b: a reduced, never shown copy of the smart
// calculator that evaluates the bracket before a "!" while the smart
// calculator (or a matrix window's factorial rewriting) is busy with the
// line holding it. A caller makes one new instance per pass over a text and
// hands it each bracket (BKsforsmallfrm4b), then reads the value
// (Resultfromsmallfrm4b), or Failed() after a refusal or a failure, whose
// message it has shown. It stores nothing and leaves gLastResult alone: its
// evaluations are steps of another one. Its messages are German.
#pragma once

#include <memory>
#include <string>

#include "common/window_names.h"
#include "platform/model/combo_box.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/frame.h"
#include "platform/model/label.h"
#include "platform/model/list_box.h"
#include "platform/model/option_button.h"
#include "platform/model/rich_text_box.h"

namespace kv {

class Program;

class smallfrm4b : public Form {
 public:
  static constexpr WindowId<smallfrm4b> kWindow{win::smallfrm4b.name};
  smallfrm4b(Program& program, WindowSystem& windows);

  // A new, not yet loaded instance; its first bracket loads it.
  static std::unique_ptr<smallfrm4b> NewInstance(Program& program);

  // ---- controls ----
  RichTextBox& smrText1;
  RichTextBox& smrText2;
  ListBox& FormelsammlungLGS;
  ListBox& ListLGSVab;
  ComboBox& cmdCBO1;
  Label& Zustandanzeigen;
  Label& Label1;
  Label& Label2;
  OptionButton& optionDEG;
  OptionButton& optionRAD;
  OptionButton& OptionOhneV;
  OptionButton& OptionMitV;
  Frame& FrameGrid1;
  CommandButton& cmdLineUP;
  CommandButton& cmdLineDown;
  CommandButton& cmdVzeileUP;
  CommandButton& cmdVzeileDown;

  // ---- public variables ----
  std::string gS;   // the line being evaluated
  std::string gLs;  // its name part
  double gzWert = 0;
  Integer gcboLine = 0;
  bool pVariExistflag = false;
  bool pOptionOhneVflag = true;
  bool pOptionMitVflag = false;

  // ---- service members ----
  void setBKsforsmallfrm4b(const std::string& text);
  double Resultfromsmallfrm4b() const { return gzWert; }
  // True when the last bracket was refused or its evaluation failed.
  bool Failed() const { return pFailed; }
  void settxt1forsmallfrm4b(const std::string& text);
  void settxtfforsmallfrm4b(const std::string& text) { setBKsforsmallfrm4b(text); }
  void settxtf2forsmallfrm4b(const std::string& text) { setBKsforsmallfrm4b(text); }
  double Resultfromsmallfrm4b2();
  void XXXsToStrings();

  // ---- the road and its steps ----
  void RunClickSmart4b();
  void RunConstLineSmart4b();
  // Cuts the comment off gS and rewrites its factorials and numbers in E
  // notation; false after a refusal (with its message).
  bool PrepareBracketSmart4b();
  void ReloadEqListSmart4b();
  void ReloadConstListSmart4b();
  void PlaceVariOptionsSmart4b();

  void Form_Load() override;

  // Lines in the hidden session list since it was last emptied.
  Long ResultCount() const { return pResultCount; }

 private:
  smallfrm4b& DefaultInstance();
  std::string FilePath(const char* name) const;

  Program& program_;
  Long pResultCount = 0;
  bool pFailed = false;
};

}  // namespace kv
