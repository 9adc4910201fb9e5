// Whether a window covers controls of another on the screen, for the tests
// of windows placed beside their owners.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/model/control.h"
#include "platform/model/flex_grid.h"
#include "platform/model/form.h"

namespace kv::test {

// The names of the owner's visible controls, among those given, that the
// window covers on the screen (screen twips; controls inside frames too; of
// a grid, its rows and columns).
inline std::vector<std::string> CoveredControls(const Form& window, const Form& owner,
                                                const std::vector<const Control*>& controls) {
  std::vector<std::string> covered;
  for (const Control* c : controls) {
    if (!c->effectivelyVisible()) continue;
    Single left = owner.Left() + owner.frameLeft() + c->Left(), top = owner.Top() + owner.frameTop() + c->Top();
    for (const Control* in = c->Container(); in; in = in->Container()) {
      left += in->Left();
      top += in->Top();
    }
    Single width = c->Width(), height = c->Height();
    if (const auto* grid = dynamic_cast<const FlexGrid*>(c)) {
      width = std::min(width, grid->totalWidth());
      height = std::min(height, grid->totalHeight());
    }
    const bool apart = window.Left() >= left + width || left >= window.Left() + window.Width() ||
                       window.Top() >= top + height || top >= window.Top() + window.Height();
    if (!apart) covered.push_back(c->Name());
  }
  return covered;
}

}  // namespace kv::test
