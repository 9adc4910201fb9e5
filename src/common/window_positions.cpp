#include "common/window_positions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>

#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/layout_state.h"
#include "common/line_text.h"
#include "common/program.h"
#include "common/store_guard.h"
#include "common/window_names.h"
#include "platform/model/form.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

namespace {

// Window numbers 1 to 22 (7 to 10 and 15 have no window).
constexpr std::array<NumberedWindow, 17> kNumberedWindows = {{
    {1, win::FormMatrixABPM.name, "DeckfrmAB.BIN", 0, 0},
    {2, win::FormMatrixKM2.name, "DeckfrmKM2.BIN", 0, 0},
    {3, win::FormMatrixKM3.name, "DeckfrmKM3.BIN", 0, 0},
    {4, win::FormMatrixKM4.name, "DeckfrmKM4.BIN", 0, 0},
    {5, win::FormMatrixInv.name, "DeckfrmInv.BIN", 0, 0},
    {6, win::frmMtransposition.name, "Deckfrmtrp.BIN", 0, 0},
    {11, win::Form2.name, "DeckfrmZZ1.BIN", 0, 0},
    {12, win::FormZZ2.name, "DeckfrmZZ2.BIN", 0, 0},
    {13, win::Formzz3.name, "DeckfrmZZ3.BIN", 0, 0},
    {14, win::Formzz4.name, "DeckfrmZZ4.BIN", 0, 0},
    {16, win::Form26.name, "Deckfrm26.BIN", 0, 0},
    {17, win::Form27.name, "Deckfrm27.BIN", 0, 0},
    {18, win::Form2D.name, "Deckfrm2D.BIN", 0, 0},
    {19, win::FormfmTab.name, "DeckfrmFMTab.BIN", 6000, 6000},
    {20, win::Form2C.name, "Deckfrm2C.BIN", 0, 0},
    {21, win::Form2a.name, "Deckfrm2a.BIN", 0, 0},
    {22, win::Form2b.name, "Deckfrm2b.BIN", 0, 0},
}};

// How much of a title bar's width must show for the user to take hold of
// it: its left end (icon and caption) beside the screen's right edge, its
// right end beside the left edge, where its buttons take the first 90 or so.
constexpr int kLeftEndGripPixels = 100;
constexpr int kRightEndGripPixels = 150;

// The height of the least title bar (a tool window's) with its border, in twips.
double LeastTitleBar(const IScreen& screen) {
  const FrameMetrics frame;
  return (frame.fixedBorder + frame.toolCaptionHeight) * static_cast<double>(screen.TwipsPerPixelY());
}

// Runs one step of a skip-on-error procedure: a failing step is passed over.
template <class F>
void Skip(F&& step) {
  try {
    step();
  } catch (const std::exception&) {
  }
}

}  // namespace

Integer DeckTextLength(Integer value) {
  int digits = 1;
  for (long v = std::labs(static_cast<long>(value)); v >= 10; v /= 10) ++digits;
  return static_cast<Integer>(digits + 1);
}

Integer DeckValue(Single twips) {
  if (std::isnan(twips)) return 0;
  const double r = std::nearbyint(static_cast<double>(twips));  // half to even
  if (r <= std::numeric_limits<Integer>::min()) return std::numeric_limits<Integer>::min();
  if (r >= std::numeric_limits<Integer>::max()) return std::numeric_limits<Integer>::max();
  return static_cast<Integer>(r);
}

namespace {

// The record as the file holds it: the length words, then the values, two
// bytes each.
std::string DeckBytes(const std::vector<Integer>& values) {
  const std::size_t n = values.size();
  std::string bytes(4 * n, '\0');
  auto put = [&](std::size_t record, Integer value) {
    const auto bits = static_cast<std::uint16_t>(value);
    bytes[2 * record] = static_cast<char>(bits & 0xFF);
    bytes[2 * record + 1] = static_cast<char>(bits >> 8);
  };
  for (std::size_t i = 0; i < n; ++i) {
    put(i, DeckTextLength(values[i]));
    put(n + i, values[i]);
  }
  return bytes;
}

// The most a settings file of this kind holds; a larger one is no record of
// the program's, and only the record is written over it.
constexpr std::size_t kMostDeckBytes = 64 * 1024;

void WriteDeckValuesInPlace(const std::string& path, const std::vector<Integer>& values) {
  BinaryRecordFile file(path);
  const long n = static_cast<long>(values.size());
  for (long i = 0; i < n; ++i) file.writeInteger(i + 1, DeckTextLength(values[i]));
  for (long i = 0; i < n; ++i) file.writeInteger(n + i + 1, values[i]);
  file.close();
}

// Every settings file of a window is written here, whole or not at all: a
// full disk leaves the file as it was (or not there), never empty or cut. The
// record goes over the start of what the file holds, so that the settings
// behind it stay. Only a folder that takes no new file (read-only) has a
// file that is there written in place, as nothing else can change it.
void PutDeckValues(const std::string& path, const std::vector<Integer>& values,
                   Landing landing = Landing::Waited) {
  std::string bytes = DeckBytes(values);
  const bool there = FileExists(path);
  const std::size_t cut = path.find_last_of("/\\");
  const std::string folder = cut == std::string::npos ? std::string(".") : path.substr(0, cut);
  if (there && FolderReadOnly(folder) && !FileReadOnly(path)) {
    WriteDeckValuesInPlace(path, values);
    return;
  }
  if (there) {
    try {
      const std::string old = ReadFileBytes(path, kMostDeckBytes);
      if (old.size() > bytes.size()) bytes.append(old, bytes.size());
    } catch (const std::exception&) {
      // Unreadable or too large: the record alone.
    }
  }
  ReplaceFile(path, bytes, landing);
}

}  // namespace

void WriteDeckValues(const std::string& path, const std::vector<Integer>& values) {
  Skip([&] { PutDeckValues(path, values); });
}

std::vector<Integer> ReadDeckValues(const std::string& path, int count) {
  std::vector<Integer> values(static_cast<std::size_t>(count > 0 ? count : 0), 0);
  // A missing file reads as zeros as an empty one does; the read makes none,
  // so that only a whole record ever stands in a settings file (a read at
  // the end on a full disk would leave an empty one).
  if (!FileExists(path)) return values;
  Skip([&] {
    BinaryRecordFile file(path);
    for (int i = 0; i < count; ++i) values[i] = file.readInteger(count + i + 1);
    file.close();
  });
  return values;
}

std::vector<Integer> ReadDeckValues(const std::string& path, int count, const IScreen& screen,
                                    const EdgeAllowance& edges) {
  std::vector<Integer> values = ReadDeckValues(path, count);
  if (values.size() >= 4) {
    const DeckRecord fitted = FitDeckRecord(DeckRecord{values[0], values[1], values[2], values[3]}, screen, edges);
    values[0] = fitted.top;
    values[1] = fitted.left;
    values[2] = fitted.height;
    values[3] = fitted.width;
  }
  return values;
}

std::vector<Integer> ReadDeckValues(const std::string& path, int count, const Form& window) {
  const IScreen* screen = window.services().screen.get();
  return screen ? ReadDeckValues(path, count, *screen, window.screenEdgeAllowance()) : ReadDeckValues(path, count);
}

DeckRecord FitDeckRecord(const DeckRecord& record, const IScreen& screen, const EdgeAllowance& edges) {
  if (record.height <= 0 || record.width <= 0) return DeckRecord{};
  const long screenHeight = std::clamp<long>(std::lround(screen.Height()), 0, std::numeric_limits<Integer>::max());
  const long screenWidth = std::clamp<long>(std::lround(screen.Width()), 0, std::numeric_limits<Integer>::max());
  // Windows store a little more than the screen themselves: a maximised one
  // its frame beyond the edges, and a default size may pass a small screen's
  // edge. Within twice a frame's caption and borders a size is their own.
  const FrameMetrics frame;
  const int framePixels = 2 * (frame.captionHeight + 2 * frame.sizableBorder);
  const double slackY = framePixels * static_cast<double>(screen.TwipsPerPixelY());
  const double slackX = framePixels * static_cast<double>(screen.TwipsPerPixelX());
  long top = record.top, left = record.left, height = record.height, width = record.width;
  if (height > screenHeight + slackY || width > screenWidth + slackX) {
    height = std::min(height, screenHeight);
    width = std::min(width, screenWidth);
    top = std::clamp(top, 0L, screenHeight - height);
    left = std::clamp(left, 0L, screenWidth - width);
  }
  // A window that meets the screen but whose title bar lies below its lower
  // edge, or shows only a sliver beside its left or right edge, cannot be
  // taken hold of: it moves just far enough for its title bar and a grip of
  // it to show. A title bar above the screen and a window wholly off it are
  // DeckRecordUsable's (the defaults apply); any other place stays as stored.
  const bool meets = left + width > 0 && left < screenWidth && top + height > 0 && top < screenHeight;
  if (meets) {
    const long titleBar =
        std::lround((frame.captionHeight + frame.sizableBorder) * static_cast<double>(screen.TwipsPerPixelY()));
    const double tppX = screen.TwipsPerPixelX();
    const long leftEnd = std::min(width, std::lround(kLeftEndGripPixels * tppX));
    const long rightEnd = std::min(width, std::lround(kRightEndGripPixels * tppX));
    top = std::min(top, std::max(0L, screenHeight - titleBar));
    left = std::clamp(left, rightEnd - width, std::max(rightEnd - width, screenWidth - leftEnd));
    // A place stored on a larger screen would leave a window that fits this
    // one partly beyond its edges: it comes in whole, with the frame drawn
    // around it. A title bar above the screen stays DeckRecordUsable's to
    // refuse.
    const long beforeTop = std::lround(edges.top), afterBottom = std::lround(edges.bottom);
    const long beforeLeft = std::lround(edges.left), afterRight = std::lround(edges.right);
    if (top > -LeastTitleBar(screen)) {
      if (height - beforeTop - afterBottom <= screenHeight)
        top = std::clamp(top, -beforeTop, screenHeight - height + afterBottom);
      if (width - beforeLeft - afterRight <= screenWidth)
        left = std::clamp(left, -beforeLeft, screenWidth - width + afterRight);
    }
  }
  return DeckRecord{static_cast<Integer>(top), static_cast<Integer>(left), static_cast<Integer>(height),
                    static_cast<Integer>(width)};
}

DeckRecord FitDeckRecord(const DeckRecord& record, const Form& window) {
  const IScreen* screen = window.services().screen.get();
  return screen ? FitDeckRecord(record, *screen, window.screenEdgeAllowance()) : record;
}

Integer DeckFontSize(Integer points) { return points >= 1 && points <= 72 ? points : Integer{0}; }

void WriteDeckRecord(const std::string& path, const DeckRecord& record) {
  WriteDeckValues(path, {record.top, record.left, record.height, record.width});
}

namespace {

// Why a window's place the user asked to keep was not written, with the
// settings folder: one message for the files of one window.
std::string PlaceNotKeptMessage(Program& program, const std::string& path, int errorNumber) {
  int reason = 74;
  switch (WriteFault(path, errorNumber)) {
    case StoreFault::DiskFull: reason = 71; break;
    case StoreFault::ReadOnlyFile:
    case StoreFault::ReadOnlyFolder: reason = 72; break;
    case StoreFault::MissingFolder: reason = 73; break;
    default: break;
  }
  return program.txt(Tbl::gTxtMsg, 1) + program.txt(Tbl::gTxtGuardMsg, reason) + std::string(kLfCrBreak) +
         FramedFilePath(program.folders().gDeckFolder) + std::string(kLfCrBreak) + program.txt(Tbl::gTxtGuardMsg, 75) +
         std::string(kLfCrBreak) + "(ErrPlace001)";
}

}  // namespace

void WriteDeckValuesInPassing(Program& program, const std::string& path, const std::vector<Integer>& values) {
  if (MayWrite(program, path)) Skip([&] { PutDeckValues(path, values, RecordLanding(program, path)); });
}

void WriteDeckValues(Program& program, const std::string& path, const std::vector<Integer>& values) {
  // Places kept in passing (a window opened, moved or closed) pass over what
  // fails. One the user asked to keep (HoldOn) is written whole or not at
  // all, and a failure is said once in the click.
  if (!PlaceWritesAsked(program)) {
    WriteDeckValuesInPassing(program, path, values);
    return;
  }
  if (!MayWriteForUser(program, path)) return;
  try {
    if (FileReadOnly(path)) throw VbError(kErrPermissionDenied);
    RequireWrite(program, path);
    PutDeckValues(path, values, RecordLanding(program, path));
  } catch (const VbError& e) {
    SayToUser(program, PlaceNotKeptMessage(program, path, e.number()));
  } catch (const std::exception&) {
    SayToUser(program, PlaceNotKeptMessage(program, path, 0));
  }
}

void WriteDeckRecord(Program& program, const std::string& path, const DeckRecord& record) {
  WriteDeckValues(program, path, {record.top, record.left, record.height, record.width});
}

DeckRecord ReadDeckRecord(const std::string& path) {
  const std::vector<Integer> v = ReadDeckValues(path, 4);
  return DeckRecord{v[0], v[1], v[2], v[3]};
}

DeckRecord ReadDeckRecord(const std::string& path, const IScreen& screen) {
  return FitDeckRecord(ReadDeckRecord(path), screen);
}

DeckRecord ReadDeckRecord(const std::string& path, const Form& window) {
  return FitDeckRecord(ReadDeckRecord(path), window);
}

DeckRecord DeckRecordOf(const Form& window) {
  return DeckRecord{DeckValue(window.Top()), DeckValue(window.Left()), DeckValue(window.Height()),
                    DeckValue(window.Width())};
}

DeckRecord StoredPlaceOf(const Form& window) {
  DeckRecord r = DeckRecordOf(window);
  // A title bar above the screen (a place taken while a window manager held
  // the window at the corner) is stored at the screen's top edge, rather
  // than lost to the defaults at the next start. Places below or beside the
  // screen are the reader's to fit (FitDeckRecord).
  const IScreen* screen = window.services().screen.get();
  if (screen && r.height > 0 && r.width > 0 && r.top <= -LeastTitleBar(*screen)) r.top = 0;
  return r;
}

bool DeckRecordUsable(const DeckRecord& record, const IScreen& screen) {
  if (record.height <= 0 || record.width <= 0) return false;
  if (record.top <= -LeastTitleBar(screen)) return false;
  const double right = static_cast<double>(record.left) + record.width;
  const double bottom = static_cast<double>(record.top) + record.height;
  return right > 0 && record.left < screen.Width() && bottom > 0 && record.top < screen.Height();
}

void ApplyDeckRecord(Form& window, const DeckRecord& record) {
  Skip([&] { window.setTop(record.top); });
  Skip([&] { window.setLeft(record.left); });
  Skip([&] { window.setHeight(record.height); });
  Skip([&] { window.setWidth(record.width); });
}

const NumberedWindow* FindNumberedWindow(Integer number) {
  for (const NumberedWindow& w : kNumberedWindows)
    if (w.number == number) return &w;
  return nullptr;
}

std::string WindowPositionPath(Program& program, Integer number) {
  const NumberedWindow* w = FindNumberedWindow(number);
  // Before the start-up has set the folder there is no file to name.
  if (!w || program.folders().gDeckFolder.empty()) return "";
  return program.folders().gDeckFolder + "/" + w->fileName;
}

void SaveWindowPosition(Program& program, Integer number, Integer top, Integer left, Integer height, Integer width) {
  const std::string path = WindowPositionPath(program, number);
  if (path.empty()) return;
  WriteDeckRecord(program, path, DeckRecord{top, left, height, width});
}

void SaveWindowPosition(Program& program, Integer number, const Form& window) {
  const DeckRecord r = StoredPlaceOf(window);
  SaveWindowPosition(program, number, r.top, r.left, r.height, r.width);
}

void RestoreWindowPosition(Program& program, Integer number) {
  const NumberedWindow* w = FindNumberedWindow(number);
  if (!w) return;
  const DeckRecord stored = ReadDeckRecord(WindowPositionPath(program, number));
  Skip([&] {
    Form& window = program.windows().form(w->className);
    const DeckRecord r = FitDeckRecord(stored, window);
    const IScreen& screen = *program.services().screen;
    if (DeckRecordUsable(r, screen)) {
      ApplyDeckRecord(window, r);
      return;
    }
    // The fit tests use the window's size before the default size is set.
    const bool heightFits = screen.Height() - window.Height() > 0;
    const bool widthFits = screen.Width() - window.Width() > 0;
    if (heightFits) Skip([&] { window.setTop(100); });
    if (widthFits) Skip([&] { window.setLeft(100); });
    const LayoutState& s = program.layout();
    Skip([&] { window.setHeight(w->defaultHeight > 0 ? w->defaultHeight : s.gBaseHeight); });
    Skip([&] { window.setWidth(w->defaultWidth > 0 ? w->defaultWidth : s.gBaseWidth); });
  });
}

bool ActivationPlace::Take(const Form& window, const std::string& file, bool usable) {
  const bool away = window.Appearances() != appearance_ || file != file_;
  const bool reset = usable_ && !usable;
  appearance_ = window.Appearances();
  file_ = file;
  usable_ = usable;
  return away || reset;
}

bool ActivationPlace::Take(const Form& window, const std::string& file, const IScreen& screen) {
  return Take(window, file, DeckRecordUsable(ReadDeckRecord(file, screen), screen));
}

void RestoreWindowPositionOnActivation(Program& program, Integer number, ActivationPlace& place) {
  const NumberedWindow* w = FindNumberedWindow(number);
  if (!w) return;
  const std::string path = WindowPositionPath(program, number);
  if (place.Take(program.windows().form(w->className), path, *program.services().screen))
    RestoreWindowPosition(program, number);
}

void SaveFormP1Position(Program& program) {
  Form* graph = program.windows().loadedForm(win::FormP1);
  if (!graph || program.folders().gDeckFolder.empty()) return;
  WriteDeckRecord(program, program.folders().gDeckFolder + "/DeckfrmP1.BIN", DeckRecordOf(*graph));
}

}  // namespace kv
