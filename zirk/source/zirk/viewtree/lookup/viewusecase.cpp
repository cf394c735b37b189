/*
 * Builds a new context by value on each call, so the use case itself stays unchanged.
 */
#include "viewtree/lookup/viewusecase.h"

#include "request/appcontrol.h"

ViewProcessContext ViewUseCase::MakeContext(const JuxLib::CJuxValue& shown) const {
  ViewProcessContext context(nullptr, transaction, adapter, 0, JuxLib::CJuxValue(),
                             JuxLib::CJuxValue(), JuxLib::CJuxValue());
  context.data = data;
  context.object = shown;
  return context;
}
