/*
 * Adapts two kernel calls to the path walkers GetValueByUIPath and SetPathValue. Both reject a
 * null method or transaction, read parameters 1 to 3 in the same way and start the walk at
 * position 0. The get call carries its values back in parameter 4, while the set call only reads
 * parameters 4 and 5.
 */
#include "generation/valuepaths/pathvalueusecases.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/pathvalue.h"
#include "juxlib/juxruntime.h"
#include "juxlib/valuetype.h"

using JuxLib::CJuxMethod;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

// The start value, read as its parameter is typed, and the UI path with its
// index list.
struct PathArguments {
  CJuxValue start;
  CJuxValue ui_path;
  CJuxValue indices;
};

PathArguments ReadPathArguments(const CJuxMethod& method) {
  PathArguments arguments;
  arguments.start =
      JuxLib::GetParameterValue(method, 1, JuxLib::GetParameterTypeDefinition(method, 1));
  arguments.ui_path = JuxLib::GetParameter(method, 2);
  arguments.indices = JuxLib::GetParameter(method, 3, *JuxRef_IntegerList());
  return arguments;
}

}  // namespace

OVT_EXPORT HRESULT OVTZIRKUIGetPathValue(CJuxObject*, CJuxTransaction* transaction,
                                         CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr) return E_POINTER;
  const PathArguments arguments = ReadPathArguments(*method);
  JuxLib::CJuxRuntime::BootStatic();
  // Starts as an empty list, so a walk that adds nothing still gives parameter 4 a list to carry.
  CJuxValue result = JuxLib::CJuxValueArray();
  CJuxValue equal_flag;
  const HRESULT status = GetValueByUIPath(*transaction, arguments.start, result, arguments.ui_path,
                                          arguments.indices, 0, 0, equal_flag, nullptr);
  // Written before the status is returned, so a failed walk fills parameter 4 too. The type comes
  // from the result, not from the parameter's definition.
  JuxLib::SetParameter(*method, 4, JuxLib::JuxGetType(result), result);
  return status;
}

OVT_EXPORT HRESULT OVTZIRKUISetPathValue(CJuxObject*, CJuxTransaction* transaction,
                                         CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr) return E_POINTER;
  PathArguments arguments = ReadPathArguments(*method);
  JuxLib::CJuxValueArray values;
  // Values that cannot be taken as a list end the call before the walk, so nothing is stored.
  if (const HRESULT read = values.Assign(
          JuxLib::GetParameter(*method, 4, JuxLib::GetParameterTypeDefinition(*method, 4)));
      FAILED(read)) {
    return read;
  }
  // Non-zero integers and enumerations count as true.
  const bool replace = JuxLib::GetParameterValue(*method, 5).ToBoolean();
  JuxLib::CJuxRuntime::BootStatic();
  return SetPathValue(*transaction, arguments.start, values, arguments.ui_path, arguments.indices,
                      replace, 0, 0);
}
