// Converting paths and texts between UTF-8 and the system's own form.
#include "sim/files/utf8_path.h"

#include <climits>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#endif

namespace sim {

#ifdef _WIN32

std::string utf8FromWide(std::wstring_view text) {
  // The Windows call takes a length of 0 as an error, so an empty text is answered here.
  if (text.empty()) return {};
  // One UTF-16 unit becomes at most three UTF-8 bytes, so this limit keeps the byte count within
  // an int.
  if (text.size() > INT_MAX / 4) throw std::length_error("a text too long to convert to UTF-8");
  const int length = static_cast<int>(text.size());
  // Without a buffer the call only measures; the explicit length lets embedded nulls through and
  // counts no terminator.
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), bytes, nullptr, nullptr);
  return out;
}

std::wstring wideFromUtf8(std::string_view text) {
  if (text.empty()) return {};
  // UTF-8 never gives more UTF-16 units than it has bytes, so only the length itself must fit an
  // int.
  if (text.size() > INT_MAX) throw std::length_error("a text too long to convert from UTF-8");
  const int length = static_cast<int>(text.size());
  const int units = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), units);
  return out;
}

std::filesystem::path pathFromUtf8(std::string_view text) { return std::filesystem::path(wideFromUtf8(text)); }

// native() is already UTF-16 here, so no code page takes part.
std::string utf8Text(const std::filesystem::path &path) { return utf8FromWide(path.native()); }

#else

std::filesystem::path pathFromUtf8(std::string_view text) { return std::filesystem::path(std::string(text)); }

std::string utf8Text(const std::filesystem::path &path) { return path.string(); }

#endif

}  // namespace sim
