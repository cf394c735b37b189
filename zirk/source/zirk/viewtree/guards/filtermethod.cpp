/*
 * Finds a method, fills in its parameters and runs it, stopping at the first failure, so a method
 * with only some of its parameters set is not run.
 */
#include "viewtree/guards/filtermethod.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/method.h"

HRESULT CallFilterMethod(const JuxLib::CJuxObject& caller,
                         const JuxLib::CJuxTransaction& transaction,
                         const JuxLib::CJuxObject& definition,
                         std::initializer_list<FilterParameter> parameters,
                         JuxLib::CJuxMethod* method) {
  *method = JuxLib::GetMethod(caller, transaction, definition);
  if (FAILED(method->GetStatus())) return method->GetStatus();
  for (const FilterParameter& parameter : parameters) {
    const HRESULT set =
        JuxLib::SetParameter(*method, parameter.index, parameter.type, parameter.value);
    if (FAILED(set)) return set;
  }
  return JuxLib::CallMethod(caller, transaction, *method);
}

JuxLib::CJuxValue OneElementList(const JuxLib::CJuxValue& value) {
  JuxLib::CJuxValueArray list;
  DropResult("listing a filter argument", list.Append(value.Scalar()));
  return list;
}
