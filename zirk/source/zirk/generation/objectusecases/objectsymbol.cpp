/*
 * Finds the symbol variant of a requested kind by walking from the object to its class and on
 * through the base classes until an element's symbol offers it. FindVariant searches a single
 * symbol, while the exported function runs the walk and keeps the visited elements so that a
 * looping class chain still ends. Symbol and variant leave as parameters 2 and 3, both blank when
 * nothing matched.
 */
#include "generation/objectusecases/objectsymbol.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valueconvert.h"
#include "wytgui/trace.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::HasValue;

namespace {

// The variant of `kind` that `symbol` offers; blank when it offers none.
CJuxValue FindVariant(const CJuxTransaction& transaction, const CJuxObject& symbol,
                      std::int64_t kind) {
  const CJuxValue variants = symbol.GetAttribute(transaction, *JuxRef_symbolvariants());
  for (std::uint32_t i = 0; i < variants.GetValueCount(); ++i) {
    const JuxLib::CJuxAggregate variant =
        JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(variants, i));
    if (variant.GetAttributeValue(*JuxRef_symbolkind(), 0).ToInteger() == kind) {
      // The first variant of the kind decides, even when its content is blank; the caller takes a
      // blank as "not offered" and walks on.
      return variant.GetAttributeValue(*JuxRef_objcontent(), 0);
    }
  }
  return CJuxValue();
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKGetObjectSymbol(CJuxObject* object, CJuxTransaction* transaction,
                                          JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const std::int64_t kind = JuxLib::GetParameterValue(*method, 1).ToInteger();
  {
    CJuxValue ignored;
    CJuxValue* arguments[] = {&ignored};
    const HRESULT hr = JuxLib::CJuxRuntime::GetCurrentUser().CallActionEx(
        *transaction, *JuxRef_GetThemeColors(), 1, 1, arguments);
    if (FAILED(hr)) return hr;
  }
  CJuxValue symbol;
  CJuxValue variant;
  JuxLib::CJuxValueArray visited;
  CJuxObject element = *object;
  while (HasValue(element)) {
    symbol = element.HasClass(*JuxRef_SymbolObject()).ToBoolean()
                 ? CJuxValue(element)
                 : element.GetAttributeValue(*transaction, *JuxRef_objicon());
    if (HasValue(symbol)) {
      variant = FindVariant(*transaction, CJuxObject::FromValue(symbol), kind);
      if (HasValue(variant)) break;
      // A symbol that lacks the kind must not linger, or parameter 2 would name it while parameter
      // 3 stays blank.
      symbol = CJuxValue();
    }
    if (const HRESULT added = visited.Append(element); FAILED(added)) return added;
    // Only the starting element can be a plain object, so its class is the second stop; from there
    // each step goes to the base class.
    element = element.HasClass(*JuxRef_ObjectClass()).ToBoolean()
                  ? ObjectGetObject_classbase(element, *transaction)
                  : object->GetClass();
    if (JuxLib::ValueArrayFindObject(visited, element, 0) != JuxLib::kNotFound) {
      WytGuiTrace::TraceStr(WytGuiTrace::kTraceAlways, 4, __FILE__, __LINE__,
                            "Recursion detected while reading symbol of class \"%s\"",
                            element.GetReference().GetChars());
      break;
    }
  }
  if (const HRESULT hr = JuxLib::SetParameter(*method, 2, *JuxRef_ObjectRef(), symbol);
      FAILED(hr)) {
    return hr;
  }
  return JuxLib::SetParameter(*method, 3, *JuxRef_ContentAggregate(), variant);
}
