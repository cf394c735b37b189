// Class creation in process: ProgID and class id texts, task memory, and
// CoCreateInstance over the class registry (see com/registry.h).
#pragma once

#include "com/guid.h"
#include "com/hresult.h"
#include "com/unknown.h"

#include <cstddef>

// Class contexts; only in-process servers exist here.
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

// The class a ProgID ("Prog.ID" or "Prog.ID.1") names in the registry.
// CO_E_CLASSSTRING when the ProgID is not registered; *clsid is then GUID_NULL.
HRESULT CLSIDFromProgID(LPCOLESTR prog_id, CLSID* clsid);

// A class id from its "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" form; any text
// not starting with a brace is taken as a ProgID. CO_E_CLASSSTRING when
// neither gives a class; *clsid is then GUID_NULL.
HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);

// "{...}" with upper-case hex digits into task memory; free with CoTaskMemFree.
HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text);

void* CoTaskMemAlloc(std::size_t bytes);
void CoTaskMemFree(void* block);

// Creates an object of a registered class in process: loads the registered
// library by its absolute path (once per process, never unloaded), asks its
// DllGetClassObject for the class object and creates the object through it.
// The registry answers from the content it read (com/registry.h): another
// process's registration is seen within ComRegistry::kRecheckInterval.
// Errors: E_POINTER (no out pointer), REGDB_E_CLASSNOTREG (no in-process
// server registered, or `context` without CLSCTX_INPROC_SERVER),
// CO_E_DLLNOTFOUND (library missing or not loadable), CLASS_E_CLASSNOTAVAILABLE
// (library without DllGetClassObject), else what the library answers.
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** ppv);
