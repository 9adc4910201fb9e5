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
    {Tbl::gTxtGuardMsg, 1, " This store cannot be read:"},
    {Tbl::gTxtGuardMsg, 20, " The line is too long:"},
    {Tbl::gTxtGuardMsg, 21, " characters"},
    {Tbl::gTxtGuardMsg, 22, " A calculator line may hold at most "},
};

}  // namespace

void AppendGuardTexts(std::vector<TextEntry>& out) {
  out.insert(out.end(), std::begin(kGuardTexts), std::end(kGuardTexts));
}

}  // namespace kv
