// How the tests read and write files, lists and messages: whole files as
// bytes, lines with CR LF, the items of a list box, the message boxes shown.
#pragma once

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "platform/model/list_box.h"
#include "support/test_program.h"

namespace kv::test {

// Bytes written as numbers, for binary files.
inline std::string ByteString(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

// The file's bytes; "" for a file that does not exist.
inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file of the size that takes no disk space and no time to make (a
// sparse file of zeros), for refusals by size.
inline void MakeSparseFile(const std::string& path, off_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::ftruncate(fd, size) != 0) throw std::runtime_error("cannot make the sparse file " + path);
  ::close(fd);
}

inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A hidden file of a write under way, held by its writer as the program
// holds its own (a shared lock on a descriptor) while the object lives.
class HeldAsWriting {
 public:
  explicit HeldAsWriting(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    if (fd_ < 0 || ::flock(fd_, LOCK_SH | LOCK_NB) != 0) throw std::runtime_error("cannot hold " + path);
  }
  ~HeldAsWriting() { ::close(fd_); }
  HeldAsWriting(const HeldAsWriting&) = delete;
  HeldAsWriting& operator=(const HeldAsWriting&) = delete;

 private:
  int fd_;
};

// The lines, each followed by CR LF, as the program writes a text file.
inline std::string CrlfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

inline std::vector<std::string> ListLines(const ListBox& box) {
  std::vector<std::string> out;
  for (int i = 0; i < box.ListCount(); ++i) out.push_back(box.List(i));
  return out;
}

// The prompts of every message box shown so far, in order.
inline std::vector<std::string> MessagePrompts(const TestProgram& tp) {
  std::vector<std::string> out;
  for (const auto& call : tp.fakes.messageBox->calls) out.push_back(call.prompt);
  return out;
}

}  // namespace kv::test
