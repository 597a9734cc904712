/*
 * Maps each message type to a fixed word; Question leaves the switch and shares the final return.
 */
#include "cli/text/message_kind.h"

namespace cli {

const char *messageKind(sim::Message::Type type) {
  switch (type) {
    case sim::Message::Type::Info:
      return "information";
    case sim::Message::Type::Error:
      return "error";
    case sim::Message::Type::Warning:
      return "warning";
    case sim::Message::Type::Question:
      break;
  }
  return "question";
}

}  // namespace cli
