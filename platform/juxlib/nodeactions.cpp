/*
 * Handlers for tree nodes read numbered parameters from the ActionContext, look at the target
 * object or the store, and write their answer back with SetParameter. They are handed out in two
 * ways: RegisterNodeActions binds two of them under fixed ids, while MakeNodeBuiltIn returns a
 * handler that carries the attribute of its binding.
 */
#include "juxlib/nodeactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "juxlib/store.h"
#include "juxlib/versionactions.h"
#include "wytgui/ansichar.h"

#include <string>

namespace JuxLib {
namespace {

HRESULT AttributeNodes(ActionContext& call, ObjectId attribute) {
  const CJuxValue values =
      call.target.GetAttribute(call.transaction, Store::Get().MakeObject(attribute));
  CJuxValueArray nodes;
  const CJuxValue* data = CJuxValueArray::GetData(values);
  for (std::uint32_t i = 0; i < values.GetValueCount(); ++i) {
    const CJuxObject child = CJuxObject::FromValue(data[i]);
    // Skipped values leave no gap, so the list can be shorter than values and its positions need
    // not match.
    if (!HasValue(child)) continue;
    CJuxDictionary node = CJuxRuntime::CreateDictionary();
    if (const HRESULT hr = node.SetEntryValue("ox", child); FAILED(hr)) return hr;
    if (const HRESULT hr = nodes.Append(node); FAILED(hr)) return hr;
  }
  // Parameter 1 is set even when there are no nodes; the early returns above leave it as it was.
  return SetParameter(call.method, 1, CJuxObject(), nodes);
}

std::string FoldedCase(std::string text) {
  for (char& c : text) c = WytGuiBase::AnsiChar::ToLower(c);
  return text;
}

// The node's text: the one the tree read, else the name of the node's
// object, else the target's.
std::string MatchedNodeText(ActionContext& call) {
  const CJuxValue text = GetParameterValue(call.method, 3);
  if (HasValue(text)) return CJuxString::ToString(text);
  CJuxObject named = CJuxObject::FromValue(GetParameterValue(call.method, 4));
  if (!HasValue(named)) named = call.target;
  return CJuxString::ToString(named.GetName(call.transaction));
}

HRESULT MatchTreeNodeText(ActionContext& call) {
  const std::string wanted = FoldedCase(CJuxString::ToString(GetParameterValue(call.method, 2)));
  // An empty search text is found at position 0, so it needs no case of its own.
  const bool holds = FoldedCase(MatchedNodeText(call)).find(wanted) != std::string::npos;
  return SetParameter(call.method, 1, CJuxObject(), CJuxBoolean::FromBool(holds ? 1 : 0));
}

HRESULT TestTreeOpenPath(ActionContext& call) {
  const std::int64_t level = GetParameterValue(call.method, 1).ToInteger();
  CJuxValueArray path;
  if (const HRESULT listed = path.AssignOrEmpty(GetParameter(call.method, 4)); FAILED(listed)) {
    return listed;
  }
  bool on_path = false;
  // Levels count from 1 and the path from 0: in a path of 3 entries level 3 reads path[2], while
  // level 0 or 4 is off the path and both answers are false.
  if (level >= 1 && level <= static_cast<std::int64_t>(path.GetCount())) {
    const CJuxAggregate entry = CJuxAggregate::FromValue(path[level - 1]);
    const CJuxObject object = CJuxObject::FromValue(
        entry.GetAttributeValue(Store::Get().MakeObject(kBreadcrumbEntryObject), 0));
    // The HasValue test keeps an entry without an object from matching a node without one.
    on_path =
        HasValue(object) && object == CJuxObject::FromValue(GetParameterValue(call.method, 2));
  }
  const bool path_end = on_path && level == static_cast<std::int64_t>(path.GetCount());
  HRESULT hr = SetParameter(call.method, 5, CJuxObject(), CJuxBoolean::FromBool(on_path ? 1 : 0));
  if (SUCCEEDED(hr)) {
    hr = SetParameter(call.method, 6, CJuxObject(), CJuxBoolean::FromBool(path_end ? 1 : 0));
  }
  return hr;
}

}  // namespace

void RegisterNodeActions(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionMatchTreeNodeText, MatchTreeNodeText);
  registry.BindBuiltIn(kActionTestTreeOpenPath, TestTreeOpenPath);
}

std::optional<ActionHandler> MakeNodeBuiltIn(std::string_view name, ObjectId attribute) {
  if (name == "AttributeNodes") {
    // The attribute is captured by value, since the handler outlives this call.
    return [attribute](ActionContext& call) { return AttributeNodes(call, attribute); };
  }
  return std::nullopt;
}

}  // namespace JuxLib
