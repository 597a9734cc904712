// Printing the hierarchy.
#include "cli/tree_print.h"

#include <map>
#include <utility>
#include <vector>

#include "cli/display_text.h"
#include "cli/number_text.h"
#include "sim/scene/channel_value.h"

namespace cli {

// Fills eight hexadecimal digits from the right, taking the lowest four bits each time: 0x1A2B
// gives 00001A2B. Bits above the low 32 are dropped.
std::string itemIdText(std::uint64_t id) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(8, '0');
  auto low = static_cast<std::uint32_t>(id);
  for (int i = 7; i >= 0; --i, low >>= 4) text[static_cast<std::size_t>(i)] = kDigits[low & 0xF];
  return text;
}

namespace {

// Id 0 means no link; any other id that the scene does not hold is shown as missing, with the id
// itself.
std::string linkText(const sim::Scene &scene, std::uint64_t id) {
  if (id == 0) return "none";
  const sim::Item *item = scene.find(id);
  return item != nullptr ? displayText(item->name) : "missing " + itemIdText(id);
}

// The itemFlags bits by name, in bit order.
constexpr const char *kFlagNames[] = {"active", "unaffected by IK", "full-time IK", "match goal orientation",
                                      "keep goal within reach"};

std::string flagsText(unsigned flags) {
  std::string text;
  // Flags of 5 (bits 0 and 2) give "active, full-time IK". Bits beyond the table are not shown, so
  // a value with only such bits reads "none".
  for (unsigned bit = 0; bit < std::size(kFlagNames); ++bit)
    if ((flags & (1u << bit)) != 0) text += (text.empty() ? "" : ", ") + std::string(kFlagNames[bit]);
  return text.empty() ? "none" : text;
}

}  // namespace

std::string itemDetails(const sim::Scene &scene, const sim::Item &item) {
  std::string text = "  goal: " + linkText(scene, item.goal) + "; target: " + linkText(scene, item.target) +
                     "; position:";
  // The first three channels are evaluated at the scene's current time, not at a key.
  for (std::size_t i = 0; i < 3; ++i) text += ' ' + numberText(sim::channelValueAt(item.channels[i], scene.time));
  std::size_t keys = 0;
  // The key count covers all of the item's channels, not just the three shown as position.
  for (const sim::Channel &channel : item.channels) keys += channel.keys.size();
  text += "; keys: " + std::to_string(keys);
  if (item.kind == sim::Kind::Bone)
    text += "; weight map: " + (item.weightMap ? displayText(*item.weightMap) : std::string("none"));
  return text + "; flags: " + flagsText(item.flags);
}

namespace {

using Children = std::map<std::uint64_t, std::vector<const sim::Item *>>;

// Depth first with a stack of its own: a chain of bones can be far deeper
// than the call stack goes.
void printBranch(std::ostream &out, const sim::Scene &scene, const Children &children, const sim::Item &root,
                 bool details) {
  std::vector<std::pair<const sim::Item *, std::size_t>> pending{{&root, 0}};
  while (!pending.empty()) {
    // The pair is copied out, so it stays valid after pop_back and while children are pushed.
    const auto [item, depth] = pending.back();
    pending.pop_back();
    out << std::string(depth * 2, ' ') << itemIdText(item->id) << ' ' << displayText(item->name);
    if (details) out << itemDetails(scene, *item);
    out << '\n';
    auto below = children.find(item->id);
    if (below == children.end()) continue;
    // Children are pushed last to first so that the first is popped next: for A and B, A and its
    // whole branch are printed before B.
    for (auto child = below->second.rbegin(); child != below->second.rend(); ++child)
      pending.emplace_back(*child, depth + 1);
  }
}

}  // namespace

void printTree(std::ostream &out, const sim::Scene &scene, bool details) {
  // Both containers point into scene.items, and filling them in that order keeps siblings and
  // roots in scene order.
  Children children;
  std::vector<const sim::Item *> roots;
  for (const sim::Item &item : scene.items) {
    if (item.parent != 0 && scene.find(item.parent) != nullptr) {
      children[item.parent].push_back(&item);
    } else {
      // An item whose parent id is not in the scene is printed as a root rather than left out.
      roots.push_back(&item);
    }
  }
  for (const sim::Item *root : roots) printBranch(out, scene, children, *root, details);
}

}  // namespace cli
