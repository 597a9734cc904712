// Asking the system for the pages of memory about to be written, all at
// once: where the kernel can (Linux 5.14 and later), a block of fresh
// pages costs one call instead of a fault for each page, which for the
// 100,000 items of a large scene is a fifth of its reading time.  Nothing
// is written; elsewhere, or when the kernel declines, it does nothing.
#ifndef TARVELO_SIM_PAGE_PREFAULT_H
#define TARVELO_SIM_PAGE_PREFAULT_H

#include <cstddef>

namespace sim {

// The whole pages within [data, data + bytes).
void prefaultForWriting(void *data, std::size_t bytes);

// The same for a block that is written whole and kept to the end, such as
// the host's item list with its room: where the kernel allows it (Linux's
// transparent huge pages), the block comes in large pages: for the items
// of a 100,000-bone scene and its clones a few hundred instead of tens of
// thousands of small ones, each fault and each release of which costs time.
void prefaultLargePagesForWriting(void *data, std::size_t bytes);

}  // namespace sim

#endif
