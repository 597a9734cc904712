// The plain texts the plug-in shows, which the tools match and explain:
// the title of its questions and panel, and its messages.
#ifndef TARVELO_CONTRACT_MESSAGE_TEXTS_H
#define TARVELO_CONTRACT_MESSAGE_TEXTS_H

namespace tarvelo {

inline constexpr const char *kRunTitle = "VX Tarvelo Mirror/Clone";
inline constexpr const char *kOnlyForBone = "only for Bone";    // the first selected item is no bone
inline constexpr const char *kMemoryError = "memErr";           // a run block could not be allocated
inline constexpr const char *kCloneError = "err";               // the root clone was not found
inline constexpr const char *kEmptyEditText = "string was empty"; // name edit chosen without its text

}  // namespace tarvelo

#endif
