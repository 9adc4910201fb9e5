// Cost of the equation-system grid at n = 100, 500 and 999 unknowns, through
// the window as a user drives it: the size field confirmed with Return
// (building the grid), a coefficient matrix and a column vector loaded from
// files (filling every cell), 1,000 cells typed through the cell editor, and
// the presenter's time to show the filled window (offscreen). Prints
// milliseconds.
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/shell.h"
#include "common/folder_state.h"
#include "common/program.h"
#include "matrix/lgs_window.h"
#include "matrix/matrix_file.h"
#include "platform/model/window_system.h"
#include "platform/qt/presenter.h"
#include "platform/services/files.h"
#include "platform/testing/headless.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

std::string MatrixFile(const std::string& folder, const std::string& name, long rows, long cols) {
  std::vector<std::string> entries;
  entries.reserve(static_cast<std::size_t>(rows * cols));
  for (long i = 0; i < rows * cols; ++i) entries.push_back(std::to_string(i % 97 + 1));
  const std::string path = folder + "/" + name;
  kv::WriteLines(path, kv::MatrixFileLines("h", "s", "t", rows, cols, entries));
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::filesystem::path root = std::filesystem::temp_directory_path() / "kv-bench-equation-grid";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "Documents" / "sys");
  std::filesystem::create_directories(root / "Documents" / "user");
  std::filesystem::create_directories(root / "Program");
  const std::string documents = (root / "Documents").string();

  std::printf("%6s %12s %12s %16s %12s\n", "n", "build ms", "load ms", "1000 cells ms", "show ms");
  for (const int n : {100, 500, 999}) {
    kv::HeadlessServices headless = kv::MakeHeadless(documents, (root / "Program").string());
    auto* dialog = headless.fakes.commonDialog;
    kv::Program program(std::move(headless.services));
    program.folders().gSysFolder = program.folders().gDeckFolder = documents + "/sys";
    program.folders().gUserFolder = program.folders().gDataFolder = documents + "/user";
    kv::RegisterProgramWindows(program);
    kv::Presenter presenter(program.windows());
    auto& w = program.windows().form<kv::frmLGS>("frmLGS");
    w.Show();
    Settle();

    const std::string matrixPath = MatrixFile(documents, "a.txt", n, n);
    const std::string vectorPath = MatrixFile(documents, "b.txt", n, 1);
    const auto t0 = Clock::now();
    w.Text1.userType(std::to_string(n));
    w.Text1.userKey(13, 0, 13);
    const auto t1 = Clock::now();

    dialog->ChooseFile(matrixPath);
    w.MatrixLaden();
    dialog->ChooseFile(vectorPath);
    w.SpaltenLaden();
    const auto t2 = Clock::now();

    w.Grid1.setRow(1);
    w.Grid1.setCol(1);
    w.Grid1_Click();
    for (int k = 0; k < 1000; ++k) {
      w.Text2.userType("2");
      w.Text2.userKey(13, 0, 13);
      if (!w.Text2.Visible()) w.Grid1_Click();
    }
    const auto t3 = Clock::now();

    Settle();
    const auto t4 = Clock::now();
    std::printf("%6d %12.1f %12.1f %16.1f %12.1f\n", n, Ms(t0, t1), Ms(t1, t2), Ms(t2, t3), Ms(t3, t4));
    std::fflush(stdout);
    w.Unload();
  }
  std::filesystem::remove_all(root);
  return 0;
}
