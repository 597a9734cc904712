// Drawing the rig as SVG text.
#include "cli/scene/rig_picture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cli/text/xml_text.h"
#include "sim/scene/world_position.h"

namespace cli {

namespace {

// The picture's layout, in SVG user units (pixels): two square views side
// by side under a heading with the legend.
constexpr double kView = 400.0;
constexpr double kMargin = 30.0;
constexpr double kGap = 60.0;
constexpr double kTop = 70.0;
constexpr double kWidth = kMargin + kView + kGap + kView + kMargin;
constexpr double kHeight = kTop + kView + kMargin;
// Where the note on names left out stands, right of the legend.
constexpr double kNamesNoteAt = 540.0;

constexpr std::string_view kOtherColour = "#8a8a8a";
constexpr std::string_view kBranchColour = "#1f5fbf";
constexpr std::string_view kCloneColour = "#e06c00";
constexpr std::string_view kGoalColour = "#c0392b";
constexpr std::string_view kTargetColour = "#2e8b57";

// Two decimals, the same text on every system, and no negative zero.
std::string number(double value) {
  std::array<char, 32> text{};
  auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed, 2);
  std::string result(text.data(), written.ptr);
  return result == "-0.00" ? "0.00" : result;
}

bool finite(const sim::Vec3 &p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// Every item's frame in world space: a bone's rest frame, any other item's
// motion frame at the scene's time, through its parents.  A chain of
// parents that loops is followed once around and no further.
std::vector<sim::Frame> worldFrames(const sim::Scene &scene) {
  const std::size_t count = scene.items.size();
  std::vector<sim::Frame> frames(count);
  std::vector<bool> done(count, false);
  auto indexOf = [&](std::uint64_t id) -> std::optional<std::size_t> {
    const sim::Item *item = scene.find(id);
    if (item == nullptr) return std::nullopt;
    return static_cast<std::size_t>(item - scene.items.data());
  };
  std::vector<std::size_t> chain;
  for (std::size_t first = 0; first < count; ++first) {
    if (done[first]) continue;
    chain.assign(1, first);
    std::optional<std::size_t> parent = indexOf(scene.items[first].parent);
    while (parent && !done[*parent] && chain.size() <= count) {
      chain.push_back(*parent);
      parent = indexOf(scene.items[*parent].parent);
    }
    sim::Frame outer = parent && done[*parent] ? frames[*parent] : sim::Frame{};
    for (auto at = chain.rbegin(); at != chain.rend(); ++at) {
      const sim::Item &item = scene.items[*at];
      const sim::Frame own = item.kind == sim::Kind::Bone ? sim::restFrame(item) : sim::motionFrame(item, scene.time);
      outer = sim::composeFrames(outer, own);
      frames[*at] = outer;
      done[*at] = true;
    }
  }
  return frames;
}

struct Bone {
  const sim::Item *item;
  sim::Vec3 base;
  sim::Vec3 tip;
  bool ofBranch;  // the branch's or a clone
};

struct Marker {
  const sim::Item *item;
  sim::Vec3 place;
  bool goal;      // else a target
  bool ofBranch;  // linked to a bone of the branch or a clone
};

struct Link {
  sim::Vec3 from;  // the bone's tip
  sim::Vec3 to;
  bool goal;
};

// World coordinates into a view's picture coordinates, one scale for both
// views.  The front view of a whole rig is centred on X = 0, so that the
// mirror plane runs down its middle; one of a part is centred on that part.
class Projection {
 public:
  Projection(const std::vector<sim::Vec3> &points, bool centreOnPlane) {
    double maxAbsX = 0.0;
    std::array<double, 3> low{}, high{};
    bool first = true;
    for (const sim::Vec3 &p : points) {
      maxAbsX = std::max(maxAbsX, std::fabs(p[0]));
      for (std::size_t k = 0; k < 3; ++k) {
        low[k] = first ? p[k] : std::min(low[k], p[k]);
        high[k] = first ? p[k] : std::max(high[k], p[k]);
      }
      first = false;
    }
    // Halves, so that no span overflows.
    centre_ = {centreOnPlane ? 0.0 : low[0] / 2 + high[0] / 2, low[1] / 2 + high[1] / 2, low[2] / 2 + high[2] / 2};
    half_ = std::max({centreOnPlane ? maxAbsX : high[0] / 2 - low[0] / 2, high[1] / 2 - low[1] / 2,
                      high[2] / 2 - low[2] / 2});
    if (!(half_ > 0.0)) half_ = 1.0;
  }

  // The view's own coordinate (X or Z) and Y of a point.
  double across(const sim::Vec3 &p, bool side) const {
    const std::size_t axis = side ? 2 : 0;
    return left(side) + kView / 2 + (p[axis] - centre_[axis]) / half_ * (kView / 2 * kFill);
  }
  double down(const sim::Vec3 &p) const { return kTop + kView / 2 - (p[1] - centre_[1]) / half_ * (kView / 2 * kFill); }
  static double left(bool side) { return side ? kMargin + kView + kGap : kMargin; }

 private:
  // Room for the names at the edges.
  static constexpr double kFill = 0.85;
  sim::Vec3 centre_{};
  double half_ = 1.0;
};

class Writer {
 public:
  explicit Writer(const Projection &projection) : projection_(projection) {}

  void line(bool side, const sim::Vec3 &a, const sim::Vec3 &b, std::string_view attributes, const std::string &title) {
    svg_ += "<line x1=\"" + number(projection_.across(a, side)) + "\" y1=\"" + number(projection_.down(a)) +
            "\" x2=\"" + number(projection_.across(b, side)) + "\" y2=\"" + number(projection_.down(b)) + "\" ";
    svg_ += attributes;
    if (title.empty()) {
      svg_ += "/>\n";
    } else {
      svg_ += "><title>" + title + "</title></line>\n";
    }
  }

  // The name beside its place, kept for takeLabels; in the side view,
  // left of it for a place behind the mirror plane, where a mirror image's
  // name goes right.  A place outside the view (one fitted to a part of
  // the rig) is not named.
  void label(bool side, const sim::Vec3 &at, const std::string &text) {
    const double across = projection_.across(at, side);
    const double down = projection_.down(at);
    const double left = Projection::left(side);
    if (!(across >= left && across <= left + kView && down >= kTop && down <= kTop + kView)) return;
    const bool behind = side && at[0] < 0.0;
    labels_ += "<text class=\"label\" x=\"" + number(across + (behind ? -kLabelOffset : kLabelOffset)) + "\" y=\"" +
               number(down - kLabelOffset) + (behind ? "\" text-anchor=\"end\">" : "\">") + text + "</text>\n";
  }

  // The names kept since the last call, written over what is drawn.
  void takeLabels() {
    svg_ += labels_;
    labels_.clear();
  }

  void marker(bool side, const Marker &marker, const std::string &name) {
    const double x = projection_.across(marker.place, side);
    const double y = projection_.down(marker.place);
    const std::string title = "<title>" + std::string(marker.goal ? "goal " : "target ") + name + "</title>";
    if (marker.goal) {
      svg_ += "<circle class=\"goal\" cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"5\" fill=\"none\" stroke=\"" +
              std::string(kGoalColour) + "\" stroke-width=\"1.5\">" + title + "</circle>\n";
    } else {
      svg_ += "<rect class=\"target\" x=\"" + number(x - 4) + "\" y=\"" + number(y - 4) +
              "\" width=\"8\" height=\"8\" fill=\"none\" stroke=\"" + std::string(kTargetColour) +
              "\" stroke-width=\"1.5\">" + title + "</rect>\n";
    }
  }

  void raw(std::string_view text) { svg_ += text; }
  std::string take() { return std::move(svg_); }

 private:
  static constexpr double kLabelOffset = 4.0;
  const Projection &projection_;
  std::string svg_;
  std::string labels_;
};

// A line of the legend: bones solid, the lines to goals and targets dashed
// as in the views.
std::string legendEntry(double x, std::string_view colour, std::string_view text, bool dashed = false) {
  return "<line x1=\"" + number(x) + "\" y1=\"48.00\" x2=\"" + number(x + 20) + "\" y2=\"48.00\" stroke=\"" +
         std::string(colour) + (dashed ? "\" stroke-dasharray=\"3 2" : "\" stroke-width=\"2") + "\"/><text x=\"" +
         number(x + 25) + "\" y=\"52.00\">" + std::string(text) + "</text>\n";
}

}  // namespace

PictureRoles branchRoles(const sim::Scene &scene) {
  PictureRoles roles;
  const sim::Item *root = scene.current();
  if (root == nullptr || root->kind != sim::Kind::Bone) return roles;
  std::vector<const sim::Item *> pending{root};
  while (!pending.empty()) {
    const sim::Item *bone = pending.back();
    pending.pop_back();
    roles.branch.insert(bone->id);
    for (const sim::Item *child = scene.firstChild(*bone); child != nullptr; child = scene.nextChild(*bone, *child)) {
      if (child->kind == sim::Kind::Bone) pending.push_back(child);
    }
  }
  return roles;
}

PictureRoles runRoles(const sim::Scene &before, const sim::Scene &after) {
  PictureRoles roles = branchRoles(before);
  for (const sim::Item &item : after.items) {
    if (item.kind == sim::Kind::Bone && before.find(item.id) == nullptr) roles.clones.insert(item.id);
  }
  return roles;
}

RigPicture drawRig(const sim::Scene &scene, const PictureRoles &roles, const PictureView &view) {
  RigPicture picture;
  const std::vector<sim::Frame> frames = worldFrames(scene);
  auto frameOf = [&](const sim::Item &item) -> const sim::Frame & {
    return frames[static_cast<std::size_t>(&item - scene.items.data())];
  };

  std::vector<Bone> bones;
  std::vector<Marker> markers;
  std::vector<Link> links;
  std::unordered_map<std::uint64_t, std::size_t> marked;  // the marker of each item, or kNoMarker
  constexpr std::size_t kNoMarker = static_cast<std::size_t>(-1);
  std::vector<sim::Vec3> points;        // everything drawn
  std::vector<sim::Vec3> branchPoints;  // the branch, its clones and the items they link to
  for (const sim::Item &item : scene.items) {
    if (item.kind != sim::Kind::Bone) continue;
    const sim::Frame &frame = frameOf(item);
    const bool ofBranch = roles.branch.count(item.id) != 0 || roles.clones.count(item.id) != 0;
    const Bone bone{&item, frame.origin, sim::applyFrame(frame, {0.0, 0.0, item.restLength}), ofBranch};
    if (!finite(bone.base) || !finite(bone.tip)) {
      ++picture.leftOut;
      continue;
    }
    bones.push_back(bone);
    points.insert(points.end(), {bone.base, bone.tip});
    if (ofBranch) branchPoints.insert(branchPoints.end(), {bone.base, bone.tip});
    for (const auto &[id, goal] : {std::pair{item.goal, true}, std::pair{item.target, false}}) {
      const sim::Item *linked = scene.find(id);
      if (linked == nullptr) continue;
      const sim::Vec3 place = frameOf(*linked).origin;
      const auto [entry, first] = marked.emplace(id, kNoMarker);
      if (!finite(place)) {
        if (first) ++picture.leftOut;
        continue;
      }
      links.push_back({bone.tip, place, goal});
      if (first) {
        entry->second = markers.size();
        markers.push_back({linked, place, goal, false});
        points.push_back(place);
      }
      Marker &marker = markers[entry->second];
      if (ofBranch && !marker.ofBranch) {
        marker.ofBranch = true;
        branchPoints.push_back(place);
      }
    }
  }
  // The branch and its clones are drawn over the other bones, which may lie
  // at their places (a mirror image, seen from the side).
  std::stable_partition(bones.begin(), bones.end(), [](const Bone &bone) { return !bone.ofBranch; });
  PictureNames names = view.names;
  const bool fewerNames = names == PictureNames::ByCount && bones.size() > kAllNamesBones;
  if (names == PictureNames::ByCount) names = fewerNames ? PictureNames::Branch : PictureNames::All;
  const auto named = [names](bool ofBranch) {
    return names == PictureNames::All || (names == PictureNames::Branch && ofBranch);
  };

  const Projection projection(view.fitBranch ? branchPoints : points, !view.fitBranch);
  Writer svg(projection);
  svg.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(kWidth) + "\" height=\"" + number(kHeight) +
          "\" viewBox=\"0 0 " + number(kWidth) + ' ' + number(kHeight) +
          "\" font-family=\"sans-serif\" font-size=\"9\">\n"
          "<title>The rig: " + std::to_string(bones.size()) + (bones.size() == 1 ? " bone" : " bones") + "</title>\n"
          "<rect width=\"" + number(kWidth) + "\" height=\"" + number(kHeight) + "\" fill=\"white\"/>\n"
          "<text x=\"" + number(kMargin) + "\" y=\"24.00\" font-size=\"13\">Bones in their rest pose; goals (circles) "
          "and targets (squares) joined to their bones' tips</text>\n");
  svg.raw(legendEntry(kMargin, kBranchColour, "selected branch") + legendEntry(kMargin + 130, kCloneColour, "clones") +
          legendEntry(kMargin + 220, kOtherColour, "other bones") + legendEntry(kMargin + 330, kGoalColour, "to a goal", true) +
          legendEntry(kMargin + 430, kTargetColour, "to a target", true));
  if (fewerNames) {
    svg.raw("<text class=\"names-note\" x=\"" + number(kMargin + kNamesNoteAt) + "\" y=\"52.00\">Past " +
            std::to_string(kAllNamesBones) + " bones only the branch, its clones and their links are named</text>\n");
  }
  if (view.fitBranch) {
    svg.raw("<defs>\n");
    for (bool side : {false, true}) {
      svg.raw(std::string("<clipPath id=\"") + (side ? "side" : "front") + "-view\"><rect x=\"" +
              number(Projection::left(side)) + "\" y=\"" + number(kTop) + "\" width=\"" + number(kView) +
              "\" height=\"" + number(kView) + "\"/></clipPath>\n");
    }
    svg.raw("</defs>\n");
  }

  for (bool side : {false, true}) {
    const double left = Projection::left(side);
    svg.raw(std::string("<g class=\"") + (side ? "side" : "front") + "\">\n<rect x=\"" + number(left) + "\" y=\"" +
            number(kTop) + "\" width=\"" + number(kView) + "\" height=\"" + number(kView) +
            "\" fill=\"none\" stroke=\"#dddddd\"/>\n<text x=\"" + number(left) + "\" y=\"" + number(kTop - 6) +
            "\" font-size=\"11\">" + (side ? "Side, seen from +X: Z to the right, Y up" : "Front: X to the right, Y up") +
            "</text>\n");
    // What lies outside a fitted view is cut at its edges; the names, which
    // may reach past them, are not.
    if (view.fitBranch) svg.raw(std::string("<g clip-path=\"url(#") + (side ? "side" : "front") + "-view)\">\n");
    if (!side) {
      const std::string x = number(projection.across({0.0, 0.0, 0.0}, false));
      svg.raw("<line class=\"mirror-plane\" x1=\"" + x + "\" y1=\"" + number(kTop) + "\" x2=\"" + x + "\" y2=\"" +
              number(kTop + kView) + "\" stroke=\"#bbbbbb\" stroke-dasharray=\"4 3\"/>\n");
    }
    for (const Link &link : links) {
      svg.line(side, link.from, link.to,
               std::string("class=\"link\" stroke=\"") + std::string(link.goal ? kGoalColour : kTargetColour) +
                   "\" stroke-dasharray=\"3 2\"",
               {});
    }
    for (const Bone &bone : bones) {
      const bool clone = roles.clones.count(bone.item->id) != 0;
      const bool branch = roles.branch.count(bone.item->id) != 0;
      const std::string_view colour = clone ? kCloneColour : branch ? kBranchColour : kOtherColour;
      const std::string name = xmlText(bone.item->name);
      svg.line(side, bone.base, bone.tip,
               std::string("class=\"bone") + (clone ? " clone" : branch ? " branch" : "") + "\" stroke=\"" +
                   std::string(colour) + "\" stroke-width=\"2\" stroke-linecap=\"round\"",
               name);
      if (named(bone.ofBranch)) svg.label(side, bone.tip, name);
    }
    for (const Marker &marker : markers) {
      const std::string name = xmlText(marker.item->name);
      svg.marker(side, marker, name);
      if (named(marker.ofBranch)) svg.label(side, marker.place, name);
    }
    if (view.fitBranch) svg.raw("</g>\n");
    svg.takeLabels();
    svg.raw("</g>\n");
  }
  svg.raw("</svg>\n");
  picture.svg = svg.take();
  return picture;
}

}  // namespace cli
