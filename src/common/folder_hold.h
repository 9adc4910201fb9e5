// The program's hold on its Documents folder. One program at a time writes
// the files of the settings and user folders under it; the lock that keeps
// a second one off is on the folder that stood at the path when it was
// taken. A folder made anew under that path while the program runs (deleted
// and made again, renamed away and a new one made) is not locked by it, and
// a second program may start on it. So every write into those folders goes
// through the functions here, which first make sure the program still holds
// the folder at the path: one stat where it does; where the folder was made
// anew, its lock is taken; where another program holds that, this is said
// once with the path, and nothing is written into it until this program
// holds it.
//
// A Documents folder that the program may not enter is said once at the
// start, with the path and why, in place of a message for every folder and
// store that could not be made or read in it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/files.h"

namespace kv {

class Image;
class Program;
struct LeftLines;

// The error of a write refused because another program holds the folder.
constexpr int kErrFolderHeldElsewhere = 32124;

// The start's hold on the Documents folder (documents as the folder service
// named it, "/" for none), before any of its files is read or written: says
// a folder that cannot be entered, or locked, once; false where another
// program holds it, which has been said, and the start ends.
bool HoldDocumentsFolder(Program& program, const std::string& documents);

// The path lies in the settings or user folder of a Documents folder that
// the start found barred, and it still is: what would be said of the file
// has been said.
bool InBarredFolder(Program& program, std::string_view path);

// The start could not make this folder, and has said so with its path.
void NoteFolderNotMade(Program& program, std::string_view folder);
// The path lies in a folder the start could not make (said), and the folder
// is still not there: what would be said of the file has been said.
bool StartSaidNotMade(Program& program, std::string_view path);

// Whether the file at path may be written now: true for a file outside the
// settings and user folders, or where this program holds the Documents
// folder, taking the lock of a folder made anew; false (said once for that
// folder) where another program holds it.
bool MayWrite(Program& program, std::string_view path);
// The same for a write the user asked for: a folder another program holds,
// and one the start found barred, is said in each user action that meets
// it (false then).
bool MayWriteForUser(Program& program, std::string_view path);

// One thing the user did, from the key or click to the last write it led
// to: a Save that keeps the window's place, writes the store and groups it;
// a Return whose focus change keeps the field once more. A message of its
// refused writes is said once in it, however many of them meet the fault.
// Actions nest: the outermost one counts. A write outside any is an action
// of its own.
//
// An action that asks for no write (opening an edit window, which groups
// and aligns the store it shows) says nothing of the writes it makes: they
// tidy what the store holds, and the user's own writes (the edit window's
// Save, a line stored) say what they meet. What could not be read is still
// said.
// An action that asks for a window's place to be kept (HoldOn) asks for
// that write too, which other actions make in passing and pass over.
enum class WritesAsked { Yes, No, WithPlaces };
class UserAction {
 public:
  explicit UserAction(Program& program, WritesAsked asked = WritesAsked::Yes);
  ~UserAction();
  UserAction(const UserAction&) = delete;
  UserAction& operator=(const UserAction&) = delete;

 private:
  Program& program_;
};

// Whether the current user action asks for windows' places to be kept.
bool PlaceWritesAsked(Program& program);

// Says the message of a write the user asked for that did not go ahead:
// once in the current user action, each time outside any; never in an
// action that asks for no write.
void SayToUser(Program& program, const std::string& message);
// The same for a message that stands for a cause (a folder that refuses
// every store in it): said once in the action for that cause, whichever
// store meets it first.
void SayToUser(Program& program, const std::string& message, const std::string& cause);
// The same as an error: VbError(kErrFolderHeldElsewhere).
void RequireWrite(Program& program, std::string_view path);

// What the program does as it takes a Documents folder made anew, once its
// settings and user folders are made: the stores the windows show are
// written into it (common/shown_stores.h).
void OnFolderMadeAnew(Program& program, void (*take)(Program&));

// Counts the folders made anew that this program took since its start: a
// store read while the count was lower is read again before it is written.
std::uint64_t DocumentsFolderTakings(Program& program);

// The first start gives every window its defaults and writes them as
// records (places, the smart calculator's settings beside each host): none
// holds anything the user chose. While this lives, a record where none
// stands yet (or an empty one, which reads as none), and one it wrote so
// itself, is written without waiting for the disk: a crash before it lands
// leaves no record or an empty one, and the next start makes the same
// defaults again. A record an earlier run left in the folder, and every
// write after the start, waits as before.
class DefaultRecordsWritten {
 public:
  explicit DefaultRecordsWritten(Program& program);
  ~DefaultRecordsWritten();
  DefaultRecordsWritten(const DefaultRecordsWritten&) = delete;
  DefaultRecordsWritten& operator=(const DefaultRecordsWritten&) = delete;

 private:
  Program& program_;
};
// How a record written now at path lands (see DefaultRecordsWritten).
Landing RecordLanding(Program& program, std::string_view path);

// The writing functions of the file services (platform/services/files.h) for
// the program's own files: each first makes sure of the folder
// (RequireWrite), then does as they do.
void CreateFolder(Program& program, std::string_view path);
void DeleteFolder(Program& program, std::string_view path);
void DeleteFile(Program& program, std::string_view path);
int DeleteMatchingFiles(Program& program, std::string_view pattern);
int RemoveStaleTempFiles(Program& program, std::string_view folder);
std::vector<LeftLines> TakeInLeftFiles(Program& program, std::string_view folder,
                                       const std::function<bool(const std::vector<std::string_view>& all)>& mayAdd);
void ReplaceFile(Program& program, std::string_view path, std::string_view bytes);
void ReplaceFileInPieces(Program& program, std::string_view path, const FilePieces& pieces);
void WriteLines(Program& program, std::string_view path, const std::vector<std::string>& lines);
void WriteLineViews(Program& program, std::string_view path, const std::vector<std::string_view>& lines);
void OpenForAppend(Program& program, std::string_view path);
void AppendLines(Program& program, std::string_view path, const std::vector<std::string>& lines);
void SavePicture(Program& program, const Image& image, const std::string& path);

}  // namespace kv
