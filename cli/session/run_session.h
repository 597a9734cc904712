// One run of the plug-in in the simulated host, told as its steps: load
// the library, watch the run as it goes, run its server once on the scene,
// classify how it ended, report on it, and write the outputs.
#ifndef TARVELO_CLI_RUN_SESSION_H
#define TARVELO_CLI_RUN_SESSION_H

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/scene/rig_picture.h"
#include "sim/files/lws_document.h"
#include "sim/files/lws_reader.h"
#include "sim/host.h"
#include "sim/scene/scene.h"

namespace cli {

struct RunRequest {
  sim::Scene scene;
  sim::HostOptions host;
  std::filesystem::path plugin;
  std::vector<std::filesystem::path> pluginNotFoundIn;  // the places searched, when the plug-in is in none
  std::string logPath;      // empty: no log
  std::string outputPath;   // empty: no output scene
  std::string tracePath;    // empty: no trace
  std::string svgPath;      // empty: no picture of the scene after the run
  PictureView picture;      // its names
  bool printTrees = false;  // the hierarchy before and after the run
  bool quiet = false;       // no command lines: the outcome, summary, warnings and errors only
  std::string reportPath;   // empty: no JSON report
  std::vector<std::string> sceneWarnings;  // the scene file's, for the report
  // The Layout scene's text when the scene came from one: an output
  // scene named .lws is written into it.
  std::shared_ptr<const sim::LwsDocument> layoutSource;
  // Where its lines stand, when the output is one, and the scene the
  // file gives when the scene is not it (sim::SceneSource).
  std::shared_ptr<const sim::LwsLayout> layoutLines;
  std::shared_ptr<const sim::Scene> layoutScene;
  // Called after the summary of a run that went through, with the stream
  // of the run's report and the scene before and after the run.
  std::function<void(std::ostream &out, const sim::Scene &before, const sim::Scene &after)> afterRun;
  // The program ends with the run: the scenes and the host are left to
  // its end (cli/program/program_end.h) rather than released.
  bool endsProgram = false;
};

// Runs the request and gives the exit status (cli::ExitStatus).  The
// command lines, the outcome of a complete run and its summary go to
// `out`; the plug-in's messages, what stopped the run and what the
// scripted user could not do go to `err`.  The output scene and the
// picture are written only when the plug-in was loaded and run; the log
// and the trace are written in any case, empty when the plug-in could not
// be loaded.  Every output named is attempted; one that cannot be written
// is said, and the status is then kBadUsage.
int runSession(RunRequest request, std::ostream &out, std::ostream &err);

}  // namespace cli

#endif
