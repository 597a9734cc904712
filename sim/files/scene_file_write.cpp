// Writing scene files.
//
// The scene is written as it is walked, an item at a time, so that a file
// of any size costs the memory of one item's line:
//
//   {
//     "selection": ["Arm_R"],
//     "items": [
//       {"kind": "object", "name": "Body"},
//       {"kind": "bone", "name": "Arm_R", "parent": "Body", "restLength": 0.5}
//     ]
//   }
//
// the scene's own fields one to a line, then each item on a line of its
// own, so that a change to an item is a change to its line.  A field is
// written only where it differs from the value that a file that leaves it
// out gives, so that a written file reads as plainly as a hand-made one
// and reads back to the same scene.  The scene may hold several items of
// one name (a clone made without a name edit is named like its source),
// which a file cannot tell apart: the second and later get Layout's copy
// number, " (2)", " (3)" and so on, and every reference uses the name
// written.  A scene that carries a Layout scene keeps their own names
// beside, in `layoutName`, for the Layout scene written from it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/files/field_tables.h"
#include "sim/files/json_text.h"
#include "sim/files/places_by_name.h"
#include "sim/files/scene_fields.h"
#include "sim/files/scene_file.h"

namespace sim {

namespace {

constexpr std::string_view kFieldIndent = "  ";
constexpr std::string_view kItemIndent = "    ";

}  // namespace

SceneText::SceneText(const Scene &scene) : scene_(scene) {
  // The names taken, by their place among `names`: every item's own (they
  // stay in place while the text lives), then the copy-numbered ones
  // (which the map keeps in place).  The first item of a name keeps it;
  // the later ones are the items whose name is taken already.
  std::vector<std::string_view> names;
  names.reserve(scene_.items.size());
  const auto nameAt = [&names](std::uint32_t place) { return names[place]; };
  PlacesByName taken;
  taken.reserve(scene_.items.size());
  std::vector<const Item *> later;
  for (const Item &item : scene_.items) {
    names.push_back(item.name);
    if (taken.add(item.name, static_cast<std::uint32_t>(names.size() - 1), nameAt) != PlacesByName::kNone) {
      later.push_back(&item);
    }
  }
  renamed_.reserve(later.size());
  std::string name;
  for (const Item *item : later) {
    for (int copy = 2;; ++copy) {
      name.assign(item->name).append(" (").append(std::to_string(copy)).append(")");
      if (taken.find(name, nameAt) != PlacesByName::kNone) continue;  // another item's: try the next number
      names.push_back(renamed_.emplace(item->id, name).first->second);
      taken.add(names.back(), static_cast<std::uint32_t>(names.size() - 1), nameAt);
      break;
    }
  }
}

void SceneText::writeTo(TextSink &sink) const {
  const FieldWriting writing(scene_, renamed_);
  JsonLine out;
  sink.write("{\n");
  const Scene fresh;
  for (const FieldRow<Scene> &row : kSceneFieldRows) {
    if (row.same(scene_, fresh)) continue;
    out.clear();
    out.raw(kFieldIndent);
    out.key(row.name);
    row.write(out, writing, scene_, fresh);
    out.raw(",\n");
    sink.write(out.text());
  }
  out.clear();
  out.raw(kFieldIndent);
  out.key(kItemsField);
  out.raw(scene_.items.empty() ? "[]\n}\n" : "[\n");
  sink.write(out.text());
  if (scene_.items.empty()) return;
  Item base = leftOutItem();
  for (std::size_t i = 0; i < scene_.items.size(); ++i) {
    const Item &item = scene_.items[i];
    out.clear();
    out.raw(kItemIndent);
    out.beginObject();
    out.key(kItemIdentityFields[0]);
    out.text(kindName(item.kind));
    out.key(kItemIdentityFields[1]);
    writeReference(out, writing, item.id);
    if (scene_.layoutScene && renamed_.count(item.id) != 0) {
      out.key(kItemLayoutNameField);
      out.text(item.name);
    }
    base.object = item.kind == Kind::Bone ? defaultObject(scene_, item) : 0;
    writeRows<Item>(kItemFieldRows, writing, item, base, out);
    out.endObject();
    out.raw(i + 1 < scene_.items.size() ? ",\n" : "\n");
    sink.write(out.text());
  }
  out.clear();
  out.raw(kFieldIndent);
  out.raw("]\n}\n");
  sink.write(out.text());
}

std::string formatScene(const Scene &scene) {
  std::string text;
  StringSink sink(text);
  SceneText(scene).writeTo(sink);
  return text;
}

}  // namespace sim
