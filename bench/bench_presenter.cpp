// Cost of showing the window model as widgets (offscreen): 100,000 Line
// calls on a shown canvas and 100,000 property writes on a shown window,
// each until the screen shows the result. Prints milliseconds.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/model/check_box.h"
#include "platform/model/command_button.h"
#include "platform/model/form.h"
#include "platform/model/label.h"
#include "platform/model/picture_box.h"
#include "platform/model/text_box.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"
#include "platform/testing/headless.h"

namespace {

class Window : public kv::Form {
 public:
  explicit Window(kv::WindowSystem& ws)
      : Form(ws, "frmBench"), pic(add<kv::PictureBox>("P1")), lbl(add<kv::Label>("Label1")),
        txt(add<kv::TextBox>("Text1")), cmd(add<kv::CommandButton>("cmdRun")), chk(add<kv::CheckBox>("chk")) {
    Move(0, 0, 1000 * 15, 800 * 15);
    pic.Move(0, 1200, 800 * 15, 600 * 15);
    lbl.Move(120, 120, 3000, 300);
    txt.Move(3300, 120, 3000, 330);
    cmd.Move(6600, 120, 1500, 450);
    chk.Move(8400, 120, 1500, 300);
  }
  kv::PictureBox& pic;
  kv::Label& lbl;
  kv::TextBox& txt;
  kv::CommandButton& cmd;
  kv::CheckBox& chk;
};

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Lets the event loop apply the changes and repaint.
void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

void Lines(kv::PictureBox& pic, bool autoRedraw, int count) {
  pic.setAutoRedraw(autoRedraw);
  pic.Scale(-10, 10, 10, -10);
  pic.Cls();
  Settle();
  unsigned state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<float>((state >> 8) % 20001) / 1000.0f - 10.0f;
  };
  const auto start = Clock::now();
  float x = next(), y = next();
  for (int i = 0; i < count; ++i) {
    const float nx = next(), ny = next();
    pic.Line(x, y, nx, ny, 0xFF0000);
    x = nx;
    y = ny;
  }
  const auto drawn = Clock::now();
  Settle();
  const auto shown = Clock::now();
  // Painting the canvas clears its dirty mark: the figures include a real repaint.
  if (pic.dirty()) std::printf("  (the canvas was not repainted)\n");
  std::printf("  %-10s drawing %8.1f ms, repaint %6.1f ms, total %8.1f ms\n", autoRedraw ? "persistent" : "overlay",
              Ms(start, drawn), Ms(drawn, shown), Ms(start, shown));
}

// Writes cycle through a caption, a text, a button caption, a position and a check box.
void Write(Window& w, int i) {
  switch (i % 5) {
    case 0: w.lbl.setCaption("Value " + std::to_string(i)); break;
    case 1: w.txt.setText(std::to_string(i)); break;
    case 2: w.cmd.setCaption(i % 2 ? "Run" : "Stop"); break;
    case 3: w.lbl.setLeft(static_cast<float>(120 + (i % 60) * 15)); break;
    default: w.chk.setValue(i % 2 ? kv::vbChecked : kv::vbUnchecked); break;
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  kv::HeadlessServices headless = kv::MakeHeadless("/tmp");
  kv::WindowSystem ws(headless.services);
  ws.registerClass("frmBench", [](kv::WindowSystem& w) { return std::make_unique<Window>(w); });
  kv::Presenter presenter(ws);
  Window& w = ws.form<Window>("frmBench");
  w.Show();
  Settle();

  constexpr int kCount = 100000;
  std::printf("100000 Line calls on a shown 800 x 600 canvas:\n");
  Lines(w.pic, true, kCount);
  Lines(w.pic, false, kCount);

  std::printf("100000 property writes on a shown window:\n");
  auto start = Clock::now();
  for (int i = 0; i < kCount; ++i) Write(w, i);
  auto written = Clock::now();
  Settle();
  auto shown = Clock::now();
  std::printf("  writes %8.1f ms, widgets and repaint %6.1f ms, total %8.1f ms\n", Ms(start, written),
              Ms(written, shown), Ms(start, shown));

  // For comparison: the widgets brought up to date after every write.
  constexpr int kEach = 10000;
  start = Clock::now();
  for (int i = 0; i < kEach; ++i) {
    Write(w, i);
    presenter.flush();
  }
  shown = Clock::now();
  std::printf("  10000 writes, widgets updated after each: %8.1f ms (%.1f us a write)\n", Ms(start, shown),
              1000.0 * Ms(start, shown) / kEach);
  return 0;
}
