// A file's bytes as they are on disk, for tests that look at what a
// program wrote.  The stream is closed when it returns, as Windows needs
// before the file can be removed.
#ifndef TARVELO_TESTS_SUPPORT_FILE_CONTENTS_H
#define TARVELO_TESTS_SUPPORT_FILE_CONTENTS_H

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testfiles {

// Empty when the file cannot be read.
inline std::string contents(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace testfiles

#endif
