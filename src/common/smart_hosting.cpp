/*
 * Turns the key of the window beside the smart calculator into file names, and reads, checks and
 * writes the eight-value state record kept under them. Restores go through the ReadSmartDeck that
 * takes a screen, which replaces unusable values before DeckOptionSmartHost passes them to the
 * window and the settings. The current key is shared through gSmartHostKey, so it must be set
 * before DeckOptionSmartHost or SmartStartAngleMode is called. Most window and file steps run
 * under SkipOnError, so that a failing one does not stop those after it.
 */
#include "common/smart_hosting.h"

#include <array>
#include <cmath>
#include <vector>

#include "common/angle_mode.h"
#include "common/folder_hold.h"
#include "common/folder_state.h"
#include "common/navigation_state.h"
#include "common/program.h"
#include "common/rounding.h"
#include "common/settings_state.h"
#include "common/skip_on_error.h"
#include "common/smart_hand_over_state.h"
#include "common/window_names.h"
#include "common/window_positions.h"
#include "platform/model/form.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"

namespace kv {

namespace {

// The key is also the stem of the state file's name, so renaming one here cuts that host off from
// its saved state.
struct HostEntry {
  const char* key;
  const char* editSuffix;  // "Uni" for "SmartED1atUni.BIN"; nullptr: no edit-window files
  bool matrixAngle;        // the host is one of the windows with angle buttons
};

// The order counts for the angle mode: SavedMatrixAngleMode takes the first usable value it meets,
// so the file of "SmartatLGS" goes before that of "SmartatAB".
constexpr std::array<HostEntry, 20> kHosts = {{
    {"SmartatUni", "Uni", false},       {"SmartatPlott", "Plott", false},  {"SmartatLGS", "LGS", true},
    {"SmartatAB", "AB", true},          {"SmartatKM2", "KM2", true},       {"SmartatKM3", "KM3", true},
    {"SmartatKM4", "KM4", true},        {"SmartatInv", "Inv", true},       {"SmartatTrans", "Trans", true},
    {"SmartatInterPo", nullptr, false}, {"Smartzz1", nullptr, false},      {"Smartzz2", nullptr, false},
    {"Smartzz3", nullptr, false},       {"SmartAbz", nullptr, false},      {"SmartAnnu", nullptr, false},
    {"SmartTaeg", nullptr, false},      {"SmartMonat", nullptr, false},    {"SmartJahr", nullptr, false},
    {"Smart2D", nullptr, false},        {"SmartFMTab", nullptr, false},
}};

const HostEntry* FindHost(const std::string& key) {
  for (const HostEntry& h : kHosts)
    if (key == h.key) return &h;
  return nullptr;
}

// The first-run attachment's hosts, in their order.
struct FirstRunHost {
  const char* key;
  WindowId<Form> window;
};
constexpr std::array<FirstRunHost, 8> kFirstRunHosts = {{
    {"SmartatUni", win::form4},
    {"SmartatPlott", win::frmPlott},
    {"SmartatLGS", win::frmLGS},
    {"SmartatAB", win::FormMatrixABPM},
    {"SmartatKM2", win::FormMatrixKM2},
    {"SmartatKM3", win::FormMatrixKM3},
    {"SmartatKM4", win::FormMatrixKM4},
    {"SmartatInv", win::FormMatrixInv},
}};
// This key is not in kHosts, so SmartDeckFileName gives "" for it and no state file belongs to it.
constexpr const char* kLastFirstRunKey = "SmartatFin";

// The window's default instance when the program has that window.
Form* Window(Program& program, WindowId<Form> className) {
  WindowSystem& ws = program.windows();
  if (!ws.isRegistered(className)) return nullptr;
  return &ws.form(className);
}

// The flag and the key are set before Form_Activate so that the activation runs with them in
// place. They stay set when the window is not registered or its activation fails.
void ActivateSmartForFirstRun(Program& program, const std::string& key) {
  SmartHandOverState& s = program.smartHandOver();
  s.gSmartInitflag = 0;
  s.gSmartHostKey = key;
  SkipOnError([&] {
    if (Form* smart = Window(program, win::smallfrm4)) smart->Form_Activate();
  });
}

}  // namespace

std::string SmartDeckFileName(const std::string& key) {
  const HostEntry* h = FindHost(key);
  return h ? std::string(h->key) + ".BIN" : std::string();
}

// For example "SmartatKM2" with window 2 gives "SmartED2atKM2.BIN", while "SmartAbz" gives ""
// because its suffix is null.
std::string SmartEditDeckFileName(const std::string& key, int editWindow) {
  const HostEntry* h = FindHost(key);
  if (!h || !h->editSuffix || (editWindow != 1 && editWindow != 2)) return {};
  return std::string(editWindow == 1 ? "SmartED1at" : "SmartED2at") + h->editSuffix + ".BIN";
}

// An empty name must not become the folder with a bare backslash: callers take the empty path as
// the sign that there is no file.
std::string SmartFilePath(const std::string& folder, const std::string& name) {
  return name.empty() ? std::string() : folder + "\\" + name;
}

bool SharesMatrixAngle(const std::string& key) {
  const HostEntry* h = FindHost(key);
  return h && h->matrixAngle;
}

namespace {

// The state files beside the windows with angle buttons that hold a record.
std::vector<std::string> MatrixAngleDecks(Program& program) {
  std::vector<std::string> paths;
  for (const HostEntry& h : kHosts) {
    if (!h.matrixAngle) continue;
    const std::string path = SmartFilePath(program.folders().gDeckFolder, SmartDeckFileName(h.key));
    SkipOnError([&] {
      // Missing and empty files are left out, so neither reading nor saving the angle mode creates
      // a state for a host that has none. A file whose check throws is left out too.
      if (FileExists(path) && FileLength(path) > 0) paths.push_back(path);
    });
  }
  return paths;
}

}  // namespace

Integer SavedMatrixAngleMode(Program& program) {
  for (const std::string& path : MatrixAngleDecks(program)) {
    // Starts at 0 for each file, so a failed read or a value other than 1 and 2 moves the search
    // on to the next file.
    Integer mode = 0;
    SkipOnError([&] { mode = ReadSmartDeck(path).angleMode; });
    if (mode == 1 || mode == 2) return mode;
  }
  return 0;
}

// Reads each record and writes it back with only the angle mode changed. When the read throws, the
// write in the same step is skipped, so the saved place and the other settings are not overwritten
// with zeros.
void SaveMatrixAngleMode(Program& program, Integer mode) {
  for (const std::string& path : MatrixAngleDecks(program)) {
    SkipOnError([&] {
      SmartDeckRecord r = ReadSmartDeck(path);
      r.angleMode = mode;
      WriteSmartDeck(program, path, r);
    });
  }
}

Integer SmartStartAngleMode(Program& program) {
  if (!SharesMatrixAngle(program.smartHandOver().gSmartHostKey)) return 2;
  return MatrixAngleDegrees(program) ? 1 : 2;
}

void WriteSmartDeck(Program& program, const std::string& path, const SmartDeckRecord& r) {
  if (path.empty()) return;
  // This order is the file's layout; ReadSmartDeck picks the values by the same positions, so the
  // two must change together.
  WriteDeckValues(program, path,
                  {r.top, r.left, r.height, r.width, r.angleMode, r.fontSize, r.decimalPlaces, r.groupOrder});
}

SmartDeckRecord ReadSmartDeck(const std::string& path) {
  if (path.empty()) return {};
  const std::vector<Integer> v = ReadDeckValues(path, 8);
  return SmartDeckRecord{v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]};
}

SmartDeckRecord ReadSmartDeck(const std::string& path, const IScreen& screen, const EdgeAllowance& edges) {
  // Length words and values, 2 bytes each.
  constexpr long kRecordBytes = 32;
  // Eight values of 2 bytes, each behind a 2-byte length, make 32 bytes. A shorter file is not
  // read at all: the record stays zero and the checks below fill in the first settings. Asking for
  // existence first also keeps the plain read from creating the file.
  const bool whole = !path.empty() && FileExists(path) && FileLength(path) >= kRecordBytes;
  SmartDeckRecord r = whole ? ReadSmartDeck(path) : SmartDeckRecord{};
  // The place is fitted before it is judged, so only one that fitting cannot make usable is
  // dropped.
  const DeckRecord place = FitDeckRecord(DeckRecord{r.top, r.left, r.height, r.width}, screen, edges);
  if (DeckRecordUsable(place, screen)) {
    r.top = place.top;
    r.left = place.left;
    r.height = place.height;
    r.width = place.width;
  } else {
    r.top = r.left = r.height = r.width = 0;
  }
  const SmartDeckRecord& first = kSmartFirstSettings;
  if (r.angleMode != 1 && r.angleMode != 2) r.angleMode = first.angleMode;
  if (DeckFontSize(r.fontSize) == 0) r.fontSize = first.fontSize;
  // 0 decimal places is a valid choice, so the range alone cannot tell a missing record from a
  // saved 0. Without the test of whole, a missing file would give 0 places instead of 4; for the
  // other settings 0 is already out of range.
  if (!whole || r.decimalPlaces < 0 || r.decimalPlaces > kMaxDecimalPlaces) r.decimalPlaces = first.decimalPlaces;
  if (r.groupOrder < 1 || r.groupOrder > 4) r.groupOrder = first.groupOrder;
  return r;
}

namespace {

// A screen 16200 twips high gives a Top of 3240.
Single SmartDefaultTop(const IScreen& screen) { return static_cast<Single>(0.2 * static_cast<double>(screen.Height())); }
Single SmartDefaultLeft(const IScreen& screen) { return static_cast<Single>(0.6 * static_cast<double>(screen.Width())); }

}  // namespace

void ApplySmartDefaultPlace(Program& program, Form& smart) {
  const IScreen& screen = *program.services().screen;
  SkipOnError([&] { smart.setTop(SmartDefaultTop(screen)); });
  SkipOnError([&] { smart.setLeft(SmartDefaultLeft(screen)); });
  SkipOnError([&] { smart.setWidth(kSmartDesignWidth); });
  SkipOnError([&] { smart.setHeight(kSmartDesignHeight); });
}

// Compares the corner only, not the size. On a screen 16203 twips high the default Top is 3240.6,
// and a window restored to 3240 or 3241 still counts as being there.
bool AtSmartDefaultPlace(Program& program, const Form& smart) {
  const IScreen& screen = *program.services().screen;
  // The place files keep whole twips.
  return std::abs(smart.Top() - SmartDefaultTop(screen)) < 1 && std::abs(smart.Left() - SmartDefaultLeft(screen)) < 1;
}

void InitSmartAtHosts(Program& program) {
  NavigationState& s = program.navigation();
  bool first = true;
  for (const FirstRunHost& host : kFirstRunHosts) {
    ActivateSmartForFirstRun(program, host.key);
    // Cleared anew before each host's activation, so a value left by the one before does not carry
    // over.
    s.gFirstStartflag = 0;
    SkipOnError([&] {
      if (Form* window = Window(program, host.window)) window->Form_Activate();
    });
    // The smart calculator is hidden once, after the first host's activation; the step is not
    // tried again if it fails.
    if (first) {
      SkipOnError([&] {
        if (Form* smart = Window(program, win::smallfrm4)) smart->Hide();
      });
      first = false;
    }
  }
  // Leaves gSmartHostKey at the key without a file once the run is over.
  ActivateSmartForFirstRun(program, kLastFirstRunKey);
}

void DeckOptionSmartHost(Program& program, Integer& flag) {
  FolderState& folders = program.folders();
  SettingsState& settings = program.settings();
  SmartHandOverState& handOver = program.smartHandOver();
  // The flag tells only that the key has a file name; it stays 1 when the file turns out empty or
  // cannot be read.
  flag = 0;
  const std::string path = SmartFilePath(folders.gSysFolder, SmartDeckFileName(handOver.gSmartHostKey));
  if (!path.empty()) flag = 1;
  // Stays true when the file cannot be opened or measured, so a failure leads to the first
  // settings just as an empty file does.
  bool empty = true;
  SkipOnError([&] {
    RequireWrite(program, path);  // a missing file is made
    BinaryRecordFile file(path);
    empty = file.length() == 0;
    file.close();
  });
  // A host opened for the first time has no saved state yet: it gets the
  // first-activation settings, as does every value no window can use.
  SmartDeckRecord r = kSmartFirstSettings;
  Form* smart = Window(program, win::smallfrm4);
  // r is assigned only once the read has returned, so a read that throws leaves the first settings
  // whole.
  if (!empty)
    SkipOnError([&] {
      r = ReadSmartDeck(path, *program.services().screen, smart ? smart->screenEdgeAllowance() : EdgeAllowance{});
    });
  if (smart && HoldsSmartPlace(r)) {
    SkipOnError([&] { smart->setTop(r.top); });
    SkipOnError([&] { smart->setLeft(r.left); });
    SkipOnError([&] { smart->setHeight(r.height); });
    SkipOnError([&] { smart->setWidth(r.width); });
  }
  // The settings are taken over even when there is no smart window to place.
  settings.gSmartAngleMode = r.angleMode;
  settings.gFontSizeSmart = r.fontSize;
  settings.gDecimalPlacesSmart = r.decimalPlaces;
  settings.gGrupeOrdNum = r.groupOrder;
  // Height and width are 0 both for a first opening and for a saved place this screen cannot use;
  // either way the window goes to the default corner at its design size.
  if (!HoldsSmartPlace(r)) {
    if (Form* smart = Window(program, win::smallfrm4)) ApplySmartDefaultPlace(program, *smart);
  }
}

}  // namespace kv
