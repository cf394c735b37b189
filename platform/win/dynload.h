// Dynamic loading of shared libraries.
#pragma once

#include "com/hresult.h"
#include "com/types.h"

#include <string>

using HMODULE = void*;
using FARPROC = void (*)();

constexpr DWORD MAX_PATH = 260;

// Loads a library by absolute path, or by file name through the library
// search path. Null on failure (ERROR_MOD_NOT_FOUND).
HMODULE LoadLibraryA(const char* name);
// Null when the library has no such symbol (ERROR_PROC_NOT_FOUND).
FARPROC GetProcAddress(HMODULE module, const char* name);
BOOL FreeLibrary(HMODULE module);

// The absolute path of the library (or program) holding `address`.
// HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER) when the path has MAX_PATH
// characters or more, HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND) when no module
// holds the address.
HRESULT GetModuleFileName(const void* address, std::string* path);
