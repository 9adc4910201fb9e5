// A list's lines as they were at one moment, kept while the list changes
// on. They share the list's own vector (ListBox::ItemsSnapshot); before the
// list is written anew from its lines (a line stored by Return), a holder
// lets that vector go and keeps only the lines between the ends it has in
// common with the list's new lines, so that the list moves its strings into
// the new lines instead of copying a store of a million lines.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class HeldLines {
 public:
  HeldLines() = default;
  explicit HeldLines(std::shared_ptr<const std::vector<std::string>> lines) : base_(std::move(lines)) {}

  // Whether any lines are held (an empty list counts).
  bool held() const { return base_ != nullptr; }
  std::size_t size() const { return base_ ? (middle_ ? head_ + middle_->size() + tail_ : base_->size()) : 0; }
  std::string_view operator[](std::size_t i) const {
    if (!middle_) return (*base_)[i];
    if (i < head_) return (*base_)[i];
    if (i - head_ < middle_->size()) return (*middle_)[i - head_];
    return (*base_)[base_->size() - (size() - i)];
  }
  // Whether the lines are the vector itself, shared.
  bool Shares(const std::vector<std::string>& lines) const { return base_.get() == &lines && !middle_; }
  // Whether they stand on the vector, wholly or at their ends.
  bool StandsOn(const std::vector<std::string>& lines) const { return base_.get() == &lines; }
  bool operator==(const std::vector<std::string>& lines) const {
    if (size() != lines.size()) return false;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if ((*this)[i] != lines[i]) return false;
    return true;
  }

  // The list they stand on is about to hold `next` (views that stay valid
  // until the list changes): the lines between the ends both share are
  // copied, the list's vector let go. StandOn gives the new vector then.
  void LetGoFor(std::span<const std::string_view> next) {
    const std::size_t n = size();
    std::size_t head = 0;
    while (head < n && head < next.size() && (*this)[head] == next[head]) ++head;
    std::size_t tail = 0;
    while (tail < n - head && tail < next.size() - head && (*this)[n - 1 - tail] == next[next.size() - 1 - tail])
      ++tail;
    auto middle = std::make_shared<std::vector<std::string>>();
    middle->reserve(n - head - tail);
    for (std::size_t i = head; i < n - tail; ++i) middle->emplace_back((*this)[i]);
    base_.reset();
    head_ = head;
    tail_ = tail;
    middle_ = std::move(middle);
  }
  // The vector that now holds the lines LetGoFor was given.
  void StandOn(std::shared_ptr<const std::vector<std::string>> lines) { base_ = std::move(lines); }

 private:
  std::shared_ptr<const std::vector<std::string>> base_;
  // Null while the lines are base_ whole; else the lines between base_'s
  // first head_ and last tail_ lines.
  std::shared_ptr<const std::vector<std::string>> middle_;
  std::size_t head_ = 0, tail_ = 0;
};

}  // namespace kv
