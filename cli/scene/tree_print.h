// The scene's hierarchy as text: one item per line, children indented
// below their parent, each with its identifier and name.
#ifndef TARVELO_CLI_TREE_PRINT_H
#define TARVELO_CLI_TREE_PRINT_H

#include <cstdint>
#include <ostream>
#include <string>

#include "sim/scene/scene.h"

namespace cli {

// The eight upper-case hexadecimal digits of the identifier's low 32 bits,
// as command lines name the item.
std::string itemIdText(std::uint64_t id);

// What `tarvelo tree --long` adds after an item's name: its goal, target,
// position at the scene's time, key count, weight map (bones) and item
// flags, as "  goal: Goal_L; target: none; position: 0.2 1 0; keys: 3;
// weight map: Arm_L; flags: active, full-time IK"; flag bits without a
// name follow as "other bits 0x00000020".  An IK chain anchor ends with
// "; IK anchor".
std::string itemDetails(const sim::Scene &scene, const sim::Item &item);

// Top-level items in scene order, each followed by its children (two more
// blanks of indentation per level, down to level 64; a deeper item is
// indented as level 64 and has its level before it, "(level 65) "), as
// "40000003 Spine"; a name is shown
// on its one line as displayText shows it.  With `details`, each line
// ends with itemDetails.
void printTree(std::ostream &out, const sim::Scene &scene, bool details = false);

}  // namespace cli

#endif
