// The one-line form of a logged panel call, as a failing test prints it.
#include "sim/panels/panel_host.h"

namespace sim {
namespace {

// A null list pointer and an empty list print differently: the first gives " (no list)", the
// second " []". Items A and B give ["A", "B"].
void writeList(std::ostream &out, const DescriptionCopy &desc) {
  if (!desc.listGiven) {
    out << " (no list)";
    return;
  }
  out << " [";
  // Empty for the first entry, so a comma stands only between entries.
  const char *separator = "";
  for (const std::string &entry : desc.list) {
    out << separator << '"' << entry << '"';
    separator = ", ";
  }
  out << ']';
}

void writeDescription(std::ostream &out, const DescriptionCopy &desc) {
  switch (desc.kind) {
    case CONTROL_DESC_CHOICE:
      out << " choice";
      writeList(out, desc);
      out << " vertical " << desc.vertical;
      break;
    case CONTROL_DESC_STRING: out << " string width " << desc.width; break;
    case CONTROL_DESC_TEXT:
      out << " text";
      writeList(out, desc);
      break;
    // addControlCall copies nothing but the number from such a description, so the number is all
    // there is to print.
    default: out << " description of kind " << desc.kind; break;
  }
}

// The value kind is tested first, then the pointer. A null handler or null user data therefore
// falls through to the last branch and prints as "integer 0" with its kind.
void writeValue(std::ostream &out, const PanelCall &call) {
  if (call.valueKind == CONTROL_VALUE_STRING)
    out << " text \"" << call.text << "\" length " << call.length;
  else if (call.pointer != nullptr)
    out << " pointer " << call.pointer;
  else
    out << " kind " << call.valueKind << " integer " << call.integer;
}

}  // namespace

std::ostream &operator<<(std::ostream &out, const PanelCall &call) {
  using Kind = PanelCall::Kind;
  switch (call.kind) {
    case Kind::CreatePanel: return out << "createPanel \"" << call.text << '"';
    case Kind::AddControl:
      out << "addControl #" << call.control << ' ' << call.type << " label \"" << call.label << '"';
      writeDescription(out, call.description);
      return out;
    case Kind::SetControlAttribute:
    case Kind::GetControlAttribute:
      out << (call.kind == Kind::SetControlAttribute ? "set" : "get") << "ControlAttribute #" << call.control
          << " code " << call.code;
      writeValue(out, call);
      return out;
    case Kind::DrawControl: return out << "drawControl #" << call.control << " mode " << call.code;
    case Kind::SetPanelAttribute:
      out << "setPanelAttribute tag " << call.code;
      // A handler or user data set to null was logged with a null pointer, so it prints as
      // "integer 0".
      if (call.pointer != nullptr) return out << " pointer " << call.pointer;
      return out << " integer " << call.integer;
    case Kind::OpenPanel: return out << "openPanel flags " << call.code;
    case Kind::OpenHandlerReturned: return out << "open handler returned";
    case Kind::OpenPanelReturned: return out << "openPanel returned " << call.integer;
    case Kind::DestroyPanel: return out << "destroyPanel";
  }
  // Each enumerator returns inside the switch, so this serves only a value outside the
  // enumeration.
  return out;
}

}  // namespace sim
