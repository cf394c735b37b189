// The variables of the context's current variable scope, and the index
// path as text.
#include "language/dictionaryentry.h"
#include "language/lookupscopeentry.h"
#include "viewcache/viewprocesscontext.h"

#include <string>

using JuxLib::CJuxValue;

namespace {

// `scope` when it holds a dictionary, else the engine variables.
const CJuxValue& CurrentScope(const ViewProcessContext& context) {
  return context.scope.GetTag() == JuxLib::JuxTag::kDictionary ? context.scope : context.variables;
}

}  // namespace

HRESULT ViewProcessContext::GetVariable(const char* name, CJuxValue* value) const {
  if (value == nullptr) return E_POINTER;
  const CJuxValue& dictionary = CurrentScope(*this);
  // A variable the scope does not hold is not there yet: S_FALSE, so that
  // the caller reads it again.
  if (dictionary.GetTag() == JuxLib::JuxTag::kDictionary &&
      !JuxLib::CJuxDictionary::FromValue(dictionary).TestEntry(name)) {
    return S_FALSE;
  }
  return LookupScopeEntry(dictionary, name, *value);
}

HRESULT ViewProcessContext::SetVariable(const char* name, const CJuxValue& value) {
  return SetDictionaryEntry(CurrentScope(*this), name, value);
}

WytGuiBase::AnsiStr FormatIndexEntries(const std::uint32_t* entries, std::uint32_t count,
                                       std::uint32_t start) {
  std::string text;
  text.reserve(256);
  for (std::uint32_t i = start; i < count; ++i) {
    if (i != start) text += '_';
    text += std::to_string(entries[i]);
  }
  return WytGuiBase::AnsiStr(text);
}
