// The new file that a replacement writes beside its target, which never
// outlives the program unless it was renamed over the target: it is
// removed when it is given up (a failed write, an exception) and when
// SIGINT, SIGTERM or SIGHUP ends the program while it exists.
//
// The signal handler may only make async-signal-safe calls, so the name
// is kept in a static buffer that it unlinks; the signals are blocked
// while the file is made, renamed or removed, so that the handler never
// sees a name that is not (or no longer) this file's.  A signal that was
// ignored when the file was made (nohup's SIGHUP) stays ignored; after the
// handler has removed the file, the signal's earlier action is restored
// and the signal raised again, so that the program ends as it would have.
// One such file exists at a time in a process (outputs are written one
// after another).  POSIX systems only.
#ifndef TARVELO_SIM_TEMPORARY_FILE_H
#define TARVELO_SIM_TEMPORARY_FILE_H

#ifndef _WIN32

#include <string>

namespace sim {

class TemporaryFile {
 public:
  // Makes the file, of mode 0600, from `pattern`, which holds "XXXXXX"
  // followed by `suffixLength` more bytes (as mkstemps takes it).  See
  // fd() and error() for the outcome.
  TemporaryFile(const std::string &pattern, int suffixLength);
  // Closes the file and removes it unless it was renamed.
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile &) = delete;
  TemporaryFile &operator=(const TemporaryFile &) = delete;

  // The open file, or -1 when it could not be made; error() then gives
  // the reason (an errno value; EBUSY while another one exists).
  int fd() const { return fd_; }
  int error() const { return error_; }
  const std::string &name() const { return name_; }

  // Closes the file: gives 0, or the errno value of a failed close.
  int close();
  // Renames the file over `target`, after which it is no longer removed:
  // gives 0, or the errno value of a failed rename (the file stays, to be
  // removed).
  int renameOver(const std::string &target);

 private:
  int fd_ = -1;
  int error_ = 0;
  bool owned_ = false;  // this object holds the static name and the handlers
  std::string name_;
};

}  // namespace sim

#endif

#endif
