/*
 * Reads the mapping list of an object and gathers the targets of the mappings with the wanted key.
 * The output is emptied before anything can return, so nothing from an earlier call stays in it.
 */
#include "viewtree/scopes/mappedobjects.h"

#include "h/juxrefs.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

HRESULT CollectMappedObjects(const JuxLib::CJuxTransaction& transaction, const CJuxValue& object,
                             const CJuxObject& key, JuxLib::CJuxValueArray& mapped) {
  mapped.Clear();
  if (!JuxLib::HasValue(object)) return S_OK;
  const CJuxValue list =
      CJuxObject::FromValue(object).GetAttribute(transaction, *JuxRef_objectmappings());
  const HRESULT status = list.GetResult();
  // A blank result only means that there is no mapping list, so it is not passed on as an error.
  if (FAILED(status) && status != OLE_E_BLANK) return status;
  JuxLib::CJuxValueArray mappings;
  if (const HRESULT hr = mappings.Assign(list); FAILED(hr)) return hr;
  for (std::uint32_t i = 0; i < mappings.GetCount(); ++i) {
    const CJuxAggregate mapping = CJuxAggregate::FromValue(mappings[i]);
    if (!(CJuxObject::FromValue(mapping.GetAttributeValue(*JuxRef_mappingkey(), 0)) == key)) {
      continue;
    }
    const CJuxValue target = mapping.GetAttributeValue(*JuxRef_mappedobject(), 0);
    if (!JuxLib::HasValue(target)) continue;
    // Two mappings may name the same target under one key; the first one fixes its place.
    if (mapped.Index(target) != JuxLib::kNotFound) continue;
    if (const HRESULT hr = mapped.Append(target); FAILED(hr)) return hr;
  }
  return S_OK;
}
