// The picture of a window's client area built from the model alone, for
// when no presenter renders the real widgets (headless runs and tests): the
// window's surface (persistent image, then overlay), then every visible
// control as a plain box in its colours with its text in its font, in
// creation order, the contents of frames and picture boxes clipped to them.
// Simple, but each control's text and colour show at its place.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <Qt>

#include "platform/model/control.h"
#include "platform/runtime/vb.h"
#include "platform/services/image.h"

class QPainter;
class QRect;

namespace kv {

class Form;
class FlexGrid;

// Pixel size: the window's inner size in twips / the screen's TwipsPerPixel
// (at least 1 x 1).
Image ComposeWindowImage(Form& form);

// The pixel position of the first tab stop after x (pixels from the start
// of the text). Stops are in dialog units, four to an average character:
// none means one every 32, a single value one every that many, several the
// positions themselves, continued by the last interval.
int NextTabStop(int x, const std::vector<int>& stops, double averageCharWidth);

// The colours a grid cell shows in, and what kind of cell it is.
struct GridCellColors {
  Color back = 0;
  Color fore = 0;
  bool fixed = false;    // in a fixed row or column
  bool current = false;  // the current cell (Row, Col)
};

// Fixed cells take the fixed colours; cells of the selection (from the
// current cell to RowSel/ColSel, the current cell left out) the selection
// colours; the others the grid's. A cell's own colours win unless it is selected.
GridCellColors GridCellColorsAt(const FlexGrid& grid, Long row, Long col);

// Where a grid cell's text stands: flexAlignGeneral puts a number (with an
// exponent too) right and other text left, vertically centred; the other
// flexAlign values as they say.
Qt::Alignment GridCellAlignment(Integer alignment, std::string_view text);

// A sunken edge `width` pixels wide (1 or 2) along the inside of r: shadow
// above and left, light below and right; the second ring darker above and left.
void DrawSunkenEdge(QPainter& painter, const QRect& r, int width);
// A raised edge one pixel wide along the inside of r: light above and left,
// dark below and right.
void DrawRaisedEdge(QPainter& painter, const QRect& r);

}  // namespace kv
