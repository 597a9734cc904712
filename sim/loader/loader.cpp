// Loading a plug-in module and finding its server.
#include "sim/loader/loader.h"

#include <string>

#include "sim/files/utf8_path.h"

namespace sim {

namespace {

// Fills the eight digits from the right, lowest four bits first, and leaves the "0x" alone: 0x1A
// puts 'A' at index 9 and '1' at 8, giving "0x0000001A".
std::string hex32(std::uint32_t value) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "0x00000000";
  for (int i = 9; i >= 2; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
  return text;
}

// A record may carry a null name; it matches nothing, not even an empty wanted text.
bool same(const char *text, const std::string &wanted) { return text != nullptr && wanted == text; }

// The servers a module offers, as "class name" texts, for the error that
// says the wanted one is not among them.
std::string listServers(const ServerRecord *servers) {
  std::string list;
  // A null class name ends the table; a null table counts as empty.
  for (const ServerRecord *s = servers; s != nullptr && s->className != nullptr; ++s) {
    if (!list.empty()) list += ", ";
    list += std::string(s->className) + " " + (s->name ? s->name : "(no name)");
  }
  return list.empty() ? "none" : list;
}

}  // namespace

PluginModule::PluginModule(const std::filesystem::path &path, const std::string &className,
                           const std::string &serverName)
    : library_(path) {
  const std::string where = utf8Text(path);
  // The descriptor and its server records lie inside the library, so these pointers hold only
  // while library_ keeps it loaded.
  descriptor_ = static_cast<const ModuleDescriptor *>(library_.symbol(MODULE_DESCRIPTOR_SYMBOL));
  if (descriptor_ == nullptr) {
    throw LoadError(where + ": not a plug-in module: it exports no " MODULE_DESCRIPTOR_SYMBOL);
  }
  // Checked before any other field is used, as a wrong word means the rest cannot be relied on.
  if (descriptor_->syncWord != MODULE_SYNC_WORD) {
    throw LoadError(where + ": bad synchronisation word " + hex32(descriptor_->syncWord) + " in " +
                    MODULE_DESCRIPTOR_SYMBOL + ", expected " + hex32(MODULE_SYNC_WORD));
  }
  if (descriptor_->startup == nullptr) {
    throw LoadError(where + ": the module has no startup function");
  }
  startupData_ = descriptor_->startup();
  if (startupData_ == nullptr) {
    throw LoadError(where + ": the module's startup refused to start (it returned 0)");
  }
  // The first match wins when a class and name occur twice.
  for (const ServerRecord *s = descriptor_->servers; s != nullptr && s->className != nullptr; ++s) {
    if (same(s->className, className) && same(s->name, serverName)) {
      server_ = s;
      break;
    }
  }
  if (server_ == nullptr || server_->activate == nullptr) {
    // The module was started: it is shut down before the library closes.
    std::string why = server_ == nullptr ? "no " + className + " server named " + serverName +
                                               " (the module offers: " + listServers(descriptor_->servers) + ")"
                                         : "the " + className + " server " + serverName + " has no activation function";
    // A constructor that throws never reaches the destructor, so shutdown is called here. The text
    // in `why` was built first, while the module's records were still in use.
    if (descriptor_->shutdown != nullptr) descriptor_->shutdown(startupData_);
    throw LoadError(where + ": " + why);
  }
}

PluginModule::~PluginModule() {
  // The body runs before library_ is destroyed, so the shutdown code is still mapped. A
  // constructed object has always had a successful startup.
  if (descriptor_->shutdown != nullptr) descriptor_->shutdown(startupData_);
}

std::int32_t PluginModule::run(GlobalFunc global, void *local) const {
  // The constructor refused a server without an activation function, so no null check is needed;
  // the module's result is passed on unchanged.
  return server_->activate(kGenericActivationVersion, global, local, nullptr);
}

}  // namespace sim
