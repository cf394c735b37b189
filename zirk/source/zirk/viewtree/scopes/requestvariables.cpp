#include "viewtree/scopes/requestvariables.h"

#include "viewcache/viewprocesscontext.h"

namespace {

void RemoveEntry(const JuxLib::CJuxValue& dictionary, const char* name) {
  if (dictionary.Scalar().GetTag() != JuxLib::JuxTag::kDictionary) return;
  JuxLib::CJuxDictionary entries = JuxLib::CJuxDictionary::FromValue(dictionary);
  if (entries.TestEntry(name)) entries.ClearEntry(name);
}

}  // namespace

HRESULT TakeRequestEntry(ViewProcessContext& context, const char* name) {
  RemoveEntry(context.variables, name);
  RemoveEntry(context.scope, name);
  return S_OK;
}
