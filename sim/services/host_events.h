// What the simulated host tells its user as a run goes: every command line
// as it was applied, every message and question as it was shown, every
// service call that lines and messages do not show, and the callbacks that
// hear each of them.
#ifndef TARVELO_SIM_HOST_EVENTS_H
#define TARVELO_SIM_HOST_EVENTS_H

#include <cstdint>
#include <functional>
#include <string>

#include "sim/commands/command_evaluator.h"

namespace sim {

struct Message {
  enum class Type { Info, Error, Warning, Question };
  Type type = Type::Info;
  std::string title;   // questions only
  std::string text;
  std::string second;  // empty when none was passed
  bool answer = false; // questions only
};

// A call of the plug-in into a host service that command lines and
// messages do not show, for a trace of the run: the services asked for, and
// the scene changes made through services.
struct ServiceCall {
  enum class Kind {
    Request,      // name: the name asked for; given: the host gave a service
    CreateKey,    // item, channel, time, value; given: the channel exists
    SetKeyValue,  // item, channel, time, value; given: the key exists
    SetItemColor, // item, color; given: the item exists
    Unexpected    // name: the service and member, a slot the plug-in has no business calling
  };
  Kind kind = Kind::Request;
  std::string name{};
  bool given = false;
  std::uint64_t item = 0;  // as the plug-in named it (a channel names the low 32 bits)
  int channel = 0;         // 0 to 8: position X, Y, Z, heading, pitch, bank, scale X, Y, Z
  double time = 0.0;
  double value = 0.0;
  int color = 0;
};

struct HostEvents {
  // Called for every command line as it arrives, after it was applied.
  std::function<void(const CommandRecord &)> onCommand;
  // Called for every message and question as it is shown.
  std::function<void(const Message &)> onMessage;
  // Called for every service request, key write and colour change, after
  // it was answered.
  std::function<void(const ServiceCall &)> onServiceCall;
};

}  // namespace sim

#endif
