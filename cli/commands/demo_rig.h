// The demo rig, built into the executable from examples/demo-rig.json.
#ifndef TARVELO_CLI_DEMO_RIG_H
#define TARVELO_CLI_DEMO_RIG_H

#include <string_view>

namespace cli {

// The text of examples/demo-rig.json as it stood at build time.
std::string_view demoRigText();

}  // namespace cli

#endif
