// Korvilon: starts the program on the Qt services.
#include <QApplication>

#include <cstddef>
#include <cstdlib>
#include <string>

#include "app/shell.h"
#include "common/program_end.h"
#include "common/program.h"
#include "platform/model/window_system.h"
#include "platform/qt/font_set_up.h"
#include "platform/qt/pages_ahead.h"
#include "platform/qt/presenter.h"
#include "platform/qt/qt_services.h"

namespace {

// The windows place themselves from their position files, which a Wayland
// session does not allow; the program runs through XWayland where it is there.
void PreferXWayland() {
  if (std::getenv("QT_QPA_PLATFORM")) return;
  const char* session = std::getenv("XDG_SESSION_TYPE");
  const bool wayland = (session && std::string(session) == "wayland") || std::getenv("WAYLAND_DISPLAY");
  if (wayland && std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "xcb", 0);
}

}  // namespace

int main(int argc, char** argv) {
  PreferXWayland();
  // The fonts' set-up, which the first measuring of a text would otherwise
  // wait for, runs beside the rest of the start.
  kv::FontSetUpAhead fonts;
  // The pages the first painting will use, touched beside the start.
  kv::PagesAhead pages(std::size_t{3} << 20);
  QApplication app(argc, argv);
  fonts.applicationMade();
  QApplication::setApplicationName("Korvilon");
  kv::Program program(kv::MakeQtServices());
  kv::RegisterProgramWindows(program);
  // The widgets follow the window model from before the start-up loads the
  // main window; the program ends when its code ends it, or with status 0
  // when no window is loaded any more. The presenter waits for the fonts
  // only where it first measures a text.
  kv::Presenter presenter(program.windows(), [&fonts, &pages] {
    fonts.finish();
    pages.release();
  });
  kv::StartProgram(program);
  const int status = app.exec();
  // Every end of the program's own deletes these already; an end by the
  // window system (no window loaded any more) must not leave them either.
  kv::DeleteTemporaryFiles(program);
  return status;
}
