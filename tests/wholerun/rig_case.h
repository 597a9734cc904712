// One case of the whole-run check: a scene with the branch's root source
// selected, the host build it runs on, and the answers given in the
// options panel.
#ifndef TARVELO_WHOLERUN_RIG_CASE_H
#define TARVELO_WHOLERUN_RIG_CASE_H

#include <cstdint>
#include <string>

#include "sim/scene/scene.h"

namespace wholerun {

// Name edit modes, as the panel offers them.
enum class NameEdit { None = 0, Prefix = 1, Suffix = 2, Replace = 3 };

struct RunChoices {
  bool mirror = true;         // "X Mirror"; false: "StdClone"
  bool copyGoals = false;     // "make Goal"
  bool copyTargets = false;   // "make Targ"
  NameEdit nameEdit = NameEdit::None;
  std::string editText;       // prefix, suffix or pattern; not empty unless nameEdit is None
  std::string replaceText;    // the replacement; may be empty
  bool iconLength = false;    // "IconScale" set to " Length", where the panel shows it
};

struct RigCase {
  std::uint64_t seed = 0;
  unsigned build = 0;
  RunChoices choices;
  sim::Scene scene;           // the root source is the last selected item
};

}  // namespace wholerun

#endif
