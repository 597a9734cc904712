// The simulated Layout host: a scene, the global services over it, the
// command evaluator, messages and questions, and the panel services.
//
// The host's services are C tables without a context pointer, as a real
// host's are, so they reach the host through one "current" pointer: one
// Host at a time may be alive.
#ifndef TARVELO_SIM_HOST_H
#define TARVELO_SIM_HOST_H

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/command_sink.h"
#include "host/global.h"
#include "sim/panels/panel_script.h"
#include "sim/scene/scene.h"

namespace sim {

// A build at which every newest behaviour of the plug-in applies.
inline constexpr unsigned kNewestBuild = 3000;

struct Message {
  enum class Type { Info, Error, Warning, Question };
  Type type = Type::Info;
  std::string title;   // questions only
  std::string text;
  std::string second;  // empty when none was passed
  bool answer = false; // questions only
};

struct CommandRecord {
  std::string line;
  bool accepted = false;
  std::string error;   // why it was rejected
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

struct HostOptions {
  unsigned build = kNewestBuild;
  std::set<std::string> missingServices;              // names the host lacks
  std::function<bool(const Message &)> answerQuestion; // unset: every question is answered no
  PanelScript panelScript;
  std::int32_t desktopWidth = 1920;
  std::int32_t desktopHeight = 1080;
};

class PanelHost;

class Host {
 public:
  Host(Scene scene, HostOptions options);
  ~Host();
  Host(const Host &) = delete;
  Host &operator=(const Host &) = delete;

  GlobalFunc global() const;            // the host's global function
  CommandSink *commandSink();           // the generic's local record

  Scene &scene();
  const std::vector<std::string> &requestedServices() const;  // every name asked for, in order
  const std::vector<CommandRecord> &commands() const;         // every line received, in order
  const std::vector<Message> &messages() const;               // messages and questions, in order
  const std::vector<std::string> &unexpectedCalls() const;    // slots called that no plug-in should call
  PanelHost &panels();

  // Called for every command line as it arrives, after it was applied.
  std::function<void(const CommandRecord &)> onCommand;
  // Called for every message and question as it is shown.
  std::function<void(const Message &)> onMessage;
  // Called for every service request, key write and colour change, after
  // it was answered.
  std::function<void(const ServiceCall &)> onServiceCall;

  // The value "Product Info" gives for a build: the build in bits 4 to 15,
  // other bits set as well.
  static std::uintptr_t productInfo(unsigned build);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace sim

#endif
