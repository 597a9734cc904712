// Applying one command line to a scene, and the record of what became of it.
#ifndef TARVELO_SIM_COMMAND_EVALUATOR_H
#define TARVELO_SIM_COMMAND_EVALUATOR_H

#include <string>

#include "sim/scene/scene.h"

namespace sim {

struct CommandRecord {
  std::string line;
  bool accepted = false;
  std::string error;   // why it was rejected
};

// Applies `line` (one command, no line break) to the scene of a host of
// `build` through the command table.  An empty line, a line break, an unknown command word,
// arguments that do not fit the word's shape, or a command that cannot
// apply give a record with accepted false and the reason; the scene is
// then unchanged.
CommandRecord applyCommandLine(Scene &scene, unsigned build, const char *line);

}  // namespace sim

#endif
