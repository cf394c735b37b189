// EngineState::SetPostCommitUIParameters and FindUIParameters (declared in
// steps/state/engstate.h) and the use case around the first.
#include "steps/scopes/postcommitui.h"

#include "h/droppedresult.h"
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
HRESULT SetField(CJuxAggregate& entry, const JuxLib::CJuxObject& field, const CJuxValue& value) {
  return entry.SetAttribute(field, JuxLib::CJuxValueArray::FromValues(&value, 1));
}

// A new entry with the first and second parameter, by which entries are
// found.
HRESULT MakeKeyEntry(const CJuxValue& first, const CJuxValue& second, CJuxAggregate& entry) {
  entry = CJuxAggregate::Create(*JuxRef_PostCommitUIEntry());
  HRESULT hr = SetField(entry, *JuxRef_postcommituifirst(), first);
  if (SUCCEEDED(hr)) hr = SetField(entry, *JuxRef_postcommituisecond(), second);
  return hr;
}

}  // namespace

HRESULT EngineState::SetPostCommitUIParameters(const CJuxValue& first, const CJuxValue& second,
                                               const CJuxValue& third) {
  CZIRKControl* control = app_control_.DataControl();
  if (control == nullptr) return S_OK;
  CJuxValue entries = control->PostCommitUIList();
  CJuxAggregate entry;
  if (const HRESULT hr = MakeKeyEntry(first, second, entry); FAILED(hr)) return hr;
  const std::int32_t found = JuxLib::JuxFindAggregate(entries, entry, transaction_);
  const std::uint32_t index =
      found >= 0 ? static_cast<std::uint32_t>(found) : entries.GetValueCount();
  if (found >= 0) entry = CJuxAggregate::FromValue(JuxLib::GetListElement(entries, index));
  if (const HRESULT hr = SetField(entry, *JuxRef_postcommituithird(), third); FAILED(hr)) return hr;
  JuxLib::SetListElement(entries, entry, index);
  control->PostCommitUIList() = entries;
  control->PostCommitUIDepth() = JuxLib::CJuxInteger::FromInt64(index_path_.GetValueCount());
  return S_OK;
}

void EngineState::FindUIParameters(CJuxValue& first, CJuxValue& second, CJuxValue& third) {
  CJuxAggregate entry;
  const HRESULT made = MakeKeyEntry(first, second, entry);
  // An entry that cannot be made finds nothing.
  DropResult("making the key of the UI parameters", made);
  const CJuxValue entries = app_control_.GetUIParameterList();
  const std::int32_t found =
      SUCCEEDED(made) ? JuxLib::JuxFindAggregate(entries, entry, transaction_) : -1;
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
