#include "menus/aggregationmenu.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "menus/menutreebuilder.h"
#include "menus/menuwalker.h"

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

constexpr std::uint32_t kMarkedEntries = 1;
constexpr std::uint32_t kMenu = 2;

// The entries the object's own aggregates name, else those of its type.
CJuxValueArray AggregationEntries(const JuxLib::CJuxTransaction& transaction,
                                  const CJuxObject& object) {
  CJuxValue aggregates = object.GetAttribute(transaction, *JuxRef_attrobjectnodes());
  if (aggregates.GetValueCount() == 0) {
    const CJuxObject type =
        CJuxObject::FromValue(object.GetAttributeValue(transaction, *JuxRef_attrtype()));
    aggregates = type.GetAttribute(transaction, *JuxRef_typeobjectnodes());
  }
  CJuxValueArray entries;
  const CJuxValue* values = CJuxValueArray::GetData(aggregates);
  for (std::uint32_t i = 0, count = aggregates.GetValueCount(); i < count; ++i) {
    AppendObjects(entries, CJuxAggregate::FromValue(values[i]).GetAttribute(*JuxRef_nodeobject()));
  }
  return entries;
}

}  // namespace

HRESULT OVTZIRKGetAggregationMenu(CJuxObject* object, JuxLib::CJuxTransaction* transaction,
                                  JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxValue marked = JuxLib::GetParameter(*method, kMarkedEntries, *JuxRef_ObjectList());
  MenuTreeBuilder builder(JuxLib::CJuxRuntime::BootStatic(), *transaction, *object);
  CJuxValueArray output;
  HRESULT hr = AddMenuEntries(builder, AggregationEntries(*transaction, *object), output, false,
                              false, CJuxValue(), &marked);
  if (FAILED(hr)) return hr;
  CJuxValue menu;
  if (output.GetCount() > 0) {
    JuxLib::CJuxDictionary dictionary = JuxLib::CJuxRuntime::CreateDictionary();
    hr = builder.AddAggregationEntries(
        dictionary, JuxLib::CJuxString::FromCStr(JuxStringRef_StrAggregationMenu()->GetChars()),
        CJuxValue(), CJuxValue(), CJuxValue(), CJuxValue());
    if (SUCCEEDED(hr)) hr = builder.GetMenuEntries(dictionary, output);
    if (FAILED(hr)) return hr;
    menu = CJuxValueArray::FromValue(dictionary);
  }
  return JuxLib::SetParameter(*method, kMenu, *JuxRef_Dictionary(), menu);
}
