// The two store lists of a calculator window, formulas above and constants
// below, share the room above the window's edit buttons.
#pragma once

#include <functional>

#include "platform/runtime/vb.h"

namespace kv {

class Control;
class Form;
class ListBox;

// The least height of a store list (twips): a row of its font and the
// list's frame.
Single StoreListRow(const Form& window, const ListBox& list);

// Both lists take the height the layout gave the upper one while they fit
// between its top and 50 twips above `edit`, and never less than a row of
// their font; `placeBetween` then lays out what stands between and below
// them from the upper list's new lower edge. A window too low for a row of
// each grows by what is missing, which lays it out again.
void FitStoreLists(Form& window, ListBox& upper, ListBox& lower, const Control& edit,
                   const std::function<void()>& placeBetween);

}  // namespace kv
