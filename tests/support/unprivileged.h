// Runs a piece of a test as a user without privileges, so that the file
// permissions the test sets hold (the superuser reads and writes past them).
#pragma once

#include <grp.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <string>

#include "support/child_process.h"

namespace kv::test {

// The user id a superuser's test drops to ("nobody").
inline constexpr uid_t kUnprivilegedId = 65534;

// Runs body and returns what it returns: a description of what failed, ""
// when everything held. A test run by the superuser runs body in a child
// process that first becomes the unprivileged user; the child's temporary
// folders are its own then. The child hands its result back through a pipe.
inline std::string RunUnprivileged(const std::function<std::string()>& body) {
  if (::geteuid() != 0) return body();
  return RunInChild(
             [] {
               if (::setgroups(0, nullptr) != 0 ||
                   ::setresgid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0 ||
                   ::setresuid(kUnprivilegedId, kUnprivilegedId, kUnprivilegedId) != 0)
                 return std::string("could not become the unprivileged user");
               // A change of user clears the death signal: set it again, so
               // that the test's watchdog, which counts machine time as the
               // test's waits do, ends the child with the test.
               const pid_t parent = ::getppid();
               if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
                 return std::string("could not tie the child to the test");
               return std::string();
             },
             body)
      .said;
}

}  // namespace kv::test
