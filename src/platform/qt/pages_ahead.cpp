#include "platform/qt/pages_ahead.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace kv {

PagesAhead::PagesAhead(std::size_t bytes) : bytes_(bytes) {
  // The allocator serves a request this large with a mapping of its own,
  // unmapped when freed (its pages lost); freeing one raises that bound to
  // its size, so a request a little smaller comes from the heap, whose
  // freed memory stays with the process.
  void* volatile larger = std::malloc(bytes + 2 * 4096);
  std::free(larger);
  block_ = std::malloc(bytes);
  if (!block_) return;
  thread_ = std::thread([this] {
    const long page = sysconf(_SC_PAGESIZE);
    const std::size_t step = page > 0 ? static_cast<std::size_t>(page) : 4096;
    auto* bytesOf = static_cast<volatile char*>(block_);
    for (std::size_t i = 0; i < bytes_ && !stop_.load(std::memory_order_relaxed); i += step) {
      bytesOf[i] = 0;
      touched_.store(std::min(i + step, bytes_), std::memory_order_relaxed);
    }
  });
}

PagesAhead::~PagesAhead() { release(); }

void PagesAhead::release() {
  stop_.store(true, std::memory_order_relaxed);
  if (thread_.joinable()) thread_.join();
  std::free(block_);
  block_ = nullptr;
}

}  // namespace kv
