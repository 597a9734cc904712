/*
 * Asks the system whether the standard streams are terminals and how wide the one behind standard
 * error is, through the console calls on Windows and isatty and ioctl elsewhere.
 */
#include "cli/program/terminal.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace cli {

namespace {

bool isTerminal(std::FILE *stream) {
#ifdef _WIN32
  return _isatty(_fileno(stream)) != 0;
#else
  return isatty(fileno(stream)) != 0;
#endif
}

}  // namespace

bool standardInputIsTerminal() { return isTerminal(stdin); }
bool standardOutputIsTerminal() { return isTerminal(stdout); }
bool standardErrorIsTerminal() { return isTerminal(stderr); }

// Gives 0 when the width cannot be had, as when standard error is redirected to a file.
unsigned standardErrorColumns() {
#ifdef _WIN32
  CONSOLE_SCREEN_BUFFER_INFO console {};
  if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &console)) return 0;
  // Both edges are inclusive: Left 0 and Right 79 make 80 columns.
  return static_cast<unsigned>(console.srWindow.Right - console.srWindow.Left + 1);
#else
  winsize size {};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &size) != 0) return 0;
  return size.ws_col;
#endif
}

}  // namespace cli
