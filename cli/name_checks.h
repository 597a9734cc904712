// Names in a scene file that Layout could not hold.  A name with control
// characters reaches the plug-in as it is, as it might from a Layout scene,
// with a warning naming the item; a name with NUL is refused, since the
// plug-in reads names up to their first NUL and would see another name
// than the file holds.
#ifndef TARVELO_CLI_NAME_CHECKS_H
#define TARVELO_CLI_NAME_CHECKS_H

#include <optional>
#include <string>
#include <vector>

#include "sim/scene/scene.h"

namespace cli {

struct NameCheck {
  std::vector<std::string> warnings;  // one per item, as "scene.json: items[3].name ...: ..."
  std::optional<std::string> refusal; // the first name with NUL
};

// `file` names the scene in the texts.
NameCheck checkNames(const sim::Scene &scene, const std::string &file);

}  // namespace cli

#endif
