#include "platform/qt/font_set_up.h"

#include <fontconfig/fontconfig.h>

#include <QFontDatabase>
#include <QStringList>

#include "platform/qt/menu_bar_style.h"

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
  // The first menu bar's icon read without loading Qt's picture plugins.
  UseMenuBarStyle();
}

void FontSetUpAhead::finish() {
  if (thread_.joinable()) thread_.join();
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
