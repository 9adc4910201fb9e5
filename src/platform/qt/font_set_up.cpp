#include "platform/qt/font_set_up.h"

#include <fontconfig/fontconfig.h>

#include <QBuffer>
#include <QFontDatabase>
#include <QImageReader>
#include <QStringList>

namespace kv {

FontSetUpAhead::FontSetUpAhead() : thread_([this] { run(); }) {}

FontSetUpAhead::~FontSetUpAhead() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  finish();
}

void FontSetUpAhead::applicationMade() {
  {
    std::lock_guard lock(mutex_);
    applicationMade_ = true;
  }
  changed_.notify_all();
  // The first menu bar's standard icons make Qt load every picture plugin
  // to ask it of its format; asked here first, the plugins Qt loaded are
  // its own for the rest of the run.
  pictures_ = std::thread([] {
    QBuffer none;
    none.open(QIODevice::ReadOnly);
    QImageReader probe(&none, "png");
    (void)probe.canRead();
  });
}

void FontSetUpAhead::finish() {
  if (thread_.joinable()) thread_.join();
  if (pictures_.joinable()) pictures_.join();
}

void FontSetUpAhead::run() {
  // Loads the configuration fontconfig keeps for the process; Qt's own call
  // later finds it made.
  FcInit();
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return applicationMade_ || ending_; });
  if (!applicationMade_) return;
  lock.unlock();
  // Any query makes the whole list once, under the database's own lock.
  (void)QFontDatabase::families();
}

}  // namespace kv
