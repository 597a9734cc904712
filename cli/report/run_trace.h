// The trace of a run (`tarvelo run --trace FILE`): every call of the
// plug-in into the host, one a line, in the order they were made: the
// services asked for (and which the host lacked), the command lines with
// their outcome, key writes, colour changes, messages, questions with the
// answer given, and the panel services' calls.
#ifndef TARVELO_CLI_RUN_TRACE_H
#define TARVELO_CLI_RUN_TRACE_H

#include <cstddef>
#include <string>

#include "cli/text/display_text.h"
#include "sim/host.h"
#include "sim/panels/panel_host.h"

namespace cli {

class RunTrace {
 public:
  // The panel host logs its own calls; they are taken into the trace before
  // each later call of another kind, so that the order holds.
  // Message texts are read in `messages`, the encoding of the host's build.
  RunTrace(const sim::PanelHost &panels, TextEncoding messages) : panels_(panels), messages_(messages) {}

  void service(const sim::ServiceCall &call);
  void command(const sim::CommandRecord &record);
  void message(const sim::Message &message);
  // Takes in the panel calls made since the last call of another kind.
  void finish();

  const std::string &text() const { return text_; }

 private:
  void catchUpPanels();

  const sim::PanelHost &panels_;
  TextEncoding messages_;
  std::size_t panelCallsTaken_ = 0;
  std::string text_;
};

}  // namespace cli

#endif
