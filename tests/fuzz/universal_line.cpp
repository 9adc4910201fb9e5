// Lines typed into the universal calculator: every line but the last into
// the constant line, the last into the formula line, each ended by Return.
#include "calc/universal/form4.h"
#include "fuzz/fuzz_program.h"

void kv::fuzz::OneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines = kv::fuzz::InputLines(data, size, 8);
  if (lines.empty()) return;
  kv::fuzz::FuzzProgram& f = kv::fuzz::FreshSession();
  auto& w = dynamic_cast<kv::form4&>(f.Show("form4"));
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) f.Enter(w.rText2, lines[i], "form4 constant line");
  f.Enter(w.rText1, lines.back(), "form4 formula line");
}
