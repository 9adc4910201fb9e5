// The one road by which the stores of the calculators and the plot window
// (equations, constants, sub-equations, favourite lines) are read from and
// written to their files, so that no stored line is lost:
// - a store file that is there but could not be read is said once, with its
//   path, and kept as it is: nothing is written into it until its holder has
//   read it (the next change tries to read it again first);
// - a write that fails leaves the file as it was and says why (read-only
//   file or folder, missing folder, full disk), at most once a session for
//   each store and reason, so that a calculation is never held up by it.
//
// A store's holder is the list box or field that shows its lines: the
// smart calculator's hidden evaluator reads the same files into lists of its
// own, so a read by one holder says nothing of another.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kv {

class Program;

// The reasons a store is not written, each said in its own words.
// NotAFile: a folder, pipe or device stands in the store's place; TooLarge:
// the file is larger than a read takes (kMaxReadBytes, kMaxReadLines). Both are kinds of an
// unreadable store.
enum class StoreFault {
  Unreadable,
  ReadOnlyFile,
  ReadOnlyFolder,
  MissingFolder,
  DiskFull,
  NotWritable,
  NotAFile,
  TooLarge
};

// The lines of the store file for its holder. A missing file, or a missing
// folder, is an empty store. A file that is there but cannot be read (a
// folder, pipe or device in its place, which is never opened; no permission
// to read; larger than the bound of a read) is said once with the reason
// and nullopt is given: the holder may not write the file until it has
// read it.
std::optional<std::vector<std::string>> ReadStore(Program& program, const std::string& path, const void* holder);

// Whether the holder may change its store now. After a failed read the file
// is read again: when it reads, `reload` fills the holder from it (through
// ReadStore) and the change is to be built on what it shows then; when it
// does not, nothing is written, which is said once more at most.
bool StoreReady(Program& program, const std::string& path, const void* holder, const std::function<void()>& reload);

// Replaces the store file with the lines. Refused while the holder has not
// read the file (no holder: the caller read the file itself). A failure is
// said with its reason unless `quiet` (a load tidying the lines it read,
// which stay in the file), and gives false; the file is as it was.
bool WriteStore(Program& program, const std::string& path, const void* holder, const std::vector<std::string>& lines,
                bool quiet = false);

// Why the write of the file failed with the error (a VbError number of the
// file functions), told apart by what the file and its folder allow.
StoreFault WriteFault(const std::string& path, int errorNumber);

// Why a store that is there could not be read, by the error number of the
// read (kErrNotAFile, kErrFileTooLarge, kErrTooManyLines, any other).
StoreFault ReadFault(int errorNumber);
// The reason of the fault in its own words, the line before the path.
std::string StoreFaultReason(Program& program, StoreFault fault);

// The message of the fault: the heading, the reason, the path framed,
// what became of the store, and the tag.
std::string StoreFaultMessage(Program& program, const std::string& path, StoreFault fault, bool atLoad);

}  // namespace kv
