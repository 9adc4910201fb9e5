// Pictures that a window draws again and again from the same files, such as
// the paint window's picture slots, which every press redraws: each entry
// keeps its file's picture size and the visible part of the picture as last
// scaled, and draws that again while neither the file nor the place changed.
//
// A file counts as unchanged while its device, inode, length, modification
// and change times all stay. A file written less than two seconds before it
// was read is read again at its next use: the file system's clock may not
// tick between two writes, and then all of these can stay.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/model/surface.h"

namespace kv {

class PictureCache {
 public:
  explicit PictureCache(int entries) : entries_(static_cast<std::size_t>(entries)) {}

  // The width and height in pixels of the picture in path (0 by 0 for no
  // path); fails as LoadPicture does.
  std::pair<int, int> Size(int entry, const std::string& path);
  // Draws as surface.PaintPicture(LoadPicture(path), x, y, width, height)
  // does, to the pixel, and fails as they do.
  void Draw(int entry, Surface& surface, const std::string& path, Single x, Single y, Single width, Single height);

  // Off, every use reads and scales the picture anew.
  void setEnabled(bool on) { enabled_ = on; }
  // Picture files read so far.
  long reads() const { return reads_; }

 private:
  struct Stamp {
    std::uint64_t device = 0, inode = 0;
    std::int64_t length = 0;
    std::int64_t modifiedSec = 0, modifiedNsec = 0, changedSec = 0, changedNsec = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct Entry {
    std::string path;
    bool known = false;    // stamp and size belong to path
    bool settled = false;  // the file was older than two seconds when read
    Stamp stamp;
    int width = 0, height = 0;
    std::optional<Surface::PictureTarget> target;  // what scaled was made for (its place aside)
    kv::Image scaled;
  };

  static bool StampOf(const std::string& path, Stamp& stamp, std::timespec& now);
  // Reads the picture unless the entry holds its file unchanged; the
  // picture when it was read, else a null image.
  kv::Image refresh(Entry& e, const std::string& path);
  kv::Image read(const std::string& path);

  std::vector<Entry> entries_;
  bool enabled_ = true;
  long reads_ = 0;
};

}  // namespace kv
