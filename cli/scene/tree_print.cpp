// Printing the hierarchy.
#include "cli/scene/tree_print.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "cli/text/display_text.h"
#include "cli/text/number_text.h"
#include "sim/scene/channel_value.h"

namespace cli {

std::string itemIdText(std::uint64_t id) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text(8, '0');
  auto low = static_cast<std::uint32_t>(id);
  for (int i = 7; i >= 0; --i, low >>= 4) text[static_cast<std::size_t>(i)] = kDigits[low & 0xF];
  return text;
}

namespace {

std::string linkText(const sim::Scene &scene, std::uint64_t id) {
  if (id == 0) return "none";
  const sim::Item *item = scene.find(id);
  return item != nullptr ? displayText(item->name) : "missing " + itemIdText(id);
}

// The itemFlags bits by name, in bit order.
constexpr const char *kFlagNames[] = {"active", "unaffected by IK", "full-time IK", "match goal orientation",
                                      "keep goal within reach"};

// The named bits, then any other bits the item has as one hexadecimal
// number, so that no bit set passes for none.
std::string flagsText(std::uint32_t flags) {
  std::string text;
  for (unsigned bit = 0; bit < std::size(kFlagNames); ++bit)
    if ((flags & (1u << bit)) != 0) text += (text.empty() ? "" : ", ") + std::string(kFlagNames[bit]);
  const std::uint32_t others = flags & ~((1u << std::size(kFlagNames)) - 1);
  if (others != 0) text += (text.empty() ? "other bits 0x" : ", other bits 0x") + itemIdText(others);
  return text.empty() ? "none" : text;
}

}  // namespace

std::string itemDetails(const sim::Scene &scene, const sim::Item &item) {
  std::string text = "  goal: " + linkText(scene, item.goal) + "; target: " + linkText(scene, item.target) +
                     "; position:";
  for (std::size_t i = 0; i < 3; ++i) text += ' ' + numberText(sim::channelValueAt(item.channels[i], scene.time));
  std::size_t keys = 0;
  for (const sim::Channel &channel : item.channels) keys += channel.keys.size();
  text += "; keys: " + std::to_string(keys);
  if (item.kind == sim::Kind::Bone)
    text += "; weight map: " + (item.weightMap ? displayText(*item.weightMap) : std::string("none"));
  text += "; flags: " + flagsText(item.flags);
  return item.ikAnchor ? text + "; IK anchor" : text;
}

namespace {

constexpr std::uint32_t kNoPlace = UINT32_MAX;

// Levels deeper than this are indented as this one, with their level
// written out: two blanks a level all the way down would make the text of
// a chain of n bones grow as n squared (10 GB for 100,000 bones).
constexpr std::size_t kIndentedLevels = 64;

// Each item's children as a list threaded through the items' places:
// the first child of each, and the next sibling of each, in scene order.
struct Children {
  std::vector<std::uint32_t> first;
  std::vector<std::uint32_t> next;
};

}  // namespace

void printTree(std::ostream &out, const sim::Scene &scene, bool details) {
  const std::size_t count = scene.items.size();
  Children children{std::vector<std::uint32_t>(count, kNoPlace), std::vector<std::uint32_t>(count, kNoPlace)};
  std::vector<std::uint32_t> last(count, kNoPlace);
  std::vector<std::uint32_t> roots;
  for (std::size_t i = 0; i < count; ++i) {
    const sim::Item &item = scene.items[i];
    const sim::Item *parent = item.parent != 0 ? scene.find(item.parent) : nullptr;
    const auto place = static_cast<std::uint32_t>(i);
    if (parent == nullptr) {
      roots.push_back(place);
      continue;
    }
    const auto up = static_cast<std::size_t>(parent - scene.items.data());
    (last[up] == kNoPlace ? children.first[up] : children.next[last[up]]) = place;
    last[up] = place;
  }
  // Depth first with a stack of its own: a chain of bones can be far
  // deeper than the call stack goes.  Lines are gathered and written a
  // block at a time.
  std::string lines;
  std::vector<std::pair<std::uint32_t, std::size_t>> pending;
  for (auto root = roots.rbegin(); root != roots.rend(); ++root) pending.emplace_back(*root, 0);
  while (!pending.empty()) {
    const auto [place, depth] = pending.back();
    pending.pop_back();
    const sim::Item &item = scene.items[place];
    lines.append(std::min(depth, kIndentedLevels) * 2, ' ');
    if (depth > kIndentedLevels) lines += "(level " + std::to_string(depth) + ") ";
    lines += itemIdText(item.id);
    lines += ' ';
    appendDisplayText(lines, item.name);
    if (details) lines += itemDetails(scene, item);
    lines += '\n';
    if (lines.size() >= (std::size_t{1} << 16)) {
      out << lines;
      lines.clear();
    }
    const std::size_t before = pending.size();
    for (std::uint32_t child = children.first[place]; child != kNoPlace; child = children.next[child]) {
      pending.emplace_back(child, depth + 1);
    }
    std::reverse(pending.begin() + static_cast<std::ptrdiff_t>(before), pending.end());
  }
  out << lines;
}

}  // namespace cli
