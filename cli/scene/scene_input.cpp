/*
 * Turns a path from the command line into a loaded scene or an empty result, with whatever the
 * user has to be told already printed to the error stream. On Windows the device check comes
 * before the read. The read then either gives a scene, whose warnings do not stop it from being
 * returned, or throws, which becomes a printed error.
 */
#include "cli/scene/scene_input.h"

#include "cli/text/display_text.h"
#include "sim/files/utf8_path.h"
#ifdef _WIN32
#include "sim/files/windows_device.h"
#endif

namespace cli {

std::optional<sim::SceneSource> readSceneInput(const std::string &path, const std::string &contentFolder,
                                               std::ostream &err, bool forWriting) {
#ifdef _WIN32
  // A device other than NUL (which reads empty) is not opened: reading
  // AUX or COM1 would wait for a port with no end.
  if (const std::optional<std::string> device = sim::windowsDeviceOf(sim::pathFromUtf8(path));
      device && !sim::isNullDevice(*device)) {
    err << "tarvelo: " << displayText(path) << ": is the Windows device " << displayText(*device)
        << ", not a scene file\n";
    return std::nullopt;
  }
#endif
  try {
    sim::SceneSource contents = sim::readSceneSource(sim::pathFromUtf8(path), sim::kMaxSceneFileBytes,
                                                   contentFolder.empty() ? std::filesystem::path() : sim::pathFromUtf8(contentFolder),
                                                   forWriting);
    for (const std::string &warning : contents.warnings) err << "tarvelo: warning: " << displayText(warning) << '\n';
    return contents;
  } catch (const sim::SceneFileError &error) {
    // Other exception types are not caught here and pass on to the caller.
    err << "tarvelo: " << displayText(error.what()) << '\n';
    return std::nullopt;
  }
}

}  // namespace cli
