// A shared library opened at run time: dlopen and dlsym on POSIX systems,
// LoadLibraryW and GetProcAddress on Windows.  The library stays loaded for
// the lifetime of the object.
#ifndef TARVELO_SIM_SHARED_LIBRARY_H
#define TARVELO_SIM_SHARED_LIBRARY_H

#include <filesystem>
#include <stdexcept>
#include <string>

namespace sim {

// Why a plug-in library could not be used; what() is the text for the user.
class LoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SharedLibrary {
 public:
  // Opens the library at `path`.  Throws LoadError when there is no such
  // file or the system cannot load it as a library.
  explicit SharedLibrary(const std::filesystem::path &path);
  ~SharedLibrary();
  SharedLibrary(const SharedLibrary &) = delete;
  SharedLibrary &operator=(const SharedLibrary &) = delete;

  // The address of the exported symbol `name`, or nullptr.
  void *symbol(const char *name) const;

  const std::filesystem::path &path() const { return path_; }

 private:
  std::filesystem::path path_;
  void *handle_ = nullptr;
};

}  // namespace sim

#endif
