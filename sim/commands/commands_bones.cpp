// "AddBone <name>" and "AddChildBone <name>": a new bone, with the
// defaults of a new item, becomes the only selected item and Layout is in
// bone edit mode.  AddBone hangs it from the selected object (or from the
// object of the selected bone); AddChildBone from the selected bone, whose
// object owns it too.
#include "sim/commands/command_handlers.h"

namespace sim {

namespace {

const Item *firstSelected(const Scene &scene) {
  return scene.selection.empty() ? nullptr : scene.find(scene.selection.front());
}

std::string addNewBone(Scene &scene, std::string name, std::uint64_t parent, std::uint64_t object) {
  Item &bone = scene.add(Kind::Bone, std::move(name), parent);
  bone.object = object;
  std::uint64_t id = bone.id;
  scene.select({id});
  scene.editMode = EditMode::Bones;
  return {};
}

}  // namespace

std::string addBone(Scene &scene, const CommandArgs &args) {
  const Item *first = firstSelected(scene);
  std::uint64_t object = 0;
  if (first != nullptr) object = first->kind == Kind::Bone ? first->object : first->id;
  const Item *owner = scene.find(object);
  if (owner == nullptr || owner->kind != Kind::Object) return "the first selected item is neither an object nor a bone of one";
  return addNewBone(scene, args.name, object, object);
}

std::string addChildBone(Scene &scene, const CommandArgs &args) {
  const Item *first = firstSelected(scene);
  if (first == nullptr || first->kind != Kind::Bone) return "the first selected item is not a bone";
  return addNewBone(scene, args.name, first->id, first->object);
}

}  // namespace sim
