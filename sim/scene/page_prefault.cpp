// Prefaulting through madvise(MADV_POPULATE_WRITE), large pages through
// madvise(MADV_HUGEPAGE).
#include "sim/scene/page_prefault.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace sim {

namespace {

#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
// Gives `advice` for the whole pages within [data, data + bytes).  Declined
// advice (EINVAL on older kernels, or huge pages switched off) changes
// nothing: the pages then come one fault at a time, as they would without.
void advise(void *data, std::size_t bytes, int advice) {
  static const auto kPage = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  if (kPage == 0 || (kPage & (kPage - 1)) != 0) return;
  const auto start = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t begin = (start + kPage - 1) & ~(kPage - 1);
  const std::uintptr_t end = (start + bytes) & ~(kPage - 1);
  if (end > begin) static_cast<void>(madvise(reinterpret_cast<void *>(begin), end - begin, advice));
}
#endif

}  // namespace

void prefaultForWriting(void *data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  advise(data, bytes, MADV_POPULATE_WRITE);
#else
  static_cast<void>(data);
  static_cast<void>(bytes);
#endif
}

void prefaultLargePagesForWriting(void *data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
  advise(data, bytes, MADV_HUGEPAGE);
#endif
  prefaultForWriting(data, bytes);
}

}  // namespace sim
