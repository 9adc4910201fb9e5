// A named pipe put where the program expects a file, for tests that the
// program never opens it. Should the code under test block in its open or
// read all the same, the pipe's other ends are opened and closed after a
// while, again and again, so that the call returns and the test fails on the
// time it took instead of hanging.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>

namespace kv::test {

class TrapPipe {
 public:
  explicit TrapPipe(std::string path) : path_(std::move(path)) {
    if (::mkfifo(path_.c_str(), 0666) != 0) throw std::runtime_error("cannot make the pipe " + path_);
    // A writer let through by the rescue may write after its reader left.
    std::signal(SIGPIPE, SIG_IGN);
    rescuer_ = std::thread([this] { Rescue(); });
  }
  ~TrapPipe() {
    done_ = true;
    rescuer_.join();
  }
  TrapPipe(const TrapPipe&) = delete;
  TrapPipe& operator=(const TrapPipe&) = delete;

  const std::string& path() const { return path_; }
  // Whether the code under test was found reading the pipe (a writer end
  // opens only while a reader holds it).
  bool rescued() const { return rescued_; }
  // Whether the pipe still stands at its path as a pipe (was neither
  // replaced nor removed).
  bool intact() const {
    struct stat st {};
    return ::lstat(path_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
  }

 private:
  void Rescue() {
    const auto start = std::chrono::steady_clock::now();
    while (!done_ && std::chrono::steady_clock::now() - start < kGrace)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    while (!done_) {
      // A blocked reader gets a writer that ends, a blocked writer a reader.
      const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) rescued_ = true;
      const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
      char buffer[4096];
      if (reader >= 0)
        while (::read(reader, buffer, sizeof buffer) > 0) {
        }
      if (writer >= 0) ::close(writer);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      if (reader >= 0) ::close(reader);
    }
  }

  static constexpr std::chrono::seconds kGrace{3};
  std::string path_;
  std::atomic<bool> done_{false};
  std::atomic<bool> rescued_{false};
  std::thread rescuer_;
};

// Seconds the call took.
inline double SecondsOf(const std::function<void()>& call) {
  const auto start = std::chrono::steady_clock::now();
  call();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace kv::test
