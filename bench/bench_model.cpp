// Cost of the drawing surface: 100,000 Line calls on a picture box, as the
// plot module draws a dense curve, and two million dots of a data set that
// fall on each pixel about four times, not one after another. Prints
// milliseconds per run.
#include <QGuiApplication>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <vector>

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

// Two million dots of width 3 over the canvas, as a large data set draws
// them: each of the 480,000 pixels about four times, in no order. With
// `once`, each pixel of the same sequence only the first time: what the
// surface costs when every repeated dot is passed over.
double runDots(kv::PictureBox& pic, bool once) {
  pic.setAutoRedraw(true);
  pic.setDrawWidth(3);
  pic.setScaleMode(3);  // pixels
  pic.Cls();
  std::vector<std::uint8_t> seen(800 * 600, 0);
  unsigned state = 12345;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 2'000'000; ++i) {
    state = state * 1103515245u + 12345u;
    const unsigned at = (state >> 8) % (800u * 600u);
    if (once && seen[at]++) continue;
    pic.PSet(static_cast<float>(at % 800), static_cast<float>(at / 800), 0x008000);
  }
  (void)pic.composedImage();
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
  std::printf("2000000 PSet dots of width 3, each pixel about 4 times in no order:\n");
  std::printf("  all dots:             %8.1f ms\n", runDots(c.pic, false));
  std::printf("  each pixel once:      %8.1f ms\n", runDots(c.pic, true));
  return 0;
}
