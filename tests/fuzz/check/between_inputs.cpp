// The target of the fuzz runs' check (check_limits.sh), never fuzzed itself:
// each input is a fresh program, as in every target, and libFuzzer's own
// work between inputs is made slow by a mutator that takes more processor
// time for each new input (KV_FUZZ_BETWEEN_SECONDS) than an input may take.
// That time is no input's, and no input may be judged by it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ctime>

#include "fuzz/fuzz_program.h"

void kv::fuzz::OneInput(const std::uint8_t*, std::size_t) { kv::fuzz::FreshSession(); }

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int) {
  const char* text = std::getenv("KV_FUZZ_BETWEEN_SECONDS");
  const double seconds = text ? std::atof(text) : 0.0;
  const std::clock_t start = std::clock();
  volatile std::uint64_t turns = 0;
  while (static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC < seconds) turns = turns + 1;
  return LLVMFuzzerMutate(data, size, maxSize);
}
