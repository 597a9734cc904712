// The bone settings a clone bone takes from its source bone.
#ifndef TARVELO_TRANSFER_BONE_SETTINGS_H
#define TARVELO_TRANSFER_BONE_SETTINGS_H

#include "host/command_sink.h"
#include "host/item_id.h"
#include "run/run_context.h"

namespace tarvelo {

// Sends, for the selected clone: rest position and rest rotation (X, and
// heading and bank, negated in X Mirror); the limited range switch and the
// range; strength multiply; the weight map reference; rest length and
// strength, always; the joint compensation and muscle flexing switches and
// amounts; and, on builds from kBuildJointBone on, the joint bone type with
// its twist and, when the option word asks for it, the icon scale from the
// rest length.  The word-only commands switch their property over, so each
// is sent only when the clone's own flag differs from the source's.
void copyBoneSettings(const CommandSink &sink, const RunContext &run, ItemId source, ItemId clone) noexcept;

}  // namespace tarvelo

#endif
