// The context's variables (its own, then its scope's), and the index path
// as text.
#include "h/droppedresult.h"
#include "juxlib/juxtoolscontents.h"
#include "language/jse/dictionaryentry.h"
#include "language/jse/lookupscopeentry.h"
#include "viewcache/viewprocesscontext.h"

#include <string>

using JuxLib::CJuxValue;

namespace {}  // namespace

HRESULT ViewProcessContext::GetVariable(const char* name, CJuxValue* value) const {
  if (value == nullptr) return E_POINTER;
  const bool in_variables =
      variables.IsDictionary() && JuxLib::CJuxDictionary::FromValue(variables).TestEntry(name);
  const CJuxValue& dictionary = in_variables || !scope.IsDictionary() ? variables : scope;
  // A variable neither dictionary holds is not there yet: S_FALSE, so that
  // the caller reads it again.
  if (dictionary.IsDictionary() && !JuxLib::CJuxDictionary::FromValue(dictionary).TestEntry(name)) {
    return S_FALSE;
  }
  return LookupScopeEntry(dictionary, name, *value);
}

HRESULT ViewProcessContext::SetVariable(const char* name, const CJuxValue& value,
                                        const JuxLib::CJuxObject& type_or_attribute,
                                        bool also_in_scope, bool strip_contents) {
  const CJuxValue stored =
      strip_contents ? JuxTools::RemoveContentsFromValue(transaction, value) : value;
  const JuxLib::CJuxObject* definition =
      JuxLib::HasValue(type_or_attribute) ? &type_or_attribute : nullptr;
  if (also_in_scope && scope.IsDictionary() &&
      JuxLib::CJuxDictionary::FromValue(scope).GetEntryCount() != 0) {
    DropResult("writing the variable into the scope",
               SetDictionaryEntry(scope, name, stored, definition));
  }
  return SetDictionaryEntry(variables, name, stored, definition);
}
