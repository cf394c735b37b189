// Use cases of the system libraries: exported C functions that the kernel
// finds by library and symbol name and calls for an action.
//
// A library name is a plain module name ("ovtzirk"): the file
// lib<name>.so in the library directory. The directory is the setting
// OVT_LIBRARY_DIR, else the directory holding libovtjuxlib.so. Names with
// anything but letters, digits, "_", "-" and "." (or starting with ".")
// are refused, so that no name can reach outside the library directory.
// Libraries stay loaded for the life of the process.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <string>
#include <string_view>

namespace JuxLib {

class CJuxTransaction;

// The signature of every use case.
using UseCaseEntry = HRESULT (*)(CJuxObject* object, CJuxTransaction* transaction,
                                 CJuxMethod* method);

// The library directory (see above).
std::string GetLibraryDirectory();

// E_INVALIDARG for a refused library name, CO_E_DLLNOTFOUND when the
// library does not load, DISP_E_UNKNOWNNAME when it lacks the symbol.
HRESULT FindUseCase(std::string_view library, std::string_view symbol, UseCaseEntry& entry);

// Calls the export ShutdownLibrary() of every library loaded so far that
// has one, the last loaded first: the host's last word before it ends, so
// that the libraries stop what runs in the background. They stay loaded.
void ShutdownLibraries();

}  // namespace JuxLib
