// The application object that pictures and fonts need, made once, and the
// program of each input, made afresh on a Documents folder laid as the first
// start left it (headless).
#include <QGuiApplication>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_program.h"

namespace {

namespace fs = std::filesystem;

// The Documents folder after a first start: its folders and its files with
// their bytes, by their paths inside it.
struct LaidFolder {
  std::vector<fs::path> folders;
  std::vector<std::pair<fs::path, std::string>> files;
};

LaidFolder* laid = nullptr;
std::unique_ptr<kv::fuzz::FuzzProgram>* session = nullptr;

}  // namespace

kv::fuzz::FuzzProgram& kv::fuzz::FreshSession() {
  session->reset();  // the previous input's program and its folder go first
  *session = std::make_unique<FuzzProgram>();
  const fs::path documents = (*session)->documents();
  for (const fs::path& folder : laid->folders) fs::create_directories(documents / folder);
  for (const auto& [file, bytes] : laid->files) test::WriteFileBytes((documents / file).string(), bytes);
  (*session)->Start();
  return **session;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static QGuiApplication app(*argc, *argv);
  static LaidFolder folder;
  static std::unique_ptr<kv::fuzz::FuzzProgram> program;
  {
    kv::fuzz::FuzzProgram first;
    first.Start();
    const fs::path documents = first.documents();
    for (const auto& e : fs::recursive_directory_iterator(documents)) {
      const fs::path inside = fs::relative(e.path(), documents);
      if (e.is_directory()) folder.folders.push_back(inside);
      else if (e.is_regular_file()) folder.files.emplace_back(inside, kv::test::FileBytes(e.path().string()));
    }
  }
  laid = &folder;
  session = &program;
  return 0;
}
