// Memory the start's first painting will use, made ready on a thread of its
// own while the start goes on. Each page of memory new to the process costs
// a fault at its first touch, about 10 us on a virtual machine (the main
// window's backing store alone is some 450 pages); touched beforehand on
// another thread, the same pages cost the start nothing. The block is taken
// from the allocator's heap and given back to it before the window is made,
// so that what the start then asks for (the backing store among it) is
// served from pages already there. Nothing is read from it.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

namespace kv {

class PagesAhead {
 public:
  // Starts touching `bytes` at once.
  explicit PagesAhead(std::size_t bytes);
  ~PagesAhead();
  PagesAhead(const PagesAhead&) = delete;
  PagesAhead& operator=(const PagesAhead&) = delete;

  // Stops the thread where it is and gives the block back; before the
  // start makes its windows. Later calls do nothing.
  void release();

  // The bytes touched so far.
  std::size_t touched() const { return touched_.load(std::memory_order_relaxed); }

 private:
  void* block_ = nullptr;
  std::size_t bytes_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> touched_{0};
  std::thread thread_;  // last: starts once the rest is made
};

}  // namespace kv
