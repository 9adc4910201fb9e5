#include "platform/qt/x_active_window.h"

#include <cstdlib>
#include <cstring>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace kv {

namespace {

xcb_connection_t* Connection() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

}  // namespace

ActiveWindowWatch::ActiveWindowWatch(std::function<void(quintptr)> named) : named_(std::move(named)) {
  xcb_connection_t* c = Connection();
  if (!c) return;
  static constexpr char kName[] = "_NET_ACTIVE_WINDOW";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
  if (!atom) return;
  atom_ = atom->atom;
  std::free(atom);
  // Qt selects the root window's property changes for its own needs, so
  // the change of this one comes along with them.
  QCoreApplication::instance()->installNativeEventFilter(this);
}

ActiveWindowWatch::~ActiveWindowWatch() {
  if (atom_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool ActiveWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || !atom_) return false;
  const auto* e = static_cast<const xcb_generic_event_t*>(message);
  if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
  const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
  xcb_connection_t* c = Connection();
  if (p->atom != atom_ || !c || p->window != xcb_setup_roots_iterator(xcb_get_setup(c)).data->root) return false;
  xcb_window_t active = XCB_NONE;
  if (p->state == XCB_PROPERTY_NEW_VALUE) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, p->window, atom_, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (r && xcb_get_property_value_length(r) >= static_cast<int>(sizeof active))
      std::memcpy(&active, xcb_get_property_value(r), sizeof active);
    std::free(r);
  }
  named_(active);
  return false;
}

}  // namespace kv
