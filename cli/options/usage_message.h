// What tarvelo says about a command line that CLI11 refuses.
#ifndef TARVELO_CLI_USAGE_MESSAGE_H
#define TARVELO_CLI_USAGE_MESSAGE_H

#include <string>

#include <CLI/CLI.hpp>

namespace cli {

// CLI11's own message (the refusal, then where to find help), with the
// refusal shown as displayText shows a text: it quotes the argument, which
// may hold any character.  For CLI::App::failure_message.
std::string usageMessage(const CLI::App *app, const CLI::Error &error);

}  // namespace cli

#endif
