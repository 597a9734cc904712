// Reading a PE32+ file into its in-memory layout.
//
// File layout used here: the DOS header's e_lfanew (offset 0x3C) locates
// "PE\0\0", then the 20-byte COFF header, the optional header (magic 0x20B
// for PE32+) with its data directories, and the 40-byte section headers.
#include "pe_image.h"

#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace pe {
namespace {

// Image::load turns a PE32+ file into a zero-filled buffer of the size the optional header gives,
// copies the headers and each section to their RVAs, and then patches the 64-bit pointers for the
// requested base. The other methods read that buffer, not the file, so patched values are what
// they return. Two address forms are in use: sectionAt, u32, u64 and text take virtual addresses,
// while u32At, textAt and the stored directory fields use RVAs, which are also indexes into the
// buffer. Malformed input and reads outside the buffer end in a std::runtime_error thrown by fail.
constexpr std::uint16_t kOptionalMagicPe32Plus = 0x20B;
constexpr unsigned kDirectoryExport = 0;
constexpr unsigned kDirectoryImport = 1;
constexpr unsigned kDirectoryBaseRelocation = 5;
constexpr unsigned kRelocationAbsolute = 0;  // padding entry
constexpr unsigned kRelocationDir64 = 10;    // 64-bit address to rebase

[[noreturn]] void fail(const std::string &why) { throw std::runtime_error(why); }

// Bounds-checked little-endian reads from a byte buffer.
class Bytes {
 public:
  explicit Bytes(const std::vector<std::uint8_t> &data) : data_(data) {}
  std::uint64_t read(std::size_t offset, unsigned width) const {
    // The first test keeps the subtraction from wrapping below zero. With 10 bytes and offset 6, 4
    // remain: a 4-byte read passes and an 8-byte read throws.
    if (offset > data_.size() || data_.size() - offset < width) fail("read past the end of the image");
    std::uint64_t value = 0;
    for (unsigned i = 0; i < width; ++i) value |= std::uint64_t{data_[offset + i]} << (8 * i);
    return value;
  }
  std::uint16_t u16(std::size_t offset) const { return static_cast<std::uint16_t>(read(offset, 2)); }
  std::uint32_t u32(std::size_t offset) const { return static_cast<std::uint32_t>(read(offset, 4)); }
  std::uint64_t u64(std::size_t offset) const { return read(offset, 8); }

 private:
  // Held by reference, so the vector must outlive this object, and later writes to its bytes show
  // up in reads; the relocation loop in load relies on that.
  const std::vector<std::uint8_t> &data_;
};

std::vector<std::uint8_t> readFile(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) fail("cannot open " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

Image Image::load(const std::filesystem::path &path, std::uint64_t base) {
  const std::vector<std::uint8_t> file = readFile(path);
  const Bytes in(file);
  if (in.u16(0) != 0x5A4D) fail(path.string() + ": no MZ header");
  const std::uint32_t pe = in.u32(0x3C);
  if (in.u32(pe) != 0x00004550) fail(path.string() + ": no PE signature");

  Image image;
  const std::size_t coff = pe + 4;
  image.machine_ = in.u16(coff);
  const std::uint16_t sectionCount = in.u16(coff + 2);
  const std::uint16_t optionalSize = in.u16(coff + 16);
  image.characteristics_ = in.u16(coff + 18);

  const std::size_t optional = coff + 20;
  if (in.u16(optional) != kOptionalMagicPe32Plus) fail(path.string() + ": not a PE32+ image");
  const std::uint64_t preferredBase = in.u64(optional + 24);
  const std::uint32_t imageSize = in.u32(optional + 56);
  const std::uint32_t headersSize = in.u32(optional + 60);
  const std::uint32_t directoryCount = in.u32(optional + 108);
  // A directory beyond the count in the header yields zero for both values, which later code takes
  // as absent. Entries are 8 bytes from offset 112, so index 5 is read at 152 and 156.
  auto directory = [&](unsigned index, std::uint32_t &rva, std::uint32_t &size) {
    rva = size = 0;
    if (index < directoryCount) {
      rva = in.u32(optional + 112 + 8 * index);
      size = in.u32(optional + 112 + 8 * index + 4);
    }
  };

  image.base_ = base;
  image.memory_.assign(imageSize, 0);
  if (headersSize > imageSize || headersSize > file.size()) fail(path.string() + ": headers larger than the image");
  std::memcpy(image.memory_.data(), file.data(), headersSize);

  // The section table starts after the optional header's stated size, since the number of data
  // directories can vary.
  const std::size_t sectionTable = optional + optionalSize;
  for (std::uint16_t i = 0; i < sectionCount; ++i) {
    const std::size_t header = sectionTable + 40u * i;
    Section section;
    // A name may fill all 8 bytes with no terminator; the ninth byte stays zero and ends the
    // string.
    char name[9] = {};
    for (unsigned c = 0; c < 8; ++c) name[c] = static_cast<char>(in.read(header + c, 1));
    section.name = name;
    section.size = in.u32(header + 8);
    section.rva = in.u32(header + 12);
    const std::uint32_t rawSize = in.u32(header + 16);
    const std::uint32_t rawOffset = in.u32(header + 20);
    section.characteristics = in.u32(header + 36);
    // File data may be padded beyond the section's memory size, or be shorter than it. Raw 0x200
    // with size 0x150 copies 0x150 bytes; raw 0x200 with size 0x1000 copies 0x200 and leaves the
    // rest zero.
    const std::uint32_t copied = rawSize < section.size ? rawSize : section.size;
    if (section.rva > imageSize || imageSize - section.rva < section.size) fail(path.string() + ": section outside the image");
    if (rawOffset > file.size() || file.size() - rawOffset < copied) fail(path.string() + ": section data outside the file");
    std::memcpy(image.memory_.data() + section.rva, file.data() + rawOffset, copied);
    image.sections_.push_back(section);
  }

  // Rebase: every 64-bit address that the relocation table names moves by
  // the distance between the preferred base and `base`.
  std::uint32_t relocRva, relocSize;
  directory(kDirectoryBaseRelocation, relocRva, relocSize);
  const Bytes memory(image.memory_);
  // Unsigned arithmetic wraps, so a base below the preferred one works too. Preferred 0x10000 and
  // base 0x50000 give 0x40000, turning a stored 0x11000 into 0x51000.
  const std::uint64_t delta = base - preferredBase;
  for (std::uint32_t block = relocRva; block < relocRva + relocSize;) {
    const std::uint32_t page = memory.u32(block);
    const std::uint32_t blockSize = memory.u32(block + 4);
    // The block header alone takes 8 bytes, and a size of zero would keep the outer loop on the
    // same block for good.
    if (blockSize < 8) fail(path.string() + ": malformed relocation block");
    for (std::uint32_t entry = block + 8; entry + 2 <= block + blockSize; entry += 2) {
      const std::uint16_t value = memory.u16(entry);
      const unsigned type = value >> 12;
      if (type == kRelocationAbsolute) continue;
      if (type != kRelocationDir64) fail(path.string() + ": unexpected relocation type " + std::to_string(type));
      // The top 4 bits are the type, the low 12 the offset in the page: 0xA010 in page 0x3000 is
      // type 10 at slot 0x3010.
      const std::uint32_t slot = page + (value & 0xFFF);
      // This 8-byte read also bounds-checks the slot for the unchecked writes that follow.
      const std::uint64_t rebased = memory.u64(slot) + delta;
      for (unsigned b = 0; b < 8; ++b) image.memory_[slot + b] = static_cast<std::uint8_t>(rebased >> (8 * b));
    }
    block += blockSize;
  }

  std::uint32_t ignored;
  directory(kDirectoryExport, image.exportRva_, image.exportSize_);
  // The import size is not kept because importedLibraries stops at the zero name field.
  directory(kDirectoryImport, image.importRva_, ignored);
  return image;
}

std::vector<std::string> Image::exportNames() const {
  std::vector<std::string> names;
  if (exportSize_ == 0) return names;
  const std::uint32_t count = u32At(exportRva_ + 24);
  const std::uint32_t nameTable = u32At(exportRva_ + 32);
  for (std::uint32_t i = 0; i < count; ++i) names.push_back(textAt(u32At(nameTable + 4 * i)));
  return names;
}

std::optional<std::uint64_t> Image::exportAddress(const std::string &name) const {
  if (exportSize_ == 0) return std::nullopt;
  const Bytes memory(memory_);
  const std::uint32_t count = u32At(exportRva_ + 24);
  const std::uint32_t functions = u32At(exportRva_ + 28);
  const std::uint32_t nameTable = u32At(exportRva_ + 32);
  const std::uint32_t ordinals = u32At(exportRva_ + 36);
  for (std::uint32_t i = 0; i < count; ++i) {
    if (textAt(u32At(nameTable + 4 * i)) != name) continue;
    // Names and functions are not in the same order: a name at position 2 whose ordinal entry is 5
    // has its address in functions[5].
    const std::uint16_t index = memory.u16(ordinals + 2 * i);
    return base_ + u32At(functions + 4 * index);
  }
  return std::nullopt;
}

std::vector<std::string> Image::importedLibraries() const {
  std::vector<std::string> names;
  if (importRva_ == 0) return names;
  // 20-byte descriptors ended by one of zeros; the name RVA is at +12.
  for (std::uint32_t entry = importRva_;; entry += 20) {
    const std::uint32_t name = u32At(entry + 12);
    if (name == 0) break;
    names.push_back(textAt(name));
  }
  return names;
}

const Section *Image::sectionAt(std::uint64_t va) const {
  for (const Section &section : sections_) {
    // The end is exclusive, and the headers belong to no section, so an address there gives
    // nullptr although u32 can read it.
    if (va >= base_ + section.rva && va < base_ + section.rva + section.size) return &section;
  }
  return nullptr;
}

std::uint32_t Image::rvaOf(std::uint64_t va, std::uint32_t width) const {
  if (va < base_ || va - base_ > memory_.size() || memory_.size() - (va - base_) < width) {
    char hex[16];
    // Sixteen digits hold any 64-bit value; to_chars writes no terminator, so the string is built
    // up to end.ptr.
    const std::to_chars_result end = std::to_chars(hex, hex + sizeof hex, va, 16);
    fail("address outside the image: 0x" + std::string(hex, end.ptr));
  }
  return static_cast<std::uint32_t>(va - base_);
}

std::uint32_t Image::u32(std::uint64_t va) const { return Bytes(memory_).u32(rvaOf(va, 4)); }

std::uint64_t Image::u64(std::uint64_t va) const { return Bytes(memory_).u64(rvaOf(va, 8)); }

// Only the first byte is checked here; textAt checks each further one as it advances.
std::string Image::text(std::uint64_t va) const { return textAt(rvaOf(va, 1)); }

std::uint32_t Image::u32At(std::uint32_t rva) const { return Bytes(memory_).u32(rva); }

std::string Image::textAt(std::uint32_t rva) const {
  std::string text;
  for (std::uint32_t at = rva;; ++at) {
    if (at >= memory_.size()) fail("text runs past the end of the image");
    if (memory_[at] == 0) return text;
    text.push_back(static_cast<char>(memory_[at]));
  }
}

}  // namespace pe
