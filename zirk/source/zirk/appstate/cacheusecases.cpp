/*
 * Offers the state service to kernel applications as an optional cache, with one exported function
 * each to set, get and clear a value. Each function checks its pointers, then calls
 * StartCacheCall, and an empty address ends the work successfully without a request. Otherwise a
 * ZirkStateServer makes a single attempt. A key already present or not found becomes S_OK, any
 * other failed request a CacheFailure, and outputs are written back into the method's parameters.
 */
#include "appstate/cacheusecases.h"

#include "appstate/stateserver.h"
#include "appstate/stateserviceconfig.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/result.h"

#include <string>

namespace {

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;

// A string parameter's bytes; empty for a missing or non-string value.
std::string ReadText(const CJuxMethod& method, std::uint32_t index) {
  // The view points into a temporary that ends with this statement, so the bytes are copied into a
  // string of their own.
  return std::string(
      JuxLib::CJuxString::ToAnsiStr(JuxLib::GetParameterValue(method, index)).View());
}

// Blank for an empty text.
HRESULT SetText(CJuxMethod& method, std::uint32_t index, const std::string& text) {
  return JuxLib::SetParameter(method, index, *JuxRef_String(),
                              JuxLib::CJuxString::FromAnsiStr(WytGuiBase::AnsiStr(text)));
}

// The cache's failure: `error` with the kernel's text for it.
HRESULT CacheFailure(const CJuxObject& error) {
  return JuxLib::CJuxResult().SetError(error, JuxStringRef_StrStateServiceAlive()->GetChars());
}

// The address of the configured service, empty for none.
std::string StartCacheCall(const CJuxTransaction& transaction) {
  // The runtime is booted before the configuration is read, because a caller need not have a
  // running request.
  JuxLib::CJuxRuntime::BootStatic();
  return ReadStateServiceAddress(transaction);
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKSetCacheValue(CJuxObject*, CJuxTransaction* transaction,
                                        CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const std::string address = StartCacheCall(*transaction);
  const std::string value = ReadText(*method, 1);
  std::string key = ReadText(*method, 2);
  // The key goes back unchanged and parameter 4 is not written, so it keeps what the caller
  // passed.
  if (address.empty()) return SetText(*method, 2, key);

  ZirkStateServer client("SetCacheValue", *transaction);
  // Post works on a copy, so a failed call cannot change the caller's key. After a success with an
  // empty key, parameter 2 carries the key the service chose.
  std::string stored_key = key;
  bool key_present = false;
  HRESULT result = client.Post(address, stored_key, value, JuxLib::GetParameterValue(*method, 3),
                               StateAttempts::kSingle, key_present);
  if (SUCCEEDED(result)) {
    key = stored_key;
  } else if (key_present) {
    result = S_OK;
  } else {
    result = CacheFailure(client.FailedTooLarge() ? *JuxRef_ErrStateTooLarge()
                                                  : *JuxRef_ErrStateService());
  }
  // Written after failures too, where it is false.
  JuxLib::SetParameter(*method, 4, *JuxRef_Boolean(), JuxLib::CJuxBoolean::FromBool(key_present));
  SetText(*method, 2, key);
  return result;
}

OVT_EXPORT HRESULT OVTZIRKGetCacheValue(CJuxObject*, CJuxTransaction* transaction,
                                        CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const std::string address = StartCacheCall(*transaction);
  std::string value;
  HRESULT result = S_OK;
  if (!address.empty()) {
    ZirkStateServer client("GetCacheValue", *transaction);
    bool key_not_found = false;
    result =
        client.Get(address, ReadText(*method, 1), value, StateAttempts::kSingle, key_not_found);
    if (FAILED(result)) {
      // No text of a failed request reaches the caller. Parameter 2 is overwritten in every case,
      // and a cached empty text comes back blank just like a missing key.
      value.clear();
      result = key_not_found ? S_OK : CacheFailure(*JuxRef_ErrStateService());
    }
  }
  SetText(*method, 2, value);
  return result;
}

OVT_EXPORT HRESULT OVTZIRKClearCacheValue(CJuxObject*, CJuxTransaction* transaction,
                                          CJuxMethod* method) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const std::string address = StartCacheCall(*transaction);
  if (address.empty()) return S_OK;
  ZirkStateServer client("ClearCacheValue", *transaction);
  bool key_not_found = false;
  const HRESULT result =
      client.Delete(address, ReadText(*method, 1), StateAttempts::kSingle, key_not_found);
  // The goal is that the key is gone, so one that was not there counts as success.
  return SUCCEEDED(result) || key_not_found ? S_OK : CacheFailure(*JuxRef_ErrStateService());
}
