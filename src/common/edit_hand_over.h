// A store's hand-over copy for its edit window: the lines of its list as
// they were when it was filled, one element a line and an empty one behind.
// It shares the list's lines (ListBox::ItemsSnapshot) instead of copying
// them: the list copies them only when it changes one in place while the
// copy still holds them, so that a store of a million lines is not held
// twice while its edit window is open. A line stored by Return makes it let
// the list's vector go (HeldLines).
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "common/held_lines.h"
#include "platform/model/list_box.h"
#include "platform/runtime/vb.h"

namespace kv {

class EditHandOver {
 public:
  void Fill(std::shared_ptr<const std::vector<std::string>> lines) {
    lines_ = HeldLines(std::move(lines));
    released_ = false;
  }
  // Gives the lines up while the store is written anew from its edit
  // window: the list's old lines go as the new ones come, and the owner
  // fills the copy again as it shows the window again.
  void Release() {
    lines_ = HeldLines();
    released_ = true;
  }
  bool released() const { return released_; }
  // Shares the list's lines instead of its own when both hold the same
  // lines (a store regrouped and reloaded as it was handed over): a store
  // of a million lines is then not held twice while its window is open.
  void ShareIfSame(std::shared_ptr<const std::vector<std::string>> list) {
    if (lines_.held() && list && !lines_.Shares(*list) && lines_ == *list) lines_ = HeldLines(std::move(list));
  }
  // The lines of the list (none before the first filling nor once released).
  const HeldLines& lines() const { return lines_; }
  HeldLines& lines() { return lines_; }
  // Whether the copy is the list's own lines, shared.
  bool Shares(const ListBox& list) const { return lines_.Shares(list.items()); }
  // The elements of the copy: each line and the empty one behind them.
  std::size_t size() const { return lines_.held() ? lines_.size() + 1 : 0; }

 private:
  HeldLines lines_;
  bool released_ = false;
};

// A calculator's hand-over copy of a store: one element per line of its list,
// the last one empty.
inline void HandOver(const ListBox& list, EditHandOver& lines, Long& count) {
  count = list.ListCount();
  lines.Fill(list.ItemsSnapshot());
}

}  // namespace kv
