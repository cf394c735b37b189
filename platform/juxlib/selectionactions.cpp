/*
 * Produces, filters and orders the lists behind a pick list, working on numbered call parameters.
 * Each handler reads its inputs, builds a result list and writes it back with SetParameter,
 * returning the first failing HRESULT it meets. Filtering is delegated to JuxTools, and ordering
 * to a JuxTools sort for which PropertySort supplies the text to compare. The handlers share no
 * state of their own.
 */
#include "juxlib/selectionactions.h"

#include "h/juxvaluearray.h"
#include "juxlib/juxtoolsallowed.h"
#include "juxlib/juxtoolssort.h"
#include "juxlib/kernelerror.h"
#include "juxlib/metamodel.h"
#include "juxlib/method.h"
#include "juxlib/store.h"
#include "juxlib/valueconvert.h"

#include <string>

namespace JuxLib {
namespace {

// Parameter positions, counted from 1. They belong to one action each, so the same number has
// several meanings: 3 is the limit, the list to filter or the property, depending on the handler.
constexpr std::uint32_t kAttributeParameter = 1;
constexpr std::uint32_t kLimitParameter = 3;
constexpr std::uint32_t kOfferedParameter = 4;
constexpr std::uint32_t kFilteredParameter = 3;
constexpr std::uint32_t kOrderedParameter = 1;
constexpr std::uint32_t kAscendingParameter = 2;
constexpr std::uint32_t kPropertyParameter = 3;
constexpr std::uint32_t kOrderOutParameter = 5;

HRESULT SelectableObjects(ActionContext& call) {
  const CJuxObject attribute =
      CJuxObject::FromValue(GetParameterValue(call.method, kAttributeParameter));
  if (!HasValue(attribute)) return RaiseKernelError(Meta::kErrNoAttribute);
  const CJuxObject type = CJuxObject::FromValue(
      attribute.GetAttributeValue(call.transaction, Store::Get().MakeObject(Meta::kAttrType)));
  CJuxValueArray offered;
  // An attribute whose type is missing or is not a class skips the loop and still succeeds, with
  // an empty list.
  if (HasValue(type) && type.HasClass(Store::Get().MakeObject(Meta::kObjectClass)).ToBoolean()) {
    const Store& store = Store::Get();
    const std::int64_t limit = GetParameterValue(call.method, kLimitParameter).ToInteger();
    for (const ObjectId id : store.GetObjectsOfClass(call.transaction, type.GetID(), true)) {
      // The limit counts objects already accepted, not ids looked at. With a limit of 2 and four
      // ids of which the first is unreadable, the second and third are offered and the loop stops
      // at the fourth. A limit of 0 or below never stops it.
      if (limit > 0 && offered.GetCount() >= limit) break;
      const CJuxObject object = store.MakeObject(id);
      if (!object.CheckAccess(call.transaction, store.MakeObject(Meta::kRightRead), false)
               .ToBoolean()) {
        continue;
      }
      if (const HRESULT hr = offered.Append(object); FAILED(hr)) return hr;
    }
  }
  return SetParameter(call.method, kOfferedParameter, CJuxObject(),
                      CJuxValueArray::FromObjects(offered.GetData(), offered.GetCount()));
}

HRESULT FilterSelectableObjects(ActionContext& call) {
  // The list is filtered in a local value and written back only on success, so a failing filter
  // never reaches the SetParameter below.
  CJuxValue objects = GetParameter(call.method, kFilteredParameter);
  if (const HRESULT hr = JuxTools::FilterAllowedObjects(call.transaction, objects, CJuxValue(),
                                                        CJuxValue(), 2, nullptr, CJuxValue());
      FAILED(hr)) {
    return hr;
  }
  return SetParameter(call.method, kFilteredParameter, CJuxObject(), objects);
}

// Aggregates sorted by the text of one property.
class PropertySort : public JuxTools::JuxSortStr {
 public:
  explicit PropertySort(const CJuxObject& property) : property_(property) {}

 protected:
  // The sort key the base class asks for. A value that is no aggregate gives the empty text
  // instead of failing, so one odd entry does not stop the whole ordering.
  std::string GetText(const CJuxValue& value) const override {
    const CJuxAggregate aggregate = CJuxAggregate::FromValue(value);
    if (!HasValue(aggregate)) return {};
    return CJuxString::ToString(CJuxString::FromValue(aggregate.GetAttributeValue(property_, 0)));
  }

 private:
  CJuxObject property_;
};

HRESULT OrderByProperty(ActionContext& call) {
  const CJuxObject property =
      CJuxObject::FromValue(GetParameterValue(call.method, kPropertyParameter));
  PropertySort sort(property);
  // Init has to load the list before Sort can run, and GetSorted is read only after both
  // succeeded.
  HRESULT hr = sort.Init(GetParameter(call.method, kOrderedParameter));
  if (SUCCEEDED(hr))
    hr = sort.Sort(GetParameterValue(call.method, kAscendingParameter).ToBoolean());
  if (FAILED(hr)) return hr;
  const CJuxValueArray ordered = sort.GetSorted();
  // The sorted list replaces the input in parameter 1. Parameter 5 is written only if that worked,
  // so the caller gets the first error.
  hr = SetParameter(call.method, kOrderedParameter, CJuxObject(),
                    CJuxValueArray::FromAggregates(ordered.GetData(), ordered.GetCount()));
  if (SUCCEEDED(hr))
    hr = SetParameter(call.method, kOrderOutParameter, CJuxObject(), CJuxValueArray());
  return hr;
}

}  // namespace

void RegisterSelectionActions(ActionRegistry& registry) {
  registry.BindBuiltIn(kActionSelectableObjects, SelectableObjects);
  registry.BindBuiltIn(kActionFilterSelectableObjects, FilterSelectableObjects);
  registry.BindBuiltIn(kActionOrderByProperty, OrderByProperty);
}

}  // namespace JuxLib
