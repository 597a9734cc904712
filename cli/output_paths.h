// The files a run writes, checked before it starts: the command log must
// not overwrite the scene file (only -o may change it) nor the -o file.
#ifndef TARVELO_CLI_OUTPUT_PATHS_H
#define TARVELO_CLI_OUTPUT_PATHS_H

#include <ostream>
#include <string>

namespace cli {

// Gives false, with a message to `err`, when the log path names the same
// file as the scene path or the output path; empty paths name no file.
bool outputPathsUsable(const std::string &scenePath, const std::string &logPath, const std::string &outputPath,
                       std::ostream &err);

}  // namespace cli

#endif
