// An open file descriptor that is closed when its owner lets it go.
// POSIX systems only.
#ifndef TARVELO_SIM_DESCRIPTOR_H
#define TARVELO_SIM_DESCRIPTOR_H

#ifndef _WIN32

#include <cerrno>
#include <utility>

#include <unistd.h>

namespace sim {

class Descriptor {
 public:
  Descriptor() = default;
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(Descriptor &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  Descriptor &operator=(Descriptor &&other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  Descriptor(const Descriptor &) = delete;
  Descriptor &operator=(const Descriptor &) = delete;

  // The descriptor, or -1 when none is held.
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes it now: gives 0, or the errno value of a failed close.
  int close();

 private:
  int fd_ = -1;
};

inline int Descriptor::close() {
  if (fd_ < 0) return 0;
  const int result = ::close(std::exchange(fd_, -1));
  return result == 0 ? 0 : errno;
}

}  // namespace sim

#endif

#endif
