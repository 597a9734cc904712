// Where tarvelo finds the plug-in library when --plugin names none.
#ifndef TARVELO_CLI_PLUGIN_PATH_H
#define TARVELO_CLI_PLUGIN_PATH_H

#include <filesystem>

namespace cli {

// The plug-in library beside the running executable (VX_Tarvelo.so,
// VX_Tarvelo.dll on Windows); `argv0` is the fallback for finding the
// executable when the system cannot say.
std::filesystem::path defaultPluginPath(const char *argv0);

}  // namespace cli

#endif
