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
  // `named` runs each time the window manager names a window active
  // (_NET_ACTIVE_WINDOW on the root window), with its X window (0: none).
  // Nothing without an X server (another platform).
  explicit ActiveWindowWatch(std::function<void(quintptr)> named);
  ~ActiveWindowWatch() override;
  ActiveWindowWatch(const ActiveWindowWatch&) = delete;
  ActiveWindowWatch& operator=(const ActiveWindowWatch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  std::function<void(quintptr)> named_;
  quint32 atom_ = 0;
};

}  // namespace kv
