// The universal calculator's two edit windows: frmUniEdit1 shows the
// equation store, frmUniEdit2 the constant store, each as one editable
// text. Save checks every line, writes the store and shows it again. One
// design; the differences are data.
#pragma once

#include <string>

#include "common/relays.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/text_box.h"

namespace kv {

class Program;
struct UniEditKind;

class UniEditWindow : public Form, public CallInWindow {
 public:
  UniEditWindow(Program& program, WindowSystem& windows, int number);

  TextBox& Text1;
  CommandButton& cmdSaveButton;   // cmdSave / cmdSaveII
  CommandButton& cmdCloseButton;  // cmdClose / cmdCloseII

  bool CallIn(const std::string& member) override;
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Resize() override;
  void Form_QueryUnload(Integer& cancel, Integer unloadMode) override;
  void cmdSave_Click();
  void cmdClose_Click();

  // Empties the text and writes the hand-over lines into it.
  void RebuildText();
  // Checks every line (CR LF, CR and LF each end one) and writes them as the
  // store. A refused line keeps the user's text, with that line selected;
  // false then.
  bool TextBoxToStore();
  void DeckHoldOn();
  void DeckOption();
  // True while the text differs from the last one built.
  bool Edited() const { return Text1.Text() != builtText_; }

 private:
  std::string placePath() const;
  Program& program_;
  const UniEditKind& kind_;
  std::string builtText_;
};

}  // namespace kv
