/*
 * Binds a view pair on construction and rebinds the replaced one on destruction, so nested scopes
 * must end in reverse order.
 */
#include "viewcache/viewpagescope.h"

#include "viewcache/viewprocesscontext.h"

ViewPageScope::ViewPageScope(ViewProcessContext& context, IEngineViewScope* view) {
  if (context.engine_service == nullptr) return;
  context.engine_service->QueryInterface(IEngineViewBinding::kIid, service_.PutVoid());
  if (service_) saved_ = service_->BindView({view, &context});
}

ViewPageScope::~ViewPageScope() {
  if (service_) service_->BindView(saved_);
}
