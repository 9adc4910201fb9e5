// A store's hand-over copy for its edit window: the lines of its list as
// they were when it was filled, one element a line and an empty one behind.
// It shares the list's lines (ListBox::ItemsSnapshot) instead of copying
// them: the list copies them only when it changes one in place while the
// copy still holds them, so that a store of a million lines is not held
// twice while its edit window is open.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/model/list_box.h"
#include "platform/runtime/vb.h"

namespace kv {

class EditHandOver {
 public:
  void Fill(std::shared_ptr<const std::vector<std::string>> lines) {
    lines_ = std::move(lines);
    released_ = false;
  }
  // Gives the lines up while the store is written anew from its edit
  // window: the list's old lines go as the new ones come, and the owner
  // fills the copy again as it shows the window again.
  void Release() {
    lines_.reset();
    released_ = true;
  }
  bool released() const { return released_; }
  // Shares the list's lines instead of its own when both hold the same
  // lines (a store regrouped and reloaded as it was handed over): a store
  // of a million lines is then not held twice while its window is open.
  void ShareIfSame(std::shared_ptr<const std::vector<std::string>> list) {
    if (lines_ && list && lines_ != list && *lines_ == *list) lines_ = std::move(list);
  }
  // The lines shared, for a holder that keeps them as they were handed over
  // (null before the first filling and once released).
  std::shared_ptr<const std::vector<std::string>> shared() const { return lines_; }
  // The lines of the list (none before the first filling).
  std::span<const std::string> lines() const {
    return lines_ ? std::span<const std::string>(*lines_) : std::span<const std::string>();
  }
  // The elements of the copy: each line and the empty one behind them.
  std::size_t size() const { return lines_ ? lines_->size() + 1 : 0; }

 private:
  std::shared_ptr<const std::vector<std::string>> lines_;
  bool released_ = false;
};

// A calculator's hand-over copy of a store: one element per line of its list,
// the last one empty.
inline void HandOver(const ListBox& list, EditHandOver& lines, Long& count) {
  count = list.ListCount();
  lines.Fill(list.ItemsSnapshot());
}

}  // namespace kv
