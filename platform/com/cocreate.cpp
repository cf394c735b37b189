/*
 * Turns class names into class ids and class ids into objects. A creation looks up the library
 * path in ComRegistry, gets that library's entry function from a table shared by the whole
 * process, asks it for a class factory, and lets the factory make the object. Each exported call
 * that reports an HRESULT checks its pointers and presets its output first, then does the throwing
 * work inside NoThrow, so that a failure leaves a null output and no exception from the standard
 * library reaches the caller.
 */
#include "com/cocreate.h"

#include "com/bstr.h"
#include "com/comptr.h"
#include "com/module.h"
#include "com/registry.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <new>
#include <optional>
#include <unordered_map>

namespace {

// Runs a COM call, turning what it throws into its HRESULT.
template <class Call>
HRESULT NoThrow(Call&& call) {
  try {
    return call();
  } catch (const std::bad_alloc&) {
    // std::bad_alloc derives from std::exception, so it has to be caught first to keep its own
    // code.
    return E_OUTOFMEMORY;
  } catch (const std::exception&) {
    return E_FAIL;
  }
}

// The libraries loaded as in-process servers: one handle and class-object
// entry per path, kept for the life of the process.
class InprocServers {
 public:
  static InprocServers& Instance() {
    static InprocServers servers;
    return servers;
  }

  HRESULT ClassObjectEntry(const std::string& path, DllGetClassObjectFunc* entry) {
    // A library without the entry function is remembered too and answers CLASS_E_CLASSNOTAVAILABLE
    // from the table next time. A failed load leaves no entry, so the next call tries again.
    std::optional<Server> server = Find(path);
    if (!server) server = Load(path);
    if (!server) return CO_E_DLLNOTFOUND;
    *entry = server->get_class_object;
    return *entry ? S_OK : CLASS_E_CLASSNOTAVAILABLE;
  }

 private:
  struct Server {
    void* handle;
    DllGetClassObjectFunc get_class_object;  // null: no COM server
  };

  std::optional<Server> Find(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (auto known = servers_.find(path); known != servers_.end()) return known->second;
    return std::nullopt;
  }

  std::optional<Server> Load(const std::string& path) {
    // A relative path would be searched for along the loader's paths.
    if (!std::filesystem::path(path).is_absolute()) return std::nullopt;
    // Not under the lock: a library's initialisers may create objects themselves.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return std::nullopt;
    Server server{handle,
                  reinterpret_cast<DllGetClassObjectFunc>(::dlsym(handle, kDllGetClassObject))};
    std::lock_guard lock(mutex_);
    auto [known, inserted] = servers_.emplace(path, server);
    // dlopen counts its openings, so this gives back only the second one; the handle in the table
    // stays valid.
    if (!inserted) ::dlclose(handle);  // another thread loaded it meanwhile
    return known->second;
  }

  std::mutex mutex_;
  std::unordered_map<std::string, Server> servers_;
};

}  // namespace

HRESULT CLSIDFromProgID(LPCOLESTR prog_id, CLSID* clsid) {
  if (!prog_id || !clsid) return E_INVALIDARG;
  *clsid = GUID_NULL;
  return NoThrow([&] {
    std::optional<CLSID> found = ComRegistry::Process().FindClass(Utf16ToUtf8(prog_id));
    if (!found) return CO_E_CLASSSTRING;
    *clsid = *found;
    return S_OK;
  });
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid) {
  if (!text || !clsid) return E_INVALIDARG;
  // The first character alone decides: "{9E20" goes to ParseGuid and is never tried as a ProgID,
  // while an empty text is looked up as one.
  if (text[0] != u'{') return CLSIDFromProgID(text, clsid);
  *clsid = GUID_NULL;
  return NoThrow([&] {
    std::optional<GUID> guid = ParseGuid(Utf16ToUtf8(text));
    if (!guid) return CO_E_CLASSSTRING;
    *clsid = *guid;
    return S_OK;
  });
}

HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text) {
  if (!text) return E_INVALIDARG;
  *text = nullptr;
  return NoThrow([&] {
    std::u16string wide = Utf8ToUtf16(FormatGuid(clsid));
    // The extra character is the terminator: 38 characters with braces take 39 * 2 = 78 bytes.
    std::size_t bytes = (wide.size() + 1) * sizeof(OLECHAR);
    auto* block = static_cast<LPOLESTR>(CoTaskMemAlloc(bytes));
    if (!block) return E_OUTOFMEMORY;
    std::memcpy(block, wide.c_str(), bytes);
    *text = block;
    return S_OK;
  });
}

void* CoTaskMemAlloc(std::size_t bytes) { return std::malloc(bytes); }

void CoTaskMemFree(void* block) { std::free(block); }

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** ppv) {
  if (!ppv) return E_POINTER;
  *ppv = nullptr;
  if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;
  return NoThrow([&] {
    std::optional<std::string> path = ComRegistry::Process().FindInprocServer(clsid);
    if (!path) return REGDB_E_CLASSNOTREG;
    DllGetClassObjectFunc get_class_object = nullptr;
    if (HRESULT hr = InprocServers::Instance().ClassObjectEntry(*path, &get_class_object);
        FAILED(hr)) {
      return hr;
    }
    // Holds the class object only for this call; it is released on each way out, after
    // CreateInstance has returned.
    ComPtr<IClassFactory> factory;
    if (HRESULT hr = get_class_object(clsid, IID_IClassFactory, factory.PutVoid()); FAILED(hr))
      return hr;
    if (!factory) return CLASS_E_CLASSNOTAVAILABLE;
    return factory->CreateInstance(outer, iid, ppv);
  });
}
