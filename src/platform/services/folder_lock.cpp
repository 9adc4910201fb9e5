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
  file_.clear();
  state_ = FolderLockState::None;
}

FolderLockState FileFolderLock::Take(const std::string& folder) {
  const fs::path file = NativePath(folder) / kFileName;
  // Held already on this very file; a lock file made anew (its folder was
  // deleted and made again) is taken anew.
  if (fd_ >= 0 && file == file_) {
    struct stat held {}, now {};
    if (::fstat(fd_, &held) == 0 && ::lstat(file.c_str(), &now) == 0 && held.st_dev == now.st_dev &&
        held.st_ino == now.st_ino)
      return state_;
  }
  Release();
  struct stat st {};
  const bool there = ::lstat(file.c_str(), &st) == 0;
  // A folder that may not be written gets no lock file; a link in its place
  // is not followed (it could make a file elsewhere).
  if ((!there && FolderReadOnly(folder)) || (there && !S_ISREG(st.st_mode))) {
    state_ = FolderLockState::Unavailable;
    return state_;
  }
  int fd = -1;
  try {
    fd = OpenRegularFile(file, O_RDWR | O_NOFOLLOW | (there ? 0 : O_CREAT));
  } catch (const VbError&) {
    // A lock file that may be read only still takes a lock.
    try {
      if (there) fd = OpenRegularFile(file, O_RDONLY | O_NOFOLLOW);
    } catch (const VbError&) {
    }
  }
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
  file_ = file;
  state_ = FolderLockState::Held;
  return state_;
}

}  // namespace kv
