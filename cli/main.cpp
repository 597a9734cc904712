// tarvelo: runs the VX_Tarvelo plug-in, loaded from its library, in a
// simulated Layout host on a scene file, and shows every command line it
// sends.
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/commands/commands.h"
#include "cli/program/document_places.h"
#include "cli/program/exit_status.h"
#include "cli/options/panel_keys.h"
#include "cli/options/run_options.h"
#include "cli/program/top_level.h"
#include "cli/options/usage_message.h"
#include "cli/program/plugin_path.h"
#include "cli/program/windows_utf8.h"
#include "sim/files/temporary_file.h"

namespace {

// Declares the five subcommands, lets CLI11 parse the arguments into the option variables, then
// hands the variables of the chosen subcommand to its command function. CLI11 keeps references to
// these variables, so they must stay alive, and in place, until parsing is over.
int tarvelo(int argc, char **argv) {
  CLI::App app{"Run the VX_Tarvelo plug-in in a simulated Layout host and show every command line it sends.",
               "tarvelo"};
  // Exactly one subcommand must be given; the dispatch at the end relies on this.
  app.require_subcommand(1);
  const std::string version = std::string("tarvelo ") + TARVELO_VERSION;
  constexpr const char *kVersionHelp = "Print the version of tarvelo and exit";
  app.set_version_flag("--version", version, kVersionHelp);
  app.failure_message(cli::usageMessage);
  // The places of the documents are worked out from the executable's path, so the help texts below
  // can name them. This must come before the footer and the run options that use them.
  const cli::DocumentPlaces documents = cli::documentPlaces(cli::executablePath(argv[0]));
  app.footer("The documents are in " + cli::placeText(documents.docs) +
             ": tarvelo.md, the command in full; scene-format.md, the scene file format; run-report.md, the "
             "report of a run. An example rig: " +
             cli::placeText(documents.exampleRig) + ".");
  // CLI11 takes /NAME for an option on Windows: there it is a path too.
  app.allow_windows_style_options(false);

  // demo and run fill separate RunOptions. demo registers only the output options, so the other
  // fields keep their defaults when demoCommand gets them.
  cli::RunOptions demoOptions;
  CLI::App *demo = app.add_subcommand("demo", "Mirror Arm_L of the built-in rig to Arm_R and show the hierarchy before and after");
  cli::addOutputOptions(*demo, demoOptions);
  demo->footer("Every question the plug-in asks is answered yes.");

  cli::RunOptions runOptions;
  CLI::App *run = app.add_subcommand("run", "Run the plug-in once on a scene file");
  // A name without dashes makes this a positional argument; required() turns its absence into a
  // parse error.
  run->add_option("SCENE", runOptions.scenePath,
                  "The scene file (JSON or a Layout scene, see " + cli::placeText(documents.docs / "scene-format.md") + ")")
      ->required();
  cli::addRunOptions(*run, runOptions);
  cli::addOutputOptions(*run, runOptions);
  cli::addTraceOption(*run, runOptions);
  cli::addReportOptions(*run, runOptions, documents);
  run->footer(
      "The options are played in the panel in its row order (act mode, make Goal, make Targ, name edit with its "
      "texts, icon scale), then the keys of --keys in the order given, then OK (or Cancel with --cancel).\n"
      "Without --yes, --no or --answer, each question is asked at the terminal, or answered no when there is no "
      "terminal.\n\n" +
      cli::panelKeysHelp());

  cli::DrawOptions drawOptions;
  CLI::App *draw = app.add_subcommand("draw", "Write a picture of the rig of a scene file (SVG)");
  cli::addDrawOptions(*draw, drawOptions);
  draw->footer(
      "The picture shows the bones from the front (X to the right, Y up) beside a view from the side (seen from +X: "
      "Z to the right, Y up), each a line from its base to its tip in its rest pose, and the goals (circles) and "
      "targets (squares) of bones joined to their tips.");

  cli::ConvertOptions convertOptions;
  CLI::App *convert = app.add_subcommand("convert", "Write a scene file in the other format (JSON or a Layout scene)");
  cli::addConvertOptions(*convert, convertOptions);
  convert->footer(
      "A Layout scene written as JSON carries the whole Layout file with it, so that it converts back to the same "
      "file; a JSON scene written as a Layout scene leaves "
      "out, with a warning, what a Layout scene cannot hold (the selection, locks, parent in place, IK on, dynamic "
      "update).");

  // tree has no options struct: its two texts and its flag are plain locals, passed one by one to
  // treeCommand.
  std::string treeScene;
  CLI::App *tree = app.add_subcommand("tree", "Show the hierarchy of a scene file with the items' identifiers");
  tree->add_option("SCENE", treeScene, "The scene file")->required();
  std::string treeContent;
  cli::addContentOption(*tree, treeContent);
  bool treeDetails = false;
  tree->add_flag("-l,--long", treeDetails,
                 "Show each item's goal, target, position at the scene's time, key count, weight map and flags");

  // `tarvelo run --version` answers as `tarvelo --version` does.
  for (CLI::App *command : {demo, run, draw, convert, tree}) command->set_version_flag("--version", version, kVersionHelp);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError &error) {
    // CLI11 also throws for --help and --version. app.exit prints the fitting text and returns 0
    // for those two, which becomes kRunCompleted; real parse errors have other codes, and all of
    // them become the single status kBadUsage.
    return app.exit(error) == 0 ? cli::kRunCompleted : cli::kBadUsage;
  }
  // parsed() is true only for the subcommand that was given, so the order of these tests does not
  // matter.
  if (demo->parsed()) return cli::demoCommand(demoOptions, argv[0]);
  if (run->parsed()) return cli::runCommand(runOptions, argv[0]);
  if (draw->parsed()) return cli::drawCommand(drawOptions);
  if (convert->parsed()) return cli::convertCommand(convertOptions);
  // No test is needed: one subcommand was required and the other four are ruled out, so it is
  // tree.
  return cli::treeCommand(treeScene, treeContent, treeDetails);
}

}  // namespace

#ifdef _WIN32

// The wide entry point (linked with -municode): the arguments as Windows
// holds them, made UTF-8.
int wmain(int argc, wchar_t **wideArgv) {
  sim::installConsoleEventHandler();
  // A named object lives to the end of wmain, past finishOutput; an unnamed temporary would be
  // destroyed within this statement.
  const cli::Utf8Console console;
  const int status = cli::runGuarded(
      [&] {
        // These strings own the bytes that argv points to. The vector must not grow or shrink
        // after the pointers are taken, and both vectors outlive the call to tarvelo.
        std::vector<std::string> arguments = cli::utf8Arguments(argc, wideArgv);
        std::vector<char *> argv;
        // The loop variable has to be a reference: data() of a copy would dangle after each pass.
        for (std::string &argument : arguments) argv.push_back(argument.data());
        // The closing null keeps the rule for main's arguments that argv[argc] is a null pointer;
        // it is not counted in argc.
        argv.push_back(nullptr);
        return tarvelo(argc, argv.data());
      },
      std::cerr);
  // The process ends with the status finishOutput returns, which is given the command's own status
  // and both streams once all the work is over.
  return cli::finishOutput(status, std::cout, std::cerr);
}

#else

int main(int argc, char **argv) {
  // Called before the command runs, so it is in force before the first output is written.
  cli::ignoreWriteSignals();
  const int status = cli::runGuarded([&] { return tarvelo(argc, argv); }, std::cerr);
  return cli::finishOutput(status, std::cout, std::cerr);
}

#endif
