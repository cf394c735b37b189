#include "juxlib/nodeactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/store.h"

namespace JuxLib {
namespace {

HRESULT AttributeNodes(ActionContext& call, ObjectId attribute) {
  const CJuxValue values =
      call.target.GetAttribute(call.transaction, Store::Get().MakeObject(attribute));
  CJuxValueArray nodes;
  const CJuxValue* data = CJuxValueArray::GetData(values);
  for (std::uint32_t i = 0; i < values.GetValueCount(); ++i) {
    const CJuxObject child = CJuxObject::FromValue(data[i]);
    if (!HasValue(child)) continue;
    CJuxDictionary node = CJuxRuntime::CreateDictionary();
    if (const HRESULT hr = node.SetEntryValue("ox", child); FAILED(hr)) return hr;
    if (const HRESULT hr = nodes.Append(node); FAILED(hr)) return hr;
  }
  return SetParameter(call.method, 1, CJuxObject(), nodes);
}

}  // namespace

std::optional<ActionHandler> MakeNodeBuiltIn(std::string_view name, ObjectId attribute) {
  if (name == "AttributeNodes") {
    return [attribute](ActionContext& call) { return AttributeNodes(call, attribute); };
  }
  return std::nullopt;
}

}  // namespace JuxLib
