// A value-pair file handed to the interpolation window (each method, then
// its run) and to the plot window's data-set button.
#include "fuzz/fuzz_program.h"

void kv::fuzz::OneInput(const std::uint8_t* data, std::size_t size) {
  kv::fuzz::FuzzProgram& f = kv::fuzz::FreshSession();
  f.Offer(data, size, "pairs.txt");
  f.Reopen("frmInterPo");
  for (const char* method : {"cmdNewton", "cmdLagrange", "cmdDirekt", "cmdCubicS2", "cmdQuadrat", "cmdGrad1",
                             "cmdGrad2", "cmdGrad3", "cmdGrad5"}) {
    f.Click("frmInterPo", method);
    f.Click("frmInterPo", "cmdRun");
  }
  f.Reopen("frmPlott");
  f.Click("frmPlott", "cmdPlotDataSet");
}
