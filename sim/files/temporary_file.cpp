// A new file that is removed on failure and on the signals that end a
// program.
#include "sim/files/temporary_file.h"

#ifdef _WIN32

#include <cstdint>
#include <random>

#include <windows.h>

namespace sim {

namespace {

// The file that exists, if any, guarded by `lock`: held while a file is
// made, renamed or closed, and by the handler of the console's events,
// which runs in a thread of its own.
SRWLOCK lock = SRWLOCK_INIT;
HANDLE current = nullptr;

class Locked {
 public:
  Locked() { AcquireSRWLockExclusive(&lock); }
  ~Locked() { ReleaseSRWLockExclusive(&lock); }
  Locked(const Locked &) = delete;
  Locked &operator=(const Locked &) = delete;
};

bool deleteOnClose(HANDLE file, bool remove) {
  FILE_DISPOSITION_INFO disposition{};
  disposition.DeleteFile = remove ? TRUE : FALSE;
  return SetFileInformationByHandle(file, FileDispositionInfo, &disposition, sizeof disposition) != 0;
}

constexpr int kAttempts = 16;  // names tried before giving up

std::filesystem::path randomSibling(const std::filesystem::path &target, std::mt19937_64 &random) {
  static constexpr wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring tail = L".";
  std::uint64_t bits = random();
  for (int i = 0; i < 12; ++i, bits >>= 4) tail += kDigits[bits & 0xF];
  std::filesystem::path sibling = target;
  sibling += tail + L".tmp";
  return sibling;
}

}  // namespace

TemporaryFile::TemporaryFile(const std::filesystem::path &target) {
  installConsoleEventHandler();
  Locked locked;
  if (current != nullptr) {
    error_ = ERROR_BUSY;
    return;
  }
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    path_ = randomSibling(target, random);
    // DELETE and FILE_SHARE_DELETE: it is marked for deletion, and renamed
    // while it is open.
    HANDLE file = CreateFileW(path_.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      error_ = GetLastError();
      if (error_ == ERROR_FILE_EXISTS) continue;
      return;
    }
    if (!deleteOnClose(file, true)) {
      error_ = GetLastError();
      CloseHandle(file);
      DeleteFileW(path_.c_str());
      return;
    }
    handle_ = current = file;
    error_ = 0;
    return;
  }
}

TemporaryFile::~TemporaryFile() {
  if (handle_ == nullptr) return;
  Locked locked;
  CloseHandle(handle_);
  current = nullptr;
}

bool TemporaryFile::write(std::string_view text) {
  while (!text.empty()) {
    const DWORD chunk = text.size() > (1u << 30) ? (1u << 30) : static_cast<DWORD>(text.size());
    DWORD written = 0;
    if (!WriteFile(static_cast<HANDLE>(handle_), text.data(), chunk, &written, nullptr) || written == 0) return false;
    text.remove_prefix(written);
  }
  return true;
}

unsigned long TemporaryFile::renameOver(const std::filesystem::path &target) {
  Locked locked;
  HANDLE file = static_cast<HANDLE>(handle_);
  // On the disk before it takes the target's place, so that a crash
  // leaves the old text or the new.
  if (!FlushFileBuffers(file)) return GetLastError();
  // A file marked for deletion takes no new name: the mark is taken off
  // for the rename and put back when it fails.
  if (!deleteOnClose(file, false)) return GetLastError();
  if (!MoveFileExW(path_.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD code = GetLastError();
    deleteOnClose(file, true);
    return code;
  }
  CloseHandle(file);
  handle_ = current = nullptr;
  return 0;
}

int __stdcall endOnConsoleEvent(unsigned long event) {
  AcquireSRWLockExclusive(&lock);  // held to the end: nothing is made or renamed after
  if (current != nullptr) CloseHandle(current);
  current = nullptr;
  switch (event) {
    case CTRL_C_EVENT:
      ExitProcess(kCutByControlC);
    case CTRL_BREAK_EVENT:
      ExitProcess(kCutByControlBreak);
    default:
      ExitProcess(kCutByClose);
  }
}

void installConsoleEventHandler() {
  static const bool installed = SetConsoleCtrlHandler(endOnConsoleEvent, TRUE) != 0;
  (void)installed;
}

}  // namespace sim

#else

#include <cerrno>
#include <climits>
#include <csignal>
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
