// The points of a run evaluated as the runs take them: in blocks through the
// prepared form, each point it leaves through the single-point entry.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/evaluators/prepared_formula.h"

namespace kv::bench {

inline void EvaluateInBlocks(RunFormula& formula, const std::vector<double>& xs, std::vector<double>& ys) {
  ys.resize(xs.size());
  for (std::size_t k = 0; k < xs.size();) {
    k += formula.Results(&xs[k], &ys[k], xs.size() - k);
    if (k < xs.size()) {
      ys[k] = formula.Result(xs[k]);
      ++k;
    }
  }
}

}  // namespace kv::bench
