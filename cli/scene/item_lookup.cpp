// Nearest names: compared without case and separators, then by edit
// distance.
#include "cli/scene/item_lookup.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "cli/text/display_text.h"

namespace cli {

namespace {

bool isSeparator(char c) { return c == ' ' || c == '_' || c == '-' || c == '.'; }

// The name without separators, its ASCII letters in lower case.
std::string folded(std::string_view name) {
  std::string result;
  for (char c : name) {
    if (isSeparator(c)) continue;
    result += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return result;
}

constexpr std::size_t kFarthest = 2;

// The edit distance of a and b when it is at most kFarthest, else
// kFarthest + 1.  Only the cells within kFarthest of the diagonal can hold
// so small a distance, so only they are worked out, and the work stops at
// a row with none that small: the cost grows with the names' length, not
// with its square, however long the names of a scene are.
std::size_t editDistance(std::string_view a, std::string_view b) {
  constexpr std::size_t kFar = kFarthest + 1;
  const std::size_t apart = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (apart > kFarthest) return kFar;
  std::vector<std::size_t> row(b.size() + 1, kFar);
  for (std::size_t k = 0; k <= std::min(b.size(), kFarthest); ++k) row[k] = k;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    const std::size_t low = i > kFarthest ? i - kFarthest : 1;
    const std::size_t high = std::min(b.size(), i + kFarthest);
    std::size_t diagonal = row[low - 1];
    row[low - 1] = low == 1 ? std::min(i, kFar) : kFar;
    std::size_t best = row[low - 1];
    for (std::size_t k = low; k <= high; ++k) {
      const std::size_t above = row[k];
      row[k] = std::min({above + 1, row[k - 1] + 1, diagonal + (a[i - 1] == b[k - 1] ? 0 : 1)});
      diagonal = above;
      best = std::min(best, row[k]);
    }
    if (best > kFarthest) return kFar;
  }
  return std::min(row[b.size()], kFar);
}

}  // namespace

std::vector<std::string> nearestNames(const sim::Scene &scene, const std::string &name, std::size_t most) {
  const std::string wanted = folded(name);
  // By distance: 0 the same folded name.
  std::vector<std::vector<std::string>> byDistance(kFarthest + 1);
  std::unordered_set<std::string_view> seen;
  for (const sim::Item &item : scene.items) {
    if (item.name == name || !seen.insert(item.name).second) continue;
    const std::string candidate = folded(item.name);
    std::size_t distance = candidate == wanted ? 0 : kFarthest + 1;
    if (distance != 0 && !wanted.empty()) distance = editDistance(wanted, candidate);
    if (distance <= kFarthest) byDistance[distance].push_back(item.name);
  }
  std::vector<std::string> nearest;
  for (const std::vector<std::string> &names : byDistance) {
    for (const std::string &candidate : names) {
      if (nearest.size() == most) return nearest;
      nearest.push_back(candidate);
    }
  }
  return nearest;
}

const sim::Item *findNamedItem(const sim::Scene &scene, const std::string &name, const char *option,
                               const std::string &scenePath, std::ostream &err) {
  for (const sim::Item &item : scene.items) {
    if (item.name == name) return &item;
  }
  err << "tarvelo: " << option << ' ' << displayText(name) << ": " << displayText(scenePath)
      << " has no item of that name";
  const std::vector<std::string> nearest = nearestNames(scene, name);
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    err << (i == 0 ? (nearest.size() == 1 ? "; did you mean " : "; did you mean one of ") : ", ")
        << displayText(nearest[i]);
  }
  err << (nearest.empty() ? "\n" : "?\n");
  return nullptr;
}

std::optional<std::vector<std::uint64_t>> findNamedItems(const sim::Scene &scene, const std::vector<std::string> &names,
                                                         const char *option, const std::string &scenePath,
                                                         std::ostream &err) {
  std::unordered_map<std::string_view, std::uint64_t> firstNamed;
  for (const sim::Item &item : scene.items) firstNamed.emplace(item.name, item.id);
  std::vector<std::uint64_t> selection;
  std::unordered_set<std::uint64_t> selected;
  for (const std::string &name : names) {
    const auto found = firstNamed.find(name);
    if (found == firstNamed.end()) {
      findNamedItem(scene, name, option, scenePath, err);
      return std::nullopt;
    }
    if (!selected.insert(found->second).second) {
      err << "tarvelo: " << option << ' ' << displayText(name) << ": named twice; an item is selected once\n";
      return std::nullopt;
    }
    selection.push_back(found->second);
  }
  return selection;
}

}  // namespace cli
