// Another program's window on the screen beside Korvilon, as a user has one
// (a terminal, a browser): an X client of its own that the window manager
// frames, focuses on a click and falls back to. It prints its window's id
// once mapped ("window 0x..."), then a line for every key it receives
// ("key CODE"), so that a test sees keys that went to it instead of the
// program.
//   other_program X Y WIDTH HEIGHT
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = r ? r->atom : XCB_NONE;
  std::free(r);
  return atom;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: other_program X Y WIDTH HEIGHT\n");
    return 2;
  }
  const auto x = static_cast<int16_t>(std::atoi(argv[1])), y = static_cast<int16_t>(std::atoi(argv[2]));
  const auto w = static_cast<uint16_t>(std::atoi(argv[3])), h = static_cast<uint16_t>(std::atoi(argv[4]));
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) return 1;
  xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const xcb_window_t window = xcb_generate_id(c);
  const uint32_t values[] = {screen->white_pixel,
                             XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_STRUCTURE_NOTIFY};
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, x, y, w, h, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                    screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_EVENT_MASK, values);
  static constexpr char kTitle[] = "Another program";
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof kTitle - 1,
                      kTitle);
  static constexpr char kClass[] = "other\0Other";
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof kClass,
                      kClass);
  // It takes the keyboard as a window of a desktop program does (the input
  // hint), and stands where it asked to (a position the user gave).
  const uint32_t hints[9] = {1, 1};
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
  uint32_t size[18] = {};
  size[0] = 1 | 2;  // USPosition, USSize
  size[1] = static_cast<uint32_t>(x);
  size[2] = static_cast<uint32_t>(y);
  size[3] = w;
  size[4] = h;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                      size);
  const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS"), deleteWindow = Atom(c, "WM_DELETE_WINDOW");
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, protocols, XCB_ATOM_ATOM, 32, 1, &deleteWindow);
  xcb_map_window(c, window);
  xcb_flush(c);
  bool announced = false;
  while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
    switch (e->response_type & 0x7f) {
      case XCB_MAP_NOTIFY:
        if (!announced) {
          std::printf("window 0x%x\n", window);
          std::fflush(stdout);
          announced = true;
        }
        break;
      case XCB_KEY_PRESS:
        std::printf("key %u\n", reinterpret_cast<xcb_key_press_event_t*>(e)->detail);
        std::fflush(stdout);
        break;
      case XCB_CLIENT_MESSAGE:
        if (reinterpret_cast<xcb_client_message_event_t*>(e)->data.data32[0] == deleteWindow) {
          std::free(e);
          xcb_disconnect(c);
          return 0;
        }
        break;
      default:
        break;
    }
    std::free(e);
  }
  xcb_disconnect(c);
  return 0;
}
