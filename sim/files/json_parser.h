// RapidJSON's SAX reader as the scene file reads with it: a fault of its
// own (RAPIDJSON_ASSERT) is thrown as an exception rather than ending the
// program, and its stack takes memory through an allocator that throws
// std::bad_alloc when none is left, so that reading a file never aborts.
// This header is the one place that includes RapidJSON.
#ifndef TARVELO_SIM_JSON_PARSER_H
#define TARVELO_SIM_JSON_PARSER_H

#include <cctype>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

#define RAPIDJSON_ASSERT(x) ((x) ? static_cast<void>(0) : throw std::logic_error("JSON parser: failed check " #x))
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

namespace sim {

// The parser's stack: its blocks from malloc, and std::bad_alloc when
// there is none (the parser itself would go on with a null pointer).
class JsonParserAllocator {
 public:
  static const bool kNeedFree = true;
  void *Malloc(std::size_t size) {
    if (size == 0) return nullptr;
    void *block = std::malloc(size);
    if (block == nullptr) throw std::bad_alloc();
    return block;
  }
  void *Realloc(void *block, std::size_t, std::size_t size) {
    if (size == 0) {
      std::free(block);
      return nullptr;
    }
    void *moved = std::realloc(block, size);
    if (moved == nullptr) throw std::bad_alloc();
    return moved;
  }
  static void Free(void *block) { std::free(block); }
};

using JsonParser = rapidjson::GenericReader<rapidjson::UTF8<>, rapidjson::UTF8<>, JsonParserAllocator>;

// Texts checked for UTF-8 as JSON asks; numbers handed on as their text,
// which the reader reads itself: the parser's own reading of them rounds
// some wrongly (2.4703282292062327e-324 up to the least double, a number
// of 42 digits times 1e270 to a negative one).
inline constexpr unsigned kJsonParseFlags = rapidjson::kParseValidateEncodingFlag | rapidjson::kParseNumbersAsStringsFlag;

// The parser's words for a syntax error, which say what it expected.
inline std::string parseErrorText(rapidjson::ParseErrorCode code) {
  std::string text = rapidjson::GetParseError_En(code);
  if (!text.empty() && text.back() == '.') text.pop_back();
  if (!text.empty()) text.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
  return text;
}

}  // namespace sim

#endif
