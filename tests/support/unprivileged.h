// Runs a piece of a test as a user without privileges, so that the file
// permissions the test sets hold (the superuser reads and writes past them).
#pragma once

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <functional>
#include <string>

namespace kv::test {

// The user id a superuser's test drops to ("nobody").
inline constexpr uid_t kUnprivilegedId = 65534;

// Runs body and returns what it returns: a description of what failed, ""
// when everything held. A test run by the superuser runs body in a child
// process that first becomes the unprivileged user; the child's temporary
// folders are its own then. The child hands its result back through a pipe.
inline std::string RunUnprivileged(const std::function<std::string()>& body) {
  if (::geteuid() != 0) return body();
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe to the unprivileged child";
  const pid_t child = ::fork();
  if (child < 0) return "no unprivileged child";
  if (child == 0) {
    ::close(fds[0]);
    std::string result;
    if (::setgroups(0, nullptr) != 0 || ::setresgid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0 ||
        ::setresuid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0) {
      result = "could not become the unprivileged user";
    } else {
      ::alarm(110);  // the child's own watchdog
      try {
        result = body();
      } catch (const std::exception& e) {
        result = std::string("exception: ") + e.what();
      }
    }
    const char* at = result.data();
    std::size_t left = result.size();
    while (left > 0) {
      const ssize_t n = ::write(fds[1], at, left);
      if (n <= 0) break;
      at += n;
      left -= static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string result;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    result.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    result += "\nthe unprivileged child ended abnormally (status " + std::to_string(status) + ")";
  return result;
}

}  // namespace kv::test
