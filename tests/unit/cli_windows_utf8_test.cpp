// tarvelo.exe takes its wide arguments as UTF-8.
#include <gtest/gtest.h>

#ifdef _WIN32

#include <string>
#include <vector>

#include "cli/program/windows_utf8.h"

namespace {

// Passes a null-terminated array of three wide arguments to utf8Arguments and expects each back as
// UTF-8, with U+5DE6 becoming the bytes E5 B7 A6.
TEST(WindowsUtf8, ArgumentsAreUtf8) {
  wchar_t program[] = L"tarvelo.exe";
  wchar_t option[] = L"--suffix";
  wchar_t text[] = L"_\u5de6";  // "_左"
  wchar_t *argv[] = {program, option, text, nullptr};
  EXPECT_EQ(cli::utf8Arguments(3, argv), (std::vector<std::string>{"tarvelo.exe", "--suffix", "_\xe5\xb7\xa6"}));
}

}  // namespace

#endif
