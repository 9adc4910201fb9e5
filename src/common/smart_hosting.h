// The smart calculator beside its host windows: the table of host keys with
// the smart calculator's state file (SmartDeckFile) and its edit windows'
// position files per key, the state record, the first-run attachment to the
// hosts, the interpolation window's restore and the edit windows' default
// places. The smart calculator and its edit windows are reached by their
// registry names (common/window_names.h).
#pragma once

#include <string>

#include "platform/model/window_system.h"
#include "platform/runtime/vb.h"

namespace kv {

class Form;
class IScreen;
class Program;

// The file name of a host key's smart calculator state ("SmartatUni.BIN");
// "" for a key without a file ("SmartatFin", "", any other text). Keys are
// compared exactly, letter case included.
std::string SmartDeckFileName(const std::string& key);
// The position file of edit window 1 (formula list) or 2 (constant list)
// for a host key ("SmartED1atUni.BIN"); "" for the hosts without edit-window
// files and for any other editWindow.
std::string SmartEditDeckFileName(const std::string& key, int editWindow);
// folder + "\" + name, or "" when name is "".
std::string SmartFilePath(const std::string& folder, const std::string& name);

// Whether the host key is that of one of the seven windows with angle
// buttons (common/angle_mode.h): beside them the smart calculator works in
// their mode, and its saved angle mode is theirs.
bool SharesMatrixAngle(const std::string& key);
// The angle mode saved with the smart calculator beside those windows: 1
// degrees, 2 radians, 0 where none of them has a saved state.
Integer SavedMatrixAngleMode(Program& program);
// Writes the angle mode into every saved state beside those windows.
void SaveMatrixAngleMode(Program& program, Integer mode);
// The angle mode the smart calculator starts with beside the current host
// (gSmartHostKey): the windows' mode in force beside one of the seven
// windows, radians elsewhere.
Integer SmartStartAngleMode(Program& program);

// The state record: Top, Left, Height, Width (twips), angle mode, font size,
// decimal places and grouping order, each behind its length word.
struct SmartDeckRecord {
  Integer top = 0, left = 0, height = 0, width = 0;
  Integer angleMode = 0, fontSize = 0, decimalPlaces = 0, groupOrder = 0;
  bool operator==(const SmartDeckRecord&) const = default;
};
// The smart calculator's settings at its first activation: radians, a font
// of 12 points, 4 decimal places, grouping order 1. A host without a saved
// state takes them, and so does a saved value no window can use.
inline constexpr SmartDeckRecord kSmartFirstSettings{0, 0, 0, 0, 2, 12, 4, 1};
// Writes the 16 words from offset 0; a longer file keeps its tail. Passes
// over every failure.
void WriteSmartDeck(Program& program, const std::string& path, const SmartDeckRecord& record);
// Reads the record behind the length words; a missing file is created empty,
// values the file does not hold read as 0.
SmartDeckRecord ReadSmartDeck(const std::string& path);
// The same as the smart calculator takes it on this screen: the place fitted
// (FitDeckRecord, with the smart calculator's edge allowance), and one the
// screen cannot use read as no place (all four values 0: the default place);
// the settings as a window can use them: a file without a whole record gives
// kSmartFirstSettings, and so does each value beyond what the windows take
// (an angle mode other than 1 and 2, a font size beyond 1 to 72 points,
// decimal places beyond 0 to kMaxDecimalPlaces, a grouping order beyond 1
// to 4). Every restore of the smart calculator reads its state here.
SmartDeckRecord ReadSmartDeck(const std::string& path, const IScreen& screen, const EdgeAllowance& edges = {});
// Whether a record so read holds a place. Top or Left 0 is the screen's
// edge, where the least covering place beside a host often lies: a window
// there stays there when its record is read back.
inline bool HoldsSmartPlace(const SmartDeckRecord& r) { return r.height > 0 && r.width > 0; }

// The smart calculator's size by its design (twips): at this height its two
// stores, the constant line and the edit buttons below them all fit.
inline constexpr Single kSmartDesignWidth = 5920, kSmartDesignHeight = 5400;

// The smart calculator's default place: Top 0.2 and Left 0.6 of the screen,
// at its design size. Passes over what the window refuses.
void ApplySmartDefaultPlace(Program& program, Form& smart);
// Whether the smart calculator's corner is at that default place.
bool AtSmartDefaultPlace(Program& program, const Form& smart);

// The first-run attachment: for each of the eight mathematical host keys the
// smart calculator's activation applies and saves its defaults, then the host
// window's activation applies its first-start defaults; the last key,
// "SmartatFin", gets the smart defaults once more without a file. Windows
// that are not part of the program are passed over, as is every failing step.
void InitSmartAtHosts(Program& program);

// Restores the smart calculator from the state file of gSmartHostKey (place
// and the four settings, as read, angle mode not applied). flag is 1 when
// the key has a file, else 0. An empty file (or a key without a file) is
// reported with "errX:smart01" and changes nothing.
void DeckOptionSmartHost(Program& program, Integer& flag);

}  // namespace kv
