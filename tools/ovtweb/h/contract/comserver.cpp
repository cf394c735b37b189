/*
 * Serves and registers the classes of a library's table. Class objects are looked up by a linear
 * search and cached by table position, while both registration calls run one step function over
 * the table through ForEachClass.
 */
#include "h/contract/comserver.h"

#include "com/registry.h"
#include "win/dynload.h"

#include <new>
#include <string>

namespace {

HRESULT RegisterClass(const ComClassEntry& entry) {
  // The file this code was loaded from.
  std::string module_path;
  // The address of a function in this code tells which loaded file to name, so a library registers
  // itself and not the program that loaded it.
  if (HRESULT hr = GetModuleFileName(reinterpret_cast<const void*>(&RegisterClass), &module_path);
      FAILED(hr)) {
    return hr;
  }
  return ComRegistry::Process().Register({entry.clsid, entry.prog_id, entry.versioned_prog_id,
                                          module_path, "both", entry.description});
}

HRESULT UnregisterClass(const ComClassEntry& entry) {
  return ComRegistry::Process().Unregister(entry.clsid, entry.prog_id, entry.versioned_prog_id);
}

// Applies `step` to each class in table order, stopping at the first failure.
HRESULT ForEachClass(std::span<const ComClassEntry> classes,
                     HRESULT (*step)(const ComClassEntry&)) {
  // The steps build strings and the callers are noexcept, so an allocation failure must become a
  // result here or it would end the process.
  try {
    for (const ComClassEntry& entry : classes) {
      if (HRESULT hr = step(entry); FAILED(hr)) return hr;
    }
    return S_OK;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  }
}

}  // namespace

// Both sequences have the same length, so one index serves a class and its cached object.
ComServer::ComServer(std::span<const ComClassEntry> classes)
    : classes_(classes), class_objects_(classes.size()) {}

HRESULT ComServer::GetClassObject(REFCLSID clsid, REFIID iid, void** ppv) noexcept {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  for (std::size_t i = 0; i < classes_.size(); ++i) {
    if (classes_[i].clsid != clsid) continue;
    // Held from the check to the store, so that threads asking at once for the first time share
    // one object.
    std::lock_guard lock(mutex_);
    ComPtr<IClassFactory>& class_object = class_objects_[i];
    if (!class_object) {
      auto factory = ComObjectNoLock<ClassFactory>::Create(classes_[i].create);
      if (!factory) return E_OUTOFMEMORY;
      class_object = ComPtr<IClassFactory>(factory.Get());
    }
    return class_object->QueryInterface(iid, ppv);
  }
  return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ComServer::RegisterServer() const noexcept {
  return ForEachClass(classes_, &RegisterClass);
}

HRESULT ComServer::UnregisterServer() const noexcept {
  return ForEachClass(classes_, &UnregisterClass);
}
