// Reading and writing control attributes through the host's value records.
// Each record is made with the one variant that its attribute carries, and
// only that variant is read back.
#ifndef TARVELO_PANEL_CONTROL_VALUES_H
#define TARVELO_PANEL_CONTROL_VALUES_H

#include <cstdint>

#include "host/panel_services.h"

namespace tarvelo {

inline std::int32_t getInteger(PanelControl *control, int code) noexcept {
  ControlValue value{.integer = {CONTROL_VALUE_INTEGER, 0, 0}};
  control->getControlAttribute(control, code, &value);
  return value.integer.value;
}

inline void setInteger(PanelControl *control, int code, std::int32_t integer) noexcept {
  ControlValue value{.integer = {CONTROL_VALUE_INTEGER, integer, 0}};
  control->setControlAttribute(control, code, &value);
}

inline void setPointer(PanelControl *control, int code, void *pointer) noexcept {
  ControlValue value{.pointer = {CONTROL_VALUE_INTEGER, pointer}};
  control->setControlAttribute(control, code, &value);
}

// Reads a text attribute into buffer, which holds size bytes; the host is
// told size - 1.  The text is always terminated.
inline void getText(PanelControl *control, int code, char *buffer, std::int32_t size) noexcept {
  buffer[0] = '\0';
  ControlValue value{.string = {CONTROL_VALUE_STRING, buffer, size - 1}};
  control->getControlAttribute(control, code, &value);
  buffer[size - 1] = '\0';
}

inline void setText(PanelControl *control, int code, char *text, std::int32_t length) noexcept {
  ControlValue value{.string = {CONTROL_VALUE_STRING, text, length}};
  control->setControlAttribute(control, code, &value);
}

// Flips bit 0 of a choice's value.
inline void toggleChoice(PanelControl *control) noexcept {
  setInteger(control, CONTROL_VALUE, getInteger(control, CONTROL_VALUE) ^ 1);
}

}  // namespace tarvelo

#endif
