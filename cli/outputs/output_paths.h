// The files a run writes, checked before it starts, so that a bad path
// fails at once and not after a long run: each must be writable (see
// planOutput), no two may name one file, none may name the plug-in
// library that the run loads (which is mapped while it runs) or tarvelo's
// own program (which a typing slip would replace), neither the
// command log, the trace, the report nor the picture may overwrite the
// scene file (only -o of a run may change it), and none may name the pipe
// or device that the scene is read from (/dev/stdin), whose reader would
// get the output or wait forever.
#ifndef TARVELO_CLI_OUTPUT_PATHS_H
#define TARVELO_CLI_OUTPUT_PATHS_H

#include <ostream>
#include <string>

namespace cli {

// Empty paths name no file.
struct OutputPaths {
  std::string scene;
  std::string log;     // --log
  std::string output;  // -o
  const char *outputOption = "-o";  // the output scene's option, as messages name it
  std::string trace;   // --trace
  std::string svg;     // the picture
  const char *svgOption = "--svg";  // the picture's option, as messages name it
  std::string plugin;  // the plug-in library
  std::string report;  // --report
};

// Gives false, with a message for each fault to `err`, when the paths
// cannot be used.
bool outputPathsUsable(const OutputPaths &paths, std::ostream &err);

// Whether one of the outputs goes to the standard output, which then holds
// that file alone: the run's report goes to standard error.
bool writesStandardOutput(const OutputPaths &paths);

}  // namespace cli

#endif
