// Window position files (DeckFile): a window's Top, Left, Height and Width in
// twips, kept in a small binary file of its own in the settings folder, so
// that windows come back where they were, also in a later run.
//
// Record: n 16-bit little-endian length words (the length of each value's
// decimal text, sign or blank included), then the n 16-bit values; the first
// four values are always Top, Left, Height and Width. Readers skip the length
// words. The procedures never report a failure: a file that cannot be written
// is not written, one that cannot be read reads as zeros.
#pragma once

#include <string>
#include <vector>

#include "platform/model/window_system.h"
#include "platform/runtime/vb.h"

namespace kv {

class Form;
class IScreen;
class Program;

struct DeckRecord {
  Integer top = 0, left = 0, height = 0, width = 0;
  bool operator==(const DeckRecord&) const = default;
};

// Length of a value's decimal text with its leading blank or minus sign
// (2 for 0, 5 for 1500, 4 for -120, 6 for 11900, 32767 and -32768).
Integer DeckTextLength(Integer value);

// A window's twips as a record value: rounded half to even and limited to the
// 16-bit range, so that a window beyond it (large or several screens) can
// still be stored instead of failing the save.
Integer DeckValue(Single twips);

// The general record: writes the length words and the values from offset 0.
// A missing file is created; in an existing one further settings behind the
// record stay. The file is written whole or not at all (a full disk leaves
// it as it was, or not there); every settings file of a window is written
// by these.
void WriteDeckValues(const std::string& path, const std::vector<Integer>& values);
// The same for the program's own files: nothing is written into a folder
// another program holds (common/folder_hold.h).
void WriteDeckValues(Program& program, const std::string& path, const std::vector<Integer>& values);
// The same for settings kept in passing whoever asked (font sizes): what
// fails is passed over without a word.
void WriteDeckValuesInPassing(Program& program, const std::string& path, const std::vector<Integer>& values);

// Reads `count` values behind `count` length words. Values the file does not
// hold (missing, short or unreadable file) read as 0; a missing file stays
// missing.
// The values as stored: what a window takes goes through the reader with the
// screen below.
std::vector<Integer> ReadDeckValues(const std::string& path, int count);
// The same with the record's place (the first four values) fitted to the
// screen by FitDeckRecord. Every window reads its record files this way.
std::vector<Integer> ReadDeckValues(const std::string& path, int count, const IScreen& screen,
                                    const EdgeAllowance& edges = {});
// The same for the window that takes them: fitted to the screen with the
// frame drawn around that window (FitDeckRecord with its allowance).
std::vector<Integer> ReadDeckValues(const std::string& path, int count, const Form& window);

// The basic record (n = 4).
void WriteDeckRecord(const std::string& path, const DeckRecord& record);
void WriteDeckRecord(Program& program, const std::string& path, const DeckRecord& record);
DeckRecord ReadDeckRecord(const std::string& path);
DeckRecord ReadDeckRecord(const std::string& path, const IScreen& screen);
DeckRecord ReadDeckRecord(const std::string& path, const Form& window);

// A stored place as this screen can take it, so that a damaged or foreign
// file sizes no window (and no image behind it) far beyond the screen: a
// record without a size (Height or Width 0 or negative) reads as no record,
// all 0, so that the window takes its defaults; a size larger than the
// screen by more than a window frame is limited to the screen's and the
// window is then placed within it. A window that meets the screen with its
// title bar below the lower edge, or with less of its width than a grip of
// its title bar beside the left or right edge, is moved just far enough for
// the title bar to show. A window that meets the screen and fits it (a
// place stored on a larger screen) is moved just far enough to lie wholly on
// it; one larger than the screen by less than a frame (maximised ones and
// default sizes a little wider than a small screen) keeps its place with the
// title bar on the screen. A title bar above the screen and a window wholly
// off it come back unchanged (whether they can be used is
// DeckRecordUsable's question). "Wholly on the screen" counts the frame that
// is drawn around the window: `edges` tells how far the record may pass each
// edge with that frame still on the screen (Form::screenEdgeAllowance), so
// that a place the user gave a window against an edge is kept to the pixel.
DeckRecord FitDeckRecord(const DeckRecord& record, const IScreen& screen, const EdgeAllowance& edges = {});
// The same for the window that takes the place, with its allowance.
DeckRecord FitDeckRecord(const DeckRecord& record, const Form& window);

// A stored font size in points; one no window can show (outside 1 to 72)
// reads as 0, "none stored", and the reader takes its default.
Integer DeckFontSize(Integer points);

// A window's present geometry as a record (DeckValue of each property).
DeckRecord DeckRecordOf(const Form& window);
// The same as a window stores it in its file: a place with the title bar
// above the screen, which DeckRecordUsable would refuse, is stored at the
// screen's top edge, so that no window stores a place it cannot come back to.
DeckRecord StoredPlaceOf(const Form& window);

// Whether a stored rectangle may be applied: Height and Width are above 0,
// the rectangle meets the screen and the window's title bar can show: its
// client area begins lower than the least title bar (a tool window's) below
// the screen's top edge. Anything else gives the window its defaults, so that
// no window comes back with no size or out of reach. (A window manager may
// report a window at the screen's corner while it frames it; a place saved
// then would put the title bar above the screen.)
bool DeckRecordUsable(const DeckRecord& record, const IScreen& screen);

// Applies Top, Left, Height and Width in this order. A property the window
// refuses (it is minimised or maximised) is skipped; the others are still set.
void ApplyDeckRecord(Form& window, const DeckRecord& record);

// Whether an activation gives a window its saved place. A window that read
// its place back at every activation would lose a move the user made since
// the last save as soon as the user came back from another window of the
// program. The saved place is taken at the first activation after the window
// loaded or was shown again (a window saves its place as it goes away, so
// that place is where it was), when it comes from another file than last
// time, and when the stored record could be used at the last activation and
// no longer can (removed or reset since: the window's defaults apply). Each
// window holds one and asks it at every activation, telling whether its
// record can be used now; the rest of the activation (fonts, settings) runs
// as before.
class ActivationPlace {
 public:
  bool Take(const Form& window, const std::string& file, bool usable);
  // For a basic record: usable as DeckRecordUsable tells.
  bool Take(const Form& window, const std::string& file, const IScreen& screen);

 private:
  long appearance_ = -1;
  std::string file_;
  bool usable_ = false;
};

// The module windows served by window number.
struct NumberedWindow {
  Integer number;
  const char* className;
  const char* fileName;      // in the settings folder, in exactly this letter case
  Single defaultHeight;      // 0: the reference height gBaseHeight
  Single defaultWidth;       // 0: the reference width gBaseWidth
};

// The window of a number, or nullptr (7 to 10, 15 and numbers outside the table).
const NumberedWindow* FindNumberedWindow(Integer number);

// The file of a window number in the settings folder; "" for no window and
// while the settings folder is not set.
std::string WindowPositionPath(Program& program, Integer number);

// Writes the basic record of window `number`; a number without a window
// writes nothing.
void SaveWindowPosition(Program& program, Integer number, Integer top, Integer left, Integer height, Integer width);
// The same with the window's own present geometry, as StoredPlaceOf gives it.
void SaveWindowPosition(Program& program, Integer number, const Form& window);

// Reads the file of window `number` (creating it empty when missing) and sets
// the window's geometry, or its defaults: Top 100 and Left 100 where its
// present size fits the screen, then the default size. A number without a
// window opens no file and changes nothing.
void RestoreWindowPosition(Program& program, Integer number);

// RestoreWindowPosition at an activation of window `number`, when `place`
// says the saved place applies.
void RestoreWindowPositionOnActivation(Program& program, Integer number, ActivationPlace& place);

// Stores the graph window FormP1 in DeckfrmP1.BIN when it is loaded.
void SaveFormP1Position(Program& program);

}  // namespace kv
