// The smart calculator's edit windows stand beside it while the user stores
// line after line in the calculator: each store shows the open window again
// with the new line, and the window stays where it stood, on the screen,
// beside every host and on a small and a large screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "calc/smart/smallfrm4.h"
#include "common/store_edit_window.h"
#include "platform/model/command_button.h"
#include "platform/model/menu.h"
#include "platform/model/text_box.h"
#include "shell_fixture.h"

namespace kv::test {
namespace {

// A visible window that isn't active gets the focus before the click; a hidden one is clicked
// without it.
void Press(Shell& s, Form& w, const char* control) {
  if (w.Visible() && s.p.windows().activeForm() != &w) w.SetFocus();
  w.namedControl(control).userClick();
}

void Press(Shell& s, const char* window, const char* control) { Press(s, s.window(window), control); }

// Takes the focus back to the calculator first, since the edit window may be the active one. The
// field is emptied so that the keys don't join text left in it, and the "~" SendKeys takes for
// Return ends the line.
void Store(Shell& s, smallfrm4& smart, const std::string& line) {
  if (s.p.windows().activeForm() != &smart) smart.SetFocus();
  smart.smrText1.SetFocus();
  smart.smrText1.setText("");
  s.p.windows().SendKeys(line + "~");
}

struct Place {
  Single left, top, width, height;
  // Compares the four values exactly, with no tolerance, so the smallest shift or resize counts as
  // a move.
  bool operator==(const Place&) const = default;
};
Place PlaceOf(const Form& f) { return {f.Left(), f.Top(), f.Width(), f.Height()}; }

TEST(StoredBeside, TheEditWindowStaysWhereItStoodOnTheScreen) {
  const struct {
    const char* name;
    std::function<void(Shell&)> open;
    const char* window;
    const char* smartMenu;
  } hosts[] = {
      {"end capital", [](Shell& s) { Press(s, "FormH", "cmdZins"); Press(s, "FormZR", "cmdZZ"); }, "Form2", "mnuRechner2"},
      {"universal", [](Shell& s) { Press(s, "FormH", "cmdfRechner"); }, "form4", "mnusmartRechner"},
  };
  // Sizes in twips, 15 to a pixel: 1024 pixels are 15360, and the trace below divides by 15 to
  // name the screen by its pixels.
  const struct { float width, height; } screens[] = {{1024 * 15.0f, 768 * 15.0f}, {1920 * 15.0f, 1080 * 15.0f}};
  for (const auto& screen : screens)
    for (const auto& h : hosts)
      for (const char* button : {"cmdEdit1", "cmdEdit2"}) {
        SCOPED_TRACE(std::string(h.name) + ", " + button + " on " + std::to_string(static_cast<int>(screen.width / 15)));
        Shell s(screen.width, screen.height);
        s.start();
        h.open(s);
        Press(s, h.window, h.smartMenu);
        auto& smart = s.p.windows().form<smallfrm4>("smallfrm4");
        Store(s, smart, "1+1");
        Press(s, smart, button);
        Form& edit = s.window(button == std::string("cmdEdit1") ? "frmSmartEdit1" : "frmSmartEdit2");
        ASSERT_TRUE(edit.Visible());
        // Taken once, before the loop: each later place is compared with this one and not with the
        // one before it, so small shifts can't add up unnoticed.
        const Place first = PlaceOf(edit);
        for (const char* line : {"2+2", "3+3", "A=4"}) {
          Store(s, smart, line);
          EXPECT_TRUE(edit.Visible()) << line;
          const Place now = PlaceOf(edit);
          EXPECT_EQ(now, first) << line << ": " << now.left << "," << now.top << " was " << first.left << ","
                                << first.top;
          // Equality alone would pass a window that stood too low from the beginning, so its
          // bottom edge is held to the screen's height plus the allowance.
          EXPECT_LE(now.top + now.height, screen.height + edit.screenEdgeAllowance().bottom) << line;
        }
      }
}

}  // namespace
}  // namespace kv::test
