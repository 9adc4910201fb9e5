// Headless services for tests and benchmarks (the testing library, which the
// program does not link): every dialog answers from a script and records
// what it was asked, the printer and the desktop are recorded instead of used.
// A dialog that nobody scripted fails loudly (std::logic_error), so a test
// never hangs on a modal window or passes on a guessed answer.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/image.h"
#include "platform/services/services.h"

namespace kv {

// ---- message box ----
class ScriptedMessageBox : public IMessageBox {
 public:
  struct Call {
    std::string prompt;  // byte for byte, line breaks as the caller built them
    int style = vbOKOnly;
    std::string title;
  };

  // Every box shown, in order (also the one that failed for lack of a script).
  std::vector<Call> calls;
  // Results given to the next boxes, front first.
  std::deque<int> answers;

  void Answer(int result) { answers.push_back(result); }
  const Call& last() const;  // std::logic_error when no box was shown
  // Called while each box is up, to look at what the windows show beside it.
  std::function<void(const Call&)> onShow;

  // An OK-only box with nothing scripted answers vbOK; any other box needs a
  // scripted answer that is one of its buttons, or it throws std::logic_error
  // "unexpected message box: ..." / "scripted answer ... does not fit ...".
  int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = "") override;
};

// The results a box of this style can give (its buttons).
std::vector<int> MsgBoxButtons(int style);

// ---- input box ----
class ScriptedInputBox : public IInputBox {
 public:
  struct Call {
    std::string prompt;
    std::string title;
    std::string defaultText;
  };
  std::vector<Call> calls;
  std::deque<std::string> answers;  // "" stands for Cancel, as the box gives it

  void Answer(std::string text) { answers.push_back(std::move(text)); }
  // std::logic_error "unexpected input box: ..." when nothing is scripted.
  std::string InputBox(const std::string& prompt, const std::string& title = "",
                       const std::string& defaultText = "") override;
};

// ---- common dialog ----
class FakeCommonDialog : public ICommonDialog {
 public:
  enum class Kind { Open, Save, Color, Font, Printer };

  // One scripted user action. Cancel, or the choice that fits the dialog kind:
  // a file name for Open and Save, a colour, a font, an orientation/copies.
  struct Answer {
    bool cancel = false;
    std::optional<std::string> fileName;
    std::optional<int> filterIndex;  // for Open/Save: the filter the user picked
    std::optional<std::uint32_t> color;
    std::optional<FontChoice> font;
    std::optional<int> orientation;
    std::optional<int> copies;
  };

  struct Call {
    Kind kind;
    CommonDialogState state;  // the state as the dialog was opened with it
  };

  std::vector<Call> calls;
  std::deque<Answer> answers;

  void ChooseFile(std::string fileName, std::optional<int> filterIndex = std::nullopt) {
    Answer a;
    a.fileName = std::move(fileName);
    a.filterIndex = filterIndex;
    answers.push_back(std::move(a));
  }
  void ChooseColor(std::uint32_t color) {
    Answer a;
    a.color = color;
    answers.push_back(std::move(a));
  }
  void ChooseFont(FontChoice font) {
    Answer a;
    a.font = std::move(font);
    answers.push_back(std::move(a));
  }
  void ChoosePrinter(int orientation, int copies = 1) {
    Answer a;
    a.orientation = orientation;
    a.copies = copies;
    answers.push_back(std::move(a));
  }
  void Cancel() {
    Answer a;
    a.cancel = true;
    answers.push_back(std::move(a));
  }

  // Cancel returns false, or throws VbError(kErrCancel) when state.CancelError
  // is set. An empty script or an answer of the wrong kind throws std::logic_error.
  bool ShowOpen(CommonDialogState& state) override { return Show(Kind::Open, state); }
  bool ShowSave(CommonDialogState& state) override { return Show(Kind::Save, state); }
  bool ShowColor(CommonDialogState& state) override { return Show(Kind::Color, state); }
  bool ShowFont(CommonDialogState& state) override { return Show(Kind::Font, state); }
  bool ShowPrinter(CommonDialogState& state) override { return Show(Kind::Printer, state); }

 private:
  bool Show(Kind kind, CommonDialogState& state);
};

// ---- printer ----
// Page of A4 in twips (210 mm x 297 mm) with a quarter-inch unprintable margin.
class FakePrinter : public IPrinter {
 public:
  struct Picture {
    Image image;  // a copy: the caller's image may be gone when a test looks
    float x, y, width, height;
    int orientation;
  };
  struct Document {
    std::vector<Picture> pictures;
    bool killed = false;  // KillDoc instead of EndDoc
  };

  // Set to false to behave as a system without a printer.
  bool available = true;
  float pageWidth = 11906;   // portrait, twips
  float pageHeight = 16838;
  float margin = 360;        // unprintable border on each side, twips

  std::vector<Picture> pending;       // painted since the last EndDoc/KillDoc
  std::vector<Document> documents;    // finished (EndDoc) or killed documents
  std::vector<int> orientationsSet;   // every setOrientation value

  int Orientation() const override;
  void setOrientation(int orientation) override;
  float Width() const override;
  float Height() const override;
  float ScaleWidth() const override;
  float ScaleHeight() const override;
  void PaintPicture(const Image& picture, float x, float y, float width, float height) override;
  void EndDoc() override;
  void KillDoc() override;

 private:
  void Check() const;
  int orientation_ = 1;
};

// ---- screen ----
class FakeScreen : public IScreen {
 public:
  float width = 1920 * 15.0f;  // twips
  float height = 1080 * 15.0f;
  float twipsPerPixelX = 15;
  float twipsPerPixelY = 15;
  std::vector<int> pointerHistory;  // every shape set, in order

  float Width() const override { return width; }
  float Height() const override { return height; }
  float TwipsPerPixelX() const override { return twipsPerPixelX; }
  float TwipsPerPixelY() const override { return twipsPerPixelY; }
  int MousePointer() const override { return pointer_; }
  void setMousePointer(int shape) override {
    pointer_ = shape;
    pointerHistory.push_back(shape);
  }

 private:
  int pointer_ = vbDefault;
};

// ---- folders ----
class FixedFolders : public IFolders {
 public:
  FixedFolders(std::string documentsFolder, std::string programFolder);

  std::vector<std::string> opened;  // every OpenDocument path, found or not
  bool handlerAvailable = true;     // false: no desktop handler takes any file
  std::string dataFolder;           // DataFolder(); none unless a test sets one

  std::string DocumentsFolder() const override { return documents_; }
  std::string ProgramFolder() const override { return program_; }
  std::string DataFolder() const override { return dataFolder; }
  // True when the path names an existing regular file and a handler is set.
  bool OpenDocument(const std::string& path) override;

 private:
  std::string documents_;
  std::string program_;
};

// ---- clock ----
class FakeClock : public IClock {
 public:
  DateTime now{2024, 3, 15, 14, 5, 9};
  DateTime Now() const override { return now; }
};

// ---- text metrics ----
// Deterministic metrics, independent of installed fonts:
//   character width  = size x 10 twips, x 1.2 when bold (8.25 pt: 82.5 twips)
//   line height      = size x 24 twips                  (8.25 pt: 198 twips)
//   TextWidth  = widest line's character count x character width
//   TextHeight = number of lines x line height ("" counts as one line)
// Lines are split at CR LF, LF CR, a lone CR or a lone LF. The font name,
// italic and underline do not change the result.
class FixedTextMetrics : public ITextMetrics {
 public:
  static float CharWidth(const FontStyle& font);
  static float LineHeight(const FontStyle& font);
  float TextWidth(const std::string& text, const FontStyle& font) const override;
  float TextHeight(const std::string& text, const FontStyle& font) const override;
};

// ---- program control ----
// Records the end instead of ending the process; the caller's code keeps
// running after EndNow here, so callers return at once after it.
class RecordingProgramControl : public IProgramControl {
 public:
  std::vector<int> exitCodes;  // one entry per EndNow call

  void EndNow(int exitCode = 0) override { exitCodes.push_back(exitCode); }
  bool Ended() const override { return !exitCodes.empty(); }
};

// ---- wiring ----
// Raw pointers to the fakes inside a Services set (owned by that set).
struct HeadlessFakes {
  ScriptedMessageBox* messageBox = nullptr;
  ScriptedInputBox* inputBox = nullptr;
  FakeCommonDialog* commonDialog = nullptr;
  FakePrinter* printer = nullptr;
  FakeScreen* screen = nullptr;
  FixedFolders* folders = nullptr;
  FakeClock* clock = nullptr;
  FixedTextMetrics* textMetrics = nullptr;
  RecordingProgramControl* programControl = nullptr;
};

struct HeadlessServices {
  Services services;
  HeadlessFakes fakes;
};

// The program folder defaults to the documents folder when empty.
HeadlessServices MakeHeadless(const std::string& documentsFolder, const std::string& programFolder = "");
Services MakeHeadlessServices(const std::string& documentsFolder, const std::string& programFolder = "");

// The fakes of a headless Services set, e.g. after it moved into a Program.
// std::logic_error when any service is not the headless one.
HeadlessFakes FakesOf(Services& services);

}  // namespace kv
