// Control records: creation from a description, drawing, and the attribute
// calls with their value records.
#include <algorithm>
#include <cstring>

#include "sim/panels/panel_records.h"

namespace sim {
namespace {

// The host's default widths derive from the text a control shows.
constexpr std::int32_t kCharacterWidth = 8;
// Added once per item, not once per control.
constexpr std::int32_t kChoiceItemPadding = 16;

struct TypeEntry {
  const char *name;
  ControlType type;
  std::int32_t descriptionKind;
};

// The description kind has two uses in makeControl: it must match the kind the caller passed, and
// it selects which member of the description is read. Info and edit controls share the string
// description.
constexpr TypeEntry kTypes[] = {
    {"ChoiceControl", ControlType::Choice, CONTROL_DESC_CHOICE},
    {"InfoControl", ControlType::Info, CONTROL_DESC_STRING},
    {"EditControl", ControlType::Edit, CONTROL_DESC_STRING},
    {"TextControl", ControlType::Text, CONTROL_DESC_TEXT},
};

// Counts bytes, not glyphs: "Size" gives 4 * 8 = 32, and a character stored in two UTF-8 bytes
// counts as 16.
std::int32_t textWidth(const std::string &text) {
  return static_cast<std::int32_t>(text.size()) * kCharacterWidth;
}

// Relies on makeControl having stored the record's own address in control.host.
ControlRecord &recordOf(PanelControl *control) { return *static_cast<ControlRecord *>(control->host); }

// The call is logged before the mode is checked, so an unknown mode still shows up in calls() but
// leaves drawLog and the rendered flag as they were.
void drawControl(PanelControl *control, int mode) {
  ControlRecord &record = recordOf(control);
  PanelHost::State &host = *record.panel->host;
  host.calls.push_back({.kind = PanelCall::Kind::DrawControl, .control = placeOf(record), .code = mode});
  if (mode != DRAW_ERASE && mode != DRAW_RENDER) {
    host.protocolError("drawControl: unknown draw mode " + std::to_string(mode));
    return;
  }
  // Erasing clears the flag, and the scripted user then ignores choices and edit fields that are
  // not rendered.
  record.rendered = mode == DRAW_RENDER;
  const std::int64_t place = placeOf(record);
  host.drawLog.push_back({static_cast<std::size_t>(place), record.typeName, record.label, mode});
}

// Decides the record CONTROL_VALUE travels in: a string for edit and info controls, an integer for
// a choice.
bool hasText(const ControlRecord &record) {
  return record.type == ControlType::Edit || record.type == ControlType::Info;
}

// Both codes pass acceptable() with the integer kind although their value lies in the pointer
// member, so the code, not the kind, has to pick the member.
bool carriesPointer(int code) { return code == CONTROL_EVENT_HANDLER || code == CONTROL_USER_DATA; }

// The call as the log keeps it, with the value that the record holds now.
PanelCall attributeCall(PanelCall::Kind kind, const ControlRecord &record, int code, const ControlValue *value) {
  PanelCall call{.kind = kind, .control = placeOf(record), .code = code};
  // The kind stays 0 and no value is kept, which is also how a refused get is logged.
  if (value == nullptr) return call;
  call.valueKind = value->header.kind;
  if (value->header.kind == CONTROL_VALUE_STRING) {
    call.length = value->string.length;
    // setControlAttribute logs before acceptable() has run, so the buffer may still be null here;
    // the text then stays empty while the length is kept as given.
    if (value->string.buffer != nullptr) call.text = value->string.buffer;
  } else if (carriesPointer(code)) {
    call.pointer = value->pointer.pointer;
  } else {
    call.integer = value->integer.value;
  }
  return call;
}

// Checks that a value record can carry attribute `code` of `record`;
// reports the call otherwise.
bool acceptable(const ControlRecord &record, const char *call, int code, const ControlValue *value) {
  PanelHost::State &host = *record.panel->host;
  std::string where = std::string(call) + " " + std::to_string(code) + " of " + record.typeName + ": ";
  if (value == nullptr) {
    host.protocolError(where + "no value record");
    return false;
  }
  // The integer kind is expected for handlers and user data too. Only CONTROL_VALUE on an edit or
  // info control changes it to the string kind.
  std::int32_t wanted = CONTROL_VALUE_INTEGER;
  switch (code) {
    case CONTROL_X:
    case CONTROL_Y:
    case CONTROL_WIDTH:
    case CONTROL_EVENT_HANDLER:
    case CONTROL_USER_DATA:
      break;
    case CONTROL_VALUE:
      if (record.type == ControlType::Text) {
        host.protocolError(where + "a text control has no value");
        return false;
      }
      if (hasText(record)) wanted = CONTROL_VALUE_STRING;
      break;
    case CONTROL_ACTIVATE:
      // Applies to get as well as set, so asking a choice whether it is active is reported too.
      if (record.type != ControlType::Edit) {
        host.protocolError(where + "only an edit field can be activated");
        return false;
      }
      break;
    default:
      host.protocolError(where + "unknown attribute code");
      return false;
  }
  if (value->header.kind != wanted) {
    host.protocolError(where + "value record of kind " + std::to_string(value->header.kind) + ", expected " +
                       std::to_string(wanted));
    return false;
  }
  // A negative length would turn into a huge size in getControlAttribute's cast. A length of 0
  // passes.
  if (wanted == CONTROL_VALUE_STRING && (value->string.buffer == nullptr || value->string.length < 0)) {
    host.protocolError(where + "text value without a buffer or with a negative length");
    return false;
  }
  return true;
}

void getControlAttribute(PanelControl *control, int code, ControlValue *value) {
  ControlRecord &record = recordOf(control);
  // The refused call is logged without its value record, which holds nothing this function gave
  // back and may be null.
  if (!acceptable(record, "getControlAttribute", code, value)) {
    record.panel->host->calls.push_back(attributeCall(PanelCall::Kind::GetControlAttribute, record, code, nullptr));
    return;
  }
  switch (code) {
    case CONTROL_X: value->integer.value = record.x; break;
    case CONTROL_Y: value->integer.value = record.y; break;
    // Gives the computed default when no width was set, the same number the snapshot records.
    case CONTROL_WIDTH: value->integer.value = effectiveWidth(record); break;
    case CONTROL_EVENT_HANDLER:
      value->pointer.pointer = reinterpret_cast<void *>(record.eventHandler);
      break;
    case CONTROL_USER_DATA: value->pointer.pointer = record.userData; break;
    case CONTROL_ACTIVATE: value->integer.value = record.panel->focus == &record ? 1 : 0; break;
    case CONTROL_VALUE:
      if (hasText(record)) {
        // The shorter length wins: a stored text of 10 bytes read with length 4 gives its first 4
        // bytes.
        std::size_t n = std::min(record.text.size(), static_cast<std::size_t>(value->string.length));
        std::memcpy(value->string.buffer, record.text.data(), n);
        value->string.buffer[n] = '\0';
      } else {
        value->integer.value = record.value;
      }
      break;
  }
  // Logged after the switch so that the entry holds the value given back. A set is logged first
  // instead, with the value as it came in.
  record.panel->host->calls.push_back(attributeCall(PanelCall::Kind::GetControlAttribute, record, code, value));
}

void setControlAttribute(PanelControl *control, int code, ControlValue *value) {
  ControlRecord &record = recordOf(control);
  // Comes before the check so that a refused set is in the log as well.
  record.panel->host->calls.push_back(attributeCall(PanelCall::Kind::SetControlAttribute, record, code, value));
  if (!acceptable(record, "setControlAttribute", code, value)) return;
  switch (code) {
    case CONTROL_X: record.x = value->integer.value; break;
    case CONTROL_Y: record.y = value->integer.value; break;
    case CONTROL_WIDTH: record.width = value->integer.value; break;
    case CONTROL_EVENT_HANDLER:
      record.eventHandler = reinterpret_cast<ControlEventHandler>(value->pointer.pointer);
      break;
    case CONTROL_USER_DATA: record.userData = value->pointer.pointer; break;
    // The panel holds a single focus pointer, so activating one field takes the focus from
    // another.
    case CONTROL_ACTIVATE: record.panel->focus = &record; break;
    case CONTROL_VALUE:
      // Setting a value does not call the control's event handler; only the scripted user's click
      // in choose() does.
      if (hasText(record))
        record.text = value->string.buffer;
      else
        record.value = value->integer.value;
      break;
  }
}

}  // namespace

// A null list and an empty one both give an empty vector. A caller that must tell them apart tests
// the pointer itself, as addControlCall does.
std::vector<std::string> copyList(const char *const *list) {
  std::vector<std::string> copy;
  for (; list != nullptr && *list != nullptr; ++list) copy.emplace_back(*list);
  return copy;
}

// Compares addresses, not contents, so two controls with equal labels keep distinct places. Gives
// -1 for a record that its panel does not hold yet.
std::int64_t placeOf(const ControlRecord &control) {
  const auto &controls = control.panel->controls;
  auto found = std::find_if(controls.begin(), controls.end(), [&control](const auto &c) { return c.get() == &control; });
  return found != controls.end() ? found - controls.begin() : -1;
}

std::unique_ptr<ControlRecord> makeControl(HostPanel *panel, const char *typeName,
                                           const ControlDescription *desc, const char *label) {
  if (typeName == nullptr || desc == nullptr) return nullptr;
  const TypeEntry *entry = nullptr;
  for (const TypeEntry &candidate : kTypes)
    if (std::strcmp(candidate.name, typeName) == 0) entry = &candidate;
  // The kind must match before the switch below reads the member that belongs to it.
  if (entry == nullptr || desc->header.kind != entry->descriptionKind) return nullptr;

  auto record = std::make_unique<ControlRecord>();
  // The record's heap address does not change when its unique_ptr moves into the panel's vector,
  // so this back pointer stays valid.
  record->control = {drawControl, getControlAttribute, setControlAttribute, record.get()};
  record->panel = panel;
  record->type = entry->type;
  record->typeName = entry->name;
  // A std::string may not be built from a null pointer.
  record->label = label != nullptr ? label : "";
  switch (entry->descriptionKind) {
    case CONTROL_DESC_CHOICE:
      record->items = copyList(desc->choice.items);
      record->vertical = desc->choice.vertical != 0;
      break;
    case CONTROL_DESC_STRING: record->characters = desc->string.width; break;
    case CONTROL_DESC_TEXT: record->items = copyList(desc->text.lines); break;
  }
  return record;
}

// An edit field labelled "Size" with 10 characters gives 32 + 80 = 112. A choice labelled "Mode"
// with items "On" (16 + 16 = 32) and "Off" (24 + 16 = 40) gives 32 + 72 = 104 in a row, or 32 + 40
// = 72 when vertical, where only the widest item counts. A text control takes the wider of its
// label and its longest line.
std::int32_t effectiveWidth(const ControlRecord &control) {
  // Tests whether a width was set, not whether it is nonzero: a width set to 0 is returned as 0.
  if (control.width) return *control.width;
  std::int32_t width = textWidth(control.label);
  switch (control.type) {
    case ControlType::Info:
    case ControlType::Edit: return width + control.characters * kCharacterWidth;
    case ControlType::Text:
      for (const std::string &line : control.items) width = std::max(width, textWidth(line));
      return width;
    case ControlType::Choice: {
      std::int32_t items = 0;
      for (const std::string &item : control.items) {
        std::int32_t one = textWidth(item) + kChoiceItemPadding;
        items = control.vertical ? std::max(items, one) : items + one;
      }
      return width + items;
    }
  }
  return width;
}

}  // namespace sim
