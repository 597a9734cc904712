// Writing a file beside the target and renaming it over the target.
#include "sim/files/file_replace.h"

#include <cstdint>
#include <fstream>
#include <random>
#include <system_error>

namespace sim {

namespace {

// A name in the target's folder that no file has yet: the target's name
// with a random tail, so that two writers of one target do not meet.
std::optional<std::filesystem::path> freshSibling(const std::filesystem::path &path) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::string tail = ".";
    std::uint64_t bits = random();
    for (int i = 0; i < 12; ++i, bits >>= 4) tail += kDigits[bits & 0xF];
    std::filesystem::path candidate = path;
    candidate += tail + ".tmp";
    std::error_code error;
    if (!std::filesystem::exists(candidate, error) && !error) return candidate;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> replaceFile(const std::filesystem::path &path, std::string_view text) {
  const std::optional<std::filesystem::path> temporary = freshSibling(path);
  if (!temporary) return std::string("cannot find a free name for a new file in its folder");
  std::error_code ignored;
  {
    std::ofstream out(*temporary, std::ios::binary | std::ios::trunc);
    if (!out) return std::string("cannot make a new file in its folder");
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(*temporary, ignored);
      return std::string("cannot write the file");
    }
  }
  // Replaces an existing file on Windows as well, where libstdc++ renames
  // with MoveFileExW told to replace an existing file.
  std::error_code error;
  std::filesystem::rename(*temporary, path, error);
  if (error) {
    std::filesystem::remove(*temporary, ignored);
    return "cannot replace the file: " + error.message();
  }
  return std::nullopt;
}

}  // namespace sim
