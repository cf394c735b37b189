/*
 * Bundles the use case's transaction, adapter and data with the shown value into one context.
 */
#include "viewtree/viewusecase.h"

#include "request/appcontrol.h"

ViewProcessContext ViewUseCase::MakeContext(const JuxLib::CJuxValue& shown) const {
  ViewProcessContext context{transaction};
  // Without an adapter the control is null too.
  context.control = adapter != nullptr ? adapter->GetControl() : nullptr;
  context.adapter = adapter;
  context.data = data;
  context.object = shown;
  return context;
}
