// What Windows takes a path for when it is no file: a device.  A reserved
// name (NUL, CON, AUX, PRN, COM1 to COM9, LPT1 to LPT9, CONIN$, CONOUT$),
// also with an extension (nul.txt) or, on the systems that read it so, a
// folder before it, is that device wherever the path points, and opening
// it opens the device: reading AUX waits for a serial port with no end.
// Windows only.
#ifndef TARVELO_SIM_WINDOWS_DEVICE_H
#define TARVELO_SIM_WINDOWS_DEVICE_H

#ifdef _WIN32

#include <filesystem>
#include <optional>
#include <string>

namespace sim {

// The name of the device that `path` names, as the system's full path of
// it gives it (\\.\NAME), or nothing for a path to a file.
std::optional<std::string> windowsDeviceOf(const std::filesystem::path &path);

// Whether the device name is NUL, the sink that takes everything and
// gives nothing (in any letter case).
bool isNullDevice(const std::string &device);

// Whether two names are one as the file system compares them: letter case
// aside, by an ordinal compare (no locale's rules).
bool sameNameOnWindows(const std::wstring &a, const std::wstring &b);

}  // namespace sim

#endif

#endif
