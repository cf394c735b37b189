// The property-path use cases (pathusecases.h).
#include "envshared/kernelcalls.h"
#include "envshared/kernelvalues.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/pathvalue.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "paths/flattenpath.h"
#include "paths/pathusecases.h"
#include "wytgui/numbers.h"
#include "wytgui/textiterator.h"

#include <string>

using JuxLib::CJuxValue;

namespace {

// Transaction variables of the kernel's component JUX.1.1.1.8 that a
// flattened path goes into.
constexpr std::uint32_t kPathDefinitionsVariable = 15;
// Belongs to the definitions in variable 15: both lists come from one call of FlattenPropertyPath,
// so they have to be replaced together.
constexpr std::uint32_t kPathIndicesVariable = 16;

// A path element of one step, whose attribute definition is the object of
// `address`; appended whatever the kernel makes of the address.
HRESULT AppendElement(JuxLib::CJuxValueArray& path, const std::string& address) {
  JuxLib::CJuxAggregate step = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_UIPathElement());
  JuxLib::CJuxAggregate element = JuxLib::CJuxRuntime::CreateAggregate(*JuxRef_UIPath());
  DropResult(
      "naming the step's attribute",
      AggregateSet_pathattribute(step, JuxLib::CJuxRuntime::GetObjectA(address.c_str(), true)));
  DropResult("setting the element's step", AggregateSet_pathelements(element, step));
  // The setters' failures are dropped above so that each address still takes its place in the
  // path. Leaving an element out would shift the later ones against the indices.
  return path.Append(element);
}

CJuxValue ReadPath(const JuxLib::CJuxMethod& method, std::uint32_t index) {
  return JuxLib::GetParameter(method, index, *JuxRef_UIPath());
}

CJuxValue ReadIndices(const JuxLib::CJuxMethod& method, std::uint32_t index) {
  return JuxLib::GetParameter(method, index, *JuxRef_IntegerList());
}

}  // namespace

// Splits the two texts independently of each other. Nothing here compares their lengths, so a path
// can go out with more or fewer indices than elements.
OVT_MOSK_USE_CASE(OVTMOSKGetPropertyPathFromString) {
  if (method == nullptr) return E_POINTER;
  if (const HRESULT booted = JuxLib::CJuxRuntime::BootStatic(); FAILED(booted)) return booted;
  const std::string addresses = EnvShared::ReadTextParameter(*method, 1).GetChars();
  const std::string index_text = EnvShared::ReadTextParameter(*method, 2).GetChars();
  JuxLib::CJuxValueArray path;
  JuxLib::CJuxValueArray indices;
  // An empty text skips the loop and goes out as an empty list, whatever the iterator would make
  // of a text without slices. The index text below is treated the same way.
  if (!addresses.empty()) {
    WytGuiBase::SliceIterator slices(addresses, "|");
    while (slices.ToNext()) {
      DropResult("adding a path element", AppendElement(path, std::string(slices.GetSlice())));
    }
  }
  if (!index_text.empty()) {
    WytGuiBase::SliceIterator slices(index_text, "|");
    while (slices.ToNext()) {
      int number = 0;
      // A nonzero return means the slice is no number. The index is then set to 0 and still
      // appended, so later indices keep their positions: "0|x|3" gives 0, 0, 3.
      if (WytGuiBase::Str2Int(slices.GetSlice(), number) != 0) number = 0;
      DropResult("adding an index",
                 indices.Append(CJuxValue::InitWithPayload(JuxLib::JuxTag::kInteger, number)));
    }
  }
  DropResult("writing the path", JuxLib::SetParameter(*method, 3, *JuxRef_UIPath(), path));
  DropResult("writing the indices",
             JuxLib::SetParameter(*method, 4, *JuxRef_IntegerList(), indices));
  return S_OK;
}

OVT_MOSK_USE_CASE(OVTMOSKGetValuesFromPath) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  if (const HRESULT booted = JuxLib::CJuxRuntime::BootStatic(); FAILED(booted)) return booted;
  CJuxValue values;
  CJuxValue equal;
  // A walk that fails does not end the call. Whatever `values` holds by then is written, and the
  // caller gets the status of that write.
  DropResult("walking the path",
             GetValueByUIPath(*transaction, *object, values, ReadPath(*method, 1),
                              ReadIndices(*method, 2), 0, 0, equal, nullptr));
  return JuxLib::SetParameter(*method, 3, *JuxRef_ObjectList(), values);
}

OVT_MOSK_USE_CASE(OVTMOSKSetAttrPathAndIndex) {
  if (transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxValue path = ReadPath(*method, 1);
  const CJuxValue indices = ReadIndices(*method, 2);
  if (path.GetValueCount() == 0 || indices.GetValueCount() == 0) return S_OK;
  JuxLib::CJuxValueArray definitions;
  JuxLib::CJuxValueArray value_indices;
  // Flattening goes into local lists first, so a path that does not flatten leaves both
  // transaction variables as they were.
  if (FAILED(MoskPaths::FlattenPropertyPath(path, indices, definitions, value_indices))) {
    return S_OK;
  }
  // The definitions go first; if storing them fails, the indices are not attempted and the failure
  // is returned.
  if (const HRESULT stored = transaction->SetVariable(
          *JuxRef_TxVarKernel(), kPathDefinitionsVariable, *JuxRef_ObjectList(), definitions);
      FAILED(stored)) {
    return stored;
  }
  return transaction->SetVariable(*JuxRef_TxVarKernel(), kPathIndicesVariable,
                                  *JuxRef_IntegerList(), value_indices);
}

OVT_MOSK_USE_CASE(OVTMOSKCorrectPropertyDefinition) {
  if (method == nullptr) return E_POINTER;
  // Starts as the caller's own object. Each check below that does not hold leaves it so, and the
  // write at the end then returns the same object.
  CJuxValue corrected = JuxLib::GetParameterValue(*method, 1, *JuxRef_ObjectRef());
  const CJuxValue path = ReadPath(*method, 2);
  // The index list merely has to be non-empty; its numbers are not used. The check on the path
  // also keeps the unsigned count - 1 below from wrapping around at 0.
  if (path.GetValueCount() != 0 && ReadIndices(*method, 3).GetValueCount() != 0) {
    JuxLib::CJuxAggregate last;
    const CJuxValue* elements = JuxLib::CJuxValueArray::GetData(path);
    if (SUCCEEDED(last.Assign(elements[path.GetValueCount() - 1]))) {
      const JuxLib::CJuxValueArray steps = AggregateGetAggregateList_pathelements(last);
      JuxLib::CJuxAggregate step;
      // The last step of the last element decides. The count is tested first, so an element
      // without steps is never indexed.
      if (steps.GetValueCount() != 0 && SUCCEEDED(step.Assign(JuxLib::CJuxValueArray::GetData(
                                            steps)[steps.GetValueCount() - 1]))) {
        const JuxLib::CJuxObject definition = AggregateGetObject_pathattribute(step);
        // A step whose attribute is missing must not replace the caller's object with a blank one.
        if (EnvShared::IsPresent(definition)) corrected = definition;
      }
    }
  }
  return JuxLib::SetParameter(*method, 1, *JuxRef_ObjectRef(), corrected);
}
