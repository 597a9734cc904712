/*
 * Fills the part of a run request that depends on the options alone: the plug-in is resolved
 * first, since its path joins the output paths in the check, and the request takes the output
 * paths only once that check has passed.
 */
#include "cli/commands/run_request.h"

#include <iostream>

#include "cli/outputs/output_paths.h"
#include "cli/program/plugin_path.h"
#include "sim/files/utf8_path.h"

namespace cli {

std::optional<StartedRequest> startRequest(const RunOptions &options, const char *argv0) {
  StartedRequest started;
  RunRequest &request = started.request;
  const PluginChoice plugin = choosePlugin(options.pluginPath, argv0);
  request.plugin = plugin.path;
  request.pluginNotFoundIn = plugin.notFoundIn;
  const OutputPaths paths = outputPathsOf(options, sim::utf8Text(request.plugin));
  if (!outputPathsUsable(paths, std::cerr)) return std::nullopt;
  request.logPath = options.logPath;
  request.outputPath = options.outputPath;
  request.svgPath = options.svgPath;
  request.picture = pictureViewOf(options.labels, {});
  started.report = writesStandardOutput(paths) ? &std::cerr : &std::cout;
  return started;
}

}  // namespace cli
