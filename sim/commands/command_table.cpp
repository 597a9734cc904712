// The rows of the command table.  The per-axis families are made from the
// axis names, then every row is sorted by word at compile time, so that
// findCommand is a binary search over about a hundred rows.
#include "sim/commands/command_table.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "contract/channel_axes.h"
#include "host/scene_services.h"
#include "sim/commands/command_handlers.h"

namespace sim {

namespace {

// The channels' axis names, in channel order: the per-axis command words
// join one to a prefix or a suffix.
constexpr const auto &kAxisNames = tarvelo::axisNames;

// One per-axis command word, in storage of its own.
struct AxisWord {
  // Sixteen characters hold a word such as "SZController", which takes 12. A word too long would
  // index past the array, which stops the build because the words are made in constant evaluation.
  std::array<char, 16> text{};
  std::size_t size = 0;
  // The view points into this object's own array, so it must not outlive the AxisWord.
  constexpr std::string_view view() const { return {text.data(), size}; }
};

// Gives the nine words of one family, word i for channel i. Each is prefix, axis name and suffix
// in that order, an empty part adding nothing: "" and "Limits" with the axis X give "XLimits".
constexpr std::array<AxisWord, 9> axisWords(std::string_view prefix, std::string_view suffix) {
  std::array<AxisWord, 9> words{};
  for (std::size_t i = 0; i < words.size(); ++i) {
    AxisWord &word = words[i];
    for (std::string_view part : {prefix, kAxisNames[i], suffix})
      for (char c : part) word.text[word.size++] = c;
  }
  return words;
}

// These arrays stand at namespace scope so that their characters last as long as the program;
// buildTable takes its per-axis words as views into them.
constexpr auto kLimitSwitchWords = axisWords("Limit", "");      // LimitX ... LimitSZ
constexpr auto kLimitValueWords = axisWords("", "Limits");      // XLimits ... SZLimits
constexpr auto kControllerWords = axisWords("", "Controller");  // XController ... SZController
constexpr auto kStiffnessWords = axisWords("", "Stiffness");    // XStiffness ... SZStiffness

// The row of a command that sets one field of the current item or bone:
// one number or a name, as the field holds.
template <auto Member, ActedOn (*actedOn)(Scene &)>
constexpr CommandRow fieldRow(std::string_view word) {
  using Field = FieldType<Member>;
  // The field's type picks the argument shape here and the member of args in setField. The two
  // must agree: setField reads reals.front(), integers.front() or name without checking what was
  // parsed.
  if constexpr (std::is_same_v<Field, double>) {
    return {word, realArguments(1), setField<Member, actedOn>};
  } else if constexpr (std::is_same_v<Field, int>) {
    return {word, integerArguments(1), setField<Member, actedOn>};
  } else {
    return {word, kNameArgument, setField<Member, actedOn>};
  }
}

// Rows may stand in any order, as buildTable sorts them, but a word may appear only once. The last
// value, where given, is the operand that lets one handler serve several words: EnableXH, EnableYP
// and EnableZB differ only in 1, 2 and 4. A field row names the function that finds its item, so
// ItemIconScale, which goes through currentBone, is refused when the current item is no bone.
constexpr CommandRow kFixedRows[] = {
    {"AddBone", kNameArgument, addBone},
    {"AddChildBone", kNameArgument, addChildBone},
    {"BoneJointComp", kNoArguments, toggleBoneFlag, BONE_FLAG_JOINT_COMP},
    {"BoneJointCompAmounts", realArguments(2), boneJointCompAmounts},
    {"BoneJointCompParent", kNoArguments, toggleBoneFlag, BONE_FLAG_JOINT_COMP_PARENT},
    {"BoneLimitedRange", kNoArguments, toggleBoneFlag, BONE_FLAG_LIMITED_RANGE},
    fieldRow<&Item::rangeMax, currentBone>("BoneMaxRange"),
    fieldRow<&Item::rangeMin, currentBone>("BoneMinRange"),
    {"BoneMuscleFlex", kNoArguments, toggleBoneFlag, BONE_FLAG_MUSCLE_FLEX},
    {"BoneMuscleFlexAmounts", realArguments(2), boneMuscleFlexAmounts},
    {"BoneMuscleFlexParent", kNoArguments, toggleBoneFlag, BONE_FLAG_MUSCLE_FLEX_PARENT},
    {"BoneNormalization", kNoArguments, toggleBoneFlag, BONE_FLAG_WEIGHT_NORMALIZATION},
    fieldRow<&Item::restLength, currentBone>("BoneRestLength"),
    {"BoneRestPosition", realArguments(3), boneRestPosition},
    {"BoneRestRotation", realArguments(3), boneRestRotation},
    fieldRow<&Item::strength, currentBone>("BoneStrength"),
    {"BoneStrengthMultiply", kNoArguments, toggleBoneFlag, BONE_FLAG_STRENGTH_MULTIPLY},
    {"BoneTwist", kNoArguments, toggleBoneFlag, BONE_FLAG_TWIST},
    fieldRow<&Item::twist, currentBone>("BoneTwistAmount"),
    fieldRow<&Item::boneType, currentBone>("BoneType"),
    // Any name: the host keeps the reference whether or not a map of that
    // name exists.
    fieldRow<&Item::weightMap, currentBone>("BoneWeightMapName"),
    {"BoneWeightMapOnly", kNoArguments, boneWeightMapOnly},
    {"Clone", integerArguments(1), cloneItem},
    {"DynamicUpdate", integerArguments(1), dynamicUpdate},
    {"EditBones", kNoArguments, editBones},
    {"EditCameras", kNoArguments, editCameras},
    {"EditLights", kNoArguments, editLights},
    {"EditObjects", kNoArguments, editObjects},
    {"EnableIK", kNoArguments, enableIk},
    {"EnableXH", kNoArguments, toggleToolLock, 1},
    {"EnableYP", kNoArguments, toggleToolLock, 2},
    {"EnableZB", kNoArguments, toggleToolLock, 4},
    {"FullTimeIK", kNoArguments, toggleItemFlag, ITEM_FLAG_FULL_TIME_IK},
    {"GoalItem", kItemOrNoneArgument, goalItem},
    fieldRow<&Item::goalStrength, currentItem>("GoalStrength"),
    {"ItemActive", integerArguments(1), itemActive},
    {"ItemColor", integerArguments(1), itemColor},
    fieldRow<&Item::iconScale, currentBone>("ItemIconScale"),
    {"ItemLock", integerArguments(1), itemLock},
    {"ItemVisibility", integerArguments(1), itemVisibility},
    {"KeepGoalWithinReach", kNoArguments, toggleItemFlag, ITEM_FLAG_KEEP_GOAL_WITHIN_REACH},
    {"LockAxis", integerArguments(2), lockAxis},
    {"MatchGoalOrientation", kNoArguments, toggleItemFlag, ITEM_FLAG_MATCH_GOAL_ORIENTATION},
    {"MoveTool", kNoArguments, chooseTool, static_cast<int>(Tool::Move)},
    {"ParentInPlace", kNoArguments, parentInPlace},
    {"ParentItem", kItemOrNoneArgument, parentItem},
    fieldRow<&Item::lookAhead, currentItem>("PathAlignLookAhead"),
    {"PathAlignMaxLookSteps", integerArguments(1), pathAlignMaxLookSteps},
    fieldRow<&Item::reliableDistance, currentItem>("PathAlignReliableDist"),
    {"PivotPosition", realArguments(3), pivotPosition},
    {"PivotRotation", realArguments(3), pivotRotation},
    {"RefreshNow", kNoArguments, refreshNow},
    {"Rename", kNameArgument, renameItem},
    {"RotateTool", kNoArguments, chooseTool, static_cast<int>(Tool::Rotate)},
    {"SelectItem", kItemArgument, selectItem},
    {"StretchTool", kNoArguments, chooseTool, static_cast<int>(Tool::Stretch)},
    {"TargetItem", kItemOrNoneArgument, targetItem},
    {"UnaffectedByIK", kNoArguments, toggleItemFlag, ITEM_FLAG_UNAFFECTED_BY_IK},
};

// Four families with one row per axis name: nine names make 36 rows besides the fixed ones. A
// fifth family needs a 5 here, or buildTable would write past the array and not compile.
constexpr std::size_t kRowCount = std::size(kFixedRows) + 4 * kAxisNames.size();

// The order is by character code, so capitals come before small letters and "SZLimits" before
// "SelectItem". The comparison in findCommand must keep to the same order.
constexpr bool wordBefore(const CommandRow &a, const CommandRow &b) { return a.word < b.word; }
constexpr bool sameWord(const CommandRow &a, const CommandRow &b) { return a.word == b.word; }

constexpr std::array<CommandRow, kRowCount> buildTable() {
  std::array<CommandRow, kRowCount> rows{};
  std::size_t n = 0;
  for (const CommandRow &row : kFixedRows) rows[n++] = row;
  // The index is also the row's operand, 0 to 8: the handler learns the channel from it, not from
  // the word.
  for (int axis = 0; axis < static_cast<int>(kAxisNames.size()); ++axis) {
    const auto i = static_cast<std::size_t>(axis);
    rows[n++] = {kLimitSwitchWords[i].view(), kNoArguments, toggleLimit, axis};
    rows[n++] = {kLimitValueWords[i].view(), realArguments(2), setLimits, axis};
    rows[n++] = {kControllerWords[i].view(), integerArguments(1), setController, axis};
    rows[n++] = {kStiffnessWords[i].view(), realArguments(1), setStiffness, axis};
  }
  std::sort(rows.begin(), rows.end(), wordBefore);
  return rows;
}

constexpr std::array<CommandRow, kRowCount> kCommands = buildTable();
static_assert(std::is_sorted(kCommands.begin(), kCommands.end(), wordBefore), "findCommand searches by word");
// Comparing neighbours finds every duplicate only because the table is sorted, which puts equal
// words side by side.
static_assert(std::adjacent_find(kCommands.begin(), kCommands.end(), sameWord) == kCommands.end(),
              "each command word has one row");

}  // namespace

// The span looks at a table that lasts as long as the program, so callers may keep it, as they may
// the row pointers from findCommand.
std::span<const CommandRow> commandTable() { return kCommands; }

const CommandRow *findCommand(std::string_view word) {
  auto row = std::lower_bound(kCommands.begin(), kCommands.end(), word,
                              [](const CommandRow &r, std::string_view w) { return r.word < w; });
  // lower_bound gives the first row not before the word, which need not be the word itself: "Bone"
  // lands on "BoneJointComp" and must give null. A word after the last row gives the end, which
  // has no row to read, so that is tested first.
  return row != kCommands.end() && row->word == word ? &*row : nullptr;
}

}  // namespace sim
