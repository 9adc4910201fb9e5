#include "platform/services/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/services/files.h"

namespace kv {

namespace fs = std::filesystem;

FileFolderLock::~FileFolderLock() { Release(); }

void FileFolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  folder_.clear();
  held_ = {};
  state_ = FolderLockState::None;
}

FolderLockState FileFolderLock::Take(const std::string& folder) {
  const fs::path path = NativePath(folder);
  // One stat tells which folder stands at the path now: held already, it is
  // kept; a folder made anew under its path is taken anew.
  struct stat now {};
  const bool seen = ::stat(path.c_str(), &now) == 0 && S_ISDIR(now.st_mode);
  seen_ = seen ? FolderIdentity{static_cast<std::uint64_t>(now.st_dev), static_cast<std::uint64_t>(now.st_ino)}
               : FolderIdentity{};
  if (fd_ >= 0 && path == folder_ && seen && seen_ == held_) return state_;
  Release();
  // A link to the folder is followed: every program on it locks the same
  // folder. Not handed to programs this one starts, which may outlive it.
  int fd = -1;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    state_ = FolderLockState::Unavailable;
    return state_;
  }
  // The folder opened is the one named from now on (it may have been made
  // anew between the stat and the open).
  if (struct stat opened {}; ::fstat(fd, &opened) == 0)
    seen_ = {static_cast<std::uint64_t>(opened.st_dev), static_cast<std::uint64_t>(opened.st_ino)};
  int taken = 0;
  do {
    taken = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (taken != 0 && errno == EINTR);
  if (taken != 0) {
    const bool elsewhere = errno == EWOULDBLOCK;
    ::close(fd);
    state_ = elsewhere ? FolderLockState::HeldElsewhere : FolderLockState::Unavailable;
    return state_;
  }
  fd_ = fd;
  folder_ = path;
  held_ = seen_;
  state_ = FolderLockState::Held;
  return state_;
}

}  // namespace kv
