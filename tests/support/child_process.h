// Runs a piece of a test in a child process of its own, for what a test
// must not do to its own process: give up the superuser's rights, mount a
// file system of its own. The child hands what the piece returns (a
// description of what failed, "" when everything held) back through a pipe.
#pragma once

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <exception>
#include <functional>
#include <string>

namespace kv::test {

struct ChildRun {
  // False where `prepare` could not make the child as the piece needs it:
  // the piece did not run, and `said` tells why.
  bool prepared = false;
  std::string said;
};

// `prepare` runs first in the child and gives "" where the piece may run,
// else why it may not. The child ends with the test's process.
inline ChildRun RunInChild(const std::function<std::string()>& prepare, const std::function<std::string()>& body) {
  int fds[2];
  if (::pipe(fds) != 0) return {true, "no pipe to the child"};
  const pid_t child = ::fork();
  if (child < 0) return {true, "no child process"};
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
  ChildRun run{true, ""};
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    run.said.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == kNotPrepared) run.prepared = false;
  else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    run.said += "\nthe child ended abnormally (status " + std::to_string(status) + ")";
  return run;
}

}  // namespace kv::test
