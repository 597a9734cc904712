// libFuzzer target of the scene reader.  Any text either reads as a scene
// or gives a SceneFileError; no other exception, no crash, no undefined
// behaviour.  Whether a text is JSON at all is what nlohmann's strict
// parser says of it (and of a NUL byte, which no JSON text holds): the
// reader gives a syntax error for no text that it accepts, and reads a
// scene from no text that it refuses.  A scene that reads is written, and
// the written text must read back to the same scene and be written again
// byte for byte: the writer's output is always a file that the reader
// takes.  A Layout scene that reads is written back into itself unchanged,
// which must give its own text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "sim/files/json_events.h"
#include "sim/files/lws_reader.h"
#include "sim/files/lws_writer.h"
#include "sim/files/scene_file.h"

namespace {

[[noreturn]] void fault(const char *what, const std::string &text) {
  std::fprintf(stderr, "%s\n--- text ---\n%s\n", what, text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  if (sim::isLayoutSceneText(text)) {
    const sim::LwsDocument document{std::string(text)};
    sim::Scene layout;
    try {
      layout = sim::readLayoutScene(document, "fuzz.lws", false).contents.scene;
    } catch (const sim::SceneFileError &) {
      return 0;
    }
    std::string again;
    try {
      again = sim::formatLayoutScene(document, layout);
    } catch (const sim::SceneFileError &error) {
      fault(error.what(), std::string(text));
    }
    if (again != text) fault("an unchanged Layout scene is written back differently", again);
    return 0;
  }
  // nlohmann's parser takes a NUL byte for the end of the text.
  const bool json = text.find('\0') == std::string_view::npos && nlohmann::json::accept(text);
  sim::Scene scene;
  try {
    scene = sim::parseScene(text, "fuzz.json").scene;
  } catch (const sim::JsonSyntaxError &error) {
    if (json) fault(error.what(), std::string(text));
    return 0;
  } catch (const sim::SceneFileError &) {
    return 0;
  }
  if (!json) fault("a scene was read from a text that is not JSON", std::string(text));
  const std::string written = sim::formatScene(scene);
  sim::Scene back;
  try {
    back = sim::parseScene(written, "written.json").scene;
  } catch (const sim::SceneFileError &error) {
    fault(error.what(), written);
  }
  if (sim::formatScene(back) != written) fault("the written scene is written back differently", written);
  // NaN equals nothing, not even itself: a scene that holds one is only
  // compared through its text, above.
  if (written.find("\"nan\"") == std::string::npos && !(back == scene)) {
    fault("the written scene reads back as another scene", written);
  }
  return 0;
}
