// The two edit windows of the smart calculator: frmSmartEdit1 shows the
// formula list, frmSmartEdit2 the constant list, each as one editable text.
// Save checks every line, rewrites the list file and reloads the list. Each
// window keeps its place per smart host key in a file of its own.
//
// The twins share one design (SmartEditWindow); the differences are data
// (SmartEditKind) plus the member names each window is known by.
#pragma once

#include <string>

#include "common/window_names.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/text_box.h"

namespace kv {

class Program;

struct SmartEditKind;

// The place file of an edit window (1 or 2) for a host key: "SmartED1atUni.BIN"
// and the like; "" for a key without one.
std::string SmartEditPlaceFileName(int editWindow, const std::string& hostKey);

class SmartEditWindow : public Form {
 public:
  TextBox& Text1;
  CommandButton& cmdSaveButton;   // cmdSave / cmdSaveII
  CommandButton& cmdCloseButton;  // cmdClose / cmdCloseII

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;
  void Text1_LostFocus();
  void cmdSave_Click();
  void cmdClose_Click();

  // Shared design, reached through the twins' named members.
  void ListToTextBox();         // appends the handed-over lines
  void RebuildText();           // empties Text1, then ListToTextBox
  // Checks every line, writes the file and reloads the list; false when a
  // line was refused (it is selected, the text stays) or the write failed.
  bool TextBoxToList();
  // True when the user changed the text since the window last built it.
  bool Edited() const { return Text1.Text() != builtText_; }
  void DeckHoldOn();            // saves the place for the current host
  void DeckOption();            // restores the place for the current host
  void AskSmartToHoldOn();      // the smart calculator saves its state

 protected:
  SmartEditWindow(Program& program, WindowSystem& windows, const SmartEditKind& kind);
  Program& program_;
  const SmartEditKind& kind_;

 private:
  std::string placePath() const;
  std::string builtText_;
};

class frmSmartEdit1 : public SmartEditWindow {
 public:
  static constexpr WindowId<frmSmartEdit1> kWindow{win::frmSmartEdit1.name};
  frmSmartEdit1(Program& program, WindowSystem& windows);
  CommandButton& cmdSave;
  CommandButton& cmdClose;

  void Act1_ausSmartED1Call_SmartDHO() { AskSmartToHoldOn(); }
  void Act1_DfWvonSmartED2_TLHW();
  void R_inSmartfrmED1_TLHWwerte();
  void R_infrmSmartED1_callDHOsmartED1();
  void EqListtoTextBox_smartEdit1() { ListToTextBox(); }
  void R_EV_EqListtoTextBox_smartEdit1();
  void DeckHoldOnSmartEdit1();
  void DeckOptionSmartEdit1();
  bool TextBoxtoEqList_smart() { return TextBoxToList(); }
};

class frmSmartEdit2 : public SmartEditWindow {
 public:
  static constexpr WindowId<frmSmartEdit2> kWindow{win::frmSmartEdit2.name};
  frmSmartEdit2(Program& program, WindowSystem& windows);
  CommandButton& cmdSaveII;
  CommandButton& cmdCloseII;

  void Act1_ausSmartED2Call_SmartDHO() { AskSmartToHoldOn(); }
  void Act1_DfWvonSmartED1_TLHW();
  void R_inSmartfrmED2_TLHWwerte();
  void R_inSmartfrmED2_callDHOsmartED2();
  void R_EV_ConstListtoTextBox_SmartEdit2();
  void DeckHoldOnSmartEdit2();
  void DeckOptionSmartEdit2();
  bool TextBoxtoConstList_smart() { return TextBoxToList(); }
  void ConstListtoTextBox_SmartEdit2() { ListToTextBox(); }
};

// Default places (the shared procedures of the same names).
void DeckDefaultSmartEdit1(Program& program);
void DeckDefaultSmartEdit2(Program& program);

}  // namespace kv
