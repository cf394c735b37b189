/*
 * Finds use case functions by library and symbol name, loading each shared library on first
 * demand. FindUseCase looks in its cache of found entries first, then has LoadByName open the
 * library and resolves the symbol. Loaded modules are kept in load order, which ShutdownLibraries
 * walks backwards.
 */
#include "juxlib/usecase.h"

#include "win/dynload.h"
#include "wytgui/env.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace JuxLib {
namespace {

// Slashes are refused, so the name stays a single file name when LoadByName builds the path.
bool IsPlainName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (char c : name) {
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
    if (!allowed) return false;
  }
  return true;
}

std::string DirectoryOfThisLibrary() {
  std::string path;
  if (FAILED(GetModuleFileName(reinterpret_cast<const void*>(&GetLibraryDirectory), &path))) {
    return {};
  }
  return path.substr(0, path.rfind('/'));
}

// The libraries loaded so far, by name and in the order they loaded.
struct LoadedLibraries {
  std::mutex mutex;
  std::map<std::string, HMODULE, std::less<>> by_name;
  std::vector<HMODULE> in_order;
};

LoadedLibraries& GetLoadedLibraries() {
  // Allocated once and not deleted, so the record can still be used while static objects are being
  // destroyed.
  static auto* loaded = new LoadedLibraries;
  return *loaded;
}

// A library that failed to load is tried again.
HMODULE LoadByName(std::string_view library) {
  LoadedLibraries& loaded = GetLoadedLibraries();
  // Held during the load as well, so two threads asking for one library enter it in in_order once.
  // Code that runs while a library loads must not come back here on the same thread, as the mutex
  // is not recursive.
  std::lock_guard lock(loaded.mutex);
  if (const auto it = loaded.by_name.find(library); it != loaded.by_name.end()) return it->second;
  const std::string path = GetLibraryDirectory() + "/lib" + std::string(library) + ".so";
  HMODULE module = LoadLibraryA(path.c_str());
  if (module != nullptr) {
    loaded.by_name.emplace(library, module);
    loaded.in_order.push_back(module);
  }
  return module;
}

}  // namespace

std::string GetLibraryDirectory() {
  // Worked out on the first call and then fixed; a later change of the environment variable has no
  // effect.
  static const std::string kDirectory = [] {
    std::string configured = WytGuiBase::GetEnv("OVT_LIBRARY_DIR");
    return configured.empty() ? DirectoryOfThisLibrary() : configured;
  }();
  return kDirectory;
}

HRESULT FindUseCase(std::string_view library, std::string_view symbol, UseCaseEntry& entry) {
  if (!IsPlainName(library) || symbol.empty()) return E_INVALIDARG;
  // Every action call of a use case asks; libraries stay loaded, so a found
  // entry stays good.
  static std::shared_mutex mutex;
  static auto* found =
      new std::map<std::string, std::map<std::string, UseCaseEntry, std::less<>>, std::less<>>;
  {
    // This lock ends before the library is loaded, so a slow load does not block lookups of
    // entries already found.
    std::shared_lock lock(mutex);
    if (const auto in_library = found->find(library); in_library != found->end()) {
      if (const auto it = in_library->second.find(symbol); it != in_library->second.end()) {
        entry = it->second;
        return S_OK;
      }
    }
  }
  HMODULE module = LoadByName(library);
  // Failures are not cached, and they leave the caller's entry untouched.
  if (module == nullptr) return CO_E_DLLNOTFOUND;
  FARPROC address = GetProcAddress(module, std::string(symbol).c_str());
  if (address == nullptr) return DISP_E_UNKNOWNNAME;
  entry = reinterpret_cast<UseCaseEntry>(address);
  std::unique_lock lock(mutex);
  // Two threads may both miss and arrive here; try_emplace and emplace then keep what the first
  // one stored.
  auto in_library = found->try_emplace(std::string(library)).first;
  in_library->second.emplace(std::string(symbol), entry);
  return S_OK;
}

void ShutdownLibraries() {
  std::vector<HMODULE> modules;
  {
    LoadedLibraries& loaded = GetLoadedLibraries();
    std::lock_guard lock(loaded.mutex);
    // Copied so that the shutdown functions run without the lock and may themselves load a
    // library.
    modules = loaded.in_order;
  }
  // The last library loaded shuts down first, while those loaded before it are still running; one
  // without the export is passed over.
  for (auto it = modules.rbegin(); it != modules.rend(); ++it) {
    if (FARPROC address = GetProcAddress(*it, "ShutdownLibrary")) {
      reinterpret_cast<void (*)()>(address)();
    }
  }
}

}  // namespace JuxLib
