// The handlers of the command table, by family.  Each applies one command
// to the scene or gives the reason why it cannot, changing nothing then.
#ifndef TARVELO_SIM_COMMAND_HANDLERS_H
#define TARVELO_SIM_COMMAND_HANDLERS_H

#include <string>

#include "sim/commands/command_table.h"

namespace sim {

// Edit modes.
std::string editObjects(Scene &scene, const CommandArgs &args);
std::string editBones(Scene &scene, const CommandArgs &args);
std::string editLights(Scene &scene, const CommandArgs &args);
std::string editCameras(Scene &scene, const CommandArgs &args);

// Selection.
std::string selectItem(Scene &scene, const CommandArgs &args);

// Bone creation.
std::string addBone(Scene &scene, const CommandArgs &args);
std::string addChildBone(Scene &scene, const CommandArgs &args);

// Interface settings.
std::string dynamicUpdate(Scene &scene, const CommandArgs &args);
std::string parentInPlace(Scene &scene, const CommandArgs &args);
std::string enableIk(Scene &scene, const CommandArgs &args);
std::string refreshNow(Scene &scene, const CommandArgs &args);

}  // namespace sim

#endif
