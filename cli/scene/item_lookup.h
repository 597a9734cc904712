// Finding an item that the command line names (--select), and the names a
// user most likely meant when the scene has none of that name.
#ifndef TARVELO_CLI_ITEM_LOOKUP_H
#define TARVELO_CLI_ITEM_LOOKUP_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "sim/scene/scene.h"

namespace cli {

// The scene's names nearest to `name`, at most `most`, each once, nearest
// first and in scene order among equals: first the names that differ from
// it only in the case of ASCII letters and in separators (blank, '_', '-',
// '.'), then those that differ, so compared, by at most two letters
// inserted, dropped or changed.  Empty when none is that near.
std::vector<std::string> nearestNames(const sim::Scene &scene, const std::string &name, std::size_t most = 5);

// The item named `name`, or else the item of that identifier (eight
// hexadecimal digits, as tarvelo tree shows it); when there is none, says
// so on `err` for the option `option` and the file `scenePath`, with the
// nearest names, and gives nullptr.  A name that several items hold (as
// Layout allows) names none of them: the message lists their identifiers.
const sim::Item *findNamedItem(const sim::Scene &scene, const std::string &name, const char *option,
                               const std::string &scenePath, std::ostream &err);

// The identifiers of the items named `names`, as findNamedItem finds them, in their order, for a
// selection (--select repeated); nothing, after saying why on `err` as
// findNamedItem does, when the scene lacks one of them or one is named
// twice (a selection holds an item once).  The scene's names are indexed
// once, so that the cost grows with the names and the items, not with
// their product.
std::optional<std::vector<std::uint64_t>> findNamedItems(const sim::Scene &scene, const std::vector<std::string> &names,
                                                         const char *option, const std::string &scenePath,
                                                         std::ostream &err);

}  // namespace cli

#endif
