// How long a test waits for what it expects to happen (a window to show, a
// key to arrive, a dialog to close, a helper process to end) before it
// fails. A wait ends as soon as its condition holds, so the bound costs
// nothing while the program works; it is long because a shared machine
// under load may take seconds for any one step, and a bound such a machine
// can reach would fail a test without a fault.
#pragma once

namespace kv::test {

inline constexpr int kWaitMs = 30000;

}  // namespace kv::test
