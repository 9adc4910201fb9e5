/*
 * Places a dialog by trying ranks of candidates, from strict to lenient. Around makes twelve
 * places about a rectangle, and PlaceBeside takes the clear one nearest to the text, first keeping
 * off the window, then off the text alone. If both ranks fail, a scan over the screen looks for
 * the least cover.
 */
#include "platform/qt/dialog_place.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace kv {

namespace {

// The grid of places tried over the whole screen where none beside is clear.
constexpr int kSearchStep = 8;

// QRect's right() is left + width - 1, hence the + 1: on a screen 1920 wide from 0, a dialog 400
// wide asked for at 1700 goes to 1520. The outer max wins for a dialog larger than the screen, so
// its top left corner stays in sight.
QRect OnScreen(QPoint at, QSize size, const QRect& screen) {
  const int x = std::max(screen.left(), std::min(at.x(), screen.right() + 1 - size.width()));
  const int y = std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - size.height()));
  return QRect(QPoint(x, y), size);
}

// The places right of, below, left of and above `r`, each aligned with its
// start, middle and end, moved onto the screen.
std::vector<QRect> Around(const QRect& r, QSize size, const QRect& screen) {
  const int w = size.width(), h = size.height();
  const int xs[] = {r.left(), r.center().x() - w / 2, r.right() + 1 - w};
  const int ys[] = {r.top(), r.center().y() - h / 2, r.bottom() + 1 - h};
  std::vector<QRect> places;
  for (int y : ys) places.push_back(OnScreen({r.right() + 1, y}, size, screen));
  for (int x : xs) places.push_back(OnScreen({x, r.bottom() + 1}, size, screen));
  for (int y : ys) places.push_back(OnScreen({r.left() - w, y}, size, screen));
  for (int x : xs) places.push_back(OnScreen({x, r.top() - h}, size, screen));
  return places;
}

long long Area(const QRect& r) { return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height(); }

long long Distance(const QRect& a, const QRect& b) {
  const long long dx = a.center().x() - b.center().x(), dy = a.center().y() - b.center().y();
  return dx * dx + dy * dy;
}

}  // namespace

QRect PlaceBeside(QSize size, const QRect& window, const QRect& text, const QRect& screen) {
  // The first rank that has a clear place decides, the nearest place there.
  auto nearestClear = [&](const std::vector<QRect>& places, const QRect& keep) {
    // Stays null when no place is clear, which sends the caller on to the next rank. On equal
    // distance the earlier place wins, so right comes before below, left and above.
    QRect best;
    long long nearest = std::numeric_limits<long long>::max();
    for (const QRect& r : places)
      if (!r.intersects(keep) && Distance(r, text) < nearest) {
        nearest = Distance(r, text);
        best = r;
      }
    return best;
  };
  if (QRect r = nearestClear(Around(window, size, screen), window); !r.isNull()) return r;
  std::vector<QRect> places = Around(text, size, screen);
  for (const QRect& r : Around(window, size, screen)) places.push_back(r);
  if (QRect r = nearestClear(places, text); !r.isNull()) return r;
  QRect best = OnScreen(text.topLeft(), size, screen);
  long long least = Area(best & text), nearest = Distance(best, text);
  // The last step is cut short to end flush with the edge: at height 100, a dialog 30 high is
  // tried at 0, 8, ... 64, then 70, where its bottom reaches the screen's and the loop ends.
  for (int y = screen.top();; y = std::min(y + kSearchStep, screen.bottom() + 1 - size.height())) {
    for (int x = screen.left();; x = std::min(x + kSearchStep, screen.right() + 1 - size.width())) {
      const QRect r = OnScreen({x, y}, size, screen);
      const long long cover = Area(r & text), distance = Distance(r, text);
      if (cover < least || (cover == least && distance < nearest)) {
        least = cover;
        nearest = distance;
        best = r;
      }
      if (r.right() >= screen.right()) break;
    }
    if (OnScreen({screen.left(), y}, size, screen).bottom() >= screen.bottom()) break;
  }
  return best;
}

}  // namespace kv
