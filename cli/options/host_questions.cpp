// The plug-in's two questions.  The bytes are the UTF-8 of
//   Frame 0以外ですが続行しますか?
//   IKが有効なので現在の回転値は不定値かもしれません
//   無効にして続行しますか?
// written out so that the source file's own encoding does not matter; a
// unit test holds them to the plug-in's texts.
#include "cli/options/host_questions.h"

#include <array>
#include <optional>
#include <string>


namespace cli {

namespace {

constexpr std::array<HostQuestion, 2> kQuestions = {{
    {"frame",
     "Frame 0\xe4\xbb\xa5\xe5\xa4\x96\xe3\x81\xa7\xe3\x81\x99\xe3\x81\x8c\xe7\xb6\x9a\xe8\xa1\x8c"
     "\xe3\x81\x97\xe3\x81\xbe\xe3\x81\x99\xe3\x81\x8b?",
     "The current time is not frame 0. Go on?", "", ""},
    {"ik",
     "IK\xe3\x81\x8c\xe6\x9c\x89\xe5\x8a\xb9\xe3\x81\xaa\xe3\x81\xae\xe3\x81\xa7\xe7\x8f\xbe\xe5\x9c\xa8"
     "\xe3\x81\xae\xe5\x9b\x9e\xe8\xbb\xa2\xe5\x80\xa4\xe3\x81\xaf\xe4\xb8\x8d\xe5\xae\x9a\xe5\x80\xa4"
     "\xe3\x81\x8b\xe3\x82\x82\xe3\x81\x97\xe3\x82\x8c\xe3\x81\xbe\xe3\x81\x9b\xe3\x82\x93",
     "IK is on, so the current rotation values may be undetermined.",
     "\xe7\x84\xa1\xe5\x8a\xb9\xe3\x81\xab\xe3\x81\x97\xe3\x81\xa6\xe7\xb6\x9a\xe8\xa1\x8c\xe3\x81\x97"
     "\xe3\x81\xbe\xe3\x81\x99\xe3\x81\x8b?",
     "Switch IK off and go on?"},
}};

}  // namespace

std::span<const HostQuestion> hostQuestions() { return kQuestions; }

const HostQuestion *findHostQuestion(const sim::Message &question, TextEncoding encoding) {
  const std::optional<std::string> text = asUtf8(question.text, encoding);
  if (!text) return nullptr;
  for (const HostQuestion &known : kQuestions) {
    if (known.text == *text) return &known;
  }
  return nullptr;
}

std::string_view englishFor(std::string_view text, TextEncoding encoding) {
  const std::optional<std::string> utf8 = asUtf8(text, encoding);
  if (!utf8) return {};
  for (const HostQuestion &known : kQuestions) {
    if (known.text == *utf8) return known.english;
    if (!known.second.empty() && known.second == *utf8) return known.secondEnglish;
  }
  return {};
}

}  // namespace cli
