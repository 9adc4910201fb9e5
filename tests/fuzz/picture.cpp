// A picture file opened in the painting window, whole and into each slot.
#include "fuzz/fuzz_program.h"

void kv::fuzz::OneInput(const std::uint8_t* data, std::size_t size) {
  kv::fuzz::FuzzProgram& f = kv::fuzz::FreshSession();
  f.Offer(data, size, "picture.bmp");
  f.Reopen("Form3");
  f.ChooseMenus("Form3", {"VollBild", "LoadBild"});
}
