// EngineState::SetPostCommitUIParameters (declared in steps/engstate.h) and
// the use case around it.
#include "steps/postcommitui.h"

#include "h/juxvaluearray.h"
#include "h/kernelobject.h"
#include "juxlib/juxfindaggregate.h"
#include "juxlib/valueconvert.h"
#include "state/enginestatecache.h"
#include "steps/engstate.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::MakeId;

namespace {

// The entry type and its fields: the first, second and third parameter.
constexpr JuxLib::ObjectId kEntryType = MakeId(1001, 156368);
constexpr JuxLib::ObjectId kFirst = MakeId(1001, 156260);
constexpr JuxLib::ObjectId kSecond = MakeId(1001, 156261);
constexpr JuxLib::ObjectId kThird = MakeId(1001, 156262);

template <JuxLib::ObjectId kField>
void SetField(CJuxAggregate& entry, const CJuxValue& value) {
  entry.SetAttribute(CachedKernelObject<kField>(), JuxLib::CJuxValueArray::FromValues(&value, 1));
}

}  // namespace

HRESULT EngineState::SetPostCommitUIParameters(const CJuxValue& first, const CJuxValue& second,
                                               const CJuxValue& third) {
  CZIRKControl* control = app_control_.DataControl();
  if (control == nullptr) return S_OK;
  CJuxValue entries = control->PostCommitUIList();
  CJuxAggregate entry = CJuxAggregate::Create(CachedKernelObject<kEntryType>());
  SetField<kFirst>(entry, first);
  SetField<kSecond>(entry, second);
  const std::int32_t found = JuxLib::JuxFindAggregate(entries, entry, transaction_);
  const std::uint32_t index =
      found >= 0 ? static_cast<std::uint32_t>(found) : entries.GetValueCount();
  if (found >= 0) entry.Assign(JuxLib::GetListElement(entries, index));
  SetField<kThird>(entry, third);
  JuxLib::SetListElement(entries, entry, index);
  control->PostCommitUIList() = entries;
  control->PostCommitUIDepth() = JuxLib::CJuxInteger::FromInt64(index_path_.GetValueCount());
  return S_OK;
}

OVT_EXPORT HRESULT OVTZIRKSetPostCommitUIParameters(JuxLib::CJuxObject*, JuxLib::CJuxTransaction*,
                                                    JuxLib::CJuxMethod* method) {
  if (method == nullptr) return E_POINTER;
  EngineState* state = GetEngineStateCache().top;
  if (state == nullptr) return E_UNEXPECTED;
  return state->SetPostCommitUIParameters(JuxLib::GetParameterValue(*method, 1),
                                          JuxLib::GetParameterValue(*method, 2),
                                          JuxLib::GetParameterValue(*method, 3));
}
