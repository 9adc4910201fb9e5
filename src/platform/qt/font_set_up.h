// The font system's set-up begun on a thread of its own at the program's
// start. Any window with text needs it before its first measuring: the
// font configuration read and parsed, then Qt's list of installed fonts.
// Begun first thing, this runs beside the connection to the window server
// and the program's own set-up instead of after them; what the windows
// then measure and draw is unchanged (the same configuration, the same
// list, the same fonts chosen). The first menu bar's icon needs no picture
// plugin (`MenuBarStyle`).
#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace kv {

class FontSetUpAhead {
 public:
  // Starts reading the font configuration at once.
  FontSetUpAhead();
  // Waits for the thread; where the application never came, it goes
  // without making Qt's font list.
  ~FontSetUpAhead();
  FontSetUpAhead(const FontSetUpAhead&) = delete;
  FontSetUpAhead& operator=(const FontSetUpAhead&) = delete;

  // The QApplication exists: the thread goes on to make Qt's list of the
  // installed fonts (Qt's font database guards itself, so a measuring on
  // the main thread meanwhile waits for the list rather than making it
  // twice); the application gets the style whose menu bars load no
  // picture plugin.
  void applicationMade();
  // Waits until the set-up is done; before anything measures a text, so
  // that the thread is done with Qt long before the application ends.
  void finish();

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable changed_;
  bool applicationMade_ = false;
  bool ending_ = false;
  std::thread thread_;  // last: starts once the rest is made
};

}  // namespace kv
