#include "state/findorbuildcachedcontrol.h"

#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "state/mostrecentfirst.h"
#include "wytgui/datetime.h"

#include <algorithm>

namespace {

using JuxLib::CJuxTransaction;

WytGuiBase::DateTime ToTheSecond(const JuxLib::CJuxValue& date) {
  WytGuiBase::DateTime fields;
  if (date.GetTag() == JuxLib::JuxTag::kDateTime) JuxLib::CJuxDateTime::Unpack(date, fields);
  return fields;
}

bool Matches(const CachedControlDefinition& cached, const CJuxTransaction& transaction,
             const CachedControlRequest& request, const JuxLib::CJuxValue& changed) {
  const CachedControlKey& have = cached.key;
  const CachedControlKey& want = request.key;
  if (have.definition.GetID() != want.definition.GetID()) return false;
  if (ToTheSecond(cached.changed) != ToTheSecond(changed)) return false;
  if (have.first_text != want.first_text || have.second_text != want.second_text) return false;
  if (std::find(cached.markers.begin(), cached.markers.end(), request.marker) !=
      cached.markers.end()) {
    return false;
  }
  if (!JuxLib::IsEmptyValue(want.second_object) &&
      !JuxLib::ObjectsEqual(have.second_object, want.second_object, transaction)) {
    return false;
  }
  if (JuxLib::IsEmptyValue(have.dictionary) && JuxLib::IsEmptyValue(want.dictionary)) return true;
  return JuxLib::KernelValuesEqual(have.dictionary, want.dictionary, transaction);
}

}  // namespace

HRESULT FindOrBuildCachedControl(std::list<CachedControlDefinition>& cache,
                                 const CJuxTransaction& transaction,
                                 const CachedControlRequest& request, CachedControl* result) {
  if (result == nullptr) return E_POINTER;
  const JuxLib::CJuxValue changed =
      ObjectGetDateTime_aspectchanged(request.key.definition, transaction);
  const bool cacheable =
      !request.no_cache &&
      !ObjectGetBoolean_nocontrolcache(request.key.second_object, transaction).GetBooleanOr(false);
  if (cacheable) {
    CachedControlDefinition* found =
        FindAndMoveToFront(cache, [&](const CachedControlDefinition& cached) {
          return Matches(cached, transaction, request, changed);
        });
    if (found != nullptr) {
      *result = CachedControl{found, nullptr};
      return S_OK;
    }
  }
  CachedControlDefinition built{request.key, changed, {}};
  if (!cacheable) {
    auto once = std::make_unique<CachedControlDefinition>(std::move(built));
    *result = CachedControl{once.get(), std::move(once)};
    return S_OK;
  }
  cache.push_front(std::move(built));
  *result = CachedControl{&cache.front(), nullptr};
  return S_OK;
}
