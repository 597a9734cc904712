// A folder of a test's own under the temporary folder, empty: named after
// the test and the process, so that the same test run at the same time by
// another build or user of the machine never shares it.
#ifndef TARVELO_TESTS_SUPPORT_TEST_FOLDER_H
#define TARVELO_TESTS_SUPPORT_TEST_FOLDER_H

#include <filesystem>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace testfiles {

inline std::filesystem::path freshTestFolder(std::string_view prefix, std::string_view caseName) {
#ifdef _WIN32
  const long process = _getpid();
#else
  const long process = getpid();
#endif
  std::string name = std::string(prefix) + std::string(caseName) + "_" + std::to_string(process);
  for (char &c : name)
    if (c == '/') c = '_';
  const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / name;
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// The folder of the test that runs now.
inline std::filesystem::path freshTestFolder(std::string_view prefix) {
  return freshTestFolder(prefix, testing::UnitTest::GetInstance()->current_test_info()->name());
}

}  // namespace testfiles

#endif
