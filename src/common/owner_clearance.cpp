#include "common/owner_clearance.h"

#include <algorithm>

#include "common/skip_on_error.h"
#include "platform/model/command_button.h"
#include "platform/model/control.h"
#include "platform/model/editable_control.h"
#include "platform/model/flex_grid.h"
#include "platform/model/form.h"
#include "platform/model/list_box.h"
#include "platform/model/window_system.h"
#include "platform/services/services.h"

namespace kv {

namespace {

// The grid of places tried over the whole screen, in twips (8 pixels).
constexpr Single kSearchStep = 120;

double Overlap(const ScreenRect& a, const ScreenRect& b) {
  const double w = std::min(a.left + a.width, b.left + b.width) - std::max(a.left, b.left);
  const double h = std::min(a.top + a.height, b.top + b.height) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// Within the screen as far as the window fits on it, with the frame drawn
// around it (a window against an edge stays there).
ScreenRect OnScreen(ScreenRect r, const IScreen& screen, const EdgeAllowance& edges) {
  r.left = std::max<Single>(-edges.left, std::min<Single>(r.left, screen.Width() - r.width + edges.right));
  r.top = std::max<Single>(-edges.top, std::min<Single>(r.top, screen.Height() - r.height + edges.bottom));
  return r;
}

}  // namespace

std::vector<ScreenRect> ControlsToKeepClear(const Form& owner) {
  std::vector<ScreenRect> rects;
  for (const auto& c : owner.controls()) {
    // Buttons and input fields must show whole; a grid or list may lose its edge.
    const bool button =
        dynamic_cast<const CommandButton*>(c.get()) != nullptr || dynamic_cast<const EditableControl*>(c.get()) != nullptr;
    const bool area = dynamic_cast<const FlexGrid*>(c.get()) != nullptr || dynamic_cast<const ListBox*>(c.get()) != nullptr;
    if (!(button || area) || !c->effectivelyVisible()) continue;
    Single left = c->Left(), top = c->Top();
    for (const Control* in = c->Container(); in; in = in->Container()) {
      left += in->Left();
      top += in->Top();
    }
    Single width = c->Width(), height = c->Height();
    // Of a grid, the rows and columns it has; below and beside them is background.
    if (const auto* grid = dynamic_cast<const FlexGrid*>(c.get())) {
      width = std::min(width, grid->totalWidth());
      height = std::min(height, grid->totalHeight());
    }
    rects.push_back({owner.Left() + owner.frameLeft() + left, owner.Top() + owner.frameTop() + top, width, height,
                     button});
  }
  return rects;
}

std::vector<ScreenRect> SiblingsToKeepClear(const Form& window, const Form& owner,
                                            std::initializer_list<const Form*> passOver) {
  std::vector<ScreenRect> rects;
  for (const Form* f : owner.windows().allForms()) {
    // A window the owner keeps in front (one the user fills in for a run,
    // hidden when the run ends) is passed over.
    if (f == &window || f == &owner || !f->IsLoaded() || !f->Visible() || f->WindowState() != vbNormal ||
        f->ownerName() != owner.ClassName() || f->staysInFrontOfOwner() ||
        std::find(passOver.begin(), passOver.end(), f) != passOver.end())
      continue;
    // The whole window counts as one control that must show whole, its
    // own buttons and fields besides.
    rects.push_back({f->Left(), f->Top(), f->Width(), f->Height(), true});
    for (const ScreenRect& r : ControlsToKeepClear(*f)) rects.push_back(r);
  }
  return rects;
}

namespace {

void KeepClear(Form& window, const Form& owner, const IScreen& screen, std::initializer_list<const Form*> alsoClear,
               std::initializer_list<const Form*> passOver, bool evenWhereTheUserPutIt) {
  window.setOwnerName(owner.ClassName());
  if (!owner.Visible() || window.WindowState() != vbNormal) return;
  if (window.placedByUser() && !evenWhereTheUserPutIt) return;
  std::vector<ScreenRect> keep = ControlsToKeepClear(owner);
  for (const ScreenRect& r : SiblingsToKeepClear(window, owner, passOver)) keep.push_back(r);
  for (const Form* f : alsoClear)
    if (f != &window) keep.push_back({f->Left(), f->Top(), f->Width(), f->Height(), true});
  // A button or field partly hidden is worse than any part of a grid: they
  // count whole, ahead of the area hidden.
  auto covered = [&](const ScreenRect& r) {
    double buttons = 0, area = 0;
    for (const ScreenRect& k : keep) {
      const double o = Overlap(r, k);
      if (o > 0 && k.button) buttons += 1;
      area += o;
    }
    return buttons * 1e18 + area;
  };
  const Single w = window.Width(), h = window.Height();
  const EdgeAllowance edges = window.screenEdgeAllowance();
  // Its own place, where a part beyond the screen's edge comes back onto it.
  const ScreenRect here = OnScreen({window.Left(), window.Top(), w, h}, screen, edges);
  const bool moved = here.left != window.Left() || here.top != window.Top();
  if (covered(here) == 0) {
    if (moved) SkipOnError([&] { window.Move(here.left, here.top); });
    return;
  }
  const Single ownerRight = owner.Left() + owner.Width(), ownerBottom = owner.Top() + owner.Height();
  const Single farLeft = screen.Width() - w, farTop = screen.Height() - h;
  const ScreenRect candidates[] = {
      {ownerRight, here.top, w, h},      {owner.Left() - w, here.top, w, h}, {here.left, ownerBottom, w, h},
      {here.left, owner.Top() - h, w, h}, {farLeft, farTop, w, h},           {0, farTop, w, h},
      {farLeft, 0, w, h},                {0, 0, w, h},
  };
  ScreenRect best = here;
  double least = covered(here);
  for (const ScreenRect& c : candidates) {
    const ScreenRect r = OnScreen(c, screen, edges);
    const double cover = covered(r);
    if (cover < least) {
      least = cover;
      best = r;
      if (cover == 0) break;
    }
  }
  // On a small screen none of them may be clear while a place over the
  // owner's lists or background is: the place anywhere on the screen that
  // covers least, the one nearest to its own among equals.
  if (least > 0) {
    double nearest = 0;
    for (Single top = 0;; top = std::min(top + kSearchStep, std::max<Single>(0, farTop))) {
      for (Single left = 0;; left = std::min(left + kSearchStep, std::max<Single>(0, farLeft))) {
        const ScreenRect r{left, top, w, h};
        const double cover = covered(r);
        const double dx = left - here.left, dy = top - here.top, distance = dx * dx + dy * dy;
        if (cover < least || (cover == least && distance < nearest)) {
          least = cover;
          nearest = distance;
          best = r;
        }
        if (left >= farLeft) break;
      }
      if (top >= farTop) break;
    }
  }
  if (moved || best.left != here.left || best.top != here.top)
    SkipOnError([&] { window.Move(best.left, best.top); });
}

}  // namespace

void KeepOwnerControlsClear(Form& window, const Form& owner, const IScreen& screen,
                            std::initializer_list<const Form*> alsoClear, std::initializer_list<const Form*> passOver) {
  KeepClear(window, owner, screen, alsoClear, passOver, false);
}

void KeepClearOfWindowGoneBackTo(Form& window, const Form& owner, const IScreen& screen) {
  KeepClear(window, owner, screen, {}, {}, true);
}

void KeepOnScreen(Form& window, const IScreen& screen) {
  if (window.WindowState() != vbNormal) return;
  const ScreenRect r =
      OnScreen({window.Left(), window.Top(), window.Width(), window.Height()}, screen, window.screenEdgeAllowance());
  if (r.left != window.Left() || r.top != window.Top()) window.Move(r.left, r.top);
}

void ShowBesideOwner(Form& window, const Form& owner, const IScreen& screen) {
  window.setOwnerName(owner.ClassName());
  const bool appears = !window.Visible();
  window.Show();
  if (appears) KeepOwnerControlsClear(window, owner, screen);
}

void HandKeysToOwner(const Form& window) {
  if (window.ownerName().empty()) return;
  if (Form* owner = window.windows().loadedForm(window.ownerName()); owner && owner->Visible()) owner->FocusHome();
}

}  // namespace kv
