#pragma once

#include <string>
#include <vector>

#include "platform/model/control.h"

namespace kv {

// List box: items may hold tabs (shown at tab stops).
class ListBox : public Control {
 public:
  using Control::Control;

  void AddItem(const std::string& item, int index = -1);  // -1 appends
  void RemoveItem(int index);
  void Clear();
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& List(int index) const;  // "" outside the range
  void setList(int index, const std::string& text);
  int ListIndex() const { return listIndex_; }
  void setListIndex(int index);  // fires Click when it changes
  int TopIndex() const { return topIndex_; }
  void setTopIndex(int index);
  bool Selected(int index) const;
  void setSelected(int index, bool selected);

  std::function<void()> Click;
  std::function<void()> DblClick;

 private:
  std::vector<std::string> items_;
  std::vector<bool> selected_;
  int listIndex_ = -1;
  int topIndex_ = 0;
};

}  // namespace kv
