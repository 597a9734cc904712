// "AddBone <name>" and "AddChildBone <name>": a new bone becomes the only
// selected item and Layout is in bone edit mode.  AddBone hangs it from
// the current object (or from the object of the current bone);
// AddChildBone from the current bone, whose object owns it too.  The new
// bone has a new item's values, with the item flags of a bone that this
// host's build makes (newBoneFlags).
#include "sim/commands/command_handlers.h"

namespace sim {

namespace {

std::string addNewBone(CommandContext &context, std::string name, std::uint64_t parent, std::uint64_t object) {
  Scene &scene = context.scene;
  Item &bone = scene.add(Kind::Bone, std::move(name), parent);
  bone.object = object;
  bone.flags = newBoneFlags(context.build);
  const std::uint64_t id = bone.id;
  scene.select({id});
  scene.editMode = EditMode::Bones;
  return {};
}

}  // namespace

std::string addBone(CommandContext &context, const CommandArgs &args) {
  const Item *current = context.scene.current();
  std::uint64_t object = 0;
  if (current != nullptr) object = current->kind == Kind::Bone ? current->object : current->id;
  const Item *owner = context.scene.find(object);
  if (owner == nullptr || owner->kind != Kind::Object) return "the current item is neither an object nor a bone of one";
  return addNewBone(context, args.name, object, object);
}

std::string addChildBone(CommandContext &context, const CommandArgs &args) {
  return applyTo(currentBone(context.scene),
                 [&](Item &bone) { return addNewBone(context, args.name, bone.id, bone.object); });
}

}  // namespace sim
