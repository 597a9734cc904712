// tarvelo.exe in UTF-8.  Windows hands a program its arguments in UTF-16
// (the char arguments of main come in the ANSI code page, which turns most
// names into "?") and shows a console's text in the console's code page:
// tarvelo takes the wide arguments as UTF-8 and has the console show
// UTF-8, so that it reads and writes the same texts as on Linux.
#ifndef TARVELO_CLI_WINDOWS_UTF8_H
#define TARVELO_CLI_WINDOWS_UTF8_H

#ifdef _WIN32

#include <string>
#include <vector>

namespace cli {

// The arguments of wmain as UTF-8 texts.
std::vector<std::string> utf8Arguments(int argc, wchar_t **argv);

// While it lives, the console that tarvelo writes to, when there is one,
// shows its text as UTF-8; the console's code page is restored after.
class Utf8Console {
 public:
  Utf8Console() noexcept;
  ~Utf8Console();
  Utf8Console(const Utf8Console &) = delete;
  Utf8Console &operator=(const Utf8Console &) = delete;

 private:
  unsigned previous_;  // 0: no console, or nothing changed
};

}  // namespace cli

#endif

#endif
