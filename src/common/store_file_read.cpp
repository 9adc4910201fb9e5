#include "common/store_file_read.h"

#include <algorithm>
#include <optional>

#include "common/file_content.h"
#include "common/line_text.h"
#include "common/program.h"
#include "common/store_guard.h"
#include "platform/model/list_box.h"

namespace kv {

StoreLineTooLong::StoreLineTooLong(std::size_t number, std::string_view line)
    : VbError(kErrLineTooLong, "a store line is too long"),
      lineNumber(number),
      length(line.size()),
      piece(QuotedPiece(line)) {}

std::string LongLineDetail(Program& program, const StoreLineTooLong& line) {
  return program.txt(Tbl::gTxtGuardMsg, 81) + " " + std::to_string(line.lineNumber) + ": " +
         std::to_string(line.length) + program.txt(Tbl::gTxtGuardMsg, 21) + ", " + std::string(kOpenMark) +
         line.piece + std::string(kCloseMark);
}

bool WithinStoreBounds(std::size_t lines, std::size_t bytes) { return lines <= kMaxReadLines && bytes <= kMaxReadBytes; }

StoreFileText::StoreFileText(const std::string& path, UnendedLine unended)
    : bytes_(ReadFileBytes(path, kMaxReadBytes, kMaxReadLines)) {
  if (unended == UnendedLine::LeftOut) {
    // Up to the last line end: what follows is still being written, but a
    // line already too long is one all the same.
    const std::size_t end = bytes_.find_last_of("\r\n");
    const std::size_t cut = end == std::string::npos ? 0 : end + 1;
    if (bytes_.size() - cut > kMaxStoreLineLength)
      throw StoreLineTooLong(SplitLineViews(std::string_view(bytes_).substr(0, cut)).size() + 1,
                             std::string_view(bytes_).substr(cut));
    bytes_.resize(cut);
  }
  lines_ = SplitLineViews(bytes_);
  // Measured before a line is copied: a line of megabytes is never laid out.
  if (const std::size_t i = FirstOverlongLine(lines_, kMaxStoreLineLength); i < lines_.size())
    throw StoreLineTooLong(i + 1, lines_[i]);
}

FileBasis StoreFileText::basis() const {
  FileBasis basis;
  basis.bytes.add(bytes_);
  return basis;
}

namespace {

// Reads the store file within the bounds of a store's read, each line handed
// to `take` as it is read (`sized` told the file's bytes first, `digest` fed
// them). A line too long ends the lines taken (`tooLong` is told, to let
// them go) and is thrown once the whole file has kept within the bounds of
// bytes and lines, as those are said first.
void ReadStoreLines(const std::string& path, const std::function<void(std::string_view)>& take,
                    const std::function<void(std::size_t)>& sized = {}, const std::function<void()>& tooLong = {},
                    ContentDigest* digest = nullptr, UnendedLine unended = UnendedLine::Given) {
  std::size_t count = 0;
  std::optional<StoreLineTooLong> longLine;
  // A line too long ends the read, also one not ended yet.
  auto tooLongLine = [&](std::string_view line) {
    if (line.size() <= kMaxStoreLineLength) return false;
    longLine.emplace(count, line);
    if (tooLong) tooLong();
    return true;
  };
  ReadFileLines(
      path,
      [&](std::string_view line) {
        if (longLine) return;
        ++count;
        if (!tooLongLine(line)) take(line);
      },
      kMaxReadBytes, kMaxReadLines, sized, digest,
      unended == UnendedLine::LeftOut ? std::function<void(std::string_view)>([&](std::string_view line) {
        if (longLine) return;
        ++count;
        tooLongLine(line);
      })
                                      : nullptr);
  if (longLine) throw *longLine;
}

}  // namespace

bool StoreFileHoldsLines(const std::string& path, ContentDigest* digest, UnendedLine unended) {
  bool any = false;
  ReadStoreLines(path, [&](std::string_view) { any = true; }, {}, {}, digest, unended);
  return any;
}

std::vector<std::string> ReadStoreFile(const std::string& path, ContentDigest* digest, UnendedLine unended) {
  // The lines are made as the file is read: the file's bytes are not held
  // beside them.
  std::vector<std::string> lines;
  ReadStoreLines(
      path, [&](std::string_view line) { lines.emplace_back(line); },
      // Room for as many lines as the file can hold within the bounds: the
      // vector is not moved as it grows, and room it does not fill is never
      // touched.
      [&](std::size_t bytes) { lines.reserve(StoreListRoom(bytes)); },
      [&] { std::vector<std::string>().swap(lines); }, digest, unended);
  return lines;
}

PackedLines ReadStoreFilePacked(const std::string& path) {
  PackedLines lines;
  ReadStoreLines(
      path, [&](std::string_view line) { lines.Add(line); },
      [&](std::size_t bytes) { lines.Reserve(std::min(bytes, kMaxReadLines)); }, [&] { lines = PackedLines(); });
  return lines;
}

std::vector<std::string> ReadStoreFileOver(const std::string& path, ListBox& list, std::size_t most,
                                           std::shared_ptr<const std::vector<std::string>>* same,
                                           const LetGo* letGo, ContentDigest& digest, UnendedLine unended) {
  const std::vector<std::string>& shown = list.items();
  // Per line of the file: the place of the shown line it is, or kFresh with
  // the place among the lines made.
  constexpr std::uint32_t kFresh = std::uint32_t{1} << 31;
  static_assert(kMaxReadLines < kFresh);
  std::vector<std::uint32_t> plan;
  std::vector<std::string> fresh;
  std::size_t next = 0, count = 0, room = 0;
  ReadStoreLines(
      path,
      [&](std::string_view line) {
        if (++count > most) return;
        // The next shown line, or the one after it (one that left the store).
        for (const std::size_t at : {next, next + 1})
          if (at < shown.size() && shown[at] == line) {
            plan.push_back(static_cast<std::uint32_t>(at));
            next = at + 1;
            return;
          }
        plan.push_back(kFresh | static_cast<std::uint32_t>(fresh.size()));
        fresh.emplace_back(line);
      },
      [&](std::size_t bytes) {
        plan.reserve(std::min({bytes, kMaxReadLines, most}));
        room = StoreListRoom(std::min(bytes, most));
      },
      [&] { std::vector<std::string>().swap(fresh); }, &digest, unended);
  const bool shared = list.ItemsShared();
  // The file holds the lines shown, and so does a snapshot: they are not copied.
  if (shared && same && fresh.empty() && plan.size() == shown.size() && count == shown.size()) {
    *same = list.ItemsSnapshot();
    return {};
  }
  if (shared && letGo) {
    std::vector<std::string_view> next;
    next.reserve(plan.size());
    for (const std::uint32_t at : plan) next.emplace_back(at & kFresh ? fresh[at & ~kFresh] : shown[at]);
    (*letGo)(next);
  }
  if (list.ItemsShared()) {
    std::vector<std::string> lines;
    lines.reserve(std::max(room, plan.size() + 1));
    for (const std::uint32_t at : plan) lines.push_back(at & kFresh ? std::move(fresh[at & ~kFresh]) : shown[at]);
    return lines;
  }
  // In the list's own vector: the lines taken over keep their order, so they
  // are packed at its front first, then moved out to their places from the
  // back, between the lines made.
  std::vector<std::string> lines = list.TakeItems();
  std::size_t kept = 0;
  for (const std::uint32_t at : plan)
    if (!(at & kFresh)) {
      if (kept != at) lines[kept] = std::move(lines[at]);
      ++kept;
    }
  if (lines.capacity() < plan.size() + 1) lines.reserve(std::max(room, plan.size() + 1));
  lines.resize(plan.size());
  for (std::size_t i = plan.size(); i-- > 0;) {
    if (plan[i] & kFresh) lines[i] = std::move(fresh[plan[i] & ~kFresh]);
    else if (--kept != i) lines[i] = std::move(lines[kept]);
  }
  return lines;
}

}  // namespace kv
