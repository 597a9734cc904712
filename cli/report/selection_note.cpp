/*
 * Counts the selected ids that resolve to bones and, from two up, words a note around the scene's
 * current item, whose own kind is not checked.
 */
#include "cli/report/selection_note.h"

#include <cstddef>

#include "cli/text/display_text.h"

namespace cli {

std::optional<std::string> severalBonesNote(const sim::Scene &scene) {
  std::size_t bones = 0;
  for (std::uint64_t id : scene.selection) {
    const sim::Item *item = scene.find(id);
    if (item != nullptr && item->kind == sim::Kind::Bone) ++bones;
  }
  const sim::Item *current = scene.current();
  // The null test guards the name read below.
  if (bones < 2 || current == nullptr) return std::nullopt;
  return std::to_string(bones) + " bones are selected; only the branch of the last selected item, " +
         displayText(current->name) + ", is cloned, as Layout's current item is the one selected last";
}

}  // namespace cli
