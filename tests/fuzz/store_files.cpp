// Store and favourite-line files: the input stands in every store file and
// favourite-line file of the user folder as the calculators and the
// favourite-line windows open, and is loaded through each calculator's load
// menus.
#include "common/favo_line_window.h"
#include "common/store_files.h"
#include "fuzz/fuzz_program.h"

void kv::fuzz::OneInput(const std::uint8_t* data, std::size_t size) {
  kv::fuzz::FuzzProgram& f = kv::fuzz::FreshSession();
  const char* const calculators[] = {"form4", "frmPlott", "smallfrm4"};
  std::vector<std::string> windows(std::begin(calculators), std::end(calculators));
  for (const kv::FavoLineDesign* const* d = kv::FavoLineDesigns(); *d; ++d) windows.push_back((*d)->window);
  for (const std::string& w : windows) f.Close(w);
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const kv::StoreInfo& store : kv::Stores()) {
    kv::test::WriteFileBytes(f.user() + "/" + std::string(store.fileName), bytes);
    if (!store.favoFile.empty()) kv::test::WriteFileBytes(f.user() + "/" + std::string(store.favoFile), bytes);
  }
  for (const kv::FavoLineDesign* const* d = kv::FavoLineDesigns(); *d; ++d) {
    kv::test::WriteFileBytes(f.user() + "/" + (*d)->file1, bytes);
    if ((*d)->file2) kv::test::WriteFileBytes(f.user() + "/" + (*d)->file2, bytes);
  }
  f.Offer(data, size, "store.txt");
  for (const std::string& w : windows) f.Show(w);
  for (const char* calculator : calculators) f.ChooseMenus(calculator, {"Laden"});
}
