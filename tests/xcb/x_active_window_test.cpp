// The window manager's naming of the active window as the program reads it:
// another program's window counts; none of the program's own does, also not
// a dialog that was answered and is gone by the time the naming is read (a
// busy window manager names it a while after), which the program would take
// for another program's and ask the activation back from.
#include <cstdlib>
#include <memory>
#include <vector>

#include <QWidget>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "platform/qt/x_active_window.h"
#include "real_program.h"

namespace kv::test {
namespace {

xcb_atom_t ActiveAtom(xcb_connection_t* c) {
  static constexpr char kName[] = "_NET_ACTIVE_WINDOW";
  ServerReply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kName - 1, kName), nullptr), &std::free);
  return atom ? atom->atom : XCB_NONE;
}

// The root window's property set as the window manager sets it.
void NameActive(xcb_connection_t* c, xcb_window_t window) {
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, ServerRoot(c), ActiveAtom(c), XCB_ATOM_WINDOW, 32, 1, &window);
  ServerRoundTrip();
}

TEST(ActiveWindowWatch, AnotherProgramsWindowCountsAndNoneOfTheProgramsOwn) {
  xcb_connection_t* c = Server();
  ASSERT_TRUE(c);
  std::vector<quintptr> named;
  const ActiveWindowWatch watch([&](quintptr w) { named.push_back(w); });
  QWidget window;
  const auto own = static_cast<xcb_window_t>(window.winId());
  auto dialog = std::make_unique<QWidget>();
  const auto gone = static_cast<xcb_window_t>(dialog->winId());
  dialog.reset();
  // Another program's window: made on a connection of its own.
  const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> other(xcb_connect(nullptr, nullptr),
                                                                         &xcb_disconnect);
  ASSERT_FALSE(xcb_connection_has_error(other.get()));
  const xcb_window_t theirs = xcb_generate_id(other.get());
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(other.get())).data;
  xcb_create_window(other.get(), XCB_COPY_FROM_PARENT, theirs, screen->root, 0, 0, 100, 100, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
  std::free(xcb_get_input_focus_reply(other.get(), xcb_get_input_focus(other.get()), nullptr));

  const xcb_window_t before = ServerActiveWindow();
  for (xcb_window_t w : {gone, own, static_cast<xcb_window_t>(XCB_NONE), theirs}) NameActive(c, w);
  const bool seen = WaitUntil([&] { return !named.empty() && named.back() == theirs; });
  NameActive(c, before);
  ASSERT_TRUE(seen) << "another program's window named active went unnoticed";
  EXPECT_EQ(named, std::vector<quintptr>{theirs});
}

}  // namespace
}  // namespace kv::test
