// The handlers of the command table, by family.  Each applies one command
// to the scene or gives the reason why it cannot, changing nothing then.
// Commands that act on "the selected item" act on the current item, the
// last one selected, as in Layout.
#ifndef TARVELO_SIM_COMMAND_HANDLERS_H
#define TARVELO_SIM_COMMAND_HANDLERS_H

#include <string>
#include <type_traits>
#include <utility>

#include "sim/commands/command_table.h"

namespace sim {

// Edit modes.
std::string editObjects(CommandContext &context, const CommandArgs &args);
std::string editBones(CommandContext &context, const CommandArgs &args);
std::string editLights(CommandContext &context, const CommandArgs &args);
std::string editCameras(CommandContext &context, const CommandArgs &args);

// Selection.
std::string selectItem(CommandContext &context, const CommandArgs &args);

// Bone creation.
std::string addBone(CommandContext &context, const CommandArgs &args);
std::string addChildBone(CommandContext &context, const CommandArgs &args);

// Interface settings.
std::string dynamicUpdate(CommandContext &context, const CommandArgs &args);
std::string parentInPlace(CommandContext &context, const CommandArgs &args);
std::string enableIk(CommandContext &context, const CommandArgs &args);
std::string refreshNow(CommandContext &context, const CommandArgs &args);

// Items: copies, names, hierarchy, links, item flags, pivots, IK and path
// alignment values, interface states.
std::string cloneItem(CommandContext &context, const CommandArgs &args);
std::string renameItem(CommandContext &context, const CommandArgs &args);
std::string parentItem(CommandContext &context, const CommandArgs &args);
std::string targetItem(CommandContext &context, const CommandArgs &args);
std::string goalItem(CommandContext &context, const CommandArgs &args);
std::string itemActive(CommandContext &context, const CommandArgs &args);
std::string toggleItemFlag(CommandContext &context, const CommandArgs &args);  // operand: the flag
std::string pivotPosition(CommandContext &context, const CommandArgs &args);
std::string pivotRotation(CommandContext &context, const CommandArgs &args);
std::string pathAlignMaxLookSteps(CommandContext &context, const CommandArgs &args);
std::string itemLock(CommandContext &context, const CommandArgs &args);
std::string itemVisibility(CommandContext &context, const CommandArgs &args);
std::string itemColor(CommandContext &context, const CommandArgs &args);

// Per-axis settings; the operand is the axis, as a channel index 0 to 8.
std::string toggleLimit(CommandContext &context, const CommandArgs &args);
std::string setLimits(CommandContext &context, const CommandArgs &args);
std::string setController(CommandContext &context, const CommandArgs &args);
std::string setStiffness(CommandContext &context, const CommandArgs &args);
std::string lockAxis(CommandContext &context, const CommandArgs &args);

// Tools and their axis locks.  chooseTool's operand is a Tool, the lock
// toggles' operand the lock bit (1, 2, 4).
std::string chooseTool(CommandContext &context, const CommandArgs &args);
std::string toggleToolLock(CommandContext &context, const CommandArgs &args);

// Bone settings.  toggleBoneFlag's operand is the flag.
std::string toggleBoneFlag(CommandContext &context, const CommandArgs &args);
std::string boneWeightMapOnly(CommandContext &context, const CommandArgs &args);
std::string boneRestPosition(CommandContext &context, const CommandArgs &args);
std::string boneRestRotation(CommandContext &context, const CommandArgs &args);
std::string boneJointCompAmounts(CommandContext &context, const CommandArgs &args);
std::string boneMuscleFlexAmounts(CommandContext &context, const CommandArgs &args);

// The current item for a command that acts on it, or the reason why there
// is none: nothing selected, or (for bones) the current item is no bone.
struct ActedOn {
  Item *item = nullptr;
  std::string problem;
};
ActedOn currentItem(Scene &scene);
ActedOn currentBone(Scene &scene);

// Applies `change` to what `acted` names, or gives its problem.  A change
// that can refuse gives "" or its reason; one that cannot gives nothing.
template <class Change>
std::string applyTo(const ActedOn &acted, Change change) {
  if (acted.item == nullptr) return acted.problem;
  if constexpr (std::is_void_v<decltype(change(*acted.item))>) {
    change(*acted.item);
    return {};
  } else {
    return change(*acted.item);
  }
}

// The type of an Item field.
template <auto Member>
using FieldType = std::remove_cvref_t<decltype(std::declval<Item &>().*Member)>;

// "<word> <value>": sets one field of what `actedOn` gives (currentItem or
// currentBone) to the value as it arrives, a number or a name by the
// field's type.  The table gives such rows the shape that fits the field.
template <auto Member, ActedOn (*actedOn)(Scene &)>
std::string setField(CommandContext &context, const CommandArgs &args) {
  return applyTo(actedOn(context.scene), [&args](Item &item) {
    if constexpr (std::is_same_v<FieldType<Member>, double>) {
      item.*Member = args.reals.front();
    } else if constexpr (std::is_same_v<FieldType<Member>, int>) {
      item.*Member = args.integers.front();
    } else {
      item.*Member = args.name;
    }
  });
}

}  // namespace sim

#endif
