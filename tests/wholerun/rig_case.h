// One case of the whole-run check: a scene with the branch's root source
// selected, the host build it runs on, and the answers given in the
// options panel.
#ifndef TARVELO_WHOLERUN_RIG_CASE_H
#define TARVELO_WHOLERUN_RIG_CASE_H

#include <cstdint>

#include "rules/run_choices.h"
#include "sim/scene/scene.h"

namespace wholerun {

using rules::NameEdit;
using rules::RunChoices;

struct RigCase {
  std::uint64_t seed = 0;
  unsigned build = 0;
  RunChoices choices;
  sim::Scene scene;           // the root source is the last selected item
};

}  // namespace wholerun

#endif
