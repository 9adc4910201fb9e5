// Cost of the drawing surface: 100,000 Line calls on a picture box, as the
// plot module draws a dense curve. Prints milliseconds per run.
#include <QGuiApplication>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/model/form.h"
#include "platform/model/picture_box.h"
#include "platform/model/window_system.h"
#include "platform/testing/headless.h"

namespace {

class Canvas : public kv::Form {
 public:
  explicit Canvas(kv::WindowSystem& ws) : Form(ws, "frmBench"), pic(add<kv::PictureBox>("P1")) {
    pic.Move(0, 0, 800 * 15, 600 * 15);
  }
  kv::PictureBox& pic;
};

double runLines(kv::PictureBox& pic, bool autoRedraw, kv::Integer width, int count) {
  pic.setAutoRedraw(autoRedraw);
  pic.setDrawWidth(width);
  pic.Scale(-10, 10, 10, -10);
  pic.Cls();
  unsigned state = 12345;
  auto next = [&state] {
    state = state * 1103515245u + 12345u;
    return static_cast<float>((state >> 8) % 20001) / 1000.0f - 10.0f;
  };
  const auto start = std::chrono::steady_clock::now();
  float x = next(), y = next();
  for (int i = 0; i < count; ++i) {
    const float nx = next(), ny = next();
    pic.Line(x, y, nx, ny, 0xFF0000);
    x = nx;
    y = ny;
  }
  (void)pic.composedImage();  // includes finishing the drawing
  const auto end = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(end - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QGuiApplication app(argc, argv);
  kv::Services services = kv::MakeHeadlessServices("/tmp");
  kv::WindowSystem ws(services);
  ws.registerClass("frmBench", [](kv::WindowSystem& w) { return std::make_unique<Canvas>(w); });
  Canvas& c = ws.form<Canvas>("frmBench");
  constexpr int kLines = 100000;
  std::printf("100000 Line calls, 800 x 600 pixels, user scale:\n");
  std::printf("  persistent, width 1: %8.1f ms\n", runLines(c.pic, true, 1, kLines));
  std::printf("  overlay,    width 1: %8.1f ms\n", runLines(c.pic, false, 1, kLines));
  std::printf("  persistent, width 4: %8.1f ms\n", runLines(c.pic, true, 4, kLines));
  // Short segments, as a sampled curve gives them.
  c.pic.setAutoRedraw(true);
  c.pic.setDrawWidth(1);
  c.pic.Cls();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < kLines; ++i) {
    const float t0 = -10.0f + 20.0f * i / kLines, t1 = -10.0f + 20.0f * (i + 1) / kLines;
    c.pic.Line(t0, 5.0f * std::sin(t0), t1, 5.0f * std::sin(t1), 0x0000FF);
  }
  (void)c.pic.composedImage();
  const auto end = std::chrono::steady_clock::now();
  std::printf("  curve segments:      %8.1f ms\n", std::chrono::duration<double, std::milli>(end - start).count());
  return 0;
}
