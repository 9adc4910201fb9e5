/*
 * Follows the root window's _NET_ACTIVE_WINDOW property and runs the callback when a change of it
 * names a window outside the program's own id range. The constructor interns the atom, reads the
 * first value without reporting it and installs the filter; from then on each change refreshes
 * active_, which elsewhereOrNone answers from. While atom_ is 0 the watch is idle: no filter is
 * installed and readActive gives 0.
 */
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

ActiveWindowWatch::ActiveWindowWatch(std::function<void(quintptr)> elsewhere) : elsewhere_(std::move(elsewhere)) {
  xcb_connection_t* c = Connection();
  if (!c) return;
  // Every window of the program is made on Qt's one connection, with an id
  // from the range the server gave it.
  idBase_ = xcb_get_setup(c)->resource_id_base;
  idMask_ = xcb_get_setup(c)->resource_id_mask;
  static constexpr char kName[] = "_NET_ACTIVE_WINDOW";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr);
  if (!atom) return;
  atom_ = atom->atom;
  std::free(atom);
  active_ = readActive();
  // Qt selects the root window's property changes for its own needs, so
  // the change of this one comes along with them.
  QCoreApplication::instance()->installNativeEventFilter(this);
}

ActiveWindowWatch::~ActiveWindowWatch() {
  // A non-zero atom_ tells that the constructor got as far as installing the filter.
  if (atom_ && QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool ActiveWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || !atom_) return false;
  const auto* e = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event another client sent; it is masked off so that only the type is
  // compared.
  if ((e->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) return false;
  const auto* p = static_cast<const xcb_property_notify_event_t*>(message);
  xcb_connection_t* c = Connection();
  if (p->atom != atom_ || !c || p->window != xcb_setup_roots_iterator(xcb_get_setup(c)).data->root) return false;
  // A deleted property has no value left to read, so it counts as no active window.
  const quintptr active = p->state == XCB_PROPERTY_NEW_VALUE ? readActive() : 0;
  active_ = active;
  if (active != 0 && !ownWindow(active)) elsewhere_(active);
  return false;
}

quintptr ActiveWindowWatch::readActive() const {
  xcb_connection_t* c = Connection();
  if (!c || !atom_) return 0;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  xcb_window_t active = XCB_NONE;
  xcb_get_property_reply_t* r =
      xcb_get_property_reply(c, xcb_get_property(c, 0, root, atom_, XCB_ATOM_WINDOW, 0, 1), nullptr);
  // A missing property or one of another type comes back with an empty value, and active stays
  // XCB_NONE.
  if (r && xcb_get_property_value_length(r) >= static_cast<int>(sizeof active))
    std::memcpy(&active, xcb_get_property_value(r), sizeof active);
  std::free(r);
  return active;
}

bool ActiveWindowWatch::ownWindow(quintptr window) const {
  // The bits outside the mask are the same for all ids of one connection: with base 0x4600000 and
  // mask 0x1fffff, 0x4600007 is the program's own and 0x4800007 is not.
  return idMask_ != 0 && (window & ~static_cast<quintptr>(idMask_)) == idBase_;
}

}  // namespace kv
