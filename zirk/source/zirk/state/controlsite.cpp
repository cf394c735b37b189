#include "state/controlsite.h"

#include "com/comptr.h"
#include "com/objectwithsite.h"

#include <atomic>

namespace {

std::atomic<std::uint64_t> clearings{0};

}  // namespace

std::uint64_t ControlSiteClearings() { return clearings.load(std::memory_order_acquire); }

void ClearControlSite(IUnknown* control) {
  ComPtr<IObjectWithSite> sited;
  if (control != nullptr) control->QueryInterface(IObjectWithSite::kIid, sited.PutVoid());
  if (!sited) return;
  // Counted first: a check made while the site goes cannot hold afterwards.
  clearings.fetch_add(1, std::memory_order_acq_rel);
  sited->SetSite(nullptr);
}
