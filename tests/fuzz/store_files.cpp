// Store and favourite-line files: the input stands in every store file and
// favourite-line file of the user folder when the calculators open, and is
// loaded through each calculator's load menus.
#include <filesystem>

#include "common/favo_line_window.h"
#include "common/store_files.h"
#include "fuzz/fuzz_program.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kv::fuzz::FuzzProgram f;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::filesystem::create_directories(f.user());
  for (const kv::StoreInfo& store : kv::Stores()) {
    kv::test::WriteFileBytes(f.user() + "/" + std::string(store.fileName), bytes);
    if (!store.favoFile.empty()) kv::test::WriteFileBytes(f.user() + "/" + std::string(store.favoFile), bytes);
  }
  for (const kv::FavoLineDesign* const* d = kv::FavoLineDesigns(); *d; ++d) {
    kv::test::WriteFileBytes(f.user() + "/" + (*d)->file1, bytes);
    if ((*d)->file2) kv::test::WriteFileBytes(f.user() + "/" + (*d)->file2, bytes);
  }
  f.Start();
  f.Offer(data, size, "store.txt");
  for (const char* calculator : {"form4", "frmPlott", "smallfrm4"}) {
    f.Show(calculator);
    f.ChooseMenus(calculator, {"Laden"});
  }
  for (const kv::FavoLineDesign* const* d = kv::FavoLineDesigns(); *d; ++d) f.Show((*d)->window);
  return 0;
}
