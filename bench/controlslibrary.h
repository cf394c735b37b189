// The build's controls library registered in a registry file of this run,
// so that CoCreateInstance creates its controls by class id or ProgID as
// the engine does. Once per process, before the first COM use.
#pragma once

#include "com/hresult.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// False when the library cannot be loaded or does not register.
inline bool RegisterControlsLibrary() {
  static const bool kRegistered = [] {
    const std::string registry = (std::filesystem::temp_directory_path() /
                                  ("knav-bench-" + std::to_string(::getpid()) + ".json"))
                                     .string();
    ::setenv("OVT_REGISTRY", registry.c_str(), 1);
    void* library = ::dlopen(OVT_BUILD_DIR "/lib/libovtknav.so", RTLD_NOW | RTLD_LOCAL);
    auto entry =
        library ? reinterpret_cast<HRESULT (*)()>(::dlsym(library, "DllRegisterServer")) : nullptr;
    return entry != nullptr && entry() == S_OK;
  }();
  return kRegistered;
}
