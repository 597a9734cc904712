// A new file that is removed on failure and on the signals that end a
// program.
#include "sim/files/temporary_file.h"

#ifndef _WIN32

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include "sim/files/terminating_signals.h"

namespace sim {

namespace {

constexpr char kTail[] = ".XXXXXX.tmp";
constexpr std::size_t kTailLength = sizeof kTail - 1;
constexpr std::size_t kRandomAt = 1;      // where the X's start in the tail
constexpr std::size_t kRandomLength = 6;  // how many
constexpr int kAttempts = 64;             // names tried before giving up (EEXIST)

// What the handler reads.  `armed` is set only once `staticFolder` and
// `staticName` hold the made file's folder and name, and cleared before
// they are reused, both with the signals held.
int staticFolder = -1;
char staticName[NAME_MAX + 1];
volatile std::sig_atomic_t armed = 0;
struct sigaction earlier[NSIG];
bool handled[NSIG];  // whether the handler replaced earlier[signal]

extern "C" void removeAndRaise(int signal) {
  if (armed) unlinkat(staticFolder, staticName, 0);
  armed = 0;
  sigaction(signal, &earlier[signal], nullptr);
  // Delivered as the handler returns, with the earlier action in place.
  raise(signal);
}

// Installs the handler for each terminating signal that is not ignored.
// Called with the signals held.
void installHandlers() {
  struct sigaction action {};
  action.sa_handler = removeAndRaise;
  action.sa_mask = terminatingSignals();
  for (int signal = 1; signal < NSIG; ++signal) {
    handled[signal] = false;
    if (sigismember(&terminatingSignals(), signal) != 1) continue;
    if (sigaction(signal, nullptr, &earlier[signal]) != 0 || earlier[signal].sa_handler == SIG_IGN) continue;
    handled[signal] = sigaction(signal, &action, nullptr) == 0;
  }
}

// Called with the signals held.
void restoreHandlers() {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (handled[signal]) sigaction(signal, &earlier[signal], nullptr);
    handled[signal] = false;
  }
}

// Fills the X's of the tail at the end of `name` with letters and digits.
// Should the system give no random bytes, each attempt still tries
// another name.
void randomTail(char *name, std::size_t length, int attempt) {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bits[kRandomLength] = {};
  (void)getrandom(bits, sizeof bits, 0);
  char *at = name + length - kTailLength + kRandomAt;
  for (std::size_t i = 0; i < kRandomLength; ++i)
    at[i] = kLetters[(bits[i] + static_cast<unsigned>(attempt)) % (sizeof kLetters - 1)];
}

}  // namespace

TemporaryFile::TemporaryFile(int folder, const std::string &base, mode_t mode) {
  const long longest = fpathconf(folder, _PC_NAME_MAX);
  std::size_t room = static_cast<std::size_t>(longest > 0 && longest <= NAME_MAX ? longest : NAME_MAX);
  room = room > kTailLength ? room - kTailLength : 0;
  const std::string name = base.substr(0, room) + kTail;
  TerminatingSignalsHeld held;
  if (armed) {
    error_ = EBUSY;
    return;
  }
  const int folderCopy = fcntl(folder, F_DUPFD_CLOEXEC, 0);
  if (folderCopy < 0) {
    error_ = errno;
    return;
  }
  std::memcpy(staticName, name.c_str(), name.size() + 1);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    randomTail(staticName, name.size(), attempt);
    fd_ = openat(folderCopy, staticName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error_ = errno;
    ::close(folderCopy);
    return;
  }
  name_ = staticName;
  staticFolder = folderCopy;
  owned_ = true;
  armed = 1;
  installHandlers();
}

TemporaryFile::~TemporaryFile() {
  close();
  if (!owned_) return;
  TerminatingSignalsHeld held;
  if (armed) unlinkat(staticFolder, staticName, 0);
  armed = 0;
  restoreHandlers();
  ::close(staticFolder);
  staticFolder = -1;
}

int TemporaryFile::close() {
  if (fd_ < 0) return 0;
  const int result = ::close(fd_);
  fd_ = -1;
  return result == 0 ? 0 : errno;
}

int TemporaryFile::renameTo(const std::string &target, bool replace) {
  if (!owned_ || !armed) return EBADF;
  TerminatingSignalsHeld held;
  if (replace) {
    if (renameat(staticFolder, staticName, staticFolder, target.c_str()) != 0) return errno;
  } else if (renameat2(staticFolder, staticName, staticFolder, target.c_str(), RENAME_NOREPLACE) != 0) {
    // A file system that cannot rename so: a second name, which is made
    // only where there is none, then the first taken away.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (linkat(staticFolder, staticName, staticFolder, target.c_str(), 0) != 0) return errno;
    unlinkat(staticFolder, staticName, 0);
  }
  armed = 0;
  return 0;
}

}  // namespace sim

#endif
