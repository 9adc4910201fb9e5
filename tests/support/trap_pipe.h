// A named pipe put where the program expects a file, for tests that the
// program never opens it. A watcher looks at the pipe from the start, every
// few milliseconds: a reader the program holds lets the watcher open a
// writer end, and a writer it holds shows in the reader end the watcher
// opens; either way the program's open or read returns at once (end of
// file, or a reader for its writes) and the test fails on what the watcher
// saw, not on the time it took, however busy the machine.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

namespace kv::test {

class TrapPipe {
 public:
  explicit TrapPipe(std::string path) : path_(std::move(path)) {
    if (::mkfifo(path_.c_str(), 0666) != 0) throw std::runtime_error("cannot make the pipe " + path_);
    // A writer let through by the watcher may write after its reader left.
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
  // Whether the code under test was found holding the pipe open, for
  // reading or writing, waiting in its open or not.
  bool rescued() const { return rescued_; }
  // Whether the pipe still stands at its path as a pipe (was neither
  // replaced nor removed).
  bool intact() const {
    struct stat st {};
    return ::lstat(path_.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
  }

 private:
  void Rescue() {
    while (!done_) {
      // A reader held by the program: a writer end opens (only then), and
      // closing it ends the program's read.
      const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) {
        rescued_ = true;
        ::close(writer);
      }
      // A writer held by the program, also one waiting in its open for a
      // reader: the pipe then has a writer, so that reading it gives its
      // bytes or "try again", not the end of file.
      const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
      if (reader >= 0) {
        char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(reader, buffer, sizeof buffer)) > 0) rescued_ = true;
        if (n < 0 && errno == EAGAIN) rescued_ = true;
        ::close(reader);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  std::string path_;
  std::atomic<bool> done_{false};
  std::atomic<bool> rescued_{false};
  std::thread rescuer_;
};

}  // namespace kv::test
