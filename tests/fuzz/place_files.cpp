// Place and settings files: the window that the input's first byte picks
// opens once, so that its files in the settings folder exist (window places,
// font sizes, the smart calculator's files per host); the rest of the input
// then stands in every file there as the window opens again, moves and
// closes.
#include <filesystem>

#include "fuzz/fuzz_program.h"
#include "platform/model/window_system.h"

void kv::fuzz::OneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  kv::fuzz::FuzzProgram& f = kv::fuzz::FreshSession();
  std::vector<std::string> windows = f.p.windows().registeredClasses();
  std::erase(windows, std::string("FormH"));
  const std::string& window = windows[data[0] % windows.size()];
  f.Reopen(window);
  f.Close(window);
  const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  for (const auto& e : std::filesystem::directory_iterator(f.sys()))
    if (e.is_regular_file()) kv::test::WriteFileBytes(e.path().string(), bytes);
  kv::Form& w = f.Show(window);
  kv::fuzz::Act(window + " moved", [&] { w.userMoveResize(w.Left() + 150, w.Top() + 150, w.Width(), w.Height()); });
  f.Close(window);
  f.Show(window);
  f.Close(window);
}
