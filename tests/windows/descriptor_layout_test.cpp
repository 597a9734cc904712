// The module descriptor as a host on 64-bit Windows reads it from
// VX_Tarvelo.dll: found through the export table, with the pointers that the
// loader rebases.  The image is placed 4 GiB above its preferred base, so a
// pointer field that the relocation table missed points outside the image.
//
//   descriptor_layout_test PATH/TO/VX_Tarvelo.dll [gtest options]
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>

#include "pe_image.h"

namespace {

std::filesystem::path dllPath;

constexpr std::uint64_t kLoadBase = 0x7FF700000000;
constexpr std::uint64_t kPointer = 8;
constexpr std::uint64_t kServerRecordSize = 4 * kPointer;
constexpr std::uint64_t kTagEntrySize = 16;

class DescriptorLayout : public ::testing::Test {
 protected:
  // Each test reads the file afresh: a file that cannot be read fails every
  // test instead of skipping the suite.
  void SetUp() override {
    ASSERT_FALSE(dllPath.empty()) << "usage: descriptor_layout_test PATH/TO/VX_Tarvelo.dll";
    try {
      image_ = std::make_unique<pe::Image>(pe::Image::load(dllPath, kLoadBase));
    } catch (const std::exception &error) {
      FAIL() << error.what();
    }
  }

  const pe::Image &image() const { return *image_; }

  std::uint64_t descriptor() const {
    const std::optional<std::uint64_t> address = image().exportAddress("_mod_descrip");
    if (!address) ADD_FAILURE() << "_mod_descrip is not exported";
    return address.value_or(0);
  }

  // A pointer read from the image that must point into one of its sections;
  // `code` says whether that section must be executable.
  void expectPointerInto(std::uint64_t field, bool code, const char *what) const {
    const std::uint64_t target = image().u64(field);
    const pe::Section *section = image().sectionAt(target);
    ASSERT_NE(section, nullptr) << what << " = 0x" << std::hex << target << " is outside the image";
    EXPECT_EQ((section->characteristics & pe::kSectionExecute) != 0, code)
        << what << " points into section " << section->name;
  }

 private:
  std::unique_ptr<pe::Image> image_;
};

std::string lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

TEST_F(DescriptorLayout, IsAnX64Dll) {
  EXPECT_EQ(image().machine(), pe::kMachineAmd64);
  EXPECT_NE(image().characteristics() & pe::kFileDll, 0);
}

TEST_F(DescriptorLayout, ExportsTheDescriptorAndNothingElse) {
  EXPECT_EQ(image().exportNames(), std::vector<std::string>{"_mod_descrip"});
  const pe::Section *section = image().sectionAt(descriptor());
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->characteristics & pe::kSectionExecute, 0u) << "_mod_descrip lies in " << section->name;
}

// The C and C++ runtimes are linked in: the DLL needs only libraries that
// every Windows system has.
TEST_F(DescriptorLayout, ImportsSystemLibrariesOnly) {
  const std::vector<std::string> imports = image().importedLibraries();
  EXPECT_FALSE(imports.empty());
  for (const std::string &name : imports) {
    const std::string library = lower(name);
    const bool system = library == "kernel32.dll" || library == "user32.dll" || library == "msvcrt.dll" ||
                        library.rfind("api-ms-win-", 0) == 0;
    EXPECT_TRUE(system) << name << " is not a system library";
  }
}

struct HeaderWord {
  const char *field;
  std::uint64_t offset;
  std::uint32_t value;
};

void PrintTo(const HeaderWord &word, std::ostream *out) { *out << word.field; }

class DescriptorHeader : public DescriptorLayout, public ::testing::WithParamInterface<HeaderWord> {};

TEST_P(DescriptorHeader, HoldsItsWordAtItsOffset) {
  EXPECT_EQ(image().u32(descriptor() + GetParam().offset), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Words, DescriptorHeader,
                         ::testing::Values(HeaderWord{"syncWord", 0, 0x04121994}, HeaderWord{"systemVersion", 4, 3},
                                           HeaderWord{"machineType", 8, 0x300}, HeaderWord{"alignment", 12, 0}),
                         [](const ::testing::TestParamInfo<HeaderWord> &info) { return std::string(info.param.field); });

TEST_F(DescriptorLayout, PointsToStartupShutdownAndServerList) {
  expectPointerInto(descriptor() + 16, true, "startup");
  expectPointerInto(descriptor() + 24, true, "shutdown");
  expectPointerInto(descriptor() + 32, false, "server list");
}

TEST_F(DescriptorLayout, ListsOneGenericServerEndedByFourNulls) {
  const std::uint64_t server = image().u64(descriptor() + 32);
  EXPECT_EQ(image().text(image().u64(server)), "LayoutGeneric");
  EXPECT_EQ(image().text(image().u64(server + kPointer)), "VX_Tarvelo");
  expectPointerInto(server + 2 * kPointer, true, "activate");
  expectPointerInto(server + 3 * kPointer, false, "tag list");

  const std::uint64_t end = server + kServerRecordSize;
  for (std::uint64_t field = 0; field < 4; ++field) {
    EXPECT_EQ(image().u64(end + field * kPointer), 0u) << "field " << field << " of the end record";
  }
}

TEST_F(DescriptorLayout, TagsTheServerWithVXtoolsThenAnEndEntry) {
  const std::uint64_t tags = image().u64(image().u64(descriptor() + 32) + 3 * kPointer);
  EXPECT_EQ(image().text(image().u64(tags)), "VXtools");
  EXPECT_EQ(image().u32(tags + 8), 0x00020000u);
  EXPECT_EQ(image().u32(tags + 12), 0u);

  const std::uint64_t end = tags + kTagEntrySize;
  EXPECT_EQ(image().u64(end), 0u);
  EXPECT_EQ(image().u32(end + 8), 0u);
}

}  // namespace

int main(int argc, char **argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc > 2) {
    std::cerr << "usage: descriptor_layout_test PATH/TO/VX_Tarvelo.dll [gtest options]\n";
    return 2;
  }
  if (argc == 2) dllPath = argv[1];
  return RUN_ALL_TESTS();
}
