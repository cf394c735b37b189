// The entries an inverted pick list offered, kept in scope dictionary 3 of
// the view from the page request to the request that reads its post.
#include "references/scopedictionary.h"
#include "references/xmlpick.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

// The key is "av_", the current object's address and "_" when there is one, then either the path
// steps or the attribute definition's address. StoreShownEntries and LoadShownEntries both build
// it here, so an entry is found again only with the same current object and path. Steps R1 and R2
// with the single index 4 end the key as "R1(4)R2(0)".
std::string CXMLPick::BuildShownEntriesKey(const CJuxValueArray& path_objects,
                                           const CJuxValueArray& path_indices) {
  std::string key = "av_";
  if (const CJuxValue& current = GetCurrentObject();
      JuxLib::HasValue(CJuxObject::FromValue(current))) {
    key += ObjectAddressText(current) + "_";
  }
  if (path_objects.GetCount() == 0 || path_indices.GetCount() == 0) {
    return key + ObjectAddressText(attribute_definition);
  }
  for (std::uint32_t i = 0; i < path_objects.GetCount(); ++i) {
    // A step past the end of the indices counts as index 0.
    const std::int64_t index = i < path_indices.GetCount() ? path_indices[i].ToInteger() : 0;
    key += JuxLib::CJuxString::ToString(CJuxObject::FromValue(path_objects[i]).GetReference()) +
           "(" + std::to_string(index) + ")";
  }
  return key;
}

HRESULT CXMLPick::StoreShownEntries(const CJuxValue& entries, const CJuxValueArray& path_objects,
                                    const CJuxValueArray& path_indices) {
  JuxLib::CJuxDictionary scope = GetScopeDictionary(*this, kKeptScopeDictionary);
  // Without the dictionary nothing is kept and the caller sees no error; the later load then gives
  // a blank value.
  if (!JuxLib::HasValue(scope)) return S_OK;
  return scope.SetEntry(BuildShownEntriesKey(path_objects, path_indices).c_str(), entries);
}

CJuxValue CXMLPick::LoadShownEntries(const CJuxValueArray& path_objects,
                                     const CJuxValueArray& path_indices) {
  const JuxLib::CJuxDictionary scope = GetScopeDictionary(*this, kKeptScopeDictionary);
  if (!JuxLib::HasValue(scope)) return {};
  return scope.GetEntry(BuildShownEntriesKey(path_objects, path_indices).c_str());
}
