#include "listsettings/liststates.h"

#include "envshared/kernelcalls.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/method.h"
#include "objects/propertypathstore.h"

namespace MoskListSettings {

HRESULT WriteState(JuxLib::CJuxMethod& method, std::uint32_t index, ListState state) {
  return EnvShared::WriteSingleParameter(
      method, index, *JuxRef_Boolean(),
      state ? JuxLib::CJuxValue(JuxLib::CJuxBoolean::FromBool(*state)) : JuxLib::CJuxValue());
}

HRESULT WriteStates(JuxLib::CJuxMethod& method, std::uint32_t first,
                    std::span<const ListState> states) {
  HRESULT hr = S_OK;
  for (std::uint32_t i = 0; i < states.size() && SUCCEEDED(hr); ++i) {
    hr = WriteState(method, first + i, states[i]);
  }
  return hr;
}

HRESULT ReadPathLineStep(const JuxLib::CJuxMethod& method, std::uint32_t path_index,
                         std::uint32_t indices_index, bool& found) {
  found = false;
  JuxLib::CJuxValueArray path;
  if (FAILED(path.AssignOrEmpty(JuxLib::GetParameter(method, path_index))) ||
      path.GetCount() <= 1 || JuxLib::GetParameter(method, indices_index).GetValueCount() <= 1) {
    return S_OK;
  }
  return MoskObjects::PathHasAggregateStep(path, found);
}

}  // namespace MoskListSettings
