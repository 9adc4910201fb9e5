#include "platform/model/picture_cache.h"

#include <sys/stat.h>

#include <algorithm>

namespace kv {

namespace {

// Older than this when read, a file cannot have been written again within
// the same tick of the file system's clock (two seconds on the coarsest).
constexpr std::int64_t kSettleNanoseconds = 2'000'000'000;

std::int64_t Nanoseconds(std::int64_t sec, std::int64_t nsec) { return sec * 1'000'000'000 + nsec; }

// The same pixels wherever on the surface: only the place differs.
bool SameScaling(const std::optional<Surface::PictureTarget>& kept, const Surface::PictureTarget& t) {
  return kept && kept->width == t.width && kept->height == t.height && kept->mirrorX == t.mirrorX &&
         kept->mirrorY == t.mirrorY && kept->visibleLeft == t.visibleLeft && kept->visibleTop == t.visibleTop &&
         kept->visibleWidth == t.visibleWidth && kept->visibleHeight == t.visibleHeight;
}

}  // namespace

bool PictureCache::StampOf(const std::string& path, Stamp& stamp, std::timespec& now) {
  ::clock_gettime(CLOCK_REALTIME, &now);
  struct stat st {};
  // The name as LoadPicture opens it.
  if (::stat(Cp1252ToUtf8(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  stamp.device = st.st_dev;
  stamp.inode = st.st_ino;
  stamp.length = st.st_size;
  stamp.modifiedSec = st.st_mtim.tv_sec;
  stamp.modifiedNsec = st.st_mtim.tv_nsec;
  stamp.changedSec = st.st_ctim.tv_sec;
  stamp.changedNsec = st.st_ctim.tv_nsec;
  return true;
}

kv::Image PictureCache::read(const std::string& path) {
  ++reads_;
  return LoadPicture(path);
}

kv::Image PictureCache::refresh(Entry& e, const std::string& path) {
  Stamp stamp;
  std::timespec now{};
  const bool stamped = !path.empty() && StampOf(path, stamp, now);
  if (stamped && e.known && e.settled && e.path == path && e.stamp == stamp) return kv::Image();
  // Taken before reading: a file that changes while it is read shows
  // another stamp at the next use.
  e = Entry();
  if (path.empty()) return kv::Image();
  kv::Image picture = read(path);
  e.path = path;
  e.stamp = stamp;
  e.known = stamped;
  const std::int64_t written = std::max(Nanoseconds(stamp.modifiedSec, stamp.modifiedNsec),
                                         Nanoseconds(stamp.changedSec, stamp.changedNsec));
  e.settled = stamped && Nanoseconds(now.tv_sec, now.tv_nsec) - written > kSettleNanoseconds;
  e.width = picture.widthPixels();
  e.height = picture.heightPixels();
  return picture;
}

std::pair<int, int> PictureCache::Size(int entry, const std::string& path) {
  if (!enabled_) {
    if (path.empty()) return {0, 0};
    const kv::Image picture = read(path);
    return {picture.widthPixels(), picture.heightPixels()};
  }
  Entry& e = entries_.at(static_cast<std::size_t>(entry));
  refresh(e, path);
  return {e.width, e.height};
}

void PictureCache::Draw(int entry, Surface& surface, const std::string& path, Single x, Single y, Single width,
                        Single height) {
  if (!enabled_ || path.empty()) {
    surface.PaintPicture(path.empty() ? kv::Image() : read(path), x, y, width, height);
    return;
  }
  Entry& e = entries_.at(static_cast<std::size_t>(entry));
  kv::Image picture = refresh(e, path);
  const std::optional<Surface::PictureTarget> target = surface.pictureTarget(e.width, e.height, x, y, width, height);
  if (!target) return;
  if (!SameScaling(e.target, *target)) {
    // Another size or place: the unchanged file is read again rather than
    // kept whole, which would take 64 MB for a picture of 4096 x 4096.
    if (picture.isNull()) picture = read(path);
    e.scaled = Surface::ScaledPicture(picture, *target);
    e.target = target;
  }
  surface.PaintScaledPicture(e.scaled, *target);
}

}  // namespace kv
