// The reading of a store's file within a store's bounds, as the guard and
// the lists read it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/packed_lines.h"
#include "platform/services/files.h"

namespace kv {

class ListBox;

// Whether the store file holds a line, read as ReadStoreFile reads it (its
// errors alike) without keeping the lines.
bool StoreFileHoldsLines(const std::string& path, ContentDigest* digest, UnendedLine unended = UnendedLine::Given);

// ReadStoreFile into packed lines (a chosen file a Load checks): its
// bounds and errors alike.
PackedLines ReadStoreFilePacked(const std::string& path);

// ReadStoreFile for a list that shows the store: a line the list shows
// already, where the file holds it in the list's order (after a line stored
// on top, or one deleted), is taken from the list instead of being made
// anew, so that a reload of a store of a million lines does not hold its
// old and its new lines at once. Only the first `most` lines are made
// (the others are read for the bounds). The list gives its lines up only
// once the file has read: where it does not (an error thrown), it keeps
// them. The lines given are then the list's no longer; a list whose lines a
// snapshot shares gives copies and keeps its own, unless `letGo`, told the
// lines the list is about to hold, has the holders of the snapshot let it go.
using LetGo = std::function<void(std::span<const std::string_view> next)>;
std::vector<std::string> ReadStoreFileOver(const std::string& path, ListBox& list, std::size_t most,
                                           std::shared_ptr<const std::vector<std::string>>* same,
                                           const LetGo* letGo, ContentDigest& digest,
                                           UnendedLine unended = UnendedLine::Given);

}  // namespace kv
