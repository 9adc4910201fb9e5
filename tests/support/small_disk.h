// A disk of its own for a piece of a test, which the piece fills to its
// last byte to meet a full disk as the user's program meets one: a small
// file system in memory mounted over a folder, in a child process whose
// mounts no other process sees.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace kv::test {

// Runs body in a child process with mounts of its own: the superuser's in a
// mount namespace of its own, another user's in a user namespace of its own
// where the system allows one. nullopt where neither can be made here; else
// what body returned.
inline std::optional<std::string> RunWithOwnMounts(const std::function<std::string()>& body) {
  const ChildRun run = RunInChild(
      [] {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (uid != 0) {
          if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return std::string("no user namespace");
          // The same user inside, so that the files it makes are its own.
          const std::pair<const char*, std::string> maps[] = {{"/proc/self/setgroups", "deny"},
                                                              {"/proc/self/uid_map", std::to_string(uid) + " " +
                                                                                         std::to_string(uid) + " 1"},
                                                              {"/proc/self/gid_map", std::to_string(gid) + " " +
                                                                                         std::to_string(gid) + " 1"}};
          for (const auto& [file, line] : maps) {
            std::ofstream out(file);
            if (!(out << line)) return std::string("no map ") + file;
          }
        } else if (::unshare(CLONE_NEWNS) != 0) {
          return std::string("no mount namespace");
        }
        // The mounts made here stay here.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return std::string("mounts shared");
        return std::string();
      },
      body);
  if (!run.prepared) return std::nullopt;
  return run.said;
}

// Within RunWithOwnMounts: a file system of `bytes` over the folder, which
// must exist, for the object's life.
class SmallDisk {
 public:
  explicit SmallDisk(std::string folder, std::size_t bytes = std::size_t{1} << 20)
      : folder_(std::move(folder)), filler_(folder_ + "/.filler") {
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    mounted_ = ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
  }
  // Unmounted while a program may still hold the folder open, so that the
  // folder's own temporary parent can be removed.
  ~SmallDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }

  // Takes every free byte: from now on a write that needs room fails with
  // ENOSPC, as on a full disk, until Free.
  bool Fill() {
    const int fd = ::open(filler_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    const std::vector<char> block(std::size_t{64} << 10, 'x');
    std::size_t piece = block.size();
    bool full = false;
    while (!full) {
      const ssize_t n = ::write(fd, block.data(), piece);
      if (n >= 0 || errno == EINTR) continue;
      if (errno != ENOSPC) break;
      // The last pages, a byte at a time.
      if (piece == 1) full = true;
      else piece = 1;
    }
    ::close(fd);
    return full;
  }
  void Free() { ::unlink(filler_.c_str()); }

 private:
  std::string folder_, filler_;
  bool mounted_ = false;
};

}  // namespace kv::test
