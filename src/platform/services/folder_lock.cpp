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
  state_ = FolderLockState::None;
}

FolderLockState FileFolderLock::Take(const std::string& folder) {
  const fs::path path = NativePath(folder);
  // Held already on this very folder; a folder made anew under its path is
  // taken anew.
  if (fd_ >= 0 && path == folder_) {
    struct stat held {}, now {};
    if (::fstat(fd_, &held) == 0 && ::stat(path.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
        held.st_ino == now.st_ino)
      return state_;
  }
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
  state_ = FolderLockState::Held;
  return state_;
}

}  // namespace kv
