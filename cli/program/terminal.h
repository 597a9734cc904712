// Whether the standard streams are terminals: questions are asked at one,
// and a long run shows its progress on one.
#ifndef TARVELO_CLI_TERMINAL_H
#define TARVELO_CLI_TERMINAL_H

namespace cli {

bool standardInputIsTerminal();
bool standardOutputIsTerminal();
bool standardErrorIsTerminal();

}  // namespace cli

#endif
