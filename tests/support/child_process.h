// Runs a piece of a test in a child process of its own, for what a test
// must not do to its own process: give up the superuser's rights, mount a
// file system of its own. The child hands what the piece returns (a
// description of what failed, "" when everything held) back through a pipe.
#pragma once

#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>
#include <functional>
#include <iostream>
#include <string>

#include "support/waits.h"

namespace kv::test {

struct ChildRun {
  // False where `prepare` could not make the child as the piece needs it:
  // the piece did not run, and `said` tells why.
  bool prepared = false;
  std::string said;
  int status = 0;  // as waitpid gave it
};

namespace detail {

// One child: false where it did not end within `limitMs` of machine time
// (it was killed then).
inline bool RunChildOnce(const std::function<std::string()>& prepare, const std::function<std::string()>& body,
                         ChildRun& run, double limitMs) {
  int fds[2];
  if (::pipe(fds) != 0) {
    run = {true, "no pipe to the child"};
    return true;
  }
  const pid_t child = ::fork();
  if (child < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    run = {true, "no child process"};
    return true;
  }
  constexpr int kNotPrepared = 3;
  if (child == 0) {
    ::close(fds[0]);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    std::string result;
    int status = 0;
    try {
      result = prepare();
      if (!result.empty()) status = kNotPrepared;
      else result = body();
    } catch (const std::exception& e) {
      result = std::string("exception: ") + e.what();
    }
    const char* at = result.data();
    std::size_t left = result.size();
    while (left > 0) {
      const ssize_t n = ::write(fds[1], at, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      at += n;
      left -= static_cast<std::size_t>(n);
    }
    ::_exit(status);
  }
  ::close(fds[1]);
  run = ChildRun{true, ""};
  char buffer[4096];
  MachineClock clock;
  bool ended = true;
  for (;;) {
    pollfd wait{fds[0], POLLIN, 0};
    const int ready = ::poll(&wait, 1, 200);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      if (clock.elapsedMs() <= limitMs) continue;
      ::kill(child, SIGKILL);
      ended = false;
      break;
    }
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    run.said.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!ended) return false;
  run.status = status;
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNotPrepared) run.prepared = false;
  else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    run.said += "\nthe child ended abnormally (status " + std::to_string(status) + ")";
  return true;
}

}  // namespace detail

// `prepare` runs first in the child and gives "" where the piece may run,
// else why it may not. The child ends with the test's process. A child made
// by fork() while another thread of the test held a lock of the sanitizers'
// allocator waits for it for ever (clang 14's runtime does not take its locks
// around fork): a child that has not ended after a minute of machine time
// is killed, said, and run again; a piece that hangs by itself fails on its
// third run.
inline ChildRun RunInChild(const std::function<std::string()>& prepare, const std::function<std::string()>& body) {
  ChildRun run;
  for (int attempt = 1; attempt <= 3; ++attempt) {
    if (detail::RunChildOnce(prepare, body, run, 60000.0)) return run;
    std::cerr << "[ note     ] the child process did not end within a minute: killed, run again" << std::endl;
  }
  return {true, "the child process did not end in three runs of a minute each"};
}

// Runs `body` in a child process that ends in its middle by SIGKILL, as a
// program killed while it works: "" where it did, else how it ended.
inline std::string KilledInChild(const std::function<void()>& body) {
  const ChildRun run = RunInChild([] { return std::string(); },
                                  [&] {
                                    body();
                                    return std::string("the child was not killed");
                                  });
  if (WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGKILL) return "";
  return run.said.empty() ? "the child ended with status " + std::to_string(run.status) : run.said;
}

}  // namespace kv::test
