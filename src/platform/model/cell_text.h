#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <string_view>

namespace kv {

// A grid cell's text in 12 bytes: up to 11 bytes in place, a longer text in a
// heap block of its own (its size, then its bytes). A grid of a million cells
// holds mostly short numbers, which then cost no block at all, where a
// std::string costs 32 bytes a cell.
class CellText {
 public:
  CellText() noexcept = default;
  CellText(const CellText& o) { assign(o.view()); }
  CellText(CellText&& o) noexcept { take(o); }
  CellText& operator=(const CellText& o) {
    if (this != &o) assign(o.view());
    return *this;
  }
  CellText& operator=(CellText&& o) noexcept {
    if (this != &o) {
      release();
      take(o);
    }
    return *this;
  }
  ~CellText() { release(); }

  std::string_view view() const {
    if (size_ != kLong) return {bytes_, size_};
    const char* block = pointer();
    std::uint32_t n;
    std::memcpy(&n, block, sizeof n);
    return {block + sizeof n, n};
  }
  bool empty() const { return size_ == 0; }

  void assign(std::string_view s) {
    // The new text is copied before the old one goes: s may lie in it.
    if (s.size() <= kInPlace) {
      char copy[kInPlace];
      if (!s.empty()) std::memcpy(copy, s.data(), s.size());
      release();
      if (!s.empty()) std::memcpy(bytes_, copy, s.size());
      size_ = static_cast<std::uint8_t>(s.size());
      return;
    }
    const auto n = static_cast<std::uint32_t>(s.size());
    char* block = static_cast<char*>(::operator new(sizeof n + s.size()));
    std::memcpy(block, &n, sizeof n);
    std::memcpy(block + sizeof n, s.data(), s.size());
    release();
    std::memcpy(bytes_, &block, sizeof block);
    size_ = kLong;
  }
  void clear() {
    release();
    size_ = 0;
  }

 private:
  static constexpr std::size_t kInPlace = 11;
  static constexpr std::uint8_t kLong = 0xFF;

  char* pointer() const {
    char* block;
    std::memcpy(&block, bytes_, sizeof block);
    return block;
  }
  void release() noexcept {
    if (size_ == kLong) ::operator delete(pointer());
    size_ = 0;
  }
  void take(CellText& o) noexcept {
    std::memcpy(bytes_, o.bytes_, sizeof bytes_);
    size_ = o.size_;
    o.size_ = 0;
  }

  char bytes_[kInPlace] = {};
  std::uint8_t size_ = 0;  // the length in place, or kLong
};

static_assert(sizeof(CellText) == 12);

}  // namespace kv
