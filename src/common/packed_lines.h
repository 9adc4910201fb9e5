// Lines held in blocks of 64 KB, one after another, with each line's
// end in its block: a store of a million lines of 64 characters takes about
// 68 MB so, where a string a line and their vector take about 112. What a
// Load holds while it reads and checks a chosen file beside the list's old
// lines (both of them so). The blocks go one at a time as the lines are made
// strings again (MoveInto), so that the strings take their room instead of
// room beside them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class PackedLines {
 public:
  PackedLines() = default;
  PackedLines(PackedLines&&) = default;
  PackedLines& operator=(PackedLines&&) = default;
  PackedLines(const PackedLines&) = delete;
  PackedLines& operator=(const PackedLines&) = delete;

  // Room for the ends of this many lines (only what is filled is touched).
  void Reserve(std::size_t lines) { ends_.reserve(lines); }
  void Add(std::string_view line) {
    if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < line.size()) {
      firsts_.push_back(ends_.size());
      blocks_.emplace_back();
      blocks_.back().reserve(std::max(kBlock, line.size()));
    }
    blocks_.back().append(line);
    ends_.push_back(static_cast<std::uint32_t>(blocks_.back().size()));
  }
  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t b = BlockOf(i);
    const std::size_t start = i == firsts_[b] ? 0 : ends_[i - 1];
    return std::string_view(blocks_[b]).substr(start, ends_[i] - start);
  }

  // What `keep` says of each line, in order: Keep a part of it (a view
  // within the line), Drop it, or Leave it to `leave`, which takes it as a
  // string. The lines kept stay in order in their blocks; a block that lost
  // lines gives its spare room back at once, before the next is looked at,
  // so that lines taken out (a file of refused lines) are not held twice.
  enum class Verdict { Keep, Drop, Leave };
  struct Kept {
    Verdict verdict;
    std::string_view part;
  };
  template <class KeepFn, class LeaveFn>
  void KeepOnly(KeepFn keep, LeaveFn leave) {
    std::size_t out = 0;
    std::vector<std::size_t> firsts;
    std::vector<std::string> blocks;
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      std::string& block = blocks_[b];
      const std::size_t from = firsts_[b], to = b + 1 < blocks_.size() ? firsts_[b + 1] : ends_.size();
      const std::size_t firstOut = out;
      std::size_t write = 0, start = 0;
      for (std::size_t i = from; i < to; ++i) {
        const std::string_view line = std::string_view(block).substr(start, ends_[i] - start);
        start = ends_[i];
        const Kept kept = keep(i, line);
        if (kept.verdict == Verdict::Leave) leave(std::string(kept.part));
        if (kept.verdict != Verdict::Keep) continue;
        // A part is never before its place: the bytes move down, if at all.
        std::memmove(block.data() + write, kept.part.data(), kept.part.size());
        write += kept.part.size();
        ends_[out++] = static_cast<std::uint32_t>(write);
      }
      if (out == firstOut) {
        std::string().swap(block);
        continue;
      }
      if (write != block.size()) {
        block.resize(write);
        block.shrink_to_fit();
      }
      firsts.push_back(firstOut);
      blocks.push_back(std::move(block));
    }
    ends_.resize(out);
    firsts_ = std::move(firsts);
    blocks_ = std::move(blocks);
  }

  // The lines as strings after those `out` holds; each block is given up as
  // soon as its lines are made. Leaves nothing behind.
  void MoveInto(std::vector<std::string>& out) {
    out.reserve(out.size() + size());
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
      const std::size_t to = b + 1 < blocks_.size() ? firsts_[b + 1] : ends_.size();
      std::size_t start = 0;
      for (std::size_t i = firsts_[b]; i < to; ++i) {
        out.emplace_back(std::string_view(blocks_[b]).substr(start, ends_[i] - start));
        start = ends_[i];
      }
      std::string().swap(blocks_[b]);
    }
    *this = PackedLines();
  }

 private:
  // Below the size the C library maps on its own: a block takes the heap's
  // room that strings just freed left (the list's lines packed as they go).
  static constexpr std::size_t kBlock = std::size_t{1} << 16;
  std::size_t BlockOf(std::size_t i) const {
    return static_cast<std::size_t>(std::upper_bound(firsts_.begin(), firsts_.end(), i) - firsts_.begin()) - 1;
  }

  std::vector<std::string> blocks_;
  // The first line of each block.
  std::vector<std::size_t> firsts_;
  // Each line's end in its block.
  std::vector<std::uint32_t> ends_;
};

// The same verdicts over a vector of lines: the strings kept are moved to
// the front of the vector itself, a part of one cut out of it where it
// stands, and a line left is moved to `leave`.
template <class KeepFn, class LeaveFn>
void KeepLines(std::vector<std::string>& lines, KeepFn keep, LeaveFn leave) {
  std::size_t out = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string& line = lines[i];
    const PackedLines::Kept kept = keep(i, std::string_view(line));
    if (kept.verdict == PackedLines::Verdict::Drop) continue;
    if (kept.part.size() != line.size()) {
      const auto at = static_cast<std::size_t>(kept.part.data() - line.data());
      line.resize(at + kept.part.size());
      line.erase(0, at);
    }
    if (kept.verdict == PackedLines::Verdict::Leave) {
      leave(std::move(line));
      continue;
    }
    if (out != i) lines[out] = std::move(line);
    ++out;
  }
  lines.resize(out);
}
template <class KeepFn, class LeaveFn>
void KeepLines(PackedLines& lines, KeepFn keep, LeaveFn leave) {
  lines.KeepOnly(keep, leave);
}

}  // namespace kv
