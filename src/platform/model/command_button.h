#pragma once

#include <string>

#include "platform/model/captioned_control.h"
#include "platform/services/image.h"

namespace kv {

// The letter after a single "&" in a caption ("&&" is a literal "&"), in
// upper case; 0 when there is none.
char AccessKey(const std::string& caption);
// The caption as shown: "&&" becomes "&", a single "&" disappears.
std::string CaptionWithoutAccessKey(const std::string& caption);

// Command button: caption with "&" access key and CR line break; its back
// colour shows only with Style 1 (graphical). In a window whose buttons hand
// the keys home (Form::setButtonsHandKeysHome), a press by the mouse or the
// keyboard that leaves the focus on the button gives it to the window's home
// field once the click has run.
class CommandButton : public CaptionedControl {
 public:
  CommandButton(Form& owner, std::string name, int index = -1);

  void userClick() override;
  void userMouseClick() override;

  Integer Style() const { return style_; }  // 0 standard, 1 graphical
  void setStyle(Integer v);
  bool Default() const { return default_; }  // Return clicks it
  void setDefault(bool v);
  bool Cancel() const { return cancel_; }  // Escape clicks it
  void setCancel(bool v);
  // Setting Value to true clicks the button.
  bool Value() const { return false; }
  void setValue(bool v);
  const Image& Picture() const { return picture_; }
  void setPicture(const Image& p) { picture_ = p; changed(); }

 protected:
  // Return and the space bar click a focused button.
  void keyDownDefault(Integer keyCode, Integer shift) override;
  void keyPressDefault(Integer keyAscii) override;

 private:
  // Only one Default (and one Cancel) button per window.
  void setOnlyOne(bool CommandButton::*flag, bool v);
  // The user's press: Click, then the keys home where the window wants them.
  void press();
  void handKeysHome();

  Integer style_ = 0;
  bool default_ = false, cancel_ = false;
  Image picture_;
};

}  // namespace kv
