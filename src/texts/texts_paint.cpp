// Texts of the paint window.
// Line breaks stay as each entry has them: "\n" "\r" is not "\r" "\n".
#include <iterator>

#include "texts/text_contents.h"

namespace kv {

namespace {

// Lists the wording of two tables, messages and menu labels, and hands the rows over by copying
// them into a list that the caller passes in. The numbers of gTxtMalenMenu run from 1 to 60
// without a gap, and the numbered labels sit at fixed offsets: brush n is at n + 6, eraser n at n
// + 27, loading picture n at n + 37, moving it at n + 44 and resizing it at n + 52. Brush 20 is
// thus 26, just before "Eraser" at 27, so a further brush cannot be slipped in without shifting
// all that follows.
constexpr TextEntry kPaintTexts[] = {
    {Tbl::gTxtMalenMsg, 1, " File not found"},
    {Tbl::gTxtMalenMsg, 2, " Do you want do delete everything?"},

    {Tbl::gTxtMalenMenu, 1, "Print"},
    {Tbl::gTxtMalenMenu, 2, "Landscape"},
    {Tbl::gTxtMalenMenu, 3, "Portrait"},
    {Tbl::gTxtMalenMenu, 4, "Colour(border)"},
    {Tbl::gTxtMalenMenu, 5, "Brush"},
    {Tbl::gTxtMalenMenu, 6, "Factor"},
    {Tbl::gTxtMalenMenu, 7, "Brush 1"},
    {Tbl::gTxtMalenMenu, 8, "Brush 2"},
    {Tbl::gTxtMalenMenu, 9, "Brush 3"},
    {Tbl::gTxtMalenMenu, 10, "Brush 4"},
    {Tbl::gTxtMalenMenu, 11, "Brush 5"},
    {Tbl::gTxtMalenMenu, 12, "Brush 6"},
    {Tbl::gTxtMalenMenu, 13, "Brush 7"},
    {Tbl::gTxtMalenMenu, 14, "Brush 8"},
    {Tbl::gTxtMalenMenu, 15, "Brush 9"},
    {Tbl::gTxtMalenMenu, 16, "Brush 10"},
    {Tbl::gTxtMalenMenu, 17, "Brush 11"},
    {Tbl::gTxtMalenMenu, 18, "Brush 12"},
    {Tbl::gTxtMalenMenu, 19, "Brush 13"},
    {Tbl::gTxtMalenMenu, 20, "Brush 14"},
    {Tbl::gTxtMalenMenu, 21, "Brush 15"},
    {Tbl::gTxtMalenMenu, 22, "Brush 16"},
    {Tbl::gTxtMalenMenu, 23, "Brush 17"},
    {Tbl::gTxtMalenMenu, 24, "Brush 18"},
    {Tbl::gTxtMalenMenu, 25, "Brush 19"},
    {Tbl::gTxtMalenMenu, 26, "Brush 20"},
    {Tbl::gTxtMalenMenu, 27, "Eraser"},
    {Tbl::gTxtMalenMenu, 28, "Eraser 1"},
    {Tbl::gTxtMalenMenu, 29, "Eraser 2"},
    {Tbl::gTxtMalenMenu, 30, "Eraser 3"},
    {Tbl::gTxtMalenMenu, 31, "Eraser 4"},
    {Tbl::gTxtMalenMenu, 32, "Eraser 5"},
    {Tbl::gTxtMalenMenu, 33, "Eraser 6"},
    {Tbl::gTxtMalenMenu, 34, "Eraser 7"},
    {Tbl::gTxtMalenMenu, 35, "&Empty"},
    {Tbl::gTxtMalenMenu, 36, "&Undo"},
    {Tbl::gTxtMalenMenu, 37, "Windowsize"},
    {Tbl::gTxtMalenMenu, 38, "Load picture 1"},
    {Tbl::gTxtMalenMenu, 39, "Load picture 2"},
    {Tbl::gTxtMalenMenu, 40, "Load picture 3"},
    {Tbl::gTxtMalenMenu, 41, "Load picture 4"},
    {Tbl::gTxtMalenMenu, 42, "Load picture 5"},
    {Tbl::gTxtMalenMenu, 43, "Load picture 6"},
    {Tbl::gTxtMalenMenu, 44, "Move"},
    {Tbl::gTxtMalenMenu, 45, "Move picture 1"},
    {Tbl::gTxtMalenMenu, 46, "Move picture 2"},
    {Tbl::gTxtMalenMenu, 47, "Move picture 3"},
    {Tbl::gTxtMalenMenu, 48, "Move picture 4"},
    {Tbl::gTxtMalenMenu, 49, "Move pictured 5"},
    {Tbl::gTxtMalenMenu, 50, "Move picture 6"},
    {Tbl::gTxtMalenMenu, 51, "Resize"},
    {Tbl::gTxtMalenMenu, 52, "Proportional"},
    {Tbl::gTxtMalenMenu, 53, "Resize picture 1"},
    {Tbl::gTxtMalenMenu, 54, "Resize pictur 2"},
    {Tbl::gTxtMalenMenu, 55, "Resize pictur 3"},
    {Tbl::gTxtMalenMenu, 56, "Resize pictur 4"},
    {Tbl::gTxtMalenMenu, 57, "Resize pictur 5"},
    {Tbl::gTxtMalenMenu, 58, "Resize pictur 6"},
    {Tbl::gTxtMalenMenu, 59, "Freestyle"},
    {Tbl::gTxtMalenMenu, 60, "Freeze&Picture"},
};

}  // namespace

// Extends the list rather than replacing it. The two messages go first, so on an empty list
// gTxtMalenMenu 1 stands at index 2, not 1: a row has to be found by its table and number, not by
// its index.
void AppendPaintTexts(std::vector<TextEntry>& out) {
  // Inserting at the end moves no earlier row to another index. The source is a separate constant
  // array, so growth of out cannot disturb the rows while they are being copied.
  out.insert(out.end(), std::begin(kPaintTexts), std::end(kPaintTexts));
}

}  // namespace kv
