// What a program leaves to its end.  A run holds the scene twice over
// (as read, for the report, and as the host changed it) and the host's
// record of every line: at 100,000 bones some 400 MB in millions of heap
// blocks.  When the program ends with the run, releasing them block by
// block costs a tenth of the whole run, while the end of the process
// gives all its memory back at once.
//
// An object left here is never destroyed.  Only what owns memory alone
// belongs here: nothing with a file to close or an output to flush.
// Each stays reachable from the list, so that a leak checker does not
// count it as lost.
#ifndef TARVELO_CLI_PROGRAM_END_H
#define TARVELO_CLI_PROGRAM_END_H

#include <memory>
#include <new>
#include <vector>

namespace cli {

template <class T>
void leaveToProgramEnd(std::unique_ptr<T> object) noexcept {
  static auto *const left = new (std::nothrow) std::vector<const void *>;
  try {
    if (left == nullptr) return;  // no room for the list: the object is released here, as usual
    left->push_back(object.get());
    static_cast<void>(object.release());
  } catch (const std::bad_alloc &) {
  }
}

}  // namespace cli

#endif
