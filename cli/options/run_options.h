// The options of `tarvelo run` (and the output options that `tarvelo demo`
// shares) and of `tarvelo draw`, as CLI11 fills them.
#ifndef TARVELO_CLI_RUN_OPTIONS_H
#define TARVELO_CLI_RUN_OPTIONS_H

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/program/document_places.h"
#include "cli/outputs/output_paths.h"
#include "cli/scene/rig_picture.h"

namespace cli {

struct RunOptions {
  std::string scenePath;
  std::string contentFolder;               // where a Layout scene's object files lie; empty: beside the scene
  std::vector<std::string> select;         // selection order; empty: the scene's selection
  std::string mode;                        // "mirror", "clone" or empty
  std::optional<std::string> prefix;
  std::optional<std::string> suffix;
  std::optional<std::string> replace;
  std::optional<std::string> with;
  bool copyTargets = false;
  bool copyGoals = false;
  std::string iconScale;                   // "default", "length" or empty
  std::vector<std::uint16_t> keys;         // raw key codes, pressed in order
  bool cancel = false;
  std::optional<unsigned> build;           // empty: the scene's, else the newest
  std::optional<double> time;              // empty: the scene's
  bool yes = false;
  bool no = false;
  std::vector<std::string> answers;        // "frame=yes", "ik=no": one question each
  std::string logPath;                     // empty: no log
  std::string outputPath;                  // empty: no output scene
  std::string svgPath;                     // empty: no picture
  std::string labels;                      // the picture's names: "all", "branch", "none"; empty: by the bone count
  std::string pluginPath;                  // empty: beside the executable
  std::string tracePath;                   // empty: no trace
  bool quiet = false;                      // no command lines
  bool table = false;                      // each clone beside its source after the run
  std::string reportPath;                  // empty: no JSON report
};

// The options of `tarvelo draw`.
struct ConvertOptions {
  std::string inputPath;
  std::string outputPath;
  std::string contentFolder;  // as RunOptions::contentFolder
  int layoutVersion = 0;      // --lws-version; 0: the input's own, or 5 from JSON
};

void addConvertOptions(CLI::App &command, ConvertOptions &options);

struct DrawOptions {
  std::string scenePath;
  std::string contentFolder;  // as RunOptions::contentFolder
  std::string outputPath;  // -o: the picture
  std::string select;      // the root of the branch shown in its colour, when selectGiven
  bool selectGiven = false;  // else the branch is the scene's current item's
  std::string labels;        // as RunOptions::labels
  std::string fit;           // what the views frame: "rig" or "branch"; empty: the rig
};

// The picture's names and framing as the options chose them.
PictureView pictureViewOf(const std::string &labels, const std::string &fit);

// The options that shape one run: selection, panel choices, answers, build
// and time.
// --content DIR: the folder a Layout scene's object files are found in.
void addContentOption(CLI::App &command, std::string &folder);

void addRunOptions(CLI::App &command, RunOptions &options);

// The files a run of these options reads and writes, for the checks made
// before it; `plugin` is the library chosen for it, in UTF-8.
OutputPaths outputPathsOf(const RunOptions &options, const std::string &plugin);

// --log, -o, --svg, --labels and --plugin.
void addOutputOptions(CLI::App &command, RunOptions &options);

// --trace.
void addTraceOption(CLI::App &command, RunOptions &options);

// --quiet, --table and --report: what the report of a run shows, and the
// report as JSON, whose description `documents` holds.
void addReportOptions(CLI::App &command, RunOptions &options, const DocumentPlaces &documents);

// SCENE, -o, --select, --labels and --fit of `tarvelo draw`.
void addDrawOptions(CLI::App &command, DrawOptions &options);

}  // namespace cli

#endif
