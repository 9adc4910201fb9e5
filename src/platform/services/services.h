// Platform services behind interfaces. Window code uses only these; the
// headless implementations serve the tests, the Qt ones (platform/qt) the
// real program.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kv {

// ---- message box ----
enum MsgBoxStyle : int {
  vbOKOnly = 0, vbOKCancel = 1, vbAbortRetryIgnore = 2, vbYesNoCancel = 3, vbYesNo = 4, vbRetryCancel = 5,
  vbCritical = 16, vbQuestion = 32, vbExclamation = 48, vbInformation = 64,
  vbDefaultButton2 = 256, vbDefaultButton3 = 512,
};
enum MsgBoxResult : int { vbOK = 1, vbCancel = 2, vbAbort = 3, vbRetry = 4, vbIgnore = 5, vbYes = 6, vbNo = 7 };

// What a message box shows of its text at most: this many characters of a
// line and this many lines, each with a count of what it leaves out, so that
// the box and its buttons stay on the screen. A message keeps the lines that
// must be read whole (a file's path) within the line's bound.
inline constexpr std::size_t kMessageLineChars = 480;
inline constexpr std::size_t kMessageLines = 40;

class IMessageBox {
 public:
  virtual ~IMessageBox() = default;
  // prompt and title are Windows-1252; an empty title means the program's name.
  virtual int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "") = 0;
};

class IInputBox {
 public:
  virtual ~IInputBox() = default;
  // Returns "" on Cancel.
  virtual std::string InputBox(const std::string& prompt, const std::string& title = "",
                               const std::string& defaultText = "") = 0;
};

// ---- common dialog ----
struct FontChoice {
  std::string name = "MS Sans Serif";
  float size = 8.25f;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
};

enum CommonDialogFlags : long {
  cdlOFNOverwritePrompt = 0x2,
  cdlOFNHideReadOnly = 0x4,
  cdlOFNFileMustExist = 0x1000,
  cdlOFNPathMustExist = 0x800,
  cdlCFBoth = 0x3,
  cdlCFEffects = 0x100,
  cdlPDNoSelection = 0x4,
};

// State of one common dialog control; the dialog reads and updates it.
struct CommonDialogState {
  std::string DialogTitle;
  std::string Filter;      // "description|pattern|description|pattern"
  int FilterIndex = 1;
  std::string FileName;    // full path; kept between calls
  std::string InitDir;
  std::string DefaultExt;
  long Flags = 0;
  bool CancelError = false;  // when true, Cancel raises VbError(32755)
  std::uint32_t Color = 0;   // 0x00BBGGRR as the original stores colours
  FontChoice Font;
  int Orientation = 1;       // 1 portrait, 2 landscape
  int Copies = 1;
};
constexpr int kErrCancel = 32755;

class ICommonDialog {
 public:
  virtual ~ICommonDialog() = default;
  // Each returns true when the user confirmed; on Cancel returns false, or
  // throws VbError(kErrCancel) when state.CancelError is set.
  virtual bool ShowOpen(CommonDialogState& state) = 0;
  virtual bool ShowSave(CommonDialogState& state) = 0;
  virtual bool ShowColor(CommonDialogState& state) = 0;
  virtual bool ShowFont(CommonDialogState& state) = 0;
  virtual bool ShowPrinter(CommonDialogState& state) = 0;
};

// ---- printer ----
class Image;  // raster image (platform/services/image.h)

class IPrinter {
 public:
  virtual ~IPrinter() = default;
  // Each raises VbError(kErrPrinter) when there is no printer.
  virtual int Orientation() const = 0;  // 1 portrait, 2 landscape
  virtual void setOrientation(int orientation) = 0;
  virtual float Width() const = 0;       // page size in twips
  virtual float Height() const = 0;
  virtual float ScaleWidth() const = 0;  // printable area in twips
  virtual float ScaleHeight() const = 0;
  // Paints an image of the model stretched into a rectangle in twips.
  virtual void PaintPicture(const Image& picture, float x, float y, float width, float height) = 0;
  virtual void EndDoc() = 0;
  virtual void KillDoc() = 0;
};

// ---- screen ----
enum MousePointerShape : int { vbDefault = 0, vbArrow = 1, vbCrosshair = 2, vbIbeam = 3, vbHourglass = 11, vbSizeAll = 15 };

class IScreen {
 public:
  virtual ~IScreen() = default;
  virtual float Width() const = 0;   // twips
  virtual float Height() const = 0;  // twips
  virtual float TwipsPerPixelX() const = 0;
  virtual float TwipsPerPixelY() const = 0;
  virtual int MousePointer() const = 0;
  virtual void setMousePointer(int shape) = 0;
};

// ---- folders and documents ----
class IFolders {
 public:
  virtual ~IFolders() = default;
  virtual std::string DocumentsFolder() const = 0;  // no trailing "/"
  virtual std::string ProgramFolder() const = 0;    // folder of the executable, no trailing "/"
  // Where an installed program keeps its data (<prefix>/share/korvilon for
  // <prefix>/bin/korvilon), no trailing "/"; "" where there is none.
  virtual std::string DataFolder() const = 0;
  // Opens an existing document with the desktop's handler; false when the
  // file is missing or no handler took it.
  virtual bool OpenDocument(const std::string& path) = 0;
};

// ---- clock ----
struct DateTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

class IClock {
 public:
  virtual ~IClock() = default;
  virtual DateTime Now() const = 0;
};

// ---- text metrics ----
struct FontStyle {
  std::string name = "MS Sans Serif";
  float size = 8.25f;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool operator==(const FontStyle&) const = default;
};

class ITextMetrics {
 public:
  virtual ~ITextMetrics() = default;
  virtual float TextWidth(const std::string& text, const FontStyle& font) const = 0;   // twips
  virtual float TextHeight(const std::string& text, const FontStyle& font) const = 0;  // twips
};

// ---- program control ----
class IProgramControl {
 public:
  virtual ~IProgramControl() = default;
  // Ends the program at once, without any window's closing handler.
  virtual void EndNow(int exitCode = 0) = 0;
  virtual bool Ended() const = 0;
};

// ---- folder lock ----
// One program at a time on the files of one Documents folder: a second
// would write its stores over the lines the first one added. The lock
// belongs to the process, so the system gives it back however the process
// ends (a killed program leaves nothing stuck), and to the set of services
// that took it, which gives it back when it is destroyed.
enum class FolderLockState {
  None,           // not taken yet
  Held,           // this program holds it
  HeldElsewhere,  // another running program holds it
  Unavailable,    // no lock can be taken there (no permission): nothing is held
};

// Which folder stands at a path: its device and inode. A folder deleted and
// made again, or renamed away with a new one made, is another folder under
// the same path. The default names none.
struct FolderIdentity {
  std::uint64_t device = 0, inode = 0;
  bool known() const { return device != 0 || inode != 0; }
  bool operator==(const FolderIdentity&) const = default;
  auto operator<=>(const FolderIdentity&) const = default;
};

class IFolderLock {
 public:
  virtual ~IFolderLock() = default;
  // Takes the lock of the files of an existing folder (a lock on the folder
  // itself: nothing is made in it). Taking it again where it is held keeps
  // it, unless another folder stands at the path now: the lock of that one
  // is taken then. Another folder's lock held so far is given back.
  virtual FolderLockState Take(const std::string& folder) = 0;
  // The folder that stood at the path of the last Take, whether its lock
  // was taken or not; none where there was no folder to be seen.
  virtual FolderIdentity Folder() const { return {}; }
};

// The set of services one program instance uses.
struct Services {
  std::unique_ptr<IMessageBox> messageBox;
  std::unique_ptr<IInputBox> inputBox;
  std::unique_ptr<ICommonDialog> commonDialog;
  std::unique_ptr<IPrinter> printer;
  std::unique_ptr<IScreen> screen;
  std::unique_ptr<IFolders> folders;
  std::unique_ptr<IClock> clock;
  std::unique_ptr<ITextMetrics> textMetrics;
  std::unique_ptr<IProgramControl> programControl;
  std::unique_ptr<IFolderLock> folderLock;
};

}  // namespace kv
