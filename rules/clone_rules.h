// The rules by which a clone is its source's copy or mirror image: one row
// per property the plug-in copies, saying how it is compared (and with
// what tolerance) and when the clone is instead expected to keep another
// value, because the plug-in knowingly sends nothing for it or cannot
// carry it (an exemption, with its cause).
//
// Each comparison names what the mode makes of the source's value (copied
// as it is, or mirrored across X) and, under an exemption, the value the
// clone keeps instead.  The whole-run check holds a run to the exemptions;
// tarvelo's report of a run lists every clone that is not what the mode
// makes of its source, with the exemption as its cause where one explains
// the value the clone has.
#ifndef TARVELO_RULES_CLONE_RULES_H
#define TARVELO_RULES_CLONE_RULES_H

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "rules/carried_value.h"
#include "rules/rule_value.h"
#include "rules/run_choices.h"
#include "sim/scene/scene.h"

namespace rules {

// A known reason for a clone to hold another value than the mode makes of
// its source's.
struct Exemption {
  const char *rule;   // the name comparisons under it are filed by, "IK switches (new bone's: no goal)"
  const char *cause;  // in words, for a report
};

// One comparison of a clone with its source.  Its views look at the
// values where they stand, for as long as the comparison is made.
struct Comparison {
  Label what;                  // "channel H", "pivot position x", "full-time IK"
  Carried how = Carried::Exact;
  bool angle = false;          // numbers in radians
  ValueView source;            // the source's own value
  ValueView expected;          // what the mode makes of it; null where no value can be named
  ValueView actual;            // the clone's
  const Exemption *exemption = nullptr;  // set: the clone is expected to keep `kept`, bit for bit
  ValueView kept;
  double bound = 0.0;          // Carried::World's
};

// Where the comparisons of one rule on one clone go.  A comparison and its
// views last for the call only: what is kept of them is copied.  Findings
// made for every comparison get them all (a check that also holds the
// exemptions to their kept values); the others only those whose clone
// value is not the expected one, the rest costing no more than the test.
class Findings {
 public:
  explicit Findings(bool every) : every_(every) {}
  virtual ~Findings() = default;
  virtual void compare(const Comparison &comparison) = 0;
  bool every() const { return every_; }

 private:
  bool every_;
};

// What the rules see of one run.
struct RuleContext {
  // clones: each source bone with the clone the run made of it.
  RuleContext(unsigned build, const RunChoices &choices, const sim::Scene &before, const sim::Scene &after,
              std::span<const std::pair<std::uint64_t, std::uint64_t>> clones);

  unsigned build;
  unsigned newBoneFlags;  // a bone's item flags as the host at `build` makes one
  const RunChoices &choices;
  const sim::Scene &before;
  const sim::Scene &after;
  std::unordered_set<std::string_view> weightMaps;            // the scene's weight map names
  // For `made`, an item of `after` that the run made: how many items had
  // its name before the run, and how many of the items the run made have
  // it, `made` among them.  Both 0 for any other item.
  struct NameUses {
    std::uint32_t before = 0;
    std::uint32_t made = 0;
  };
  NameUses nameUses(const sim::Item &made) const;
  // The clone of a source bone that got one (0 for none): a link to such a
  // bone is a link to its clone.  The table is made when a bone is first
  // asked for, so that a run without links to bones costs none.
  std::uint64_t cloneOf(std::uint64_t source);
  // Links to copies met while checking bones, to be checked as copies after them.
  std::vector<std::pair<std::uint64_t, std::uint64_t>> copies;  // (source item, copy)
  // Names edited by the rules, kept from clone to clone so that no name
  // costs an allocation once they have grown.
  std::array<std::string, 3> editedNames;

 private:
  // The items the run made, from after.items[firstNew_] on, by their
  // place less firstNew_: the first of them that has the same name, and
  // the uses of each name by its first item.
  std::size_t firstNew_ = 0;
  std::vector<std::uint32_t> firstOfName_;
  std::vector<NameUses> uses_;
  std::span<const std::pair<std::uint64_t, std::uint64_t>> clones_;
  std::unordered_map<std::uint64_t, std::uint64_t> cloneOf_;
};

using RuleCheck = void (*)(RuleContext &, const sim::Item &source, const sim::Item &clone, Findings &);

struct CloneRule {
  const char *property;    // what is compared
  const char *comparison;  // how, with the tolerance
  const char *newValue;    // when the clone keeps another value, and why ("" never)
  RuleCheck check;
};

// Rules of a clone bone and of a copied target or goal item.
std::span<const CloneRule> boneRules();
std::span<const CloneRule> copyRules();

// The exemption of a clone that keeps its source's own weight map, no mesh
// having a map of the derived name: a report warns of it as well.
const Exemption &sourcesOwnMap();

}  // namespace rules

#endif
