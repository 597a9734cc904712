// Refusals of the command line made fit for a terminal.
#include "cli/options/usage_message.h"

#include <algorithm>

#include "cli/text/display_text.h"

namespace cli {

std::string usageMessage(const CLI::App *app, const CLI::Error &error) {
  // CLI11's message is the refusal's text, a line break and the help hint.
  const std::string refusal = error.what();
  const std::string message = CLI::FailureMessage::simple(app, error);
  return displayText(refusal) + message.substr(std::min(refusal.size(), message.size()));
}

}  // namespace cli
