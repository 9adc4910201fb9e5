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
// programs of one test must; the folder is free again once its holder is
// gone, and a lock file made anew (its folder deleted and made again) is
// taken anew by the holder.
TEST(FileFolderLock, OneHolderAtATimeUntilItIsGone) {
  TempDir dir;
  const std::string folder = dir.str();
  auto first = std::make_unique<FileFolderLock>();
  EXPECT_EQ(first->Take(folder), FolderLockState::Held);
  EXPECT_EQ(first->Take(folder), FolderLockState::Held);  // taken again: kept
  FileFolderLock second;
  EXPECT_EQ(second.Take(folder), FolderLockState::HeldElsewhere);
  EXPECT_EQ(test::FileBytes(dir / FileFolderLock::kFileName), "");  // never written

  fs::remove_all(dir / FileFolderLock::kFileName);
  EXPECT_EQ(first->Take(folder), FolderLockState::Held);
  EXPECT_EQ(second.Take(folder), FolderLockState::HeldElsewhere);
  first.reset();
  EXPECT_EQ(second.Take(folder), FolderLockState::Held);
}

// Where no lock file can be made the program runs without one: a folder or
// a link in its place (never followed, so nothing is made where it leads),
// a folder that may not be written.
TEST(FileFolderLock, NoLockWhereNoLockFileCanBeMade) {
  TempDir temp;
  const fs::path dir = temp.str();
  fs::create_directories(dir / "a" / FileFolderLock::kFileName);
  fs::create_directories(dir / "b");
  fs::create_symlink(dir / "elsewhere", dir / "b" / FileFolderLock::kFileName);
  fs::create_directories(dir / "c");
  fs::permissions(dir / "c", fs::perms::owner_read | fs::perms::owner_exec);
  for (const char* folder : {"a", "b", "c"}) {
    SCOPED_TRACE(folder);
    FileFolderLock lock;
    EXPECT_EQ(lock.Take((dir / folder).string()), FolderLockState::Unavailable);
  }
  EXPECT_FALSE(fs::exists(dir / "elsewhere"));
  EXPECT_FALSE(fs::exists(dir / "c" / FileFolderLock::kFileName));
  fs::permissions(dir / "c", fs::perms::owner_all);
}

}  // namespace
}  // namespace kv
