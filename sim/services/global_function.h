// The simulated host's global function.
#ifndef TARVELO_SIM_GLOBAL_FUNCTION_H
#define TARVELO_SIM_GLOBAL_FUNCTION_H

#include <cstdint>

namespace sim {

// The value "Product Info" gives for a build: the build in bits 4 to 15,
// other bits set as well.
std::uintptr_t productInfo(unsigned build);

// Records the name and gives the live Host's service of that name, or 0
// when the host's build does not offer it or the host was told to lack it.
void *globalFunction(const char *name, int useMode);

}  // namespace sim

#endif
