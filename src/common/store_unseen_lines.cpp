#include "common/store_unseen_lines.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>

#include "common/line_order.h"
#include "common/line_text.h"
#include "common/store_guard.h"
#include "platform/model/list_box.h"

namespace kv {

namespace {

using Lines = std::vector<std::string>;

// The lines `now` holds more often than `saw`, in their order.
Lines Beyond(const Lines& now, const Lines& saw) {
  std::vector<std::size_t> onlyNow, onlySaw;
  LineOrder<Lines>::Unmatched(LineOrder<Lines>(now, 0, now.size()), LineOrder<Lines>(saw, 0, saw.size()), onlyNow,
                              onlySaw);
  Lines out;
  out.reserve(onlyNow.size());
  for (const std::size_t i : onlyNow) out.push_back(now[i]);
  return out;
}


}  // namespace

void DropCopyBroughtBack(std::vector<std::string_view>& lines, const std::vector<std::string>& unseen) {
  if (lines.empty()) return;
  const std::string_view line = lines.front();
  if (std::none_of(unseen.begin(), unseen.end(), [&](const std::string& u) { return SameApartFromBlanks(u, line); }))
    return;
  lines.erase(std::remove_if(lines.begin() + 1, lines.end(),
                             [&](std::string_view l) { return SameApartFromBlanks(l, line); }),
              lines.end());
}

bool StoreReadyKeepingUnseen(Program& program, const std::string& path, ListBox& list,
                             const std::function<void()>& reload, std::vector<std::string>& unseen,
                             const std::function<void()>& beforeRead) {
  unseen.clear();
  // Only a read before the change brings lines the user has not seen; the
  // lines shown are shared, not copied, while it reads.
  std::shared_ptr<const Lines> saw;
  if (StoreUnread(program, path, &list) || StoreChangedOutside(program, path, &list)) {
    if (beforeRead) beforeRead();
    saw = list.ItemsSnapshot();
  }
  if (!StoreReady(program, path, &list, reload)) return false;
  if (!saw) return true;
  if (reload) {
    unseen = Beyond(list.items(), *saw);
    return true;
  }
  // Read as the list's own lines are (the lines a report keeps left out);
  // the change is built on this read, so what is written after it is
  // carried as the store's writes carry it.
  if (const std::optional<Lines> file = ReadStore(program, path, &list)) unseen = Beyond(*file, *saw);
  return true;
}

}  // namespace kv
