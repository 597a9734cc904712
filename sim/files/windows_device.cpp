// Telling Windows devices by the full path the system gives a name.
#include "sim/files/windows_device.h"

#ifdef _WIN32

#include <string_view>
#include <vector>

#include <windows.h>

#include "sim/files/utf8_path.h"

namespace sim {

namespace {

// Asks the system for a path's full form and takes it for a device when that begins with this
// prefix: NUL becomes \\.\NUL, of which NUL is returned.
constexpr std::wstring_view kDeviceSpace = L"\\\\.\\";

}  // namespace

std::optional<std::string> windowsDeviceOf(const std::filesystem::path &path) {
  const std::wstring &given = path.native();
  if (given.empty()) return std::nullopt;
  // Without a buffer the call counts the ending null, with one it does not: 8, then 7 for \\.\NUL.
  // So a second length of `needed` or more means the path did not fit.
  const DWORD needed = GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return std::nullopt;
  std::vector<wchar_t> full(needed);
  const DWORD length = GetFullPathNameW(given.c_str(), needed, full.data(), nullptr);
  if (length == 0 || length >= needed) return std::nullopt;
  const std::wstring_view text(full.data(), length);
  if (text.substr(0, kDeviceSpace.size()) != kDeviceSpace) return std::nullopt;
  return utf8FromWide(text.substr(kDeviceSpace.size()));
}

bool isNullDevice(const std::string &device) { return sameNameOnWindows(wideFromUtf8(device), L"NUL"); }

bool sameNameOnWindows(const std::wstring &a, const std::wstring &b) {
  // A failed compare gives 0, not CSTR_EQUAL, so the names then count as different.
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE) ==
         CSTR_EQUAL;
}

}  // namespace sim

#endif
