// A Windows PE32+ image (DLL or EXE) read from its file and laid out in
// memory as the system loader lays it out, so that a test on any system can
// read what a host finds in the loaded image: exported data, the pointers in
// it after base relocation, and the libraries the image imports.
#ifndef TARVELO_TESTS_WINDOWS_PE_IMAGE_H
#define TARVELO_TESTS_WINDOWS_PE_IMAGE_H

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pe {

inline constexpr std::uint16_t kMachineAmd64 = 0x8664;
inline constexpr std::uint16_t kFileDll = 0x2000;            // COFF characteristics bit
inline constexpr std::uint32_t kSectionExecute = 0x20000000; // section characteristics bit

struct Section {
  std::string name;
  std::uint32_t rva = 0;
  std::uint32_t size = 0;             // bytes in memory
  std::uint32_t characteristics = 0;
};

class Image {
 public:
  // Reads the PE32+ file at `path` and places it at virtual address `base`,
  // applying its base relocations for that address.  Throws
  // std::runtime_error when the file is not a well-formed PE32+ image.
  static Image load(const std::filesystem::path &path, std::uint64_t base);

  std::uint16_t machine() const { return machine_; }
  std::uint16_t characteristics() const { return characteristics_; }
  std::uint64_t base() const { return base_; }

  // Names in the export table, in table order.
  std::vector<std::string> exportNames() const;
  // Virtual address of the export `name`, if the image exports it.
  std::optional<std::uint64_t> exportAddress(const std::string &name) const;
  // Names of the libraries in the import table, in table order.
  std::vector<std::string> importedLibraries() const;

  // The section that holds virtual address `va`, or nullptr.
  const Section *sectionAt(std::uint64_t va) const;

  // Little-endian values and NUL-terminated texts at virtual addresses;
  // throw std::runtime_error outside the image.
  std::uint32_t u32(std::uint64_t va) const;
  std::uint64_t u64(std::uint64_t va) const;
  std::string text(std::uint64_t va) const;

 private:
  std::uint32_t rvaOf(std::uint64_t va, std::uint32_t width) const;
  std::uint32_t u32At(std::uint32_t rva) const;
  std::string textAt(std::uint32_t rva) const;

  std::uint16_t machine_ = 0;
  std::uint16_t characteristics_ = 0;
  std::uint64_t base_ = 0;
  std::uint32_t exportRva_ = 0;
  std::uint32_t exportSize_ = 0;
  std::uint32_t importRva_ = 0;
  std::vector<Section> sections_;
  std::vector<std::uint8_t> memory_;  // the image from its first byte, SizeOfImage bytes
};

}  // namespace pe

#endif
