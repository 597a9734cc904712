// A new file that is removed on failure and on the signals that end a
// program at a user's or a system's request.
#include "sim/files/temporary_file.h"

#ifndef _WIN32

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace sim {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];

// What the handler reads.  `armed` is set only once `staticName` holds the
// made file's name, and cleared before that name is reused, both with the
// signals blocked.
char staticName[PATH_MAX];
volatile std::sig_atomic_t armed = 0;
struct sigaction earlier[kSignalCount];
bool handled[kSignalCount];  // whether the handler replaced earlier[i]

extern "C" void removeAndRaise(int signal) {
  if (armed) unlink(staticName);
  armed = 0;
  for (int i = 0; i < kSignalCount; ++i) {
    if (kSignals[i] == signal) sigaction(signal, &earlier[i], nullptr);
  }
  // Delivered as the handler returns, with the earlier action in place.
  raise(signal);
}

// Blocks the signals for as long as it lives.
class SignalsBlocked {
 public:
  SignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kSignals) sigaddset(&set, signal);
    sigprocmask(SIG_BLOCK, &set, &before_);
  }
  ~SignalsBlocked() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsBlocked(const SignalsBlocked &) = delete;
  SignalsBlocked &operator=(const SignalsBlocked &) = delete;

 private:
  sigset_t before_;
};

// Installs the handler for each signal that is not ignored.  Called with
// the signals blocked.
void installHandlers() {
  struct sigaction action {};
  action.sa_handler = removeAndRaise;
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) sigaddset(&action.sa_mask, signal);
  for (int i = 0; i < kSignalCount; ++i) {
    handled[i] = false;
    if (sigaction(kSignals[i], nullptr, &earlier[i]) != 0 || earlier[i].sa_handler == SIG_IGN) continue;
    handled[i] = sigaction(kSignals[i], &action, nullptr) == 0;
  }
}

// Called with the signals blocked.
void restoreHandlers() {
  for (int i = 0; i < kSignalCount; ++i) {
    if (handled[i]) sigaction(kSignals[i], &earlier[i], nullptr);
    handled[i] = false;
  }
}

}  // namespace

TemporaryFile::TemporaryFile(const std::string &pattern, int suffixLength) {
  if (pattern.size() >= sizeof staticName) {
    error_ = ENAMETOOLONG;
    return;
  }
  SignalsBlocked blocked;
  if (armed) {
    error_ = EBUSY;
    return;
  }
  std::memcpy(staticName, pattern.c_str(), pattern.size() + 1);
  fd_ = mkstemps(staticName, suffixLength);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  name_ = staticName;
  owned_ = true;
  armed = 1;
  installHandlers();
}

TemporaryFile::~TemporaryFile() {
  close();
  if (!owned_) return;
  SignalsBlocked blocked;
  if (armed) unlink(staticName);
  armed = 0;
  restoreHandlers();
}

int TemporaryFile::close() {
  if (fd_ < 0) return 0;
  const int result = ::close(fd_);
  fd_ = -1;
  return result == 0 ? 0 : errno;
}

int TemporaryFile::renameOver(const std::string &target) {
  if (!owned_) return EBADF;
  SignalsBlocked blocked;
  if (std::rename(staticName, target.c_str()) != 0) return errno;
  armed = 0;
  return 0;
}

}  // namespace sim

#endif
