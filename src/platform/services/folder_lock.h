// The folder lock of the real program and of the tests: an exclusive flock on
// the folder itself, opened for reading, which the kernel gives back when the
// descriptor closes, that is when the lock is destroyed or its process ends
// in any way. No file is made for it, so nothing in the folder (a file, link
// or pipe of any name, a read-only subfolder) can stand in its way. Two locks
// conflict also within one process, so that two programs of one test see
// each other as two processes do.
#pragma once

#include <filesystem>
#include <string>

#include "platform/services/services.h"

namespace kv {

class FileFolderLock : public IFolderLock {
 public:
  FileFolderLock() = default;
  ~FileFolderLock() override;
  FileFolderLock(const FileFolderLock&) = delete;
  FileFolderLock& operator=(const FileFolderLock&) = delete;

  FolderLockState Take(const std::string& folder) override;
  FolderIdentity Folder() const override { return seen_; }

 private:
  void Release();

  int fd_ = -1;
  std::filesystem::path folder_;
  FolderIdentity held_;  // the folder locked through fd_
  FolderIdentity seen_;  // the folder at the path of the last Take
  FolderLockState state_ = FolderLockState::None;
};

}  // namespace kv
