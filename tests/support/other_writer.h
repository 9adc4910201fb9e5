// Another program that writes a file at a step of the program's guarded
// replacement of it (ReplaceGuard::atStep), with one kind of change: a line
// appended, a line appended in two pieces, a line changed with the file's
// size and times put back, a line changed in place through a descriptor it
// opened before the write's exchange, a file renamed into the path, two
// renamed in. It notes every line it makes.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/files.h"
#include "support/test_files.h"

namespace kv::test {

enum class Change { Append, AppendInTwoPieces, SameSizeTimesKept, ChangeInPlaceHeld, RenameIn, TwoRenamesIn };

inline const char* Name(Change c) {
  switch (c) {
    case Change::Append: return "a line appended";
    case Change::AppendInTwoPieces: return "a line appended in two pieces";
    case Change::SameSizeTimesKept: return "a line changed, size and times put back";
    case Change::ChangeInPlaceHeld: return "a line changed in place through a descriptor held across the exchange";
    case Change::RenameIn: return "a file renamed in";
    case Change::TwoRenamesIn: return "two files renamed in";
  }
  return "";
}

inline const char* Name(ReplaceStep s) {
  switch (s) {
    case ReplaceStep::BeforeSwap: return "before the swap";
    case ReplaceStep::BeforeCheck: return "between the swap and the check";
    case ReplaceStep::PuttingBack: return "at the put-back";
    case ReplaceStep::Carrying: return "at a carry round";
    case ReplaceStep::Waiting: return "while it waits for a writer";
    case ReplaceStep::Looking: return "as it looks for a writer";
  }
  return "";
}

// The other program. It takes the write to the step (a change otherwise
// for the put-back, a line appended for a carry round; the file held open
// for writing before the first exchange where it changes through that, or
// acts while the write waits for such a writer), then changes the file
// there. Every line it makes is one no write may lose. A change in place
// gives the last digit of one of the `targets` (the first the file holds) a
// digit of its own. A line in two pieces is appended by the file's path
// each time: its first piece at the step, the rest (ended) at the next step
// the write reaches, or at Finish.
class OtherProgram {
 public:
  // `log`, where given, takes each line it makes as it makes it.
  OtherProgram(std::string path, ReplaceStep step, Change change, std::vector<std::string> targets,
               std::string log = "")
      : path_(std::move(path)), log_(std::move(log)), step_(step), change_(change), targets_(std::move(targets)) {}
  ~OtherProgram() { Close(); }
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

  // Gives true once it has changed the file at its step.
  bool At(ReplaceStep now) {
    if (now == ReplaceStep::BeforeSwap && !led_) {
      led_ = true;
      if (step_ == ReplaceStep::PuttingBack) RenameIn();
      if (step_ == ReplaceStep::Carrying) Append();
      if (change_ == Change::ChangeInPlaceHeld || step_ == ReplaceStep::Waiting || step_ == ReplaceStep::Looking) {
        held_ = ::open(path_.c_str(), O_RDWR);
        EXPECT_GE(held_, 0);
      }
    }
    if (acted_ && !rest_.empty()) Finish();
    if (now != step_ || acted_) return false;
    acted_ = true;
    switch (change_) {
      case Change::Append: Append(); break;
      case Change::AppendInTwoPieces: AppendFirstPiece(); break;
      case Change::SameSizeTimesKept: ChangeSameSize(); break;
      case Change::ChangeInPlaceHeld: ChangeThroughHeld(); break;
      case Change::RenameIn: RenameIn(); break;
      case Change::TwoRenamesIn:
        RenameIn();
        RenameIn();
        break;
    }
    // Done writing: the write need wait no longer.
    Close();
    return true;
  }
  // The rest of a line in two pieces is written, and nothing is held open.
  void Finish() {
    if (!rest_.empty()) {
      const std::string rest = std::exchange(rest_, "");
      AppendBytes(rest + "\r\n");
      Made(first_ + rest);
    }
    Close();
  }
  const std::vector<std::string>& lines() const { return lines_; }
  // The line in two pieces: its first piece and the rest.
  std::pair<std::string, std::string> pieces() const { return {first_, second_}; }

 private:
  std::string NewLine(char letter) { return letter + std::to_string(++made_); }

  void Close() {
    if (held_ >= 0) ::close(std::exchange(held_, -1));
  }

  void AppendBytes(const std::string& bytes) {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
  }

  void Append() {
    const std::string line = NewLine('X');
    AppendBytes(line + "\r\n");
    Made(line);
  }

  // An expression cut where a line end would make two lines of it.
  void AppendFirstPiece() {
    first_ = NewLine('Z') + "000*";
    second_ = rest_ = "7";
    AppendBytes(first_);
  }

  // The first target line the bytes hold, where it stands and its text with
  // a last digit of its own; false where they hold none.
  bool ChangedTarget(const std::string& bytes, std::size_t& at, std::string& line) {
    for (const std::string& target : targets_)
      if ((at = bytes.find(target + "\r\n")) != std::string::npos) {
        line = target;
        line.back() = static_cast<char>('4' + made_++);
        return true;
      }
    return false;
  }

  // A target line of the file it holds open gets a last digit of its own,
  // written where it stands.
  void ChangeThroughHeld() {
    ASSERT_GE(held_, 0);
    std::string bytes(1 << 16, '\0');
    const ssize_t n = ::pread(held_, bytes.data(), bytes.size(), 0);
    ASSERT_GT(n, 0);
    bytes.resize(static_cast<std::size_t>(n));
    std::size_t at = std::string::npos;
    std::string line;
    ASSERT_TRUE(ChangedTarget(bytes, at, line)) << bytes;
    ASSERT_EQ(::pwrite(held_, line.data(), line.size(), static_cast<off_t>(at)), static_cast<ssize_t>(line.size()));
    Made(line);
  }

  // A target line gets a last digit of its own in place, and the file's
  // times are set back: only its change time and bytes tell.
  void ChangeSameSize() {
    struct stat st {};
    ASSERT_EQ(::stat(path_.c_str(), &st), 0);
    const std::string bytes = FileBytes(path_);
    std::size_t at = std::string::npos;
    std::string line;
    ASSERT_TRUE(ChangedTarget(bytes, at, line)) << bytes;
    const int fd = ::open(path_.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::pwrite(fd, line.data(), line.size(), static_cast<off_t>(at)), static_cast<ssize_t>(line.size()));
    ::close(fd);
    const timespec times[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path_.c_str(), times, 0), 0);
    Made(line);
  }

  // A new file built on what stands at the path, a line on top, renamed in.
  void RenameIn() {
    const std::string line = NewLine('Y');
    WriteFileBytes(path_ + ".theirs", line + "\r\n" + FileBytes(path_));
    std::filesystem::rename(path_ + ".theirs", path_);
    Made(line);
  }

  void Made(const std::string& line) {
    lines_.push_back(line);
    if (!log_.empty()) WriteFileBytes(log_, FileBytes(log_) + line + "\r\n");
  }

  std::string path_, log_;
  ReplaceStep step_;
  Change change_;
  std::vector<std::string> targets_;
  bool led_ = false, acted_ = false;
  int made_ = 0;
  int held_ = -1;  // the file as it stood before the first exchange, open for writing
  std::string first_, second_, rest_;
  std::vector<std::string> lines_;
};

}  // namespace kv::test
