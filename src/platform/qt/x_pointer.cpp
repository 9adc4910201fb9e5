/*
 * Asks the X server for the pointer's state in a round trip that waits for the answer, and gives
 * nullopt when there is no connection, screen or reply.
 */
#include "platform/qt/x_pointer.h"

#include <cstdlib>

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

namespace kv {

std::optional<bool> ServerButtonDown() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return std::nullopt;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (!screen) return std::nullopt;
  xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(c, xcb_query_pointer(c, screen->root), nullptr);
  if (!reply) return std::nullopt;
  // Only buttons 1 to 3 count, so wheel steps, which X reports as buttons 4 and 5, do not.
  const bool down = (reply->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3)) != 0;
  std::free(reply);
  return down;
}

}  // namespace kv
