// The COM server of a system library: its class table, the cached class
// objects, registration, and the four entry points the library exports.
//
//   constexpr ComClassEntry kClasses[] = {
//       {CLSID_XMLPage, "RIDUZI.XMLPage", "RIDUZI.XMLPage.1", "", &CreateComInstance<CXMLPage>},
//   };
//   OVT_COM_SERVER(kClasses)
#pragma once

#include "com/classfactory.h"
#include "com/comptr.h"
#include "com/guid.h"
#include "com/hresult.h"
#include "com/module.h"
#include "h/ovtexport.h"

#include <mutex>
#include <span>
#include <type_traits>
#include <vector>

// One class of a library's class table.
struct ComClassEntry {
  CLSID clsid;
  const char* prog_id;            // version independent: "RIDUZI.XMLPage"
  const char* versioned_prog_id;  // "RIDUZI.XMLPage.1"
  const char* description;
  InstanceCreator create;
};

class ComServer {
 public:
  explicit ComServer(std::span<const ComClassEntry> classes);
  ComServer(const ComServer&) = delete;
  ComServer& operator=(const ComServer&) = delete;

  // The class object of a class of the table, made on first request and
  // kept until the library unloads. CLASS_E_CLASSNOTAVAILABLE with a null
  // out pointer for a class the table does not hold.
  [[nodiscard]] HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** ppv) noexcept;

  // A system library is never unloaded while the process runs.
  [[nodiscard]] static HRESULT CanUnloadNow() noexcept { return S_FALSE; }

  // Registers (unregisters) each class in table order with this library's
  // path; the first failure ends the loop and is the result.
  [[nodiscard]] HRESULT RegisterServer() const noexcept;
  [[nodiscard]] HRESULT UnregisterServer() const noexcept;

 private:
  std::span<const ComClassEntry> classes_;
  std::mutex mutex_;                                  // guards class_objects_
  std::vector<ComPtr<IClassFactory>> class_objects_;  // by table position
};

// Defines the library's COM server over its class table and exports the four
// COM entry points. Used once per library, at namespace scope.
#define OVT_COM_SERVER(classes)                                                                 \
  namespace {                                                                                   \
  ComServer& ThisComServer() {                                                                  \
    static ComServer server(classes);                                                           \
    return server;                                                                              \
  }                                                                                             \
  }                                                                                             \
  OVT_EXPORT_NODISCARD HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid,                    \
                                                 void** ppv) noexcept {                         \
    return ThisComServer().GetClassObject(clsid, iid, ppv);                                     \
  }                                                                                             \
  OVT_EXPORT_NODISCARD HRESULT DllCanUnloadNow() noexcept { return ComServer::CanUnloadNow(); } \
  OVT_EXPORT_NODISCARD HRESULT DllRegisterServer() noexcept {                                   \
    return ThisComServer().RegisterServer();                                                    \
  }                                                                                             \
  OVT_EXPORT_NODISCARD HRESULT DllUnregisterServer() noexcept {                                 \
    return ThisComServer().UnregisterServer();                                                  \
  }                                                                                             \
  static_assert(std::is_convertible_v<decltype(&DllGetClassObject), DllGetClassObjectFunc>)
