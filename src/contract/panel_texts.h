// The options panel as the plug-in shows it: its rows' labels, the items
// of its choices and the size of its edit fields.  The tarvelo command
// plays the options through these texts and reads the closed panel by
// them, so they are written here once.
#ifndef TARVELO_CONTRACT_PANEL_TEXTS_H
#define TARVELO_CONTRACT_PANEL_TEXTS_H

#include <cstddef>

namespace tarvelo {

// The rows' labels.
inline constexpr const char *kFirstItemRow = "1st Item";
inline constexpr const char *kActModeRow = "Act Mode";
inline constexpr const char *kMakeGoalRow = "make Goal";
inline constexpr const char *kMakeTargRow = "make Targ";
inline constexpr const char *kNameEditRow = "Name edit";
inline constexpr const char *kIconScaleRow = "IconScale";  // from kBuildIconScaleChoice

// The items of each choice, by value.
inline constexpr const char *kXMirrorItem = "X Mirror";
inline constexpr const char *kStdCloneItem = "StdClone";
inline constexpr const char *kDisableItem = " Disable";  // "make Goal" and "make Targ"
inline constexpr const char *kEnableItem = " Enable";
inline constexpr const char *kNoEditItem = "  None";     // the name edit modes 0 to 3
inline constexpr const char *kPrefixItem = "  Prefix";
inline constexpr const char *kSuffixItem = "  Surfix";
inline constexpr const char *kReplaceItem = "Replace";
inline constexpr const char *kDefaultScaleItem = " Default";
inline constexpr const char *kLengthScaleItem = " Length";

// The lines beside the edit fields.
inline constexpr const char *kPrefixLine = "   Prefix";
inline constexpr const char *kSuffixLine = "   Surfix";
inline constexpr const char *kReplaceLine = "Replace";
inline constexpr const char *kToLine = "        to";

// The plug-in reads an edit field into a buffer of this many bytes, its
// NUL included: a longer text reaches it cut to kEditTextBytes.
inline constexpr std::size_t kEditFieldBytes = 128;
inline constexpr std::size_t kEditTextBytes = kEditFieldBytes - 1;

}  // namespace tarvelo

#endif
