// The wide command line and the console's code page.
#include "cli/program/windows_utf8.h"

#ifdef _WIN32

#include <windows.h>

#include "sim/files/utf8_path.h"

namespace cli {

std::vector<std::string> utf8Arguments(int argc, wchar_t **argv) {
  std::vector<std::string> arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(sim::utf8FromWide(argv[i]));
  return arguments;
}

// GetConsoleOutputCP gives 0 when the process has no console.
Utf8Console::Utf8Console() noexcept : previous_(GetConsoleOutputCP()) {
  if (previous_ == CP_UTF8 || (previous_ != 0 && !SetConsoleOutputCP(CP_UTF8))) previous_ = 0;
}

Utf8Console::~Utf8Console() {
  if (previous_ != 0) SetConsoleOutputCP(previous_);
}

}  // namespace cli

#endif
