// A list's lines as they were at one moment, kept while the list changes
// on. They share the list's own vector (ListBox::ItemsSnapshot); before the
// list is written anew from its lines (a line stored by Return, deleted,
// brought back by Undo or moved, the store read again), a holder lets that
// vector go and keeps only the lines the list's new lines no longer hold,
// so that the list moves its strings into the new lines instead of copying
// a store of a million lines, whatever changes came before.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/line_order.h"

namespace kv {

class HeldLines {
 public:
  HeldLines() = default;
  explicit HeldLines(std::shared_ptr<const std::vector<std::string>> lines) : base_(std::move(lines)) {}

  // Whether any lines are held (an empty list counts).
  bool held() const { return base_ != nullptr; }
  std::size_t size() const { return !base_ ? 0 : pieces_.empty() ? base_->size() : pieces_.back().end; }
  std::string_view operator[](std::size_t i) const {
    if (pieces_.empty()) return (*base_)[i];
    const auto piece =
        std::upper_bound(pieces_.begin(), pieces_.end(), i, [](std::size_t at, const Piece& p) { return at < p.end; });
    const std::size_t start = piece == pieces_.begin() ? 0 : std::prev(piece)->end;
    const std::size_t at = piece->from + (i - start);
    return piece->own ? std::string_view(own_[at]) : std::string_view((*base_)[at]);
  }
  // Whether the lines are the vector itself, shared.
  bool Shares(const std::vector<std::string>& lines) const { return base_.get() == &lines && pieces_.empty(); }
  // Whether they stand on the vector, wholly or in part.
  bool StandsOn(const std::vector<std::string>& lines) const { return base_.get() == &lines; }
  bool operator==(const std::vector<std::string>& lines) const {
    if (size() != lines.size()) return false;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if ((*this)[i] != lines[i]) return false;
    return true;
  }

  // The list they stand on is about to hold `next` (views that stay valid
  // until the list changes): each line is taken from the next lines where
  // they hold it (the ends both share; between them the next line or the
  // one after it, or one of the first (a line moved on top), else, a line
  // moved or several that came, where its text stands among the lines
  // between the ends), only the others are copied, and the list's vector is
  // let go. StandOn gives the new vector then.
  void LetGoFor(std::span<const std::string_view> next) {
    using Next = std::span<const std::string_view>;
    const std::size_t n = size();
    std::size_t head = 0;
    while (head < n && head < next.size() && (*this)[head] == next[head]) ++head;
    std::size_t tail = 0;
    while (tail < n - head && tail < next.size() - head && (*this)[n - 1 - tail] == next[next.size() - 1 - tail])
      ++tail;
    std::vector<Piece> pieces;
    std::vector<std::string> own;
    Append(pieces, false, 0, head);
    const std::size_t end = next.size() - tail;
    // Made at the first line not found where the order says.
    std::optional<LineOrder<Next>> order;
    for (std::size_t i = head, j = head; i < n - tail; ++i) {
      const std::string_view line = (*this)[i];
      std::size_t at = LineOrder<Next>::npos;
      if (j < end && next[j] == line) {
        at = j;
      } else if (j + 1 < end && next[j + 1] == line) {
        at = j + 1;
      } else if (const std::size_t top = OnTop(next, head, end, line); top != LineOrder<Next>::npos) {
        at = top;
      } else {
        if (!order) order.emplace(next, head, end);
        at = order->Find(line, j);
      }
      if (at != LineOrder<Next>::npos) {
        Append(pieces, false, at, 1);
        j = at + 1;
      } else {
        Append(pieces, true, own.size(), 1);
        own.emplace_back(line);
      }
    }
    Append(pieces, false, next.size() - tail, tail);
    base_.reset();
    own_ = std::move(own);
    pieces_ = std::move(pieces);
    // An empty holder stays one of pieces: it holds no line of the vector.
    if (pieces_.empty()) pieces_.push_back(Piece{0, 0, true});
  }
  // The vector that now holds the lines LetGoFor was given. Lines that are
  // that whole vector share it again.
  void StandOn(std::shared_ptr<const std::vector<std::string>> lines) {
    base_ = std::move(lines);
    if (pieces_.size() == 1 && !pieces_[0].own && pieces_[0].from == 0 && base_ && pieces_[0].end == base_->size()) {
      pieces_.clear();
      own_.clear();
    }
  }

 private:
  // Held lines up to `end` (after those of the pieces before): lines of
  // base_ from `from` on, or of own_.
  struct Piece {
    std::size_t end, from;
    bool own;
  };
  // Where Undo and a line stored put a line: among the first few lines
  // between the ends (npos where it is not), found so without ordering a
  // million lines for the one line that moved.
  static std::size_t OnTop(std::span<const std::string_view> next, std::size_t from, std::size_t to,
                           std::string_view line) {
    constexpr std::size_t kLooked = 4;
    for (std::size_t at = from; at < to && at < from + kLooked; ++at)
      if (next[at] == line) return at;
    return static_cast<std::size_t>(-1);
  }
  // Adds `count` lines from `from` of base_ or own_, to the last piece
  // where they follow it.
  static void Append(std::vector<Piece>& pieces, bool own, std::size_t from, std::size_t count) {
    if (count == 0) return;
    if (!pieces.empty()) {
      Piece& last = pieces.back();
      const std::size_t start = pieces.size() > 1 ? pieces[pieces.size() - 2].end : 0;
      if (last.own == own && last.from + (last.end - start) == from) {
        last.end += count;
        return;
      }
    }
    pieces.push_back(Piece{(pieces.empty() ? 0 : pieces.back().end) + count, from, own});
  }

  std::shared_ptr<const std::vector<std::string>> base_;
  // Empty while the lines are base_ whole.
  std::vector<Piece> pieces_;
  std::vector<std::string> own_;
};

}  // namespace kv
