// Which window the window manager names active, of any program, where the
// program shows on an X server: Qt tells the program only of its own
// windows' activations, not that the keyboard went to another program's
// window while none of its own had it.
#pragma once

#include <functional>

#include <QAbstractNativeEventFilter>
#include <QtGlobal>

namespace kv {

class ActiveWindowWatch : public QAbstractNativeEventFilter {
 public:
  // `elsewhere` runs each time the window manager names a window of another
  // program active (_NET_ACTIVE_WINDOW on the root window), with its X
  // window. Nothing without an X server (another platform).
  explicit ActiveWindowWatch(std::function<void(quintptr)> elsewhere);
  ~ActiveWindowWatch() override;
  ActiveWindowWatch(const ActiveWindowWatch&) = delete;
  ActiveWindowWatch& operator=(const ActiveWindowWatch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

  // Whether the window manager names a window of another program active,
  // or none (as it passes the activation on). False without an X server:
  // the platform's own active window is then what the screen shows.
  bool elsewhereOrNone() const { return atom_ != 0 && (active_ == 0 || !ownWindow(active_)); }

 private:
  // Whether the X window is one the program made, also one it has destroyed
  // since: a busy window manager names a dialog active a while after it was
  // answered and gone.
  bool ownWindow(quintptr window) const;

  // The window named active; 0: none.
  quintptr readActive() const;

  std::function<void(quintptr)> elsewhere_;
  quint32 atom_ = 0;
  quintptr active_ = 0;
  // The ids the X server lets the program's connection give its windows.
  quint32 idBase_ = 0, idMask_ = 0;
};

}  // namespace kv
