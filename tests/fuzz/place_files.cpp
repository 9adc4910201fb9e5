// Place and settings files: the input stands in every file of the settings
// folder (window places, font sizes, the smart calculator's files per host)
// when the program starts and the window that the input's first byte picks
// opens, moves and closes.
#include <algorithm>
#include <filesystem>

#include "fuzz/fuzz_program.h"
#include "platform/model/window_system.h"

namespace {

// Every window class and the files the settings folder holds after each
// window of a fresh program has opened and closed once.
struct SettingsFiles {
  std::vector<std::string> windows;
  std::vector<std::string> files;

  SettingsFiles() {
    kv::fuzz::FuzzProgram f;
    f.Start();
    for (const std::string& name : f.p.windows().registeredClasses()) {
      if (name == "FormH") continue;
      windows.push_back(name);
      f.Show(name);
      kv::fuzz::Act("close " + name, [&] {
        if (kv::Form* w = f.p.windows().loadedForm(name)) w->Unload();
      });
    }
    for (const auto& e : std::filesystem::directory_iterator(f.sys()))
      if (e.is_regular_file()) files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const SettingsFiles known;
  if (size == 0) return 0;
  const std::string& window = known.windows[data[0] % known.windows.size()];
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  kv::fuzz::FuzzProgram f;
  std::filesystem::create_directories(f.sys());
  std::filesystem::create_directories(f.user());
  for (const std::string& name : known.files) kv::test::WriteFileBytes(f.sys() + "/" + name, bytes);
  f.Start();
  kv::Form& w = f.Show(window);
  kv::fuzz::Act(window + " moved", [&] { w.userMoveResize(w.Left() + 150, w.Top() + 150, w.Width(), w.Height()); });
  kv::fuzz::Act("close " + window, [&] {
    if (kv::Form* open = f.p.windows().loadedForm(window)) open->Unload();
  });
  f.Show(window);
  return 0;
}
