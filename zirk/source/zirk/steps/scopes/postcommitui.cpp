// EngineState::SetPostCommitUIParameters and FindUIParameters (declared in
// steps/state/engstate.h) and the use case around the first.
#include "steps/scopes/postcommitui.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxfindaggregate.h"
#include "juxlib/valueconvert.h"
#include "state/enginestatecache.h"
#include "steps/state/engstate.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;

namespace {

// Sets a field of an entry: the first, second or third parameter.
void SetField(CJuxAggregate& entry, const JuxLib::CJuxObject& field, const CJuxValue& value) {
  entry.SetAttribute(field, JuxLib::CJuxValueArray::FromValues(&value, 1));
}

}  // namespace

HRESULT EngineState::SetPostCommitUIParameters(const CJuxValue& first, const CJuxValue& second,
                                               const CJuxValue& third) {
  CZIRKControl* control = app_control_.DataControl();
  if (control == nullptr) return S_OK;
  CJuxValue entries = control->PostCommitUIList();
  CJuxAggregate entry = CJuxAggregate::Create(*JuxRef_PostCommitUIEntry());
  SetField(entry, *JuxRef_postcommituifirst(), first);
  SetField(entry, *JuxRef_postcommituisecond(), second);
  const std::int32_t found = JuxLib::JuxFindAggregate(entries, entry, transaction_);
  const std::uint32_t index =
      found >= 0 ? static_cast<std::uint32_t>(found) : entries.GetValueCount();
  if (found >= 0) entry.Assign(JuxLib::GetListElement(entries, index));
  SetField(entry, *JuxRef_postcommituithird(), third);
  JuxLib::SetListElement(entries, entry, index);
  control->PostCommitUIList() = entries;
  control->PostCommitUIDepth() = JuxLib::CJuxInteger::FromInt64(index_path_.GetValueCount());
  return S_OK;
}

void EngineState::FindUIParameters(CJuxValue& first, CJuxValue& second, CJuxValue& third) {
  CJuxAggregate entry = CJuxAggregate::Create(*JuxRef_PostCommitUIEntry());
  SetField(entry, *JuxRef_postcommituifirst(), first);
  SetField(entry, *JuxRef_postcommituisecond(), second);
  const CJuxValue entries = app_control_.GetUIParameterList();
  const std::int32_t found = JuxLib::JuxFindAggregate(entries, entry, transaction_);
  if (found < 0) {
    first = second = third = CJuxValue();
    return;
  }
  third = JuxLib::CJuxAggregate::FromValue(
              JuxLib::GetListElement(entries, static_cast<std::uint32_t>(found)))
              .GetAttributeValue(*JuxRef_postcommituithird(), 0);
}

OVT_EXPORT HRESULT OVTZIRKSetPostCommitUIParameters(JuxLib::CJuxObject*, JuxLib::CJuxTransaction*,
                                                    JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  EngineState* state = GetEngineStateCache()->top;
  // The kernel asks from anywhere; with no request there is no answer the
  // entry could follow.
  if (state == nullptr) return S_OK;
  return state->SetPostCommitUIParameters(JuxLib::GetParameterValue(*method, 1),
                                          JuxLib::GetParameterValue(*method, 2),
                                          JuxLib::GetParameterValue(*method, 3));
}
