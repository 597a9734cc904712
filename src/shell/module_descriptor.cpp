// The module descriptor that the host reads when it loads the library, and
// the server list it points to.
#include <cstdint>

#include "shell/module_entry.h"

namespace tarvelo {
namespace {

const ServerTag serverTags[] = {
    {kServerTagText, kServerTagCode},
    {nullptr, 0},
};

const ServerRecord serverList[] = {
    {kServerClass, kServerName, activate, serverTags},
    {nullptr, nullptr, nullptr, nullptr},
};

}  // namespace

void *moduleStartup() noexcept { return reinterpret_cast<void *>(std::uintptr_t{4}); }

void moduleShutdown(void *) noexcept {}

}  // namespace tarvelo

extern "C" {
TARVELO_EXPORT ModuleDescriptor _mod_descrip = {
    MODULE_SYNC_WORD, MODULE_SYSTEM_VERSION, MODULE_MACHINE_TYPE,
    tarvelo::moduleStartup, tarvelo::moduleShutdown, tarvelo::serverList,
};
}
