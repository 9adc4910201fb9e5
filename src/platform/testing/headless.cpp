
/*
 * Stands in for the user, the printer and the desktop, so that window code runs without a display.
 * Message, input and common dialogs record each call, then take their reply from the front of a
 * queue that the test fills beforehand; an unexpected dialog or an unfitting reply throws
 * std::logic_error, while simulated user or device errors throw VbError. Printing gathers pictures
 * until the document is ended or killed, and text is measured by fixed arithmetic instead of real
 * fonts. One function wires the fakes into a service set that owns them, with plain pointers
 * beside it through which a test scripts and inspects them.
 */
#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/runtime/vb.h"
#include "platform/services/folder_lock.h"
#include "platform/testing/headless.h"

namespace kv {

namespace {

const char* KindName(FakeCommonDialog::Kind kind) {
  switch (kind) {
    case FakeCommonDialog::Kind::Open: return "ShowOpen";
    case FakeCommonDialog::Kind::Save: return "ShowSave";
    case FakeCommonDialog::Kind::Color: return "ShowColor";
    case FakeCommonDialog::Kind::Font: return "ShowFont";
    case FakeCommonDialog::Kind::Printer: return "ShowPrinter";
  }
  return "?";
}

// Splits at CR LF, LF CR, lone CR and lone LF; "" is one empty line.
std::vector<std::size_t> LineLengths(const std::string& text) {
  // Starts with one entry, so the result is never empty; TextWidth dereferences max_element and
  // relies on that. "ab\r\nc" gives {2, 1}, and "ab\n" gives {2, 0}.
  std::vector<std::size_t> lengths{0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      const char other = c == '\r' ? '\n' : '\r';
      // Only two different characters pair up: "\r\n" is one break, "\n\n" is two.
      if (i + 1 < text.size() && text[i + 1] == other) ++i;
      lengths.push_back(0);
    } else {
      ++lengths.back();
    }
  }
  return lengths;
}

template <class Fake, class Interface>
Fake* Need(const std::unique_ptr<Interface>& service, const char* name) {
  // A null service also gives a null cast, so an empty slot throws just as a service of another
  // type does.
  auto* fake = dynamic_cast<Fake*>(service.get());
  if (!fake) throw std::logic_error(std::string("service is not the headless one: ") + name);
  return fake;
}

}  // namespace

// ---- message box ----

std::vector<int> MsgBoxButtons(int style) {
  // The low three bits choose the buttons; icon and default-button bits lie above them. vbYesNo +
  // vbQuestion + vbDefaultButton2 is 292, and 292 & 7 is 4, so Yes and No.
  switch (style & 7) {
    case vbOKOnly: return {vbOK};
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
  }
  return {vbOK};  // styles 6 and 7 do not exist; the system shows OK
}

const ScriptedMessageBox::Call& ScriptedMessageBox::last() const {
  if (calls.empty()) throw std::logic_error("no message box was shown");
  return calls.back();
}

int ScriptedMessageBox::MsgBox(const std::string& prompt, int style, const std::string& title) {
  calls.push_back(Call{prompt, style, title});
  // Runs before the queue is looked at, so the hook can still supply the answer to this very box.
  if (onShow) onShow(calls.back());
  const std::vector<int> buttons = MsgBoxButtons(style);
  // Only an empty queue lets a one-button box answer itself. With answers queued, such a box takes
  // the front one too, so a vbYes meant for a later question would throw here.
  if (answers.empty()) {
    if (buttons.size() == 1) return buttons.front();
    throw std::logic_error("unexpected message box: \"" + prompt + "\" (style " + std::to_string(style) + ")");
  }
  const int answer = answers.front();
  answers.pop_front();
  if (std::find(buttons.begin(), buttons.end(), answer) == buttons.end())
    throw std::logic_error("scripted answer " + std::to_string(answer) + " does not fit the message box \"" +
                           prompt + "\" (style " + std::to_string(style) + ")");
  return answer;
}

// ---- input box ----

std::string ScriptedInputBox::InputBox(const std::string& prompt, const std::string& title,
                                       const std::string& defaultText) {
  calls.push_back(Call{prompt, title, defaultText});
  // No reply is made up here, unlike for a one-button message box; a Cancel is scripted as an
  // empty string.
  if (answers.empty()) throw std::logic_error("unexpected input box: \"" + prompt + "\"");
  std::string answer = std::move(answers.front());
  answers.pop_front();
  return answer;
}

// ---- common dialog ----

bool FakeCommonDialog::Show(Kind kind, CommonDialogState& state) {
  calls.push_back(Call{kind, state});
  if (answers.empty()) throw std::logic_error(std::string("unexpected common dialog: ") + KindName(kind));
  Answer answer = std::move(answers.front());
  answers.pop_front();
  // Cancel is settled before the other fields of the answer are looked at, and leaves the caller's
  // state as it was.
  if (answer.cancel) {
    if (state.CancelError) throw VbError(kErrCancel, "Cancel was selected.");
    return false;
  }
  // Each kind requires its own field of the answer, and state changes only once that field is
  // present. Filter index and copies are optional extras: without them the caller's values stay.
  bool fits = false;
  switch (kind) {
    case Kind::Open:
    case Kind::Save:
      if ((fits = answer.fileName.has_value())) {
        state.FileName = *answer.fileName;
        if (answer.filterIndex) state.FilterIndex = *answer.filterIndex;
      }
      break;
    case Kind::Color:
      if ((fits = answer.color.has_value())) state.Color = *answer.color;
      break;
    case Kind::Font:
      if ((fits = answer.font.has_value())) state.Font = *answer.font;
      break;
    case Kind::Printer:
      if ((fits = answer.orientation.has_value())) {
        state.Orientation = *answer.orientation;
        if (answer.copies) state.Copies = *answer.copies;
      }
      break;
  }
  if (!fits) throw std::logic_error(std::string("scripted answer does not fit ") + KindName(kind));
  return true;
}

// ---- printer ----

void FakePrinter::Check() const {
  if (!available) throw VbError(kErrPrinter, "Printer error");
}

int FakePrinter::Orientation() const {
  Check();
  return orientation_;
}

void FakePrinter::setOrientation(int orientation) {
  Check();
  // Refused before anything is stored, so orientationsSet lists accepted changes only.
  if (orientation != 1 && orientation != 2) throw VbError(kErrInvalidPropertyValue, "Invalid property value");
  orientation_ = orientation;
  orientationsSet.push_back(orientation);
}

float FakePrinter::Width() const {
  Check();
  // The page sizes are kept for portrait and swapped for landscape: a page 12000 wide and 16000
  // high reports a width of 16000 when the orientation is 2.
  return orientation_ == 2 ? pageHeight : pageWidth;
}

float FakePrinter::Height() const {
  Check();
  return orientation_ == 2 ? pageWidth : pageHeight;
}

// The margin comes off both sides. Width() and Height() make the availability check for these two.
float FakePrinter::ScaleWidth() const { return Width() - 2 * margin; }
float FakePrinter::ScaleHeight() const { return Height() - 2 * margin; }

void FakePrinter::PaintPicture(const Image& picture, float x, float y, float width, float height) {
  Check();
  // The orientation is noted per picture, since it may change before the document ends.
  pending.push_back(Picture{picture, x, y, width, height, orientation_});
}

void FakePrinter::EndDoc() {
  Check();
  // The flag tells an ended document from a killed one. A document is added even when nothing was
  // painted.
  documents.push_back(Document{std::move(pending), false});
  // A moved-from container has unspecified contents; clearing makes sure the next document starts
  // empty.
  pending.clear();
}

void FakePrinter::KillDoc() {
  Check();
  documents.push_back(Document{std::move(pending), true});
  pending.clear();
}

// ---- folders ----

FixedFolders::FixedFolders(std::string documentsFolder, std::string programFolder)
    : documents_(std::move(documentsFolder)), program_(std::move(programFolder)) {}

bool FixedFolders::OpenDocument(const std::string& path) {
  // Noted before the outcome is known, so failed attempts are listed too.
  opened.push_back(path);
  std::error_code ec;
  // The error_code overload makes an unreadable path return false instead of throwing.
  return handlerAvailable && std::filesystem::is_regular_file(path, ec);
}

// ---- text metrics ----

float FixedTextMetrics::CharWidth(const FontStyle& font) { return font.size * 10.0f * (font.bold ? 1.2f : 1.0f); }

// At size 8.25 a line is 198 twips high, and a character 82.5 wide, or 99 in bold.
float FixedTextMetrics::LineHeight(const FontStyle& font) { return font.size * 24.0f; }

float FixedTextMetrics::TextWidth(const std::string& text, const FontStyle& font) const {
  const std::vector<std::size_t> lengths = LineLengths(text);
  // The widest line counts, in bytes: "ab\nabcd" at 8.25 regular is 4 * 82.5 = 330 twips.
  const std::size_t widest = *std::max_element(lengths.begin(), lengths.end());
  return static_cast<float>(widest) * CharWidth(font);
}

float FixedTextMetrics::TextHeight(const std::string& text, const FontStyle& font) const {
  // Empty text is still one line high, and a trailing line end adds another line.
  return static_cast<float>(LineLengths(text).size()) * LineHeight(font);
}

// ---- wiring ----

HeadlessServices MakeHeadless(const std::string& documentsFolder, const std::string& programFolder) {
  HeadlessServices h;
  auto messageBox = std::make_unique<ScriptedMessageBox>();
  auto inputBox = std::make_unique<ScriptedInputBox>();
  auto commonDialog = std::make_unique<FakeCommonDialog>();
  auto printer = std::make_unique<FakePrinter>();
  auto screen = std::make_unique<FakeScreen>();
  auto folders = std::make_unique<FixedFolders>(documentsFolder, programFolder.empty() ? documentsFolder : programFolder);
  auto clock = std::make_unique<FakeClock>();
  auto textMetrics = std::make_unique<FixedTextMetrics>();
  auto programControl = std::make_unique<RecordingProgramControl>();
  // The pointers must be taken before the moves below, which leave these locals null. They stay
  // valid when the result is moved, as the objects themselves do not move, but only while the
  // services own them.
  h.fakes.messageBox = messageBox.get();
  h.fakes.inputBox = inputBox.get();
  h.fakes.commonDialog = commonDialog.get();
  h.fakes.printer = printer.get();
  h.fakes.screen = screen.get();
  h.fakes.folders = folders.get();
  h.fakes.clock = clock.get();
  h.fakes.textMetrics = textMetrics.get();
  h.fakes.programControl = programControl.get();
  h.services.messageBox = std::move(messageBox);
  h.services.inputBox = std::move(inputBox);
  h.services.commonDialog = std::move(commonDialog);
  h.services.printer = std::move(printer);
  h.services.screen = std::move(screen);
  h.services.folders = std::move(folders);
  h.services.clock = std::move(clock);
  h.services.textMetrics = std::move(textMetrics);
  h.services.programControl = std::move(programControl);
  // The real lock, on the test's own folder: programs of one test on one
  // folder see each other as two processes do.
  h.services.folderLock = std::make_unique<FileFolderLock>();
  return h;
}

Services MakeHeadlessServices(const std::string& documentsFolder, const std::string& programFolder) {
  // Drops the fakes' pointers; FakesOf finds them again from the services.
  return std::move(MakeHeadless(documentsFolder, programFolder).services);
}

// The pointers do not own anything. The folder lock is not among them, being no fake.
HeadlessFakes FakesOf(Services& s) {
  return HeadlessFakes{
      Need<ScriptedMessageBox>(s.messageBox, "messageBox"),
      Need<ScriptedInputBox>(s.inputBox, "inputBox"),
      Need<FakeCommonDialog>(s.commonDialog, "commonDialog"),
      Need<FakePrinter>(s.printer, "printer"),
      Need<FakeScreen>(s.screen, "screen"),
      Need<FixedFolders>(s.folders, "folders"),
      Need<FakeClock>(s.clock, "clock"),
      Need<FixedTextMetrics>(s.textMetrics, "textMetrics"),
      Need<RecordingProgramControl>(s.programControl, "programControl"),
  };
}

}  // namespace kv
