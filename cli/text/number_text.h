// Numbers as the tables of tarvelo show them.
#ifndef TARVELO_CLI_NUMBER_TEXT_H
#define TARVELO_CLI_NUMBER_TEXT_H

#include <string>

namespace cli {

// Six significant digits, the same text on every system, and a zero
// without its sign: a table shows what a reader compares at a glance (the
// plug-in keys a mirrored zero as +0 but sends a mirrored rest zero as
// -0); the exact values are in the log and the written scene.
std::string numberText(double value);

}  // namespace cli

#endif
