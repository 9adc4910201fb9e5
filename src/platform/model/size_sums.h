// Running sums of row heights or column widths (a Fenwick tree), so that the
// position of a row or column and the row that a scroll must start from cost
// O(log n) instead of a walk over every row before it.
#pragma once

#include <cstddef>
#include <vector>

namespace kv {

class SizeSums {
 public:
  // O(n).
  void assign(const std::vector<double>& sizes) {
    tree_.assign(sizes.size() + 1, 0.0);
    for (std::size_t i = 1; i < tree_.size(); ++i) {
      tree_[i] += sizes[i - 1];
      const std::size_t parent = i + (i & (~i + 1));
      if (parent < tree_.size()) tree_[parent] += tree_[i];
    }
  }
  std::size_t size() const { return tree_.empty() ? 0 : tree_.size() - 1; }

  void add(std::size_t index, double delta) {
    for (std::size_t i = index + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
  }

  // The sum of the first `count` sizes.
  double prefix(std::size_t count) const {
    double s = 0;
    for (std::size_t i = count < tree_.size() ? count : size(); i > 0; i -= i & (~i + 1)) s += tree_[i];
    return s;
  }

  // The smallest count whose prefix reaches `target` (size() + 1 when none
  // does); sizes must not be negative.
  std::size_t firstReaching(double target) const {
    if (target <= 0) return 0;
    std::size_t pos = 0;
    std::size_t step = 1;
    while (step * 2 < tree_.size()) step *= 2;
    double rest = target;
    for (; step > 0; step /= 2) {
      if (pos + step < tree_.size() && tree_[pos + step] < rest) {
        pos += step;
        rest -= tree_[pos];
      }
    }
    return pos + 1;
  }

 private:
  std::vector<double> tree_;  // 1-based
};

}  // namespace kv
