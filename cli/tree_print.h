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

// Top-level items in scene order, each followed by its children (two more
// blanks of indentation per level), as "40000003 Spine"; a name is shown
// on its one line as displayText shows it.
void printTree(std::ostream &out, const sim::Scene &scene);

}  // namespace cli

#endif
