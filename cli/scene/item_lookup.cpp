// Nearest names: compared without case and separators, then by edit
// distance.
#include "cli/scene/item_lookup.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "cli/scene/tree_print.h"
#include "cli/text/display_text.h"
#include "sim/scene/name_distance.h"

namespace cli {

namespace {

bool isSeparator(char c) { return c == ' ' || c == '_' || c == '-' || c == '.'; }

// The name without separators, its ASCII letters in lower case.
std::string folded(std::string_view name) {
  std::string result;
  for (char c : name) {
    if (isSeparator(c)) continue;
    // Only A to Z change, by arithmetic and not by locale, so the bytes of UTF-8 letters pass
    // through as they are. "Left_Arm.01" becomes "leftarm01".
    result += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return result;
}

// The largest distance still suggested. It also sizes the buckets in nearestNames, where kFarthest
// + 1 stands for too far.
constexpr std::size_t kFarthest = 2;

}  // namespace

std::vector<std::string> nearestNames(const sim::Scene &scene, const std::string &name, std::size_t most) {
  const std::string wanted = folded(name);
  // By distance: 0 the same folded name.
  std::vector<std::vector<std::string>> byDistance(kFarthest + 1);
  // The views point into the scene's own names, which stay put while this function runs.
  std::unordered_set<std::string_view> seen;
  for (const sim::Item &item : scene.items) {
    if (item.name == name || !seen.insert(item.name).second) continue;
    const std::string candidate = folded(item.name);
    // A name made only of separators, such as "__", folds to nothing and would lie within two
    // edits of every one- or two-letter name. It therefore matches only names that fold to nothing
    // too.
    std::size_t distance = candidate == wanted ? 0 : kFarthest + 1;
    if (distance != 0 && !wanted.empty()) distance = sim::nameDistance(wanted, candidate, kFarthest);
    // Filling one bucket per distance in scene order gives the promised order without a sort.
    if (distance <= kFarthest) byDistance[distance].push_back(item.name);
  }
  std::vector<std::string> nearest;
  for (const std::vector<std::string> &names : byDistance) {
    for (const std::string &candidate : names) {
      // Tested before adding, so that a limit of 0 gives an empty list.
      if (nearest.size() == most) return nearest;
      nearest.push_back(candidate);
    }
  }
  return nearest;
}

namespace {

// An item's identifier as tarvelo tree shows it: eight hexadecimal digits.
std::optional<std::uint32_t> identifierOf(const std::string &text) {
  constexpr std::size_t kDigits = 8;
  // Exactly eight digits of four bits fill the 32-bit value, so the shifts below lose nothing.
  // "0000001f" gives 1 * 16 + 15 = 31; a shorter text or a "0x" prefix in place of digits is
  // refused.
  if (text.size() != kDigits) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint32_t>(digit);
  }
  return value;
}

void sayNotFound(const sim::Scene &scene, const std::string &name, const char *option, const std::string &scenePath,
                 std::ostream &err) {
  err << "tarvelo: " << option << ' ' << displayText(name) << ": " << displayText(scenePath)
      << " has no item of that name";
  const std::vector<std::string> nearest = nearestNames(scene, name);
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    // The opening words depend on the number of names and later names follow a comma; the question
    // mark after the loop closes either form.
    err << (i == 0 ? (nearest.size() == 1 ? "; did you mean " : "; did you mean one of ") : ", ")
        << displayText(nearest[i]);
  }
  err << (nearest.empty() ? "\n" : "?\n");
}

// A name that several items hold names none of them: their identifiers do.
void sayHeldBySeveral(const sim::Scene &scene, const std::string &name, const char *option, std::ostream &err) {
  err << "tarvelo: " << option << ' ' << displayText(name) << ": several items have that name; name one by its identifier:";
  // The scene is walked again because the index keeps only the first identifier and the count.
  for (const sim::Item &item : scene.items)
    if (item.name == name) err << ' ' << itemIdText(item.id);
  err << '\n';
}

// What the index holds for a name: the first item's identifier and how many items share the name.
// The identifier is an answer only when count is 1.
struct Named {
  std::uint64_t id = 0;
  std::size_t count = 0;
};

// The item that `name` names: the one item of that name, else the item of
// that identifier; 0 after saying why not on `err`.
std::uint64_t itemNamed(const sim::Scene &scene, const std::unordered_map<std::string_view, Named> &byName,
                        const std::string &name, const char *option, const std::string &scenePath, std::ostream &err) {
  // Names go before identifiers: an item called "0000001f" is found by that name even if another
  // item has that identifier. A name held by several ends the search here.
  const auto found = byName.find(name);
  if (found != byName.end()) {
    if (found->second.count == 1) return found->second.id;
    sayHeldBySeveral(scene, name, option, err);
    return 0;
  }
  if (const std::optional<std::uint32_t> id = identifierOf(name)) {
    // Eight hexadecimal digits that match no item are reported like any other unknown name.
    if (const sim::Item *item = scene.findByLow32(*id)) return item->id;
  }
  sayNotFound(scene, name, option, scenePath, err);
  return 0;
}

// The keys are views into the items' names, so the index must not outlive the scene or a change to
// its items.
std::unordered_map<std::string_view, Named> namesOf(const sim::Scene &scene) {
  std::unordered_map<std::string_view, Named> byName;
  for (const sim::Item &item : scene.items) {
    Named &named = byName[item.name];
    // A new entry starts with count 0, so only the first holder sets the identifier. Items 5, 8
    // and 9 of one name leave id 5 and count 3.
    if (named.count++ == 0) named.id = item.id;
  }
  return byName;
}

}  // namespace

const sim::Item *findNamedItem(const sim::Scene &scene, const std::string &name, const char *option,
                               const std::string &scenePath, std::ostream &err) {
  // A failed lookup passes 0 on to find, so no item may ever hold the identifier 0. The temporary
  // index is gone after this statement, but the result points into the scene.
  return scene.find(itemNamed(scene, namesOf(scene), name, option, scenePath, err));
}

std::optional<std::vector<std::uint64_t>> findNamedItems(const sim::Scene &scene, const std::vector<std::string> &names,
                                                         const char *option, const std::string &scenePath,
                                                         std::ostream &err) {
  const std::unordered_map<std::string_view, Named> byName = namesOf(scene);
  std::vector<std::uint64_t> selection;
  // Serves only the test for repeats; the vector keeps the order given.
  std::unordered_set<std::uint64_t> selected;
  for (const std::string &name : names) {
    const std::uint64_t id = itemNamed(scene, byName, name, option, scenePath, err);
    if (id == 0) return std::nullopt;
    // Identifiers are compared, not texts, so an item given once by name and once by identifier is
    // caught as well.
    if (!selected.insert(id).second) {
      err << "tarvelo: " << option << ' ' << displayText(name) << ": named twice; an item is selected once\n";
      return std::nullopt;
    }
    selection.push_back(id);
  }
  // No names at all give an empty selection, which is not the failure value.
  return selection;
}

}  // namespace cli
