// The module's entry points as the host sees them: the exported module
// descriptor, the startup and shutdown functions and the activation of the
// one "LayoutGeneric" server, "VX_Tarvelo".
#ifndef TARVELO_SHELL_MODULE_ENTRY_H
#define TARVELO_SHELL_MODULE_ENTRY_H

#include <cstdint>

#include "host/global.h"
#include "host/module.h"
#include "shell/export.h"

extern "C" TARVELO_EXPORT ModuleDescriptor _mod_descrip;

namespace tarvelo {

inline constexpr const char *kServerClass = "LayoutGeneric";
inline constexpr const char *kServerName = "VX_Tarvelo";
inline constexpr const char *kServerTagText = "VXtools";
inline constexpr std::uint32_t kServerTagCode = 0x00020000;

// activate's result when a host service is missing.
inline constexpr std::int32_t kResultMissingService = 2;

// The host calls these through the C function pointers of the module
// descriptor and the server list, so they have C linkage.
extern "C" {

// Called when the host loads the library; gives the non-null value 4.
void *moduleStartup() noexcept;

// Called before the host unloads the library; does nothing.
void moduleShutdown(void *data) noexcept;

// One run of the server.  version and serverData are not used; local is
// the generic's CommandSink.  Gives 2 when a host service is missing and 0
// in every other case.
std::int32_t activate(std::int32_t version, GlobalFunc global, void *local, void *serverData) noexcept;

}  // extern "C"

}  // namespace tarvelo

#endif
