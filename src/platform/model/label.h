#pragma once

#include <string>
#include <vector>

#include "platform/model/control.h"

namespace kv {

// Label: a caption with line breaks; AutoSize fits it to its text.
class Label : public Control {
 public:
  Label(Form& owner, std::string name, int index = -1);

  const std::string& Caption() const { return caption_; }
  void setCaption(const std::string& caption);
  bool AutoSize() const { return autoSize_; }
  void setAutoSize(bool v);
  // With AutoSize: the width stays and the height grows to the wrapped lines.
  bool WordWrap() const { return wordWrap_; }
  void setWordWrap(bool v);
  Integer Alignment() const { return alignment_; }
  void setAlignment(Integer v);
  Integer BackStyle() const { return backStyle_; }  // 0 transparent, 1 opaque
  void setBackStyle(Integer v);
  Integer BorderStyle() const { return borderStyle_; }  // 0 none, 1 fixed single
  void setBorderStyle(Integer v);
  bool UseMnemonic() const { return useMnemonic_; }
  // With UseMnemonic (the default) a single "&" marks an access key and is
  // not shown.
  void setUseMnemonic(bool v) { useMnemonic_ = v; fit(); changed(); }
  std::string shownCaption() const;

  // The caption broken into the lines shown: at CR LF, CR or LF, and with
  // WordWrap at blanks so that each line fits the inner width.
  std::vector<std::string> displayLines() const;

  bool canFocus() const override { return false; }

  std::function<void()> Change;

 protected:
  void geometryChanged() override;
  void fontChanged() override { fit(); }

 private:
  void fit();
  Single innerWidth() const;

  std::string caption_;
  bool autoSize_ = false;
  bool wordWrap_ = false;
  Integer alignment_ = vbLeftJustify;
  Integer backStyle_ = 1;
  Integer borderStyle_ = 0;
  bool useMnemonic_ = true;
  bool fitting_ = false;
};

}  // namespace kv
