// Writing scene files.
//
// An item's fields are written only where they differ from the values a
// file that leaves them out gives, so that a written file reads as plainly
// as a hand-made one and reads back to the same scene.  The scene may hold
// several items of one name (a clone made without a name edit is named
// like its source), which a file cannot tell apart: the second and later
// get Layout's copy number, " (2)", " (3)" and so on, and every reference
// uses the name written.
#include <unordered_map>
#include <unordered_set>

#include "sim/files/field_tables.h"
#include "sim/files/json_text.h"
#include "sim/files/scene_fields.h"
#include "sim/files/scene_file.h"

namespace sim {

namespace {

class SceneWriter {
 public:
  explicit SceneWriter(const Scene &scene) : scene_(scene) { nameItems(); }

  Json document() const {
    Json doc = Json::object();
    writeRows<Scene>(kSceneFieldRows, writing_, scene_, Scene{}, doc, true);
    Json items = Json::array();
    Item base = leftOutItem();
    for (const Item &item : scene_.items) {
      Json out = Json::object();
      out["kind"] = kindName(item.kind);
      out["name"] = writing_.reference(item.id);
      base.object = item.kind == Kind::Bone ? defaultObject(scene_, item) : 0;
      writeRows<Item>(kItemFieldRows, writing_, item, base, out);
      items.push_back(std::move(out));
    }
    doc[std::string(kItemsField)] = std::move(items);
    return doc;
  }

 private:
  void nameItems() {
    std::unordered_set<std::string> original;
    for (const Item &item : scene_.items) original.insert(item.name);
    std::unordered_set<std::string> written;
    for (const Item &item : scene_.items) {
      std::string name = item.name;
      for (int copy = 2; written.count(name) != 0; ++copy) {
        name = item.name + " (" + std::to_string(copy) + ")";
        if (original.count(name) != 0) name = item.name;  // taken by another item: try the next number
      }
      written.insert(name);
      names_[item.id] = name;
    }
  }

  const Scene &scene_;
  std::unordered_map<std::uint64_t, std::string> names_;
  FieldWriting writing_{names_};
};

}  // namespace

std::string formatScene(const Scene &scene) { return layOutJson(SceneWriter(scene).document()); }

}  // namespace sim
