// Messages of the program's own guards: where a failure needs a reason of its
// own (a store that cannot be read or written, a number that does not read, a
// size beyond what a window can hold), the text names it.
// Element ranges by window group, so that additions do not collide:
//   1-19 stores and user folders, 20-29 calculators, 30-39 value pairs and
//   interpolation, 40-49 plot, 50-59 pocket calculator and finance,
//   60-69 matrix windows, 70-79 paint and settings files.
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
};

}  // namespace

void AppendGuardTexts(std::vector<TextEntry>& out) {
  out.insert(out.end(), std::begin(kGuardTexts), std::end(kGuardTexts));
}

}  // namespace kv
