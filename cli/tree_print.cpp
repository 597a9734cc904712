// Printing the hierarchy.
#include "cli/tree_print.h"

#include <map>
#include <utility>
#include <vector>

#include "cli/display_text.h"

namespace cli {

std::string itemIdText(std::uint64_t id) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(8, '0');
  auto low = static_cast<std::uint32_t>(id);
  for (int i = 7; i >= 0; --i, low >>= 4) text[static_cast<std::size_t>(i)] = kDigits[low & 0xF];
  return text;
}

namespace {

using Children = std::map<std::uint64_t, std::vector<const sim::Item *>>;

// Depth first with a stack of its own: a chain of bones can be far deeper
// than the call stack goes.
void printBranch(std::ostream &out, const Children &children, const sim::Item &root) {
  std::vector<std::pair<const sim::Item *, std::size_t>> pending{{&root, 0}};
  while (!pending.empty()) {
    const auto [item, depth] = pending.back();
    pending.pop_back();
    out << std::string(depth * 2, ' ') << itemIdText(item->id) << ' ' << displayText(item->name) << '\n';
    auto below = children.find(item->id);
    if (below == children.end()) continue;
    for (auto child = below->second.rbegin(); child != below->second.rend(); ++child)
      pending.emplace_back(*child, depth + 1);
  }
}

}  // namespace

void printTree(std::ostream &out, const sim::Scene &scene) {
  Children children;
  std::vector<const sim::Item *> roots;
  for (const sim::Item &item : scene.items) {
    if (item.parent != 0 && scene.find(item.parent) != nullptr) {
      children[item.parent].push_back(&item);
    } else {
      roots.push_back(&item);
    }
  }
  for (const sim::Item *root : roots) printBranch(out, children, *root);
}

}  // namespace cli
