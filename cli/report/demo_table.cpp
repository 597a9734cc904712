// The demo's table of clones beside their sources.
#include "cli/report/demo_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "cli/text/display_text.h"
#include "contract/channel_axes.h"
#include "host/bone_info.h"
#include "cli/text/number_text.h"
#include "sim/scene/channel_value.h"
#include "sim/scene/world_position.h"

namespace cli {

namespace {

constexpr double kDegreesPerRadian = 57.29577951308232;

using Values = std::vector<double>;

std::string valuesText(const Values &values, const std::string &separator) {
  std::string text;
  for (double value : values) text += (text.empty() ? "" : separator) + numberText(value);
  return text;
}

// How X Mirror turns a source's values into its clone's.
using MirrorRule = std::function<Values(Values)>;

MirrorRule negating(std::vector<std::size_t> indices) {
  return [indices](Values values) {
    for (std::size_t i : indices) values[i] = -values[i];
    return values;
  };
}

// A limit range mirrors into the negated range the other way round.
Values mirroredRange(Values range) { return {-range[1], -range[0]}; }

struct Row {
  std::string label;
  std::string source;
  std::string clone;
  std::string mark;
};

// A row of numbers, marked "mirrored" when the clone holds the source's
// mirror image and not the source's own values.
Row numberRow(std::string label, const Values &source, const Values &clone, const MirrorRule &mirror,
              const std::string &separator = " ") {
  Row row{std::move(label), valuesText(source, separator), valuesText(clone, separator), {}};
  if (row.source != row.clone && mirror && valuesText(mirror(source), separator) == row.clone) row.mark = "mirrored";
  return row;
}

Values channelValues(const sim::Item &item, std::size_t first, double time, double scale) {
  Values values;
  for (std::size_t i = first; i < first + 3; ++i) values.push_back(sim::channelValueAt(item.channels[i], time) * scale);
  return values;
}

Values degrees(const sim::Vec3 &radians) {
  return {radians[0] * kDegreesPerRadian, radians[1] * kDegreesPerRadian, radians[2] * kDegreesPerRadian};
}

constexpr const auto &kAxisNames = tarvelo::axisNames;

const sim::Limits &limitsOf(const sim::Item &item, std::size_t axis) { return item.axes[axis / 3].limits; }

bool limitEnabled(const sim::Item &item, std::size_t axis) { return (limitsOf(item, axis).enabled & (1u << (axis % 3))) != 0; }

// The range in the units of the scene file: degrees for rotation.
Values limitRange(const sim::Item &item, std::size_t axis) {
  const sim::Limits &limits = limitsOf(item, axis);
  const double scale = axis / 3 == static_cast<std::size_t>(sim::Parameter::Rotation) ? kDegreesPerRadian : 1.0;
  return {limits.min[axis % 3] * scale, limits.max[axis % 3] * scale};
}

// Whether the limit says anything beyond what a new item has.
bool limitShown(const sim::Item &item, std::size_t axis) {
  const sim::Limits fresh = sim::newLimits(static_cast<sim::Parameter>(axis / 3));
  const sim::Limits &limits = limitsOf(item, axis);
  return limitEnabled(item, axis) || limits.min[axis % 3] != fresh.min[axis % 3] ||
         limits.max[axis % 3] != fresh.max[axis % 3];
}

std::string locksText(const sim::Item &item) {
  std::string text;
  for (std::size_t axis = 0; axis < kAxisNames.size(); ++axis) {
    if ((item.axes[axis / 3].locks & (1u << (axis % 3))) != 0) text += (text.empty() ? "" : " ") + std::string(kAxisNames[axis]);
  }
  return text.empty() ? "none" : text;
}

std::string boneTypeText(const sim::Item &item) {
  if (item.boneType != 1) return "plain";
  if ((item.boneFlags & BONE_FLAG_TWIST) == 0) return "joint";
  return "joint, twist " + numberText(item.twist);
}

class TableBuilder {
 public:
  TableBuilder(const sim::Scene &before, const sim::Scene &after) : before_(before), after_(after) {
    for (const sim::Item &item : before.items) known_.insert(item.id);
  }

  bool isNew(std::uint64_t id) const { return known_.count(id) == 0; }

  std::string linkText(const sim::Scene &scene, std::uint64_t id) const {
    const sim::Item *item = scene.find(id);
    if (item == nullptr) return "none";
    return displayText(item->name) + (isNew(id) ? " (new copy)" : "");
  }

  std::vector<Row> rows(const sim::Item &source, const sim::Item &clone) const {
    const double t0 = before_.time;
    const double t1 = after_.time;
    std::vector<Row> rows;
    rows.push_back(numberRow("position", channelValues(source, 0, t0, 1.0), channelValues(clone, 0, t1, 1.0), negating({0})));
    rows.push_back(numberRow("rotation", channelValues(source, 3, t0, kDegreesPerRadian),
                             channelValues(clone, 3, t1, kDegreesPerRadian), negating({0, 2})));
    rows.push_back(numberRow("rest position", Values(source.restPosition.begin(), source.restPosition.end()),
                             Values(clone.restPosition.begin(), clone.restPosition.end()), negating({0})));
    rows.push_back(numberRow("rest rotation", degrees(source.restRotation), degrees(clone.restRotation), negating({0, 2})));
    limitRows(rows, source, clone);
    rows.push_back({"axis locks", locksText(source), locksText(clone), {}});
    rows.push_back({"weight map", source.weightMap ? displayText(*source.weightMap) : "none",
                    clone.weightMap ? displayText(*clone.weightMap) : "none", {}});
    rows.push_back({"bone type", boneTypeText(source), boneTypeText(clone), {}});
    linkRows(rows, "target", source.target, clone.target);
    linkRows(rows, "goal", source.goal, clone.goal);
    return rows;
  }

 private:
  // The heading limit, and every other limit that is on or off a new
  // item's range on either side.  X Mirror turns the ranges of X, heading
  // and bank round.
  static void limitRows(std::vector<Row> &rows, const sim::Item &source, const sim::Item &clone) {
    for (std::size_t axis = 0; axis < kAxisNames.size(); ++axis) {
      if (axis != 3 && !limitShown(source, axis) && !limitShown(clone, axis)) continue;
      const bool mirrored = axis == 0 || axis == 3 || axis == 5;
      Row limit = numberRow(std::string(kAxisNames[axis]) + " limit", limitRange(source, axis), limitRange(clone, axis),
                            mirrored ? MirrorRule(mirroredRange) : MirrorRule(), " to ");
      limit.source += limitEnabled(source, axis) ? ", on" : ", off";
      limit.clone += limitEnabled(clone, axis) ? ", on" : ", off";
      rows.push_back(limit);
    }
  }

  // The link, and when the clone's is a copy the run made, the copy's
  // world position and rotation beside the linked item's: the copy stands
  // free, while the linked item may hang from a parent.
  void linkRows(std::vector<Row> &rows, const std::string &label, std::uint64_t source, std::uint64_t clone) const {
    if (source == 0 && clone == 0) return;
    rows.push_back({label, linkText(before_, source), linkText(after_, clone), {}});
    const sim::Item *original = before_.find(source);
    const sim::Item *copy = after_.find(clone);
    if (original != nullptr && copy != nullptr && isNew(clone)) {
      rows.push_back(numberRow(label + " position", worldPosition(before_, *original),
                               worldPosition(after_, *copy), negating({0})));
      rows.push_back(numberRow(label + " rotation", worldRotation(before_, *original),
                               worldRotation(after_, *copy), negating({0, 2})));
    }
  }

  static Values worldPosition(const sim::Scene &scene, const sim::Item &item) {
    const sim::Vec3 position = sim::worldPosition(scene, item, scene.time);
    return {position[0], position[1], position[2]};
  }

  static Values worldRotation(const sim::Scene &scene, const sim::Item &item) {
    return degrees(sim::anglesOfAxes(sim::worldAxes(scene, item, scene.time)));
  }

  const sim::Scene &before_;
  const sim::Scene &after_;
  std::unordered_set<std::uint64_t> known_;
};

void printBlock(std::ostream &out, const std::string &sourceName, const std::string &cloneName,
                const std::vector<Row> &rows) {
  std::size_t labelWidth = 0;
  std::size_t sourceWidth = sourceName.size();
  std::size_t cloneWidth = cloneName.size();
  for (const Row &row : rows) {
    labelWidth = std::max(labelWidth, row.label.size());
    sourceWidth = std::max(sourceWidth, row.source.size());
    cloneWidth = std::max(cloneWidth, row.clone.size());
  }
  auto line = [&](const std::string &label, const std::string &source, const std::string &clone,
                  const std::string &mark) {
    std::string text = "  " + label + std::string(labelWidth - label.size() + 2, ' ') + source;
    text += std::string(sourceWidth - source.size() + 2, ' ') + clone;
    if (!mark.empty()) text += std::string(cloneWidth - clone.size() + 2, ' ') + mark;
    out << text << '\n';
  };
  line("", sourceName, cloneName, {});
  for (const Row &row : rows) line(row.label, row.source, row.clone, row.mark);
}

}  // namespace

void printCloneTable(std::ostream &out, const sim::Scene &before, const sim::Scene &after) {
  if (before.selection.empty()) return;
  const sim::Item *root = before.find(before.selection.back());
  if (root == nullptr) return;
  TableBuilder table(before, after);

  // The root clone is the first new bone under the root source's parent.
  const sim::Item *rootClone = nullptr;
  for (const sim::Item &item : after.items) {
    if (item.kind == sim::Kind::Bone && table.isNew(item.id) && item.parent == root->parent) {
      rootClone = &item;
      break;
    }
  }
  if (rootClone == nullptr) return;

  out << "\nEach clone beside its source (\"mirrored\": the clone holds the source's values with the signs of X,\n"
         "heading and bank changed, or a limit range turned round; angles in degrees, six digits):\n";
  // A source's bone children and its clone's new bone children pair up in
  // child order, the order the walk makes them in.  The walk leaves the
  // rest of a group of siblings when it cannot find a clone, so pairing
  // stops where either list ends.
  std::vector<std::pair<const sim::Item *, const sim::Item *>> pending{{root, rootClone}};
  while (!pending.empty()) {
    const auto [source, clone] = pending.back();
    pending.pop_back();
    out << '\n';
    printBlock(out, displayText(source->name), displayText(clone->name), table.rows(*source, *clone));
    std::vector<const sim::Item *> sourceChildren;
    for (const sim::Item *c = before.firstChild(*source); c != nullptr; c = before.nextChild(*source, *c)) {
      if (c->kind == sim::Kind::Bone) sourceChildren.push_back(c);
    }
    std::vector<const sim::Item *> cloneChildren;
    for (const sim::Item *c = after.firstChild(*clone); c != nullptr; c = after.nextChild(*clone, *c)) {
      if (c->kind == sim::Kind::Bone && table.isNew(c->id)) cloneChildren.push_back(c);
    }
    // Pushed last child first, so that the first child's block comes next.
    for (std::size_t i = std::min(sourceChildren.size(), cloneChildren.size()); i-- > 0;) {
      pending.emplace_back(sourceChildren[i], cloneChildren[i]);
    }
  }
}

}  // namespace cli
