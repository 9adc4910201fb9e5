// The paint window on a fresh headless program: a small screen, a settings
// folder, plain windows for the main, Info and About windows, and helpers
// that paint with the mouse, write picture files and read canvas pixels.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QImage>

#include "common/folder_state.h"
#include "common/program.h"
#include "paint/form3.h"
#include "platform/model/window_system.h"
#include "platform/services/files.h"
#include "support/test_files.h"
#include "support/test_program.h"

namespace kv::test {

constexpr Color kWhite = RGB(255, 255, 255);
constexpr Color kBlue = RGB(0, 0, 255);
constexpr Color kRed = RGB(255, 0, 0);
constexpr Color kGreen = RGB(0, 255, 0);
constexpr Color kBlack = RGB(0, 0, 0);
constexpr Color kYellow = RGB(255, 255, 0);

// 15 twips to the pixel on the fake screen.
constexpr int kTpp = 15;

class PlainWindow : public Form {
 public:
  PlainWindow(WindowSystem& ws, const std::string& cls) : Form(ws, cls) {}
};

inline void Touch(const std::string& path) { ReplaceFile(path, "x"); }

// One program with its paint window loaded and shown.
struct PaintWindow {
  // A canvas of 12000 x 8000 twips: a quarter of its height is 2000.
  explicit PaintWindow(float screenWidth = 12000, float screenHeight = 8000) {
    tp.screen().width = screenWidth;
    tp.screen().height = screenHeight;
    FolderState& s = tp->folders();
    s.gSysFolder = tp.documents + "/KVLsys";
    s.gDeckFolder = s.gSysFolder;
    std::filesystem::create_directories(s.gSysFolder);
    std::filesystem::create_directories(pics());
    WindowSystem& ws = tp->windows();
    for (const char* cls : {"FormH", "frmInfo", "frmAboutKvl"}) {
      const std::string name = cls;
      ws.registerClass(name, [name](WindowSystem& w) { return std::make_unique<PlainWindow>(w, name); });
    }
    Program& p = *tp;
    ws.registerClass("Form3", [&p](WindowSystem& w) { return std::make_unique<Form3>(p, w); });
    w = &ws.form<Form3>("Form3");
    w->Show();
  }

  PaintWindow(const PaintWindow&) = delete;
  PaintWindow& operator=(const PaintWindow&) = delete;

  std::string sys() { return tp->folders().gSysFolder; }
  std::string pics() const { return tp.root / "pics"; }

  // A picture file of w x h pixels: one colour, or the left half first and
  // the right half second.
  std::string Picture(const std::string& name, int wPx, int hPx, Color first, Color second) {
    QImage img(wPx, hPx, QImage::Format_RGB32);
    for (int y = 0; y < hPx; ++y)
      for (int x = 0; x < wPx; ++x) {
        const Color c = x < wPx / 2 ? first : second;
        img.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
      }
    const std::string path = pics() + "/" + name;
    SavePicture(Image(img), path);
    return path;
  }
  std::string Picture(const std::string& name, int wPx, int hPx, Color c) { return Picture(name, wPx, hPx, c, c); }

  static Color At(const QImage& img, Single xTwips, Single yTwips) {
    const QRgb p = img.pixel(static_cast<int>(xTwips / kTpp), static_cast<int>(yTwips / kTpp));
    return RGB(qRed(p), qGreen(p), qBlue(p));
  }
  // What the screen shows, and what the persistent image (saved, snapshotted) holds.
  Color Shown(Single x, Single y) { return At(w->Malen.composedImage().qimage(), x, y); }
  Color Kept(Single x, Single y) { return At(w->Malen.Image().qimage(), x, y); }
  static Color InFile(const std::string& path, Single x, Single y) { return At(LoadPicture(path).qimage(), x, y); }

  // Mouse input on the canvas at a point in twips.
  void Press(Integer button, Single x, Single y) { w->Malen.userMouseDown(button, 0, Px(x), Px(y)); }
  void Drag(Integer button, Single x, Single y) { w->Malen.userMouseMove(button, 0, Px(x), Px(y)); }
  void Release(Integer button, Single x, Single y) { w->Malen.userMouseUp(button, 0, Px(x), Px(y)); }
  // One stroke: press, one disc at the point, release.
  void Stroke(Single x, Single y, Integer button = vbLeftButton) {
    Press(button, x, y);
    Drag(button, x, y);
    Release(button, x, y);
  }
  // Presses land on whole pixels: tests choose points on multiples of 15 twips.
  static int Px(Single twips) { return static_cast<int>(std::lround(twips / kTpp)); }

  // Picture n loaded through its menu with the dialog answering path.
  void LoadPictureInto(int n, const std::string& path) {
    w->mnuLoad.userOpen();
    tp.commonDialog().ChooseFile(path);
    if (n == 0)
      w->mnuVollBild.userClick();
    else
      w->mnuLoadBild[n]->userClick();
  }

  std::vector<std::string> SnapshotFiles() { return MatchingFiles(sys() + "/Rodovuve*.bmp"); }

  TestProgram tp;
  Form3* w = nullptr;
};

class PaintTest : public ::testing::Test, public PaintWindow {};

}  // namespace kv::test
