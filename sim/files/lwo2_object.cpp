// LWO2 is an IFF file: FORM, its size, LWO2, then chunks of a four-letter
// tag, a big-endian 32-bit length and that many bytes (and one more when
// the length is odd).  Data chunks belong to the LAYR chunk before them.
#include "sim/files/lwo2_object.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

#include "sim/files/utf8_path.h"

namespace sim {

namespace {

constexpr std::size_t kTagBytes = 4, kHeaderBytes = 8;
constexpr std::size_t kPointBytes = 12;      // three 4-byte floats
constexpr std::size_t kLayerFixedBytes = 16;  // number, flags, pivot
constexpr std::size_t kMapFixedBytes = 6;    // type, dimension
constexpr std::size_t kMaxNameBytes = 1024;  // of a map's or layer's name read

// Each byte is widened before its shift, since as a plain int a first byte of 0x80 or more would
// reach the sign bit. The bytes 00 00 01 02 give 258.
std::uint32_t bigEndian32(const unsigned char *b) {
  return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

// Walks the chunks by absolute offsets from the file's start: read() steps from header to header,
// and layer() and vertexMap() fetch the few bytes they need through bytes(), which seeks before
// each read. The stream's position therefore carries nothing from one call to the next. The stream
// is borrowed and must outlive the Reader.
class Reader {
 public:
  Reader(std::ifstream &in, std::string name, std::size_t size) : in_(in), name_(std::move(name)), size_(size) {}

  Lwo2Object read() {
    std::array<unsigned char, 12> head{};
    bytes(0, head.data(), head.size(), "the file header");
    if (std::string_view(reinterpret_cast<const char *>(head.data()), kTagBytes) != "FORM")
      fail("not an IFF file (it does not begin FORM)");
    const std::string_view form(reinterpret_cast<const char *>(head.data() + kHeaderBytes), kTagBytes);
    // Thrown here rather than through fail(), which would mark the file as refused.
    if (form == "LWOB" || form == "LWLO") throw ObjectFileError(name_ + ": an " + std::string(form) + " object, whose weight maps tarvelo does not read", false);
    if (form != "LWO2") fail("not a LightWave object (its form is not LWO2)");
    // The FORM size counts from the form tag on, so the eight bytes before it are added: a size of
    // 4 gives 12, where the loop starts, and an object without layers. The sum is taken in 64 bits
    // because a size near 2^32 would wrap in 32.
    const std::uint64_t end = std::uint64_t{bigEndian32(head.data() + kTagBytes)} + kHeaderBytes;
    if (end > size_) fail("its FORM size runs past the end of the file");
    Lwo2Object object;
    for (std::uint64_t at = head.size(); at < end;) {
      if (end - at < kHeaderBytes) fail("a chunk header at byte " + std::to_string(at) + " is cut off by the end of the form");
      std::array<unsigned char, kHeaderBytes> chunk{};
      bytes(at, chunk.data(), chunk.size(), "a chunk header");
      const std::string tag(reinterpret_cast<const char *>(chunk.data()), kTagBytes);
      const std::uint64_t length = bigEndian32(chunk.data() + kTagBytes);
      const std::uint64_t data = at + kHeaderBytes;
      // The header test above leaves data at most end, so the subtraction cannot wrap.
      if (length > end - data)
        fail("the chunk " + tag + " at byte " + std::to_string(at) + " runs past the end of the form");
      if (tag == "LAYR") {
        object.layers.push_back(layer(data, length, tag));
      } else if (tag == "PNTS") {
        if (length % kPointBytes != 0) fail("the chunk PNTS at byte " + std::to_string(at) + " is not a whole number of points");
        // Several PNTS chunks in one layer add up; one of 36 bytes adds 3 points.
        current(object).points += static_cast<std::size_t>(length / kPointBytes);
      } else if (tag == "VMAP" || tag == "VMAD") {
        vertexMap(current(object), data, length, tag);
      }
      // The length leaves out the pad byte: a chunk at 12 with 7 bytes of data has them from 20,
      // and the next header is at 28. If the form ends without the last pad byte, this gives end +
      // 1, which the loop's < still takes as the end.
      at = data + length + (length & 1);
    }
    return object;
  }

 private:
  [[noreturn]] void fail(const std::string &what) const { throw ObjectFileError(name_ + ": " + what, true); }

  void bytes(std::uint64_t at, unsigned char *into, std::size_t count, const char *what) {
    if (at + count > size_) fail(std::string(what) + " runs past the end of the file");
    in_.seekg(static_cast<std::streamoff>(at));
    in_.read(reinterpret_cast<char *>(into), static_cast<std::streamsize>(count));
    // A file that shrank after its size was taken passes the bound above and is caught by the
    // count really read.
    if (static_cast<std::size_t>(in_.gcount()) != count) fail(std::string("cannot read ") + what);
  }

  // Data before the first LAYR belongs to layer 0, as Layout takes it.
  static Lwo2Layer &current(Lwo2Object &object) {
    if (object.layers.empty()) object.layers.push_back(Lwo2Layer{});
    return object.layers.back();
  }

  // A zero-ended name starting at `at` within `length` bytes.
  std::string name(std::uint64_t at, std::uint64_t length, const std::string &tag) {
    // The cap keeps a chunk's length from deciding how much memory is taken. The zero must be
    // among the bytes read, so a name has at most 1023 bytes; a longer one fails and is not cut.
    std::vector<unsigned char> text(static_cast<std::size_t>(std::min<std::uint64_t>(length, kMaxNameBytes)));
    bytes(at, text.data(), text.size(), "a name");
    auto zero = std::find(text.begin(), text.end(), 0);
    if (zero == text.end()) fail("a name in the chunk " + tag + " has no end within the chunk");
    return std::string(text.begin(), zero);
  }

  Lwo2Layer layer(std::uint64_t data, std::uint64_t length, const std::string &tag) {
    // The least layer is 17 bytes: the fixed part and the zero of an empty name. The length left
    // for the name below is thus at least 1.
    if (length < kLayerFixedBytes + 1) fail("the chunk LAYR is too short for a layer");
    std::array<unsigned char, 2> number{};
    bytes(data, number.data(), number.size(), "a layer number");
    Lwo2Layer layer;
    layer.number = static_cast<unsigned>(number[0] << 8 | number[1]);
    layer.name = name(data + kLayerFixedBytes, length - kLayerFixedBytes, tag);
    return layer;
  }

  void vertexMap(Lwo2Layer &layer, std::uint64_t data, std::uint64_t length, const std::string &tag) {
    if (length < kMapFixedBytes + 1) fail("the chunk " + tag + " is too short for a vertex map");
    std::array<unsigned char, kMapFixedBytes> head{};
    bytes(data, head.data(), head.size(), "a vertex map header");
    // Maps of other types stop here with their names unread, so a name without an end refuses the
    // file only in a weight map.
    if (std::string_view(reinterpret_cast<const char *>(head.data()), kTagBytes) != "WGHT") return;
    std::string map = name(data + kMapFixedBytes, length - kMapFixedBytes, tag);
    if (std::find(layer.weightMaps.begin(), layer.weightMaps.end(), map) == layer.weightMaps.end())
      layer.weightMaps.push_back(std::move(map));
  }

  std::ifstream &in_;
  std::string name_;
  std::uint64_t size_;
};

}  // namespace

// The first match in file order when a number repeats, null when there is none. The pointer is
// into `layers` and lasts only until that vector changes.
const Lwo2Layer *Lwo2Object::layer(unsigned number) const {
  for (const Lwo2Layer &l : layers)
    if (l.number == number) return &l;
  return nullptr;
}

Lwo2Object readLwo2Object(const std::filesystem::path &path) {
  const std::string name = utf8Text(path);
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (error || !std::filesystem::exists(status)) throw ObjectFileError(name + ": not found", false);
  // Tested before the file is opened, as opening a named pipe could wait for a writer.
  if (!std::filesystem::is_regular_file(status)) throw ObjectFileError(name + ": not a regular file", true);
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // On failure file_size gives the largest value of its type, so without this test first the file
  // would be refused as too large.
  if (error) throw ObjectFileError(name + ": cannot read its size", false);
  if (size > kMaxObjectFileBytes)
    throw ObjectFileError(
        name + ": larger than " + std::to_string(kMaxObjectFileBytes) + " bytes, the most an object file may be", true);
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ObjectFileError(name + ": cannot be opened", false);
  return Reader(in, name, static_cast<std::size_t>(size)).read();
}

}  // namespace sim
