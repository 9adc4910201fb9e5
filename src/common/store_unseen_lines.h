// A change that takes the place of every line a store's list shows (a Load,
// a Clear) replaces what the user saw, never a line the user never saw: a
// line another program wrote that the list does not show yet (carried to
// the file's end by the program's last write, or written since) stays in
// the store, below the change's own lines, and the list shows it then.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class ListBox;
class Program;

// StoreReady (common/store_guard.h) for such a change of the store the list
// holds. `unseen` is given the lines the file holds that the list did not
// show before it (as often as the file holds them more), in the file's
// order: the change writes them after its own lines. Where `reload` fills
// the list from the file they are the lines it brought; without one they
// are read from the file. False as StoreReady. `beforeRead`, where given,
// runs once the file is found to need a read, before the lines the list
// shows are taken as those the user saw (a caller that holds them elsewhere
// gives them back to the list there).
bool StoreReadyKeepingUnseen(Program& program, const std::string& path, ListBox& list,
                             const std::function<void()>& reload, std::vector<std::string>& unseen,
                             const std::function<void()>& beforeRead = {});

// Undo brings back the line the user deleted. Where the read before it
// brought that line back itself (another program put an older copy of the
// file in place), the copy goes: `lines` (the line first) loses the later
// lines that are the line, blanks aside. A copy the user saw stays.
void DropCopyBroughtBack(std::vector<std::string_view>& lines, const std::vector<std::string>& unseen);

}  // namespace kv
