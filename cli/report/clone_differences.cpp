// Comparing each clone with its source by the clone rules, and showing
// what differs.
#include "cli/report/clone_differences.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <unordered_set>

#include "cli/text/display_text.h"
#include "sim/scene/degrees.h"

namespace cli {

namespace {

constexpr std::size_t kDifferencesPerClone = 8;

// A rule's comparisons of one clone: every value that is not what the mode
// makes of the source's is a difference, caused by the exemption that
// applies when the clone holds the value the exemption names.
class DifferenceFindings : public rules::Findings {
 public:
  DifferenceFindings(std::vector<Difference> &out, const sim::Item &source, const sim::Item &clone, bool copy)
      : Findings(false), out_(out), source_(source), clone_(clone), copy_(copy) {}

  // Findings that do not want every comparison get only those whose clone
  // value is not the expected one.
  void compare(const rules::Comparison &c) override {
    const bool explained = c.exemption != nullptr && rules::matches(rules::Carried::Exact, c.kept, c.actual);
    out_.emplace_back(clone_.name, source_.name, copy_, c.what.text(), c.angle, c.source.owned(),
                      c.expected.owned(), c.actual.owned(), explained ? c.exemption : nullptr);
  }

 private:
  std::vector<Difference> &out_;
  const sim::Item &source_;
  const sim::Item &clone_;
  bool copy_;
};

void applyRules(std::span<const rules::CloneRule> table, rules::RuleContext &context, const sim::Item &source,
                const sim::Item &clone, bool copy, std::vector<Difference> &out) {
  DifferenceFindings findings(out, source, clone, copy);
  for (const rules::CloneRule &rule : table) rule.check(context, source, clone, findings);
}

// The shortest text that reads back as the number.
std::string shortest(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  std::array<char, 32> text{};
  auto written = std::to_chars(text.data(), text.data() + text.size(), value);
  return std::string(text.data(), written.ptr);
}

double shownNumber(double value, bool angle) { return angle && std::isfinite(value) ? sim::radiansToFileDegrees(value) : value; }

bool isKeys(const rules::Value &value) {
  return value.is_array() && !value.empty() && value.front().is_array() && value.front().size() == 2;
}

bool sameClone(const Difference &a, const Difference &b) {
  return a.copy == b.copy && a.clone == b.clone && a.source == b.source;
}

std::string cloneLabel(const Difference &d) {
  return std::string(d.copy ? "copy " : "") + displayText(d.clone) + " of " + displayText(d.source);
}

}  // namespace

std::vector<Difference> findDifferences(unsigned build, const rules::RunChoices &choices, const sim::Scene &before,
                                        const sim::Scene &after,
                                        const std::vector<std::pair<std::uint64_t, std::uint64_t>> &clones) {
  std::vector<Difference> out;
  // Room for a few differences a clone: room never written costs no memory,
  // and the differences are not moved as the list grows.
  out.reserve(clones.size() * kDifferencesPerClone);
  rules::RuleContext context(build, choices, before, after, clones);
  for (const auto &[sourceId, cloneId] : clones) {
    const sim::Item *source = before.find(sourceId);
    const sim::Item *clone = after.find(cloneId);
    if (source != nullptr && clone != nullptr) applyRules(rules::boneRules(), context, *source, *clone, false, out);
  }
  // A copy that several clones link to is compared once.
  std::unordered_set<std::uint64_t> compared;
  for (std::size_t i = 0; i < context.copies.size(); ++i) {
    const auto [sourceId, copyId] = context.copies[i];
    const sim::Item *source = before.find(sourceId);
    const sim::Item *copy = after.find(copyId);
    if (source != nullptr && copy != nullptr && compared.insert(copyId).second)
      applyRules(rules::copyRules(), context, *source, *copy, true, out);
  }
  return out;
}

std::string differenceValueText(const rules::Value &value, bool angle) {
  if (value.is_null()) return "none";
  if (value.is_boolean()) return value.get<bool>() ? "on" : "off";
  if (value.is_string()) return "\"" + displayText(value.get<std::string>()) + "\"";
  if (value.is_number_float()) return shortest(shownNumber(value.get<double>(), angle));
  if (value.is_array()) {
    if (value.empty()) return "no keys";
    std::string text = "[";
    for (std::size_t i = 0; i < value.size(); ++i) {
      const rules::Value &item = value[i];
      text += i == 0 ? "" : ", ";
      text += isKeys(value) ? shortest(item[0].get<double>()) + " s: " + differenceValueText(item[1], angle)
                            : differenceValueText(item, angle);
    }
    return text + "]";
  }
  return value.dump();
}

void printDifferences(std::ostream &out, const std::vector<Difference> &differences) {
  if (differences.empty()) {
    out << "differences: none: every clone is what the mode makes of its source\n";
    return;
  }
  // Groups by cause in the order met, the unknown cause last.
  std::vector<const rules::Exemption *> order;
  std::map<const rules::Exemption *, std::vector<const Difference *>> groups;
  // The differences of a cause mostly come one clone after another: the
  // group is looked up again only where the cause changes.
  std::vector<const Difference *> *group = nullptr;
  for (const Difference &d : differences) {
    if (group == nullptr || group->back()->cause != d.cause) {
      group = &groups[d.cause];
      if (group->empty() && d.cause != nullptr) order.push_back(d.cause);
    }
    group->push_back(&d);
  }
  if (groups.count(nullptr) != 0) order.push_back(nullptr);

  out << "differences: " << differences.size() << " between the clones and what the mode makes of their sources:\n";
  constexpr std::size_t kNamesShown = 5;
  for (const rules::Exemption *cause : order) {
    const std::vector<const Difference *> &group = groups[cause];
    // The differences of one clone stand together, as findDifferences
    // gives them: a clone is counted where the one before differs.
    std::vector<const Difference *> clones;
    for (const Difference *d : group)
      if (clones.empty() || !sameClone(*clones.back(), *d)) clones.push_back(d);
    out << "  " << group.size() << " on " << clones.size() << (clones.size() == 1 ? " clone (" : " clones (");
    for (std::size_t i = 0; i < clones.size() && i < kNamesShown; ++i)
      out << (i == 0 ? "" : ", ") << displayText(clones[i]->clone);
    if (clones.size() > kNamesShown) out << ", and " << clones.size() - kNamesShown << " more";
    out << "): " << (cause != nullptr ? cause->cause : "no known cause") << '\n';
    const std::size_t shown = cause != nullptr ? 3 : 10;
    for (std::size_t i = 0; i < group.size() && i < shown; ++i) {
      const Difference &d = *group[i];
      out << "    " << cloneLabel(d) << ": " << displayText(d.property) << ": source "
          << differenceValueText(d.sourceValue, d.angle);
      if (d.expected != d.sourceValue && !d.expected.is_null())
        out << ", expected " << differenceValueText(d.expected, d.angle);
      out << ", clone " << differenceValueText(d.cloneValue, d.angle) << '\n';
    }
    if (group.size() > shown) out << "    and " << group.size() - shown << " more\n";
  }
}

}  // namespace cli
