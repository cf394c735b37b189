#include "framework/valuepathvariables.h"

#include "h/juxrefs.h"

#include <cstdint>

namespace {

constexpr std::uint32_t kPathDefinitionsVariable = 15;
constexpr std::uint32_t kPathIndicesVariable = 16;

}  // namespace

HRESULT SetValuePathVariables(const JuxLib::CJuxTransaction& transaction,
                              const JuxLib::CJuxValue& definitions,
                              const JuxLib::CJuxValue& indices) {
  JuxLib::CJuxTransaction writable = transaction;
  HRESULT hr = writable.SetVariable(*JuxRef_TxVarKernel(), kPathDefinitionsVariable,
                                    *JuxRef_ObjectList(), definitions);
  if (SUCCEEDED(hr)) {
    hr = writable.SetVariable(*JuxRef_TxVarKernel(), kPathIndicesVariable, *JuxRef_IntegerList(),
                              indices);
  }
  return hr;
}
