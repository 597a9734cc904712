// How a run of the plug-in ended, as one value that every step after the
// run reads: its exit status, why it did not reach its end, and the message
// that stopped it.  The value is made from what the run showed as it went
// (RunEvents), not found again afterwards among the host's records.
#ifndef TARVELO_CLI_RUN_END_H
#define TARVELO_CLI_RUN_END_H

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/program/exit_status.h"
#include "cli/text/display_text.h"
#include "sim/host.h"
#include "sim/panels/panel_host.h"
#include "sim/scene/scene.h"

namespace cli {

// What a run showed as it went, taken from each command line and message
// as it arrives.
class RunEvents {
 public:
  void command(const sim::CommandRecord &record);
  void message(const sim::Message &message);

  // The last message shown (questions aside): a complete run shows none.
  const std::optional<sim::Message> &lastShown() const { return lastShown_; }
  // The first question answered no.
  const std::optional<sim::Message> &firstRefused() const { return firstRefused_; }
  // Whether RefreshNow was accepted: a complete run sends it last.
  bool sentRefresh() const { return sentRefresh_; }
  // Whether a creation line was sent: the run reached the branch walk.
  bool reachedWalk() const { return reachedWalk_; }

 private:
  std::optional<sim::Message> lastShown_;
  std::optional<sim::Message> firstRefused_;
  bool sentRefresh_ = false;
  bool reachedWalk_ = false;
};

struct RunEnd {
  ExitStatus status = kRunCompleted;
  std::optional<std::string> stopped;   // why the run did not reach its end, as the report says it
  std::optional<sim::Message> message;  // the message that stopped the run, which a hint may follow
};

// The end of a run whose activation returned `activation`: failed when it
// is not 0 or the plug-in called a function of the host that it has no
// business calling (`unexpectedCalls`), else stopped by the last message
// shown, a question answered no, the panel cancelled or a run that sent no
// RefreshNow, else complete.  `encoding`: that of the host's messages.
RunEnd classifyEnd(std::int32_t activation, const std::vector<std::string> &unexpectedCalls, const RunEvents &events,
                   const sim::PanelHost &panels, TextEncoding encoding);

// Says how the run ended: every unexpected call and a failure or stop, with
// a hint of what the user can do about the message that stopped it, to
// `err`; a complete run, with the count of `commandLines` sent, to `out`.
// `before`: the scene the run started on.
void tellEnd(const RunEnd &end, const std::vector<std::string> &unexpectedCalls, std::size_t commandLines,
             const sim::Scene &before, std::ostream &out, std::ostream &err);

}  // namespace cli

#endif
