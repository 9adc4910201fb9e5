// Cost of filling the text tables, which the evaluators do for every value
// they compute.
#include <chrono>
#include <cstdio>
#include <string>

#include "texts/text_tables.h"

namespace {

using Clock = std::chrono::steady_clock;

// Gives the mean over all calls, loop overhead and everything f does included; calls must be above
// zero, as the total is divided by it.
template <typename F>
double NanosecondsPerCall(int calls, F&& f) {
  const auto start = Clock::now();
  for (int i = 0; i < calls; ++i) f(i);
  const std::chrono::duration<double, std::nano> spent = Clock::now() - start;
  return spent.count() / calls;
}

}  // namespace

int main() {
  using kv::Tbl;
  kv::TextTables tx;
  // Each timed body adds a text's length here and the sum is printed at the end, so the compiler
  // cannot drop the reads as unused.
  std::size_t sink = 0;
  const std::string changed = "changed text";
  constexpr int kCalls = 2'000'000;

  const double idle = NanosecondsPerCall(kCalls, [&](int) {
    tx.Fill();
    sink += tx.get(Tbl::gTxtEvalMsg, 5).size();
  });
  const double setOnly = NanosecondsPerCall(kCalls, [&](int) {
    tx.set(Tbl::gTxtEvalMsg, 5, changed);
    sink += tx.get(Tbl::gTxtEvalMsg, 5).size();
  });
  // The loop above ends on a set with no Fill after it; this untimed one keeps that out of the
  // next measurement.
  tx.Fill();
  const double setAndFill = NanosecondsPerCall(kCalls, [&](int) {
    tx.set(Tbl::gTxtEvalMsg, 5, changed);
    tx.Fill();
    sink += tx.get(Tbl::gTxtEvalMsg, 5).size();
  });
  // For comparison: building every table anew, as a full fill would.
  const double rebuild = NanosecondsPerCall(2'000, [&](int) {
    // Constructed and destroyed within each call, so the figure covers both.
    kv::TextTables fresh;
    sink += fresh.get(Tbl::gTxtEvalMsg, 5).size();
  });

  std::printf("Fill, nothing changed:        %8.1f ns per call\n", idle);
  // Both loops share the set and the read, so subtracting leaves Fill: 50 ns less 20 ns would
  // print 30.
  std::printf("Fill after one set:           %8.1f ns per call (set + Fill %.1f ns, set alone %.1f ns)\n",
              setAndFill - setOnly, setAndFill, setOnly);
  std::printf("Building all tables anew:     %8.1f ns per call\n", rebuild);
  std::printf("(checksum %zu)\n", sink);
  return 0;
}
