// The weight map a clone bone names.
//
// A mirrored clone should name the map of its own side: the source's map
// name edited like the clone names when the scene has a map of that name;
// else the clone's own name, edited once more, when a map is named so; else
// the source's map name as it is.  The choice goes out as
// "BoneWeightMapName " with the name, followed by the source's
// weight-map-only and normalization switches.
#ifndef TARVELO_TRANSFER_WEIGHT_MAP_REFERENCE_H
#define TARVELO_TRANSFER_WEIGHT_MAP_REFERENCE_H

#include "host/command_sink.h"
#include "host/item_id.h"
#include "run/run_context.h"

namespace tarvelo {

// Gives clone its weight map reference from source, whose bone flags are
// sourceFlags.  Sends nothing when the source names no map or the scene has
// none.  The clone is the selected item.
void copyWeightMapReference(const CommandSink &sink, const RunContext &run, ItemId source, ItemId clone,
                            unsigned sourceFlags) noexcept;

// Looks up name, edited with the run's name edit (the unedited name when
// the edit fails), among the scene's weight maps, exactly and case for
// case.  When one is equal, sends its commands and gives 1; else gives 0.
// Also 0 when no memory holds the copy of the name, so that the caller
// goes on to its next choice.  name is borrowed.
int assignDerivedWeightMap(const CommandSink &sink, const RunContext &run, const char *name,
                           unsigned sourceFlags) noexcept;

// Sends "BoneWeightMapName " with name, then, when sourceFlags has
// weight-map-only, "BoneWeightMapOnly" and, unless it also has
// normalization, "BoneNormalization".  The host switches normalization on
// together with weight-map-only, so the second line gives the clone the
// source's normalization back.  Sends nothing when no memory holds the
// name's line: the switches alone would leave the clone bound to no map.
void sendWeightMapCommands(const CommandSink &sink, const char *name, unsigned sourceFlags) noexcept;

}  // namespace tarvelo

#endif
