#include "objects/propertypathstore.h"

#include "envshared/kernelvalues.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"

#include <cstdint>
#include <limits>

namespace MoskObjects {

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

struct Walk {
  const CJuxTransaction& transaction;
  const CJuxValue& values;
  const CJuxValueArray& path;
  const CJuxValueArray& indices;
  PathStoreModes modes;
};

// The steps of segment `segment`; a segment without steps is no path.
HRESULT ReadSteps(const CJuxValueArray& path, std::uint32_t segment, CJuxValueArray& steps) {
  steps = AggregateGetAggregateList_pathelements(CJuxAggregate::FromValue(path[segment]));
  if (HRESULT hr = steps.GetResult(); FAILED(hr)) return hr;
  return steps.GetCount() == 0 ? E_INVALIDARG : S_OK;
}

CJuxObject StepAttribute(const CJuxValueArray& steps, std::uint32_t step) {
  return AggregateGetObject_pathattribute(CJuxAggregate::FromValue(steps[step]));
}

// Entry `position` of the index list as a value index.
HRESULT ReadIndex(const CJuxValueArray& indices, std::uint32_t position, std::uint32_t& index) {
  const std::int64_t entry = indices[position].ToInteger();
  if (entry < 0 || entry > std::numeric_limits<std::uint32_t>::max()) return E_INVALIDARG;
  index = static_cast<std::uint32_t>(entry);
  return S_OK;
}

bool IsObject(const CJuxValue& value) { return value.Scalar().GetTag() == JuxLib::JuxTag::kObject; }

void PrepareChange(const CJuxTransaction& transaction, const CJuxValue& value) {
  if (!IsObject(value)) return;
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  const CJuxValue unset;
  DropResult("preparing a path's object for the change",
             ObjectCallAction_PrepareChange(CJuxObject::FromValue(value), transaction, yes, yes,
                                            unset, unset, unset, unset));
}

HRESULT StoreAt(const Walk& walk, CJuxValue& holder, CJuxValue& parent, std::uint32_t segment,
                std::uint32_t step);

// Follows value `index` of `attribute` (made a new aggregate when it has
// none) to (segment, step) and writes it back into the holder.
HRESULT Descend(const Walk& walk, CJuxValue& holder, const CJuxObject& attribute,
                std::uint32_t index, std::uint32_t segment, std::uint32_t step) {
  CJuxValue current = holder.GetAttributeValue(walk.transaction, attribute, index);
  HRESULT hr = S_OK;
  if (!EnvShared::IsPresent(current)) {
    current = JuxLib::CJuxRuntime::CreateAggregate(attribute);
    hr = current.GetResult();
  }
  if (SUCCEEDED(hr)) hr = StoreAt(walk, current, holder, segment, step);
  PrepareChange(walk.transaction, holder);
  if (FAILED(hr)) return hr;
  return holder.SetAttributeValue(walk.transaction, attribute, current, index);
}

// The attribute of the lines the current line was reached from, when
// new-line mode applies to the last segment `segment`; null otherwise.
CJuxObject NewLineAttribute(const Walk& walk, std::uint32_t segment) {
  if (!walk.modes.new_line || segment == 0) return CJuxObject();
  CJuxValueArray steps;
  if (FAILED(ReadSteps(walk.path, segment - 1, steps)) || steps.GetCount() != 1)
    return CJuxObject();
  CJuxObject lines = StepAttribute(steps, 0);
  if (!lines.HasClass(*JuxRef_AggregateAttribute()).ToBoolean() ||
      !JuxTools::IsMultipleAttribute(walk.transaction, lines)) {
    return CJuxObject();
  }
  return lines;
}

// Puts the values into a new line inserted into the parent's `lines` right
// after the line the next-to-last index entry names.
HRESULT InsertNewLine(const Walk& walk, const CJuxValue& line, CJuxValue& parent,
                      const CJuxObject& lines, const CJuxObject& attribute) {
  std::uint32_t after = 0;
  if (HRESULT hr = ReadIndex(walk.indices, walk.indices.GetCount() - 2, after); FAILED(hr)) {
    return hr;
  }
  CJuxAggregate fresh = walk.modes.replace ? JuxLib::CJuxRuntime::CreateAggregate(lines)
                                           : CJuxAggregate::FromValue(line).Copy();
  if (HRESULT hr = fresh.GetResult(); FAILED(hr)) return hr;
  if (HRESULT hr = fresh.SetAttribute(attribute, walk.values); FAILED(hr)) return hr;
  CJuxValueArray list;
  if (FAILED(list.AssignOrEmpty(parent.GetAttribute(walk.transaction, lines))) ||
      after >= list.GetCount() || FAILED(list.Insert(after + 1, fresh))) {
    return E_FAIL;
  }
  PrepareChange(walk.transaction, parent);
  return parent.SetAttribute(walk.transaction, lines, list);
}

HRESULT WriteValues(const Walk& walk, CJuxValue& holder, const CJuxObject& attribute,
                    std::uint32_t index, bool index_given) {
  PrepareChange(walk.transaction, holder);
  if (!JuxTools::IsMultipleAttribute(walk.transaction, attribute) ||
      (walk.modes.replace && !index_given)) {
    return holder.SetAttribute(walk.transaction, attribute, walk.values);
  }
  if (index_given) return holder.SetAttributeValue(walk.transaction, attribute, walk.values, index);
  CJuxValueArray list;
  if (FAILED(list.AssignOrEmpty(holder.GetAttribute(walk.transaction, attribute)))) return E_FAIL;
  const CJuxValue* value = CJuxValueArray::GetData(walk.values);
  for (const CJuxValue* end = JuxLib::ValueArrayEnd(walk.values); value != end; ++value) {
    if (FAILED(list.Append(*value))) return E_FAIL;
  }
  return holder.SetAttribute(walk.transaction, attribute, list);
}

HRESULT StoreAt(const Walk& walk, CJuxValue& holder, CJuxValue& parent, std::uint32_t segment,
                std::uint32_t step) {
  CJuxValueArray steps;
  if (HRESULT hr = ReadSteps(walk.path, segment, steps); FAILED(hr)) return hr;
  const CJuxObject attribute = StepAttribute(steps, step);
  if (HRESULT hr = attribute.GetResult(); FAILED(hr)) return hr;
  const bool last_step = step + 1 == steps.GetCount();
  std::uint32_t index = 0;
  const bool index_given = last_step && walk.indices.GetCount() > 2 * segment + 1;
  if (index_given) {
    if (HRESULT hr = ReadIndex(walk.indices, 2 * segment + 1, index); FAILED(hr)) return hr;
  }
  if (!last_step) return Descend(walk, holder, attribute, 0, segment, step + 1);
  if (segment + 1 < walk.path.GetCount())
    return Descend(walk, holder, attribute, index, segment + 1, 0);
  if (const CJuxObject lines = NewLineAttribute(walk, segment); EnvShared::IsPresent(lines)) {
    return InsertNewLine(walk, holder, parent, lines, attribute);
  }
  return WriteValues(walk, holder, attribute, index, index_given);
}

}  // namespace

HRESULT StoreInPropertyPath(const CJuxTransaction& transaction, CJuxValue& target,
                            const CJuxValue& values, const CJuxValueArray& path,
                            const CJuxValueArray& indices, PathStoreModes modes) {
  if (path.GetCount() == 0 || indices.GetCount() < path.GetCount() ||
      (modes.new_line && indices.GetCount() < 2)) {
    return E_INVALIDARG;
  }
  const Walk walk{transaction, values, path, indices, modes};
  CJuxValue no_parent;
  return StoreAt(walk, target, no_parent, 0, 0);
}

HRESULT PathHasAggregateStep(const CJuxValueArray& path, bool& found) {
  found = false;
  for (std::uint32_t segment = 0; segment < path.GetCount(); ++segment) {
    const CJuxValueArray steps =
        AggregateGetAggregateList_pathelements(CJuxAggregate::FromValue(path[segment]));
    if (HRESULT hr = steps.GetResult(); FAILED(hr)) return hr;
    for (std::uint32_t step = 0; step < steps.GetCount(); ++step) {
      if (StepAttribute(steps, step).HasClass(*JuxRef_AggregateAttribute()).ToBoolean()) {
        found = true;
        return S_OK;
      }
    }
  }
  return S_OK;
}

}  // namespace MoskObjects
