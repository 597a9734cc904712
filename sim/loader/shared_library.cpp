// Opening a library and finding its symbols, on both systems.
#include "sim/loader/shared_library.h"

#include <system_error>

#include "sim/files/utf8_path.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace sim {

namespace {

#ifdef _WIN32
std::string lastSystemError() {
  DWORD code = GetLastError();
  return std::system_category().message(static_cast<int>(code)) + " (error " + std::to_string(code) + ")";
}
#elif defined(__SANITIZE_ADDRESS__)
// Under AddressSanitizer the library stays mapped after dlclose, so that the
// leak report at exit can still name the plug-in's functions.
constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE;
#else
constexpr int kOpenFlags = RTLD_NOW | RTLD_LOCAL;
#endif

}  // namespace

SharedLibrary::SharedLibrary(const std::filesystem::path &path) : path_(path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (status.type() == std::filesystem::file_type::not_found) {
    throw LoadError("plug-in library not found: " + utf8Text(path));
  }
  // A loop of links, a folder on the way that may not be searched: the
  // system's reason, not "not found".
  if (error) {
    throw LoadError("plug-in library cannot be looked at: " + utf8Text(path) + ": " + error.message());
  }
  if (std::filesystem::is_directory(status)) {
    throw LoadError("plug-in library is a directory, not a file: " + utf8Text(path));
  }
  // The system would open a FIFO and wait for a writer, with no end.
  if (!std::filesystem::is_regular_file(status)) {
    throw LoadError("plug-in library is not a plain file (a pipe, a device or a socket): " + utf8Text(path));
  }
  // An absolute path makes the system load exactly this file instead of
  // searching its library path for the name.
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) absolute = path;
#ifdef _WIN32
  handle_ = reinterpret_cast<void *>(LoadLibraryW(absolute.wstring().c_str()));
  if (handle_ == nullptr) {
    throw LoadError("not a loadable library: " + utf8Text(path) + ": " + lastSystemError());
  }
#else
  handle_ = dlopen(absolute.c_str(), kOpenFlags);
  if (handle_ == nullptr) {
    const char *why = dlerror();
    throw LoadError("not a loadable library: " + utf8Text(path) + (why ? std::string(": ") + why : std::string()));
  }
#endif
}

SharedLibrary::~SharedLibrary() {
#ifdef _WIN32
  FreeLibrary(reinterpret_cast<HMODULE>(handle_));
#else
  dlclose(handle_);
#endif
}

void *SharedLibrary::symbol(const char *name) const {
#ifdef _WIN32
  return reinterpret_cast<void *>(GetProcAddress(reinterpret_cast<HMODULE>(handle_), name));
#else
  return dlsym(handle_, name);
#endif
}

}  // namespace sim
