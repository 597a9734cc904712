// Fetching the host services a run needs.
#ifndef TARVELO_SHELL_ACQUIRE_SERVICES_H
#define TARVELO_SHELL_ACQUIRE_SERVICES_H

#include <cstdint>

#include "host/global.h"
#include "contract/build_thresholds.h"
#include "run/run_context.h"

namespace tarvelo {

// The build number from the "Product Info" value: its bits 4 to 15.
std::uint32_t buildFromProductInfo(std::uintptr_t productInfo) noexcept;

// Fills the nine service references and the build number of run.  Every
// service is requested before any is tested.  Gives 0 when all nine are
// there, else 2.
int acquireServices(GlobalFunc global, RunContext &run) noexcept;

}  // namespace tarvelo

#endif
