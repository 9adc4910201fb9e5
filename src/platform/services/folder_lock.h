// The folder lock of the real program and of the tests: an exclusive flock on
// a lock file, which the kernel gives back when the descriptor closes, that
// is when the lock is destroyed or its process ends in any way. Two locks
// conflict also within one process, so that two programs of one test see
// each other as two processes do.
#pragma once

#include <filesystem>
#include <string>

#include "platform/services/services.h"

namespace kv {

class FileFolderLock : public IFolderLock {
 public:
  // The lock file in the locked folder.
  static constexpr const char* kFileName = "Korvilon.lock";

  FileFolderLock() = default;
  ~FileFolderLock() override;
  FileFolderLock(const FileFolderLock&) = delete;
  FileFolderLock& operator=(const FileFolderLock&) = delete;

  FolderLockState Take(const std::string& folder) override;
  FolderLockState State() const override { return state_; }

 private:
  void Release();

  int fd_ = -1;
  std::filesystem::path file_;
  FolderLockState state_ = FolderLockState::None;
};

}  // namespace kv
