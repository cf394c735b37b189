// The build's controls library registered in a registry file of this run,
// so that CoCreateInstance creates its controls by class id or ProgID as
// the engine does. Once per process, before the first COM use.
#pragma once

#include "benchsetup.h"

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

// The failed step when the library cannot be loaded or does not register.
inline const BenchSetup& RegisterControlsLibrary() {
  static const BenchSetup kRegistered = [] {
    BenchSetup setup;
    const std::string registry = (std::filesystem::temp_directory_path() /
                                  ("knav-bench-" + std::to_string(::getpid()) + ".json"))
                                     .string();
    ::setenv("OVT_REGISTRY", registry.c_str(), 1);
    void* library = ::dlopen(OVT_BUILD_DIR "/lib/libovtknav.so", RTLD_NOW | RTLD_LOCAL);
    if (!setup.Check("loading the controls library", library != nullptr,
                     library ? "" : ::dlerror())) {
      return setup;
    }
    auto entry = reinterpret_cast<HRESULT (*)()>(::dlsym(library, "DllRegisterServer"));
    setup.Check("registering the controls library", entry != nullptr, "no DllRegisterServer") &&
        setup.Step("registering the controls library", entry());
    return setup;
  }();
  return kRegistered;
}
