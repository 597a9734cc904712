// Finding the executable's own directory.
#include "cli/plugin_path.h"

#include <string>
#include <system_error>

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

namespace {

std::filesystem::path executablePath(const char *argv0) {
#ifdef _WIN32
  std::wstring buffer(32768, L'\0');
  DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
  // A path that does not fit is cut and gives the full buffer size as its length, so only a
  // smaller length is a whole path; 0 means the call failed.
  if (length > 0 && length < buffer.size()) {
    buffer.resize(length);
    return std::filesystem::path(buffer);
  }
#else
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self;
#endif
  // Resolved against the current folder, without a search of PATH: "bin/tarvelo" started in /opt
  // gives /opt/bin/tarvelo.
  return std::filesystem::absolute(argv0 ? argv0 : "tarvelo");
}

}  // namespace

std::filesystem::path defaultPluginPath(const char *argv0) {
  return executablePath(argv0).parent_path() / TARVELO_PLUGIN_FILE_NAME;
}

}  // namespace cli
