// The one place that marks a symbol as exported from the loadable module.
//
// The module exports _mod_descrip and nothing else.  On Windows the symbol
// carries dllexport, and a DLL with any dllexport symbol exports no other.
// Elsewhere everything is compiled with hidden visibility and the linker's
// version script keeps the export list to this one name as well.
#ifndef TARVELO_SHELL_EXPORT_H
#define TARVELO_SHELL_EXPORT_H

#ifdef _WIN32
#define TARVELO_EXPORT __declspec(dllexport)
#else
#define TARVELO_EXPORT __attribute__((visibility("default")))
#endif

#endif
