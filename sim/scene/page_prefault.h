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

}  // namespace sim

#endif
