#include "sim/scene/name_distance.h"

#include <algorithm>
#include <vector>

namespace sim {

std::size_t nameDistance(std::string_view a, std::string_view b, std::size_t bound) {
  const std::size_t far = bound + 1;
  const std::size_t apart = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (apart > bound) return far;
  // The rows of a's first i letters against each prefix of b: `above` for
  // i - 1 and `before` for i - 2, which a swap reaches back to.  Each row
  // sets the cells just outside its band to `far`, so that the next rows
  // read no value of an older row there.
  std::vector<std::size_t> before(b.size() + 1, far), above(b.size() + 1, far), row(b.size() + 1, far);
  for (std::size_t k = 0; k <= std::min(b.size(), bound); ++k) above[k] = k;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    const std::size_t low = i > bound ? i - bound : 1;
    const std::size_t high = std::min(b.size(), i + bound);
    row[low - 1] = low == 1 ? std::min(i, far) : far;
    if (high < b.size()) row[high + 1] = far;
    std::size_t best = row[low - 1];
    for (std::size_t k = low; k <= high; ++k) {
      std::size_t distance =
          std::min({above[k] + 1, row[k - 1] + 1, above[k - 1] + (a[i - 1] == b[k - 1] ? 0 : 1)});
      if (i > 1 && k > 1 && a[i - 1] == b[k - 2] && a[i - 2] == b[k - 1])
        distance = std::min(distance, before[k - 2] + 1);
      row[k] = distance;
      best = std::min(best, distance);
    }
    // A row of none within the bound: a swap reaching back past it adds
    // one to a cell of the row before, so no later row can do better.
    if (best > bound) return far;
    std::swap(before, above);
    std::swap(above, row);
  }
  return std::min(above[b.size()], far);
}

}  // namespace sim
