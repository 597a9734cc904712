// The floor of a run's cost as tarvelo pays it: the same process reading
// the same scene file and applying the run's command log through the
// host's command sink, printing each line as `tarvelo run` prints it, and
// nothing else.  What a run costs beyond this is the plug-in's (reading
// every property through the services and writing keys) and tarvelo's
// report.  bench/run_vs_floor.sh sets the two side by side.
//
// Usage: tarvelo_command_floor SCENE LOG
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/program/program_end.h"
#include "cli/scene/scene_input.h"
#include "cli/text/display_text.h"
#include "sim/host.h"

int main(int argc, char **argv) {
  if (argc != 3) {
    std::cerr << "usage: tarvelo_command_floor SCENE LOG\n";
    return 2;
  }
  std::optional<sim::SceneSource> source = cli::readSceneInput(argv[1], "", std::cerr);
  if (!source) return 2;
  std::ifstream log(argv[2], std::ios::binary);
  if (!log) {
    std::cerr << "tarvelo_command_floor: cannot read " << argv[2] << '\n';
    return 2;
  }
  auto live = std::make_unique<sim::Host>(std::move(source->scene), sim::HostOptions{});
  sim::Host &host = *live;
  host.onCommand = [](const sim::CommandRecord &record) {
    std::cout << "> " << cli::displayText(record.line);
    if (!record.accepted) std::cout << "    [rejected: " << cli::displayText(record.error) << "]";
    std::cout << '\n';
  };
  const CommandSink &sink = *host.commandSink();
  for (std::string line; std::getline(log, line);) sink.evaluate(sink.data, line.c_str());
  std::cout << std::flush;
  cli::leaveToProgramEnd(std::move(live));  // as tarvelo run ends
  return 0;
}
