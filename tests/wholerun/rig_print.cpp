/*
 * Turns a rig case into text by joining the line of run choices to the formatted scene, and still
 * gives that line when the scene cannot be formatted.
 */
#include "rig_print.h"

#include <cinttypes>
#include <cstdio>

#include "sim/files/scene_file.h"

namespace wholerun {

std::string describeChoices(const RigCase &rig) {
  // Indexed by the value of NameEdit, so the order here must follow the order of that enum.
  static constexpr const char *kEdits[] = {"no name edit", "prefix", "suffix", "replace"};
  const RunChoices &c = rig.choices;
  char seed[32];
  std::snprintf(seed, sizeof seed, "%" PRIu64, rig.seed);
  std::string text = std::string("seed ") + seed + ", build " + std::to_string(rig.build) + ", " +
                     (c.mirror ? "X Mirror" : "StdClone") + ", make Goal " + (c.copyGoals ? "on" : "off") +
                     ", make Targ " + (c.copyTargets ? "on" : "off") + ", icon scale " +
                     (c.iconLength ? "Length" : "Default") + ", " + kEdits[static_cast<int>(c.nameEdit)];
  if (c.nameEdit != NameEdit::None) text += " \"" + c.editText + "\"";
  if (c.nameEdit == NameEdit::Replace) text += " by \"" + c.replaceText + "\"";
  return text;
}

std::string describeRig(const RigCase &rig) {
  std::string scene;
  // A scene the writer refuses must not hide the seed, so the error text takes the scene's place.
  try {
    scene = sim::formatScene(rig.scene);
  } catch (const std::exception &error) {
    scene = std::string("(the scene cannot be written as a scene file: ") + error.what() + ")\n";
  }
  return describeChoices(rig) + "\n" + scene;
}

}  // namespace wholerun
