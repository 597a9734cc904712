// Finding the executable's own directory and the plug-in from it.
#include "cli/program/plugin_path.h"

#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "sim/files/utf8_path.h"

#ifdef _WIN32
#include <windows.h>
#endif

#ifndef TARVELO_PLUGIN_FILE_NAME
#ifdef _WIN32
#define TARVELO_PLUGIN_FILE_NAME "VX_Tarvelo.dll"
#else
#define TARVELO_PLUGIN_FILE_NAME "VX_Tarvelo.so"
#endif
#endif

namespace cli {

std::filesystem::path runningProgram() {
#ifdef _WIN32
  std::wstring buffer(32768, L'\0');
  DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  // A length equal to the buffer size means a cut path, which would name the wrong file; it is
  // dropped and the empty path returned.
  if (length > 0 && length < buffer.size()) {
    buffer.resize(length);
    return std::filesystem::path(buffer);
  }
#else
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  // A failed read, as where /proc is not mounted, falls through to the empty path, which callers
  // must test for.
  if (!error) return self;
#endif
  return {};
}

std::filesystem::path executablePath(const char *argv0) {
  std::filesystem::path self = runningProgram();
  return self.empty() ? std::filesystem::absolute(argv0 ? argv0 : "tarvelo") : self;
}

std::vector<std::filesystem::path> pluginSearchPaths(const std::filesystem::path &executable) {
  const std::filesystem::path folder = executable.parent_path();
  // The order matters, as choosePlugin takes the first that exists. The ".." is removed by text
  // alone: /opt/bin/../lib/tarvelo becomes /opt/lib/tarvelo.
  return {folder / TARVELO_PLUGIN_FILE_NAME,
          (folder / TARVELO_PLUGIN_DIR_FROM_BIN / TARVELO_PLUGIN_FILE_NAME).lexically_normal()};
}

PluginChoice choosePlugin(const std::string &given, const char *argv0) {
  // A named library is taken without a look at the disk, and notFoundIn stays empty even if it is
  // missing.
  if (!given.empty()) return {sim::pathFromUtf8(given), {}};
  std::vector<std::filesystem::path> places = pluginSearchPaths(executablePath(argv0));
  for (const std::filesystem::path &place : places) {
    std::error_code error;
    if (std::filesystem::exists(place, error)) return {place, {}};
  }
  // Copied out before the list is moved into the result; the list always holds two places, so
  // front() is valid.
  std::filesystem::path first = places.front();
  return {first, std::move(places)};
}

}  // namespace cli
