/*
 * Maps library loading, symbol lookup and path queries onto dlopen, dlsym and dladdr. The first
 * three functions report failure through the thread's last error, the path query through its
 * HRESULT.
 */
#include "win/dynload.h"

#include "com/syserror.h"
#include "win/system.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

HMODULE LoadLibraryA(const char* name) {
  // RTLD_NOW makes a library with unresolved symbols fail here rather than at a later call.
  HMODULE module = name ? dlopen(name, RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (module == nullptr) SetLastError(ERROR_MOD_NOT_FOUND);
  return module;
}

FARPROC GetProcAddress(HMODULE module, const char* name) {
  void* symbol = module && name ? dlsym(module, name) : nullptr;
  if (symbol == nullptr) SetLastError(ERROR_PROC_NOT_FOUND);
  return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module) {
  if (module == nullptr || dlclose(module) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}

HRESULT GetModuleFileName(const void* address, std::string* path) {
  Dl_info info;
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr || *info.dli_fname == '\0') {
    return HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);
  }
  std::error_code error;
  // dladdr may report a relative name, which is completed from the current directory.
  std::string file = std::filesystem::absolute(info.dli_fname, error).string();
  if (error) return HResultFromErrno(error.value());
  // 259 characters pass and 260 fail, which leaves room for a terminator within MAX_PATH.
  if (file.size() >= MAX_PATH) return HRESULT_FROM_WIN32(ERROR_INSUFFICIENT_BUFFER);
  *path = std::move(file);
  return S_OK;
}
