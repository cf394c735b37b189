#include "resources/dispatchers/pluginversion.h"

#include "h/juxrefs.h"
#include "juxlib/method.h"
#include "request/zirkcontrol.h"
#include "resources/dispatchers/runningcontrol.h"
#include "wytgui/ansistr.h"

#include <optional>

namespace {

// The running request's "pv": nullopt when no request runs, else the value
// (empty when absent); a failure reaching the request or reading its query.
HRESULT ReadPluginVersion(std::optional<WytGuiBase::AnsiStr>& version) {
  version.reset();
  CZIRKControl* control = nullptr;
  const HRESULT found = FindRunningControl(control);
  if (FAILED(found) || found == S_FALSE || control == nullptr) return found;
  WytGuiBase::AnsiStr value;
  const HRESULT read = control->GetQueryArgumentStatus("pv", &value);
  if (FAILED(read)) return read;
  version = value;
  return S_OK;
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKGetPluginVersion(JuxLib::CJuxObject*, JuxLib::CJuxTransaction*,
                                           JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  std::optional<WytGuiBase::AnsiStr> version;
  if (const HRESULT read = ReadPluginVersion(version); FAILED(read)) return read;
  JuxLib::CJuxValue answer;
  if (version && !version->IsEmpty()) answer = JuxLib::CJuxString::FromAnsiStr(*version);
  return JuxLib::SetParameter(*method, 1, *JuxRef_String(), answer);
}

OVT_EXPORT HRESULT OVTZIRKIsPluginInstalled(JuxLib::CJuxObject*, JuxLib::CJuxTransaction*,
                                            JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  std::optional<WytGuiBase::AnsiStr> version;
  if (const HRESULT read = ReadPluginVersion(version); FAILED(read)) return read;
  const bool installed = !version || !version->IsEmpty();
  return JuxLib::SetParameter(*method, 1, *JuxRef_Boolean(),
                              JuxLib::CJuxBoolean::FromBool(installed));
}
