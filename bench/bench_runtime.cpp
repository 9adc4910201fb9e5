// Prints the cost of the number text conversions that evaluators run on every
// intermediate value.
#include <chrono>
#include <cstdio>

#include "platform/runtime/vb.h"

int main() {
  constexpr int kCalls = 200000;
  const auto start = std::chrono::steady_clock::now();
  double sum = 0;
  for (int i = 1; i <= kCalls; ++i) sum += kv::Val(kv::Str(i / 7.0));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("Str+Val: %d pairs in %.3f s (%.1f ns per pair; checksum %.1f)\n", kCalls, seconds,
              seconds * 1e9 / kCalls, sum);
}
