// Whether the standard streams are terminals: questions are asked at one,
// a long run shows its progress on one, in a line that fits its width, and
// an output written to one shows its control bytes escaped.
#ifndef TARVELO_CLI_TERMINAL_H
#define TARVELO_CLI_TERMINAL_H

namespace cli {

bool standardInputIsTerminal();
bool standardOutputIsTerminal();
bool standardErrorIsTerminal();

// The width of the terminal (or Windows console) that standard error
// shows, in columns, as it is now; 0 when it is none or does not say.
unsigned standardErrorColumns();

}  // namespace cli

#endif
