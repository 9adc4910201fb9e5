// The coordinate system of the graph canvas: the step table that rounds a
// tick distance, the tick positions along each half axis, the label texts,
// and the drawing of the labelled system and of the bare axis cross.
#pragma once

#include <string>
#include <vector>

#include "platform/model/picture_box.h"
#include "platform/runtime/vb.h"

namespace kv {

// Rounds a raw tick distance up to the next value of the step table; values
// outside every row of the table stay as they are.
Single StepModi(Single step);

// The label of a tick at w: Str of the single-precision value.
std::string AxisLabelText(Single w);

// More ticks than this on one half axis are not drawn: the extent is far
// beyond what a label can tell apart.
constexpr int kMaxTicksPerHalfAxis = 100000;

// Tick values from 0 towards +limit (up = true) or -limit, each truncated
// towards zero before it is drawn and before the step is added again. Stops
// at the limit, when adding the step no longer changes the value, or after
// kMaxTicksPerHalfAxis ticks.
std::vector<Single> TickValues(Single limit, Single step, bool up);

// Whether the label right of the origin is printed, by the thinning rule
// for values from 10000 on; counter runs over one direction from 1.
bool ThinnedLabelShown(Single w, int& counter);

struct AxisSettings {
  double ax = 10, bx = 10, ay = 10, by = 10;  // extents left, right, top, bottom
  double scaleX = 1, scaleY = 1;
  Integer curveWidth = 3;
  Integer axisWidth = 4;
  Color axisColor = 0;
};

// Erases the canvas, scales it to the extents and draws the axis cross,
// ticks and labels; the pen is left at the curve width. Returns false when
// the extents cannot be drawn (an extent sum of 0, a coordinate the canvas
// refuses); what was drawn until then stays.
bool DrawLabelledAxes(PictureBox& canvas, const AxisSettings& settings, Single& axisStep);

// Draws only the axis cross in the canvas's current scale, without erasing.
bool DrawAxisCross(PictureBox& canvas, const AxisSettings& settings);

}  // namespace kv
