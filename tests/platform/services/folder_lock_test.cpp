#include "platform/services/folder_lock.h"

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "support/test_files.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Two locks on one folder exclude each other also within one process, as two
// programs of one test must, and whichever path leads to the folder; the
// folder is free again once its holder is gone, nothing is made in it, and
// a folder made anew under its path is taken anew by the holder.
TEST(FileFolderLock, OneHolderAtATimeUntilItIsGone) {
  TempDir dir;
  const std::string folder = dir / "folder";
  fs::create_directory(folder);
  fs::create_directory_symlink(folder, dir / "link");
  auto first = std::make_unique<FileFolderLock>();
  EXPECT_EQ(first->Take(folder), FolderLockState::Held);
  EXPECT_EQ(first->Take(folder), FolderLockState::Held);  // taken again: kept
  FileFolderLock second;
  EXPECT_EQ(second.Take(folder), FolderLockState::HeldElsewhere);
  EXPECT_EQ(second.Take(dir / "link"), FolderLockState::HeldElsewhere);
  EXPECT_TRUE(fs::is_empty(folder));
  // Each names the folder it found, held or not.
  const FolderIdentity old = first->Folder();
  EXPECT_TRUE(old.known());
  EXPECT_EQ(second.Folder(), old);

  fs::remove_all(folder);
  fs::create_directory(folder);
  EXPECT_EQ(first->Take(folder), FolderLockState::Held);
  EXPECT_NE(first->Folder(), old);
  EXPECT_EQ(second.Take(folder), FolderLockState::HeldElsewhere);
  // Renamed away, the old folder is another one than the new at its path.
  fs::rename(folder, dir / "away");
  fs::create_directory(folder);
  EXPECT_EQ(second.Take(folder), FolderLockState::Held);
  EXPECT_EQ(first->Take(folder), FolderLockState::HeldElsewhere);
  EXPECT_EQ(first->Take(dir / "away"), FolderLockState::Held);
  first.reset();
  EXPECT_EQ(second.Take(dir / "away"), FolderLockState::Held);
}

// A folder that is not there, or a file in its place, holds no files to
// lock: nothing is held, and nothing made.
TEST(FileFolderLock, NoLockWithoutAFolder) {
  TempDir dir;
  test::WriteFileBytes(dir / "file", "x");
  for (const char* name : {"missing", "file"}) {
    SCOPED_TRACE(name);
    FileFolderLock lock;
    EXPECT_EQ(lock.Take(dir / name), FolderLockState::Unavailable);
    EXPECT_FALSE(lock.Folder().known());
  }
  EXPECT_FALSE(fs::exists(dir / "missing"));
  EXPECT_EQ(test::FileBytes(dir / "file"), "x");
}

}  // namespace
}  // namespace kv
