// A window the program places beside another (a result window, the docked
// smart calculator) must not hide that window's command buttons, input
// fields or grids: on a small screen the usual place can lie right over them.
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/runtime/vb.h"

namespace kv {

class Form;
class IScreen;

struct ScreenRect {
  Single left = 0, top = 0, width = 0, height = 0;
  bool button = false;
};

// The owner's visible command buttons and input fields (`button`), the
// rows and columns of its visible grids and its visible lists, in screen
// twips.
std::vector<ScreenRect> ControlsToKeepClear(const Form& owner);

// The other windows that belong to `owner` and are shown beside it (a value
// list beside the extrema list, a result window beside the docked smart
// calculator): each whole (`button`), and its controls as above. Not a
// window kept in front of the owner (Form::staysInFrontOfOwner), nor one
// `passOver` names.
std::vector<ScreenRect> SiblingsToKeepClear(const Form& window, const Form& owner,
                                            std::initializer_list<const Form*> passOver = {});

// Makes `window` belong to `owner` (Form::ownerName). Leaves it where it is
// when the user put it there or when it lies on the screen and covers none
// of those controls of the owner nor the owner's other windows in view
// (SiblingsToKeepClear) but those `passOver` names (a twin placed beside it
// next), nor the windows `alsoClear` names, shown or about to be (each
// whole, as a sibling). Otherwise moves
// it, within the screen, to the first of these places that covers none: its
// own place moved onto the screen, beside the owner on the right, on the
// left, below it, above it, the screen's four corners. Where none of them is
// clear, to the place anywhere on the screen that covers fewest windows,
// buttons and fields, then least area of them and of the grids and lists,
// the one nearest to its own among equals. Passes over a window that cannot
// move (minimised or maximised) and an owner that is not shown.
void KeepOwnerControlsClear(Form& window, const Form& owner, const IScreen& screen,
                            std::initializer_list<const Form*> alsoClear = {},
                            std::initializer_list<const Form*> passOver = {});

// The user went Back to `owner` and `window` stays in view (the smart
// calculator left open as the transposition window goes): as
// KeepOwnerControlsClear, also where the user put it, since the window he
// goes back to is what he works in now.
void KeepClearOfWindowGoneBackTo(Form& window, const Form& owner, const IScreen& screen);

// Moves `window` onto the screen as far as it fits there, with the frame
// drawn around it (a window against an edge stays there). Passes over a
// window that cannot move (minimised or maximised).
void KeepOnScreen(Form& window, const IScreen& screen);

// Shows `window` beside `owner`: a window that appears now keeps the
// owner's controls clear; one already in view stays where it is.
void ShowBesideOwner(Form& window, const Form& owner, const IScreen& screen);

// The user closed `window` over its owner: the owner in view takes the keys
// in its home field (Form::FocusHome), not on the control that opened the
// window (a run button that Return would run again).
void HandKeysToOwner(const Form& window);

}  // namespace kv
