#include "paths/flattenpath.h"

#include "envshared/kernelvalues.h"
#include "h/juxrefs.h"

namespace MoskPaths {

namespace {

// The status of a missing part of the path: the error it carries, else
// OLE_E_BLANK.
HRESULT MissingStatus(const JuxLib::CJuxValue& value) {
  const HRESULT status = EnvShared::StatusOf(value);
  return FAILED(status) ? status : OLE_E_BLANK;
}

}  // namespace

HRESULT FlattenPropertyPath(const JuxLib::CJuxValue& path, const JuxLib::CJuxValue& indices,
                            JuxLib::CJuxValueArray& definitions,
                            JuxLib::CJuxValueArray& value_indices) {
  const JuxLib::CJuxValue* elements = JuxLib::CJuxValueArray::GetData(path);
  const JuxLib::CJuxValue* numbers = JuxLib::CJuxValueArray::GetData(indices);
  for (std::uint32_t e = 0; e < path.GetValueCount(); ++e) {
    JuxLib::CJuxAggregate element;
    if (FAILED(element.Assign(elements[e]))) return MissingStatus(elements[e]);
    const JuxLib::CJuxValueArray steps = AggregateGetAggregateList_pathelements(element);
    if (steps.GetValueCount() == 0) return MissingStatus(steps);
    const JuxLib::CJuxValue* step_values = JuxLib::CJuxValueArray::GetData(steps);
    for (std::uint32_t s = 0; s < steps.GetValueCount(); ++s) {
      JuxLib::CJuxAggregate step;
      if (FAILED(step.Assign(step_values[s]))) return MissingStatus(step_values[s]);
      const JuxLib::CJuxObject definition = AggregateGetObject_pathattribute(step);
      if (!EnvShared::IsPresent(definition)) return MissingStatus(definition);
      std::int64_t index = 0;
      const std::uint64_t position = 2 * std::uint64_t{e} + 1;
      if (s + 1 == steps.GetValueCount() && position < indices.GetValueCount()) {
        index = numbers[position].ToInteger();
      }
      if (FAILED(definitions.Append(definition)) ||
          FAILED(value_indices.Append(
              JuxLib::CJuxValue::InitWithPayload(JuxLib::JuxTag::kInteger, index)))) {
        return E_FAIL;
      }
    }
  }
  return S_OK;
}

}  // namespace MoskPaths
