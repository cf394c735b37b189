#include "state/featurecontrolcache.h"

#include "com/cocreate.h"
#include "com/comptr.h"
#include "state/controlclassid.h"
#include "state/mostrecentfirst.h"

namespace {

// The control interface a control class is created for, and the view query.
constexpr GUID kIidControl = {
    0x99BE1A0A, 0xF4BB, 0x4E1E, {0xBA, 0xDD, 0x68, 0x35, 0xEC, 0x96, 0x95, 0x8F}};
constexpr GUID kIidViewQuery = {
    0x40738838, 0x235E, 0x4317, {0xAD, 0x5A, 0xF8, 0xC0, 0xB1, 0xB4, 0xF5, 0xBF}};

// Whether a control of `clsid` can be created without offering the view
// query: false then; true when it offers it or cannot be created.
bool OffersViewQuery(const CLSID& clsid) {
  ComPtr<IUnknown> control;
  if (FAILED(
          CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, kIidControl, control.PutVoid()))) {
    return true;
  }
  ComPtr<IUnknown> query;
  return SUCCEEDED(control->QueryInterface(kIidViewQuery, query.PutVoid()));
}

}  // namespace

FeatureEntry& FeatureControlCache::Lookup(std::string_view prog_id) {
  FeatureEntry* found = FindAndMoveToFront(
      entries_, [&](const FeatureEntry& entry) { return entry.prog_id == prog_id; });
  if (found != nullptr) return *found;
  FeatureEntry entry{std::string(prog_id)};
  CLSID clsid = GUID_NULL;
  if (FAILED(ResolveControlClassId(prog_id, &clsid)))
    return entries_.emplace_back(std::move(entry));
  entry.registered = true;
  entry.offers_view_query = OffersViewQuery(clsid);
  return entries_.emplace_back(std::move(entry));
}

EngineCacheRef<FeatureControlCache> GetFeatureControlCache() {
  return GetEngineCache<FeatureControlCache>();
}
