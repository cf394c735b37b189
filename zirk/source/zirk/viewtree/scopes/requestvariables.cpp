/*
 * Removes one named entry from both dictionaries of a context. A value that is no dictionary, or
 * one without the entry, counts as success.
 */
#include "viewtree/scopes/requestvariables.h"

#include "viewcache/viewprocesscontext.h"

namespace {

HRESULT RemoveEntry(const JuxLib::CJuxValue& dictionary, const char* name) {
  if (dictionary.Scalar().GetTag() != JuxLib::JuxTag::kDictionary) return S_OK;
  JuxLib::CJuxDictionary entries = JuxLib::CJuxDictionary::FromValue(dictionary);
  return entries.TestEntry(name) ? entries.ClearEntry(name) : S_OK;
}

}  // namespace

HRESULT TakeRequestEntry(ViewProcessContext& context, const char* name) {
  const HRESULT from_variables = RemoveEntry(context.variables, name);
  // Runs even when the first removal failed; the first failure is then the one returned.
  const HRESULT from_scope = RemoveEntry(context.scope, name);
  return FAILED(from_variables) ? from_variables : from_scope;
}
