// The heap of the whole benchmark program kept between iterations.  glibc
// gives blocks as large as a 100k-bone scene fresh pages from the kernel
// and returns them on release, so every iteration would pay for the
// kernel's first touch of some hundred megabytes, which says nothing about
// the host or the plug-in and hides the cost per bone.  Keep every block
// in the heap and keep the heap, so that later iterations reuse the pages
// of earlier ones: set before main, for every benchmark of the program.
#include <malloc.h>

#include <climits>

namespace {

const bool kHeapKept = [] {
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  return true;
}();

}  // namespace
