/*
 * Turns the extents, scale factors, pen widths and colour of a plot into axes on the canvas. The
 * labelled system first scales the canvas, then works out how many twips a unit takes, derives a
 * raw tick distance, rounds it through the step table and walks each half axis to get the tick
 * values for marks and labels. The bare cross draws just the two lines and relies on the scale
 * that is already set. Both drawing functions report a failure as false instead of letting the
 * exception out, after trying to put the pen width back.
 */
#include "plot/axes.h"

#include <cmath>
#include <exception>
#include <stdexcept>

namespace kv {

namespace {

// Lengths on the canvas, in twips of the graph window.
constexpr double kLabelOffset = 57;
constexpr double kMajorTick = 114;
constexpr double kMinorTick = 57;
constexpr double kHalfUnitTick = 1.6 * 57;
constexpr double kRawTickDistance = 300;
constexpr Single kLabelFontSize = 5;
constexpr Integer kMaxTickPen = 5;
// A unit at least this many twips long gets tenth ticks.
constexpr long long kMinorTickUnit = 1099;

struct StepRow {
  Single low, high, result;
};

// Searched from the top, and the first match wins: 100200 lies in two rows and becomes 100500.
// Fractions between two rows, such as 5.5, match none.
constexpr StepRow kStepTable[] = {
    {3, 5, 5},
    {6, 10, 10},
    {11, 20, 20},
    {21, 25, 25},
    {26, 50, 50},
    {51, 100, 100},
    {101, 199, 200},
    {201, 500, 500},
    {501, 1000, 1000},
    {1001, 2000, 2000},
    {2001, 3000, 3000},
    {3001, 4000, 4000},
    {4001, 5000, 5000},
    {5001, 10000, 10000},
    {10001, 20000, 20000},
    {20001, 50000, 50000},
    {50001, 100500, 100500},
    {100001, 5000500, 5000500},
    {5000001, 10000500, 10000500},
    {10000001, 1000000500.0f, 1000000500.0f},
    {1e9f, 1e38f, 1e10f},
};

// Twips per unit of an axis; 0 becomes 1 as the canvas would take it.
double TwipsPerUnit(double canvasTwips, double extentSum, double factor) {
  // A canvas 6000 twips high with extents 10 + 10 and factor 1 gives 300 twips per unit. An extent
  // sum of 0 gives infinity or NaN, which is thrown here so that it can't reach the tick lengths.
  const double t = canvasTwips / extentSum * factor;
  if (!std::isfinite(t)) throw std::overflow_error("extent");
  return t == 0 ? 1 : t;
}

Single RawStep(double twipsPerUnit) {
  // Aims at one tick per 300 twips: 60 twips per unit give a step of 5, and 20 give 15, which
  // StepModi makes 20. The lower bound of 1 matters to TickValues, whose truncation would throw
  // away a smaller step.
  Single r = static_cast<Single>(kRawTickDistance / twipsPerUnit);
  if (r < 1) r = 1;
  return r;
}

void CapPen(PictureBox& canvas) {
  if (canvas.DrawWidth() > kMaxTickPen) canvas.setDrawWidth(kMaxTickPen);
}

// Prints a label at (x, y) in the label font and the axis colour, keeping
// the canvas font size and fore colour.
void PrintLabel(PictureBox& canvas, Color axisColor, Single x, Single y, const std::string& text) {
  // The size is kept as a whole number, so a canvas at 8.25 comes back at 8.
  const Single keptSize = std::nearbyint(canvas.FontSize());
  const Color keptFore = canvas.ForeColor();
  canvas.setFontSize(kLabelFontSize);
  canvas.setForeColor(axisColor);
  canvas.setCurrentX(x);
  canvas.setCurrentY(y);
  canvas.Print(text);
  canvas.setFontSize(keptSize);
  canvas.setForeColor(keptFore);
}

}  // namespace

Single StepModi(Single step) {
  for (const StepRow& row : kStepTable)
    if (step >= row.low && step <= row.high) return row.result;
  return step;
}

std::string AxisLabelText(Single w) { return StrSingle(w); }

// With limit 12 and step 5.5 the ticks are 0, 5 and 10: each value loses its fraction before the
// next step is added. The step must be 0 or at least 1, because 0.5 would be cut back to 0 on each
// round until the tick cap ends the loop.
std::vector<Single> TickValues(Single limit, Single step, bool up) {
  std::vector<Single> ticks;
  Single w = 0;
  while (static_cast<int>(ticks.size()) < kMaxTicksPerHalfAxis) {
    // Written as a negated comparison so that a NaN limit ends the loop at once. A negative limit
    // also yields no ticks, not even 0.
    if (up ? !(w <= limit) : !(w >= -limit)) break;
    w = up ? std::trunc(w) : -std::trunc(std::fabs(w));
    ticks.push_back(w);
    const Single next = up ? w + step : w - step;
    // A Single holds about seven digits, so adding 1 to 16777216 changes nothing and would repeat
    // the same tick.
    if (next == w) break;
    w = next;
  }
  return ticks;
}

// With ticks every 5000 and a counter of 1, 10000 is labelled and resets the counter, 15000 and
// 20000 are left out, and 25000 is labelled again. Negative values pass unthinned.
bool ThinnedLabelShown(Single w, int& counter) {
  if (w >= 10000 && w < 10001) {
    ++counter;
    const bool shown = counter == 2;
    if (shown) counter = 0;
    return shown;
  }
  if (w >= 10001) {
    ++counter;
    const bool shown = counter == 3;
    if (shown) counter = 0;
    return shown;
  }
  return true;
}

bool DrawLabelledAxes(PictureBox& canvas, const AxisSettings& s, Single& axisStep) {
  // Stays 0 until the pen has been read back, which tells the handler below whether there is a
  // width to restore.
  Integer w0 = 0;
  try {
    canvas.setForeColor(s.axisColor);
    canvas.Cls();
    canvas.setDrawWidth(s.curveWidth);
    const Single left = static_cast<Single>(-s.ax * s.scaleX), right = static_cast<Single>(s.bx * s.scaleX);
    const Single top = static_cast<Single>(s.ay * s.scaleY), bottom = static_cast<Single>(-s.by * s.scaleY);
    canvas.Scale(left, top, right, bottom);
    w0 = canvas.DrawWidth();
    canvas.setDrawWidth(s.axisWidth);
    canvas.Line(left, 0, right, 0, static_cast<long>(s.axisColor));
    canvas.Line(0, bottom, 0, top, static_cast<long>(s.axisColor));

    const bool equalExtents = std::fabs(s.ax) + std::fabs(s.bx) == std::fabs(s.ay) + std::fabs(s.by);
    // These turn lengths in twips into canvas units: at 300 twips per unit a major tick of 114
    // twips is 0.38 units long. Horizontal lengths divide by tX, vertical ones by tY.
    const double tY = TwipsPerUnit(canvas.Height(), s.ay + s.by, s.scaleY);
    const double tX = TwipsPerUnit(canvas.Width(), s.ax + s.bx, s.scaleX);
    const long long nY = std::llround(tY), nX = std::llround(tX);
    axisStep = StepModi(RawStep(tY));
    const Single stepY = axisStep;
    canvas.setDrawWidth(w0);

    const Single ay = static_cast<Single>(s.ay), by = static_cast<Single>(s.by);
    const Single ax = static_cast<Single>(s.ax), bx = static_cast<Single>(s.bx);
    const std::vector<Single> yTicks[2] = {TickValues(ay, stepY, true), TickValues(by, stepY, false)};
    for (const auto& ticks : yTicks)
      for (Single w : ticks) {
        CapPen(canvas);
        canvas.Line(0, w, static_cast<Single>(kMajorTick / tX), w, static_cast<long>(s.axisColor));
        if (w != 0)
          PrintLabel(canvas, s.axisColor, static_cast<Single>(kLabelOffset / tX), w, "  " + AxisLabelText(w));
      }

    Single stepX = stepY;
    if (!equalExtents) {
      // With unequal extents the x step replaces the y step in axisStep, so the caller is left
      // with the x step.
      axisStep = StepModi(RawStep(tX));
      stepX = axisStep;
    }
    const std::vector<Single> xTicks[2] = {TickValues(ax, stepX, false), TickValues(bx, stepX, true)};
    // Matches the order of xTicks: labels left of the origin sit 57 twips below the axis, those on
    // the right 39.9.
    const double offsetFactor[2] = {1.0, 0.7};
    for (int side = 0; side < 2; ++side) {
      int counter = 1;
      for (Single w : xTicks[side]) {
        CapPen(canvas);
        canvas.Line(w, 0, w, static_cast<Single>(kMajorTick / tY), static_cast<long>(s.axisColor));
        if (w != 0 && ThinnedLabelShown(w, counter))
          PrintLabel(canvas, s.axisColor, w, static_cast<Single>(-offsetFactor[side] * kLabelOffset / tY),
                     AxisLabelText(w));
      }
    }

    // Tenths are counted upwards from each tick, also below the origin, so tick -1 fills the
    // stretch from -1 to 0. At j = 5 a longer line goes over the short one to mark the half unit.
    if (nY > kMinorTickUnit)
      for (const auto& ticks : yTicks)
        for (Single w : ticks)
          for (int j = 0; j <= 10; ++j) {
            const Single v = w + static_cast<Single>(j) / 10;
            canvas.Line(0, v, static_cast<Single>(kMinorTick / tX), v);
            if (j == 5) canvas.Line(0, v, static_cast<Single>(kHalfUnitTick / tX), v);
          }
    if (nX > kMinorTickUnit)
      for (const auto& ticks : xTicks)
        for (Single w : ticks)
          for (int j = 0; j <= 10; ++j) {
            const Single v = w + static_cast<Single>(j) / 10;
            canvas.Line(v, 0, v, static_cast<Single>(kMinorTick / tY));
            if (j == 5) canvas.Line(v, 0, v, static_cast<Single>(kHalfUnitTick / tY));
          }
    canvas.setDrawWidth(w0);
    return true;
  } catch (const std::exception&) {
    if (w0 > 0) {
      // Restoring the pen can fail as well; the inner handler makes sure the caller still gets
      // false.
      try {
        canvas.setDrawWidth(w0);
      } catch (const std::exception&) {
      }
    }
    return false;
  }
}

// The extents are used without the scale factors, and neither Cls nor Scale is called, so curves
// already on the canvas stay.
bool DrawAxisCross(PictureBox& canvas, const AxisSettings& s) {
  Integer w0 = 0;
  try {
    canvas.setForeColor(s.axisColor);
    canvas.setDrawWidth(s.curveWidth);
    w0 = canvas.DrawWidth();
    canvas.setDrawWidth(s.axisWidth);
    canvas.Line(static_cast<Single>(-s.ax), 0, static_cast<Single>(s.bx), 0, static_cast<long>(s.axisColor));
    canvas.Line(0, static_cast<Single>(-s.by), 0, static_cast<Single>(s.ay), static_cast<long>(s.axisColor));
    canvas.setDrawWidth(w0);
    return true;
  } catch (const std::exception&) {
    if (w0 > 0) {
      try {
        canvas.setDrawWidth(w0);
      } catch (const std::exception&) {
      }
    }
    return false;
  }
}

}  // namespace kv
