// The new file that a replacement writes beside its target, which never
// outlives the program unless it was renamed to the target: it is removed
// when it is given up (a failed write, an exception) and when a signal
// whose default ends the program arrives while it exists
// (sim/files/terminating_signals.h).
//
// The file is made and removed relative to its folder's open descriptor,
// so that a folder swapped in under the same path meanwhile does not get
// a stray file or lose one of its own.  The signal handler may only make
// async-signal-safe calls, so the folder and name are kept in static
// storage, from which it unlinks the file; the signals are held while the
// file is made, renamed or removed, so that the handler never sees a name
// that is not (or no longer) this file's.  A signal that was ignored when
// the file was made (nohup's SIGHUP, tarvelo's SIGPIPE) stays ignored;
// after the handler has removed the file, the signal's earlier action (the
// default) is restored and the signal raised again, so that the program
// ends as it would have, with the signal's status.  One such file exists
// at a time in a process (outputs are written one after another).
//
// On Windows the file is marked to be deleted when its handle is closed,
// which the end of the program does however it ends, until it is renamed;
// the console's control events (Ctrl-C, Ctrl-Break, closing the console,
// logging off, shutting down) end the program through a handler that
// first waits for a rename under way to finish, so that the file is gone
// or renamed, never left beside its target.
#ifndef TARVELO_SIM_TEMPORARY_FILE_H
#define TARVELO_SIM_TEMPORARY_FILE_H

#include <string>

#ifdef _WIN32

#include <filesystem>
#include <string_view>

namespace sim {

class TemporaryFile {
 public:
  // Makes a file beside `target` that was not there: its name with a
  // random tail ".XXXXXXXXXXXX.tmp".  See made() and error().
  explicit TemporaryFile(const std::filesystem::path &target);
  // Closes the file, which removes it unless it was renamed.
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile &) = delete;
  TemporaryFile &operator=(const TemporaryFile &) = delete;

  bool made() const { return handle_ != nullptr; }
  // The Windows error that kept it from being made (ERROR_BUSY while
  // another one exists).
  unsigned long error() const { return error_; }
  const std::filesystem::path &path() const { return path_; }

  // Writes all of `text` at the end of what was written: false when it
  // could not (GetLastError says why).
  bool write(std::string_view text);
  // Flushes the file to the disk and renames it over `target`, after which
  // it stays: gives 0, or the Windows error of a failed flush or rename
  // (the file is then still removed).
  unsigned long renameOver(const std::filesystem::path &target);

 private:
  void *handle_ = nullptr;
  unsigned long error_ = 0;
  std::filesystem::path path_;
};

// The statuses with which the console's events end the program, as a
// POSIX shell shows the matching signal's (128 + its number in the C
// library): Ctrl-C SIGINT's, Ctrl-Break SIGBREAK's, closing the console,
// logging off and shutting down SIGTERM's.
inline constexpr int kCutByControlC = 130;
inline constexpr int kCutByControlBreak = 149;
inline constexpr int kCutByClose = 143;

// The handler of the console's events: ends the program with the event's
// status once the temporary file, if one exists, is gone or renamed.
// Made for SetConsoleCtrlHandler (a BOOL WINAPI of a DWORD).
int __stdcall endOnConsoleEvent(unsigned long event);

// Installs endOnConsoleEvent for the whole program, once.
void installConsoleEventHandler();

}  // namespace sim

#else

#include <sys/types.h>

namespace sim {

class TemporaryFile {
 public:
  // Makes a file that was not there (O_EXCL) in the folder open as
  // `folder` (a descriptor that may be O_PATH): `base` with a random tail
  // ".XXXXXX.tmp", `base` cut where the whole would be longer than a name
  // the folder takes.  `mode` is asked for as open(2) takes it, so that
  // the umask, or the folder's default ACL, applies.  See fd() and
  // error() for the outcome.
  TemporaryFile(int folder, const std::string &base, mode_t mode);
  // Closes the file and removes it unless it was renamed.
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile &) = delete;
  TemporaryFile &operator=(const TemporaryFile &) = delete;

  // The open file, or -1 when it could not be made; error() then gives
  // the reason (an errno value; EBUSY while another one exists).
  int fd() const { return fd_; }
  int error() const { return error_; }
  // Its name in the folder.
  const std::string &name() const { return name_; }

  // Closes the file: gives 0, or the errno value of a failed close.
  int close();
  // Renames the file to `target` in the same folder, after which it is no
  // longer removed: over whatever has that name when `replace`, else only
  // while nothing has it (EEXIST otherwise).  Gives 0, or the errno value
  // of a failed rename (the file stays, to be removed).
  int renameTo(const std::string &target, bool replace);

 private:
  int fd_ = -1;
  int error_ = 0;
  bool owned_ = false;  // this object holds the static name and the handlers
  std::string name_;
};

}  // namespace sim

#endif

#endif
