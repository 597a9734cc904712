// A plug-in module loaded the way a host loads it: open the library, read
// its exported module descriptor, check the synchronisation word, call its
// startup, and find one server by class and name.  Destruction calls the
// module's shutdown and then unloads the library.
#ifndef TARVELO_SIM_LOADER_H
#define TARVELO_SIM_LOADER_H

#include <cstdint>
#include <filesystem>
#include <string>

#include "host/module.h"
#include "sim/loader/shared_library.h"

namespace sim {

inline constexpr const char *kGenericClass = "LayoutGeneric";
inline constexpr const char *kPluginServerName = "VX_Tarvelo";

// The activation version a host of the generic class passes.
inline constexpr std::int32_t kGenericActivationVersion = 1;

class PluginModule {
 public:
  // Loads the library at `path` and finds the server `serverName` of class
  // `className`.  Throws LoadError, with a text that names the library and
  // what was wrong with it, when any step fails; a library that was opened
  // is then closed again (after shutdown when startup had succeeded).
  explicit PluginModule(const std::filesystem::path &path, const std::string &className = kGenericClass,
                        const std::string &serverName = kPluginServerName);
  ~PluginModule();
  PluginModule(const PluginModule &) = delete;
  PluginModule &operator=(const PluginModule &) = delete;

  // The server's activation, to be called once for each run.
  ActivateFunc activate() const { return server_->activate; }
  // Runs the server once: activate(version, global, local, 0).
  std::int32_t run(GlobalFunc global, void *local) const;

  const ModuleDescriptor &descriptor() const { return *descriptor_; }

 private:
  SharedLibrary library_;
  const ModuleDescriptor *descriptor_ = nullptr;
  const ServerRecord *server_ = nullptr;
  void *startupData_ = nullptr;
};

}  // namespace sim

#endif
