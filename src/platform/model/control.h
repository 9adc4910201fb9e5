// Base of every control of the window model. Geometry is in twips, relative
// to the container, held as Single as the original holds it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/runtime/vb.h"
#include "platform/services/services.h"

namespace kv {

class Form;

using Color = std::uint32_t;  // 0x00BBGGRR

class Control {
 public:
  Control(Form& owner, std::string name, int index = -1);
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Form& owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  int Index() const { return index_; }  // -1 when not part of a control array

  bool Visible() const { return visible_; }
  void setVisible(bool v);
  bool Enabled() const { return enabled_; }
  void setEnabled(bool v);

  Single Left() const { return left_; }
  Single Top() const { return top_; }
  Single Width() const { return width_; }
  Single Height() const { return height_; }
  void setLeft(Single v);
  void setTop(Single v);
  void setWidth(Single v);
  void setHeight(Single v);
  void Move(Single left, Single top, Single width, Single height);

  const std::string& ToolTipText() const { return toolTip_; }
  void setToolTipText(const std::string& v);
  const std::string& Tag() const { return tag_; }
  void setTag(const std::string& v) { tag_ = v; }
  int TabIndex() const { return tabIndex_; }
  void setTabIndex(int v) { tabIndex_ = v; }

  Color BackColor() const { return backColor_; }
  void setBackColor(Color c);
  Color ForeColor() const { return foreColor_; }
  void setForeColor(Color c);
  const FontSpec& Font() const { return font_; }
  void setFont(const FontSpec& f);

 protected:
  // Tells the presenter (if any) that this control's look changed.
  void changed();

 private:
  Form& owner_;
  std::string name_;
  int index_;
  bool visible_ = true;
  bool enabled_ = true;
  Single left_ = 0, top_ = 0, width_ = 1200, height_ = 375;
  std::string toolTip_, tag_;
  int tabIndex_ = 0;
  Color backColor_ = 0xFFFFFF, foreColor_ = 0x000000;
  FontSpec font_;
};

}  // namespace kv
