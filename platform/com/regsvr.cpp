// ovtregsvr: registers (or with -u unregisters) the COM classes of a library
// in the registry of this process (OVT_REGISTRY, else the build's file) by
// calling the library's DllRegisterServer (DllUnregisterServer).
//
//   ovtregsvr /abs/path/libovtknav.so
//   ovtregsvr -u /abs/path/libovtknav.so
#include "com/hresult.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

using ServerEntry = HRESULT (*)();

int Usage() {
  std::fprintf(stderr, "usage: ovtregsvr [-u] <library>\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const bool unregister = argc == 3 && std::strcmp(argv[1], "-u") == 0;
  if (argc != (unregister ? 3 : 2)) return Usage();
  // The registry names the library by its absolute path.
  std::error_code error;
  const std::filesystem::path library = std::filesystem::absolute(argv[argc - 1], error);
  void* handle = error ? nullptr : ::dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    std::fprintf(stderr, "ovtregsvr: cannot load %s: %s\n", argv[argc - 1], ::dlerror());
    return 1;
  }
  const char* name = unregister ? "DllUnregisterServer" : "DllRegisterServer";
  auto entry = reinterpret_cast<ServerEntry>(::dlsym(handle, name));
  if (entry == nullptr) {
    std::fprintf(stderr, "ovtregsvr: %s has no %s\n", library.c_str(), name);
    ::dlclose(handle);
    return 1;
  }
  const HRESULT hr = entry();
  ::dlclose(handle);
  if (FAILED(hr)) {
    std::fprintf(stderr, "ovtregsvr: %s of %s failed: 0x%08X\n", name, library.c_str(),
                 static_cast<unsigned>(hr));
    return 1;
  }
  return 0;
}
