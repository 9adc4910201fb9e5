// The loan windows' program-wide state (Program::part<LoanState>()).
#pragma once

namespace kv {

struct LoanState {
  long gExtraPayPending = 0;  // extra repayments of the annuity loan not applied yet
};

}  // namespace kv
