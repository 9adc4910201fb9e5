// Messages of the program's own guards: where a failure needs a reason of its
// own (a store that cannot be read or written, a number that does not read, a
// size beyond what a window can hold), the text names it.
// Element ranges by window group, so that additions do not collide:
//   1-19 stores and user folders, 20-29 calculators, 30-39 value pairs and
//   interpolation, 40-49 plot, 50-59 pocket calculator and finance,
//   60-69 matrix windows, 70-79 paint and settings files, 80-89 files the
//   user chose (value pairs, matrices, Load menus) and lines typed for a
//   store, 90-99 the start, 100-109 stores (continued), 110-119 matrix
//   windows (continued), 120-129 stores (continued).
#include <iterator>

#include "texts/text_contents.h"

namespace kv {

namespace {

constexpr TextEntry kGuardTexts[] = {
    // Stores and user folders: what keeps a store from being read or written,
    // then what became of the store.
    {Tbl::gTxtGuardMsg, 1, "This store cannot be read:"},
    {Tbl::gTxtGuardMsg, 2, "This store is read-only:"},
    {Tbl::gTxtGuardMsg, 3, "This store cannot be written, its folder is read-only:"},
    {Tbl::gTxtGuardMsg, 4, "This store cannot be written, its folder is missing:"},
    {Tbl::gTxtGuardMsg, 5, "This store cannot be written, the disk is full:"},
    {Tbl::gTxtGuardMsg, 6, "This store cannot be written:"},
    {Tbl::gTxtGuardMsg, 7, "It is kept as it is; nothing is written into it until it can be read."},
    {Tbl::gTxtGuardMsg, 8, "Nothing was written into it."},
    // the question before a file the user named is replaced, after its path
    {Tbl::gTxtGuardMsg, 9, " already exists. Do you want to replace it?"},
    // a file that is not read at all, before its path
    {Tbl::gTxtGuardMsg, 10, "This is no file that can be read: a folder, a device or a pipe stands in its place:"},
    {Tbl::gTxtGuardMsg, 11, "This window reads files of at most "},
    {Tbl::gTxtGuardMsg, 12, " MB:"},
    {Tbl::gTxtGuardMsg, 13, "This store is no file: a folder, a device or a pipe stands in its place:"},
    {Tbl::gTxtGuardMsg, 14, "This store is too large to be read:"},
    // after gTxtGuardMsg 11 and the bound of a file's lines
    {Tbl::gTxtGuardMsg, 15, " lines:"},
    // a file that is there but may not be read, or a link that leads in a loop
    {Tbl::gTxtGuardMsg, 16, "This file cannot be read (no permission, or a link that leads nowhere):"},
    // a store at the bounds of what it reads back (common/store_guard.cpp
    // checks that the numbers are the bounds')
    {Tbl::gTxtGuardMsg, 17,
     "This store is full: it holds at most 1,000,000 lines and 64 MB, as much as it can read back. "
     "Results are still computed, but no more is stored in it until lines are deleted:"},
    {Tbl::gTxtGuardMsg, 18,
     "This store cannot be read: a line of it is longer than 32,700 characters, more than a calculator line holds:"},
    {Tbl::gTxtGuardMsg, 19,
     "A line longer than 32,700 characters is not stored: the store could not be read back with it:"},

    // calculators
    {Tbl::gTxtGuardMsg, 20, " The line is too long:"},
    {Tbl::gTxtGuardMsg, 21, " characters"},
    {Tbl::gTxtGuardMsg, 22, " A calculator line may hold at most "},
    // "to Plot" of the universal calculator's value list without values
    {Tbl::gTxtGuardMsg, 23, "There are no values to hand to the plot: run the calculation over a variable first."},
    // a file chosen in a Load menu with a line no calculator line can hold
    {Tbl::gTxtGuardMsg, 24,
     "This file cannot be loaded: a line of it is longer than 32,700 characters, more than a calculator line holds:"},
    // a store's report of refused lines, after the store's path: short
    // lines, read in a narrow window too
    {Tbl::gTxtGuardMsg, 25, "These lines stay in the file"},
    {Tbl::gTxtGuardMsg, 26, "until you click"},  // the report's button, then 28
    {Tbl::gTxtGuardMsg, 27, "which takes them out of it,"},
    {Tbl::gTxtGuardMsg, 28, "above,"},
    {Tbl::gTxtGuardMsg, 29, "or until the store needs their room."},

    // value pairs and interpolation
    {Tbl::gTxtGuardMsg, 30, "No readable number in line"},
    {Tbl::gTxtGuardMsg, 31, "At most"},
    {Tbl::gTxtGuardMsg, 32, " table rows: choose a wider step width"},
    {Tbl::gTxtGuardMsg, 33, "The degree of the polynomial can be at most"},
    {Tbl::gTxtGuardMsg, 34, "The result cannot be handed to the plot module's stores:"},
    // a spline run on a file of one pair: 35, the count, ":", the file's path, 36
    {Tbl::gTxtGuardMsg, 35, "A spline needs at least 2 pairs of variates; this file holds"},
    {Tbl::gTxtGuardMsg, 36, "No spline is computed; the last spline table file stays as it was."},
    // a data line that holds no pair of numbers, before its number
    {Tbl::gTxtGuardMsg, 37, "No pair of numbers in line"},

    // plot
    {Tbl::gTxtGuardMsg, 40, " Error! Too many points: at most 1,000,000 per curve. Choose a larger step width."},
    {Tbl::gTxtGuardMsg, 41, " This number is beyond the range the program can hold:"},
    {Tbl::gTxtGuardMsg, 42, " This text is not one number:"},

    // pocket calculator and finance (the period and day counters are 16 bits wide)
    {Tbl::gTxtGuardMsg, 50, "Duration cannot be more than 32,766 months!"},
    {Tbl::gTxtGuardMsg, 51, "Duration cannot be more than 32,766 years!"},
    {Tbl::gTxtGuardMsg, 52, "Duration cannot be more than 32,766 days!"},

    // matrix windows
    {Tbl::gTxtGuardMsg, 60, "There is no result of the present sizes to save: run the calculation first."},
    {Tbl::gTxtGuardMsg, 61, "There is no matrix to save yet: confirm its size first."},
    // A load refused by the shape the grids have while the size fields hold
    // sizes not built yet: "Matrix A: the grid has 2 rows and 2 columns; the
    // file has 3 rows.", then when the typed sizes take effect. One row or
    // column is said by 110 to 113.
    {Tbl::gTxtGuardMsg, 62, "Matrix "},
    {Tbl::gTxtGuardMsg, 63, ": the grid has"},
    {Tbl::gTxtGuardMsg, 64, " rows and"},
    {Tbl::gTxtGuardMsg, 65, " columns; the file has"},
    {Tbl::gTxtGuardMsg, 66, " rows."},
    {Tbl::gTxtGuardMsg, 67, " columns."},
    {Tbl::gTxtGuardMsg, 68, "Sizes typed take effect when the last size field is confirmed with Return."},

    // settings: an answer to the decimal-places prompt out of range
    {Tbl::gTxtGuardMsg, 70, "The number of decimal places must lie between 0 and "},
    // a window's place the user asked to keep (HoldOn) that was not written:
    // the reason, the settings folder, what became of it
    {Tbl::gTxtGuardMsg, 71, "The place of this window cannot be kept, the disk is full:"},
    {Tbl::gTxtGuardMsg, 72, "The place of this window cannot be kept, its file or folder is read-only:"},
    {Tbl::gTxtGuardMsg, 73, "The place of this window cannot be kept, the settings folder is missing:"},
    {Tbl::gTxtGuardMsg, 74, "The place of this window cannot be kept:"},
    {Tbl::gTxtGuardMsg, 75, "The place kept before stays; the window stays where it is."},

    // files the user chose: a name that is not there, a line no window takes
    // (gTxtGuardMsg 81, the line's number, 82)
    {Tbl::gTxtGuardMsg, 80, "This file does not exist:"},
    {Tbl::gTxtGuardMsg, 81, "Line"},
    {Tbl::gTxtGuardMsg, 82, " is longer than the 32,767 characters a window takes:"},
    // an edit window's constant line whose name a line above it gives a
    // value already, before the line
    {Tbl::gTxtGuardMsg, 83, "A line above gives this name its value already: "},
    // a file chosen in a Load menu that holds no line to load (its path
    // between the two)
    {Tbl::gTxtGuardMsg, 84, "This file holds no line that can be loaded:"},
    {Tbl::gTxtGuardMsg, 85, "Nothing was loaded: the list and its file are as they were."},
    // Close on an edit window whose Save could not write its store
    {Tbl::gTxtGuardMsg, 86,
     "The text of this window is not saved: its store could not be written. Close the window and lose the text?"},

    // the start: a program already runs on the Documents folder (its path
    // between the two)
    {Tbl::gTxtGuardMsg, 90, "Korvilon is already running on this Documents folder:"},
    {Tbl::gTxtGuardMsg, 91,
     "Two programs on one folder would remove each other's lines from its files: this start ends without touching "
     "them."},
    // the start: no lock can be taken on the Documents folder (its path
    // between the two); the start goes on
    {Tbl::gTxtGuardMsg, 92, "Korvilon cannot lock this Documents folder:"},
    {Tbl::gTxtGuardMsg, 93,
     "A second Korvilon started on it would not see this one, and could remove the lines this one adds to its "
     "files."},
    // a Documents folder made anew while the program runs, which another
    // program holds (its path between the two)
    {Tbl::gTxtGuardMsg, 94, "Another Korvilon holds this Documents folder now:"},
    {Tbl::gTxtGuardMsg, 95,
     "The folder was made anew while this program ran, and the other program started on it. Two programs on one "
     "folder would remove each other's lines from its files: this program writes nothing into it until the other "
     "one has ended."},
    // the start: a Documents folder that may not be entered (its path
    // between the two); the start goes on
    {Tbl::gTxtGuardMsg, 96, "Korvilon cannot open this Documents folder:"},
    {Tbl::gTxtGuardMsg, 97,
     "It may not be entered (no permission): nothing is read from it, and nothing this program computes is kept in "
     "it."},

    // Stores, continued: a store whose folder is not there (renamed away,
    // deleted) is not read, rather than taken as empty.
    {Tbl::gTxtGuardMsg, 100, "This store cannot be read, its folder is not there:"},
    // a Documents folder made anew took the stores the lists show; those it
    // could not take (their paths between the two)
    {Tbl::gTxtGuardMsg, 101, "The Documents folder was made anew, and these stores could not be written into it:"},
    {Tbl::gTxtGuardMsg, 102, "Their lines stay in their lists, and are written with the next change of each."},
    // the stores of a folder that is not there, said once for all of them
    // (the folder's path between the two)
    {Tbl::gTxtGuardMsg, 103, "The stores in this folder cannot be read, the folder is not there:"},
    {Tbl::gTxtGuardMsg, 104, "They are kept as they are: nothing is written into them until they can be read."},
    // a line chosen in a list that the store no longer holds once read again
    // (its file changed outside the program): its path between the two
    {Tbl::gTxtGuardMsg, 105, "The line you chose is no longer in this store, its file was changed outside Korvilon:"},
    {Tbl::gTxtGuardMsg, 106, "This store was changed outside Korvilon since it was read:"},
    // the stores of a folder that may not be entered, said once for all of them
    {Tbl::gTxtGuardMsg, 107, "The stores in this folder cannot be read, the folder may not be entered:"},
    {Tbl::gTxtGuardMsg, 108, "Nothing was changed. The list shows the store as its file holds it now."},
    // another program changed the store's file while Korvilon wrote it, and
    // the two changes could not both be kept (its path between 109 and 120)
    {Tbl::gTxtGuardMsg, 109, "This store was changed outside Korvilon while Korvilon wrote it:"},

    // Matrix windows, continued: 64 to 67 for one row or one column.
    {Tbl::gTxtGuardMsg, 110, " row and"},
    {Tbl::gTxtGuardMsg, 111, " column; the file has"},
    {Tbl::gTxtGuardMsg, 112, " row."},
    {Tbl::gTxtGuardMsg, 113, " column."},

    // Stores, continued.
    {Tbl::gTxtGuardMsg, 120,
     "The two changes could not both be kept: the file may lack lines of this change, of the other program's, or of "
     "both. The list shows the store as before this change; the next change reads the file first and shows what it "
     "holds then."},
    // what stood in the store's place while Korvilon wrote it and could not
    // stay there, kept beside it (the files' paths after it)
    {Tbl::gTxtGuardMsg, 121, "What could not stay in its place is kept beside it:"},
    // the start: a store write that the program's end cut off left lines
    // that could not be added to the store (its path between 122 and 123,
    // the file that keeps them after 123)
    {Tbl::gTxtGuardMsg, 122, "Korvilon ended while it wrote this store:"},
    {Tbl::gTxtGuardMsg, 123, "Lines it lacks could not be added to it, and are kept in this file:"},
    // a write that carried another program's lines where some could only
    // land after lines it wrote later (the store's path between 128 and 129)
    {Tbl::gTxtGuardMsg, 128, "Another program added lines to this store while Korvilon wrote it:"},
    {Tbl::gTxtGuardMsg, 129, "Every line is kept, but some may not stand in the order that program wrote them."},
    // an export whose name is a store's own file (the store's path between
    // the two): it is not written
    {Tbl::gTxtGuardMsg, 130, "This file is a store of Korvilon: an export is not written over it:"},
    {Tbl::gTxtGuardMsg, 131, "Nothing was written, and the store is as it was. Save the export under another name."},
};

}  // namespace

void AppendGuardTexts(std::vector<TextEntry>& out) {
  out.insert(out.end(), std::begin(kGuardTexts), std::end(kGuardTexts));
}

}  // namespace kv
