// The scene file a command reads, as every command reports it.
#ifndef TARVELO_CLI_SCENE_INPUT_H
#define TARVELO_CLI_SCENE_INPUT_H

#include <optional>
#include <ostream>
#include <string>

#include "sim/files/scene_source.h"

namespace cli {

// Reads the scene file at `path` (UTF-8, as given on the command line), of
// either format, and
// prints each of its warnings to err; a file that cannot be read gives
// nothing, after its error was printed there.  Warnings and errors quote
// the file's keys and texts, which may hold any character, and name the
// file by the path given, so both are shown escaped.
// `contentFolder` (UTF-8; empty for the default) is where a Layout
// scene's object files are found.
// `forWriting` keeps a Layout scene as read, for writing it back.
std::optional<sim::SceneSource> readSceneInput(const std::string &path, const std::string &contentFolder,
                                               std::ostream &err, bool forWriting = false);

}  // namespace cli

#endif
