/*
 * Maintains the context object of a view, the objects it compares and the prefixes above their
 * columns. LoadCompareObjects has to run before BuildCompareObjectPrefixes, which reads the
 * compared objects and writes one prefix for each, index for index. Both look in the context's
 * variables first, for the object list and for prefixes that override the computed ones.
 */
#include "viewtree/history/comparedobjects.h"

#include "h/juxrefs.h"
#include "h/objectversions.h"
#include "juxlib/kernelerror.h"
#include "juxlib/valueconvert.h"

#include <string>
#include <string_view>

using JuxLib::CJuxDictionary;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// Needs at least one object, since element 0 is read unchecked. A single object counts as versions
// of itself, so alone it gets a version prefix and not its name.
bool AllVersionsOfOneObject(const CJuxValueArray& objects) {
  const std::string first = ObjectAddressOf(objects[0]);
  for (std::uint32_t i = 1; i < objects.GetCount(); ++i) {
    if (ObjectAddressOf(objects[i]) != first) return false;
  }
  return true;
}

// "Released" for the object's current state, else its version number.
CJuxValue VersionPrefix(const JuxLib::CJuxTransaction& transaction, const CJuxObject& object) {
  const std::int64_t number = ObjectGetInteger_versionnumber(object, transaction).ToInteger();
  const std::int64_t current =
      ObjectGetInteger_versionnumber(ReadCurrentObject(object), transaction).ToInteger();
  // Numbers are compared, not objects, so a version carrying the current number also reads
  // "Released".
  if (number == current) return JuxStringRef_StrReleased()->GetString();
  const std::string text = JuxLib::FormatErrorText(JuxStringRef_StrVersionNumber()->GetChars(),
                                                   {std::to_string(number)});
  return JuxLib::CJuxString::FromCStr(text.c_str());
}

}  // namespace

HRESULT ViewProcessContext::SetObject(const CJuxValue& value) {
  if (object.GetWord() != value.GetWord()) object = value;
  return S_OK;
}

HRESULT ViewProcessContext::LoadCompareObjects(const char* name) {
  const CJuxValue listed = CJuxDictionary::FromValue(variables).GetEntry(name);
  const HRESULT assigned = compared_objects.Assign(listed, JuxLib::CJuxType::OBJECT);
  // The scope is asked only when the variables' entry fails to load or to convert to objects; a
  // usable list there wins.
  if ((FAILED(assigned) || FAILED(listed.GetResult())) &&
      scope.GetTag() == JuxLib::JuxTag::kDictionary) {
    return compared_objects.Assign(CJuxDictionary::FromValue(scope).GetEntry(name),
                                   JuxLib::CJuxType::OBJECT);
  }
  return S_OK;
}

HRESULT ViewProcessContext::BuildCompareObjectPrefixes() {
  const std::uint32_t count = compared_objects.GetCount();
  // Leaves prefixes of an earlier build in place and keeps AllVersionsOfOneObject from reading an
  // empty array.
  if (count == 0) return S_OK;
  const bool versions = AllVersionsOfOneObject(compared_objects);
  const CJuxDictionary named = CJuxDictionary::FromValue(variables);
  // Collected locally, so a failing Append leaves the context's prefixes as they were.
  CJuxValueArray prefixes;
  for (std::uint32_t i = 0; i < count; ++i) {
    // The index is zero-based: the second column reads "mosk_prefixcompareobject1".
    const std::string key = "mosk_prefixcompareobject" + std::to_string(i);
    const CJuxObject compared = CJuxObject::FromValue(compared_objects[i]);
    CJuxValue prefix;
    if (named.HasEntry(key.c_str())) {
      prefix = JuxLib::CJuxString::FromValue(named.GetEntryValue(key.c_str()));
    } else if (versions) {
      prefix = VersionPrefix(transaction, compared);
    } else {
      prefix = compared.GetName(transaction);
    }
    if (const HRESULT hr = prefixes.Append(prefix); FAILED(hr)) return hr;
  }
  compared_prefixes = prefixes;
  return S_OK;
}
