// What a run was asked to do, as far as the rules of its clones depend on
// it: the options chosen in the panel and the host's build.
#ifndef TARVELO_RULES_RUN_CHOICES_H
#define TARVELO_RULES_RUN_CHOICES_H

#include <string>

namespace rules {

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

}  // namespace rules

#endif
