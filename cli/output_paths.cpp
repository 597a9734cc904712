// Whether two paths name one file.
#include "cli/output_paths.h"

#include <filesystem>
#include <system_error>

namespace cli {

namespace {

// One file: the same existing file (also through links or other spellings),
// or, for a file still to be made, the same place.
bool sameFile(const std::string &a, const std::string &b) {
  std::error_code error;
  if (std::filesystem::equivalent(a, b, error)) return true;
  std::filesystem::path placeA = std::filesystem::weakly_canonical(std::filesystem::absolute(a, error), error);
  if (error) return false;
  std::filesystem::path placeB = std::filesystem::weakly_canonical(std::filesystem::absolute(b, error), error);
  return !error && placeA == placeB;
}

}  // namespace

bool outputPathsUsable(const std::string &scenePath, const std::string &logPath, const std::string &outputPath,
                       std::ostream &err) {
  if (logPath.empty()) return true;
  if (!scenePath.empty() && sameFile(logPath, scenePath)) {
    err << "tarvelo: --log " << logPath << ": names the scene file, which only -o may change\n";
    return false;
  }
  if (!outputPath.empty() && sameFile(logPath, outputPath)) {
    err << "tarvelo: --log " << logPath << ": names the same file as -o " << outputPath << '\n';
    return false;
  }
  return true;
}

}  // namespace cli
