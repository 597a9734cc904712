// libFuzzer target of the scene reader.  Any text either reads as a scene
// or gives a SceneFileError; no other exception, no crash, no undefined
// behaviour.  The quick scan of plain JSON either reads the text with
// exactly nlohmann's parser's events or gives up after a part of them.  A scene that reads is written, and the written text must read
// back to the same scene and be written again byte for byte: the writer's
// output is always a file that the reader takes.  A Layout scene that reads
// is written back into itself unchanged, which must give its own text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "sim/files/lws_reader.h"
#include "sim/files/lws_writer.h"
#include "sim/files/plain_json_scan.h"
#include "sim/files/scene_file.h"
#include "support/json_event_record.h"

namespace {

[[noreturn]] void fault(const char *what, const std::string &text) {
  std::fprintf(stderr, "%s\n--- written text ---\n%s\n", what, text.c_str());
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
  tarvelo_test::JsonEventRecord quick;
  const bool read = sim::scanPlainJson(text, quick);
  const std::vector<std::string> parser = tarvelo_test::parserEvents(std::string(text));
  if (read ? quick.events != parser
           : quick.events.size() > parser.size() || !std::equal(quick.events.begin(), quick.events.end(), parser.begin())) {
    fault("the quick scan's events are not the parser's", std::string(text));
  }
  sim::Scene scene;
  try {
    scene = sim::parseScene(text, "fuzz.json").scene;
  } catch (const sim::SceneFileError &) {
    return 0;
  }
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
