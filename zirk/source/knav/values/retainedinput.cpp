#include "values/retainedinput.h"

#include "h/juxvaluearray.h"
#include "wytgui/numbers.h"

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The engine's store for the current view; blank without one. Every input
// of a page asks: the dictionary handed over is taken as it is, only
// another value is converted.
CJuxDictionary ViewStore(UICtx& context) {
  CJuxDictionary store;
  if (FAILED(context.GetViewStore(&store))) return CJuxDictionary();
  if (store.IsDictionary()) return store;
  return CJuxDictionary::FromValue(store);
}

}  // namespace

std::string NumberInputKey(const CJuxValue& attribute_definition) {
  const CJuxString reference = CJuxObject::FromValue(attribute_definition).GetReference();
  const char* chars = reference.GetChars();
  return std::string("value_") + (chars != nullptr ? chars : "");
}

std::string RetainedInputKey(UICtx& context, std::string_view base_key) {
  std::string key = "error_";
  key += base_key;
  CJuxValueArray definitions;
  CJuxValueArray indices;
  // Without a path the key names the field alone.
  if (FAILED(context.GetValuePath(&definitions, &indices))) return key;
  for (std::uint32_t step = 0; step < definitions.GetCount(); ++step) {
    // The address is made for the call: it must outlive its characters.
    const auto address = CJuxObject::FromValue(definitions[step]).GetAddress();
    key += '-';
    key += address.GetChars() != nullptr ? address.GetChars() : "";
    key += '-';
    key += WytGuiBase::Hyper2Str(step < indices.GetCount() ? indices[step].ToInteger() : 0);
  }
  return key;
}

bool HasRetainedInputs(UICtx& context) { return ViewStore(context).GetEntryCount() > 0; }

CJuxString GetRetainedInput(UICtx& context, std::string_view base_key) {
  const CJuxDictionary store = ViewStore(context);
  if (!JuxLib::HasValue(store)) return CJuxString();
  return CJuxString::FromValue(store.GetEntryValue(RetainedInputKey(context, base_key).c_str()));
}

HRESULT SetRetainedInput(UICtx& context, std::string_view base_key, const char* text) {
  CJuxDictionary store = ViewStore(context);
  if (!JuxLib::HasValue(store)) return E_NOINTERFACE;
  return store.SetEntryValue(RetainedInputKey(context, base_key).c_str(),
                             CJuxString::FromCStr(text != nullptr ? text : ""));
}

HRESULT RemoveRetainedInput(UICtx& context, std::string_view base_key) {
  CJuxDictionary store = ViewStore(context);
  const std::string key = RetainedInputKey(context, base_key);
  if (!JuxLib::HasValue(store) || !store.HasEntry(key.c_str())) return S_OK;
  return store.ClearEntry(key.c_str());
}
