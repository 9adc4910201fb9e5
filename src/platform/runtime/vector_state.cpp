/*
 * Checks for AVX at run time before executing vzeroupper, an invalid instruction without it; other
 * builds do nothing.
 */
#include "platform/runtime/vector_state.h"

namespace kv {

#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))

namespace {
[[gnu::target("avx")]] void ZeroUpper() { __builtin_ia32_vzeroupper(); }
}  // namespace

void ClearVectorUpperState() {
  if (__builtin_cpu_supports("avx")) ZeroUpper();
}

#else

void ClearVectorUpperState() {}

#endif

}  // namespace kv
