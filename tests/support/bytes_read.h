// What the test process took in through its read calls while a call ran, by
// the kernel's own count: a file refused by its size or its kind costs none
// of its bytes, which says "never read" however busy the machine is.
#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

namespace kv::test {

// The process's bytes read so far ("rchar" of /proc/self/io).
inline std::uint64_t BytesReadSoFar() {
  std::ifstream io("/proc/self/io");
  std::string key;
  std::uint64_t value = 0;
  while (io >> key >> value)
    if (key == "rchar:") return value;
  return 0;
}

// Bytes read while call ran (the look at the count itself adds a few
// hundred).
inline std::uint64_t BytesReadBy(const std::function<void()>& call) {
  const std::uint64_t before = BytesReadSoFar();
  call();
  return BytesReadSoFar() - before;
}

// Less than any refused file would give if it were read: a few kilobytes of
// the program's own small files.
inline constexpr std::uint64_t kNoFileRead = 64 << 10;

}  // namespace kv::test
