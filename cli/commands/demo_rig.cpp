// The embedded demo rig.
#include "cli/commands/demo_rig.h"

#include "demo_rig_text.h"  // generated at build time from examples/demo-rig.json

namespace cli {

std::string_view demoRigText() { return kDemoRigText; }

}  // namespace cli
