/*
 * Gives two stacked list boxes one equal height above an edit control, or grows the window when
 * the room cannot hold a row for each.
 */
#include "common/store_lists_fit.h"

#include <algorithm>

#include "platform/model/form.h"
#include "platform/model/list_box.h"

namespace kv {

Single StoreListRow(const Form& window, const ListBox& list) {
  const ITextMetrics* metrics = window.services().textMetrics.get();
  return metrics ? metrics->TextHeight("Ag", list.Font()) + 60 : 300;
}

void FitStoreLists(Form& window, ListBox& upper, ListBox& lower, const Control& edit,
                   const std::function<void()>& placeBetween) {
  const Single row = StoreListRow(window, upper);
  const Single between = lower.Top() - (upper.Top() + upper.Height());
  const Single room = edit.Top() - 50 - upper.Top() - between;
  if (room < 2 * row) {
    window.setHeight(window.Height() + 2 * row - room);
    return;
  }
  // The return above guarantees room / 2 >= row; std::clamp needs its lower bound not above its
  // upper.
  upper.setHeight(std::clamp(upper.Height(), row, room / 2));
  lower.setHeight(upper.Height());
  placeBetween();
}

}  // namespace kv
