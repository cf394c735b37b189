// The building of an application view from its definition.
#include "viewtree/cacheappviewguard.h"
#include "viewtree/viewsetup.h"

namespace {

// A set-up started for the cache records into the lists of the view it
// builds.
void RecordIntoView(ViewSetup& setup, CacheAppViewGuard& view) {
  if (setup.passed == nullptr) setup.passed = &view.passed;
  if (setup.failed == nullptr) setup.failed = &view.failed;
}

}  // namespace

HRESULT ProcessApplicationViewView(ViewSetup& setup, CacheAppViewGuard& view, bool, AppView*,
                                   std::uint32_t) {
  RecordIntoView(setup, view);
  view.view_definition = setup.view_definition;
  return S_OK;
}

HRESULT BuildAppView(ViewSetup& setup, CacheAppViewGuard& view, std::uint64_t) {
  return ProcessApplicationViewView(setup, view, true, nullptr, setup.flags);
}
