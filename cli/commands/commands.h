// The subcommands of tarvelo.  Each gives the exit status.
#ifndef TARVELO_CLI_COMMANDS_H
#define TARVELO_CLI_COMMANDS_H

#include <string>

#include "cli/options/run_options.h"

namespace cli {

// `tarvelo run SCENE.json`: one run of the plug-in on the scene.
int runCommand(const RunOptions &options, const char *argv0);

// `tarvelo demo`: the built-in rig's Arm_L mirrored to Arm_R.
int demoCommand(const RunOptions &options, const char *argv0);

// `tarvelo draw SCENE.json -o FILE`: the picture of the scene's rig.
int drawCommand(const DrawOptions &options);

// `tarvelo convert IN OUT`: the scene file IN written as OUT, a Layout
// scene (.lws) or JSON.
int convertCommand(const ConvertOptions &options);

// `tarvelo tree SCENE.json`: the scene's hierarchy; with `details`
// (--long), each item's links, position, keys, weight map and flags.
int treeCommand(const std::string &scenePath, const std::string &contentFolder, bool details);

}  // namespace cli

#endif
