// Where tarvelo finds the plug-in library when --plugin names none.
#ifndef TARVELO_CLI_PLUGIN_PATH_H
#define TARVELO_CLI_PLUGIN_PATH_H

#include <filesystem>
#include <string>
#include <vector>

namespace cli {

// The places of the plug-in library (VX_Tarvelo.so, VX_Tarvelo.dll on
// Windows) for the executable at `executable`, in the order tarvelo tries
// them: beside the executable, as a build tree holds them, then in
// ../lib/tarvelo from its folder, where `cmake --install` puts the library.
std::vector<std::filesystem::path> pluginSearchPaths(const std::filesystem::path &executable);

// The running program's own file, as the system names it, or an empty path
// when the system cannot say.
std::filesystem::path runningProgram();

// The running program's own file, or else `argv0` made absolute.
std::filesystem::path executablePath(const char *argv0);

struct PluginChoice {
  std::filesystem::path path;                  // the library to load
  std::vector<std::filesystem::path> notFoundIn;  // every place looked in, when the library is in none
};

// The library that --plugin names (`given`), or else the first of the
// running executable's search paths that exists; when none does, the
// first, which then fails to load as "not found", and every place looked
// in.  `argv0` finds the executable when the system cannot say.
PluginChoice choosePlugin(const std::string &given, const char *argv0);

}  // namespace cli

#endif
