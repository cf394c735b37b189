/*
 * Flattens a list of UI path aggregates into three parallel lists, one entry per path element. A
 * single counter runs across all aggregates and picks the row index for multi-valued attributes
 * out of the client's index list.
 */
#include "viewtree/evaluation/uipathattributes.h"

#include "h/juxrefs.h"
#include "juxlib/juxtools.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

HRESULT GetAttributePathFromUIPath(const JuxLib::CJuxTransaction& transaction,
                                   const CJuxValue& ui_path, const CJuxValue& indices,
                                   CJuxValueArray& definitions, CJuxValueArray& flat_indices,
                                   CJuxValueArray& flags) {
  const std::uint32_t index_count = indices.GetValueCount();
  const CJuxValue* index_values = CJuxValueArray::GetData(indices);
  std::uint32_t position = 0;
  for (const CJuxValue* part = CJuxValueArray::GetData(ui_path);
       part != JuxLib::ValueArrayEnd(ui_path); ++part) {
    const CJuxValue elements = CJuxAggregate::FromValue(*part).GetAttribute(*JuxRef_pathelements());
    for (const CJuxValue* element = CJuxValueArray::GetData(elements);
         element != JuxLib::ValueArrayEnd(elements); ++element) {
      const CJuxAggregate step = CJuxAggregate::FromValue(*element);
      const CJuxObject definition =
          CJuxObject::FromValue(step.GetAttributeValue(*JuxRef_pathattribute(), 0));
      // The three lists grow in step; a failed append returns at once, so they can then differ in
      // length by one.
      if (const HRESULT hr = definitions.Append(definition); FAILED(hr)) return hr;
      CJuxValue index = JuxLib::CJuxInteger::FromInt64(0);
      if (JuxTools::IsMultipleAttribute(transaction, definition)) {
        // The counter moves before the read, so entry 0 of the index list is not used: two
        // aggregates with one multi-valued element each read entry 1, step to 2, then read 3.
        ++position;
        // An index list that is too short is no error; the step keeps 0.
        if (position < index_count) index = index_values[position];
      } else if (definition.HasClass(*JuxRef_AggregateAttribute()).ToBoolean()) {
        ++position;
      }
      if (const HRESULT hr = flat_indices.Append(index); FAILED(hr)) return hr;
      const JuxLib::CJuxBoolean flag =
          JuxLib::CJuxBoolean::FromValue(step.GetAttributeValue(*JuxRef_pathflag(), 0));
      if (const HRESULT hr = flags.Append(flag); FAILED(hr)) return hr;
    }
    ++position;
  }
  return S_OK;
}
