#include "lists/objectactionoptions.h"

#include "framework/objectoptions.h"
#include "h/juxrefs.h"
#include "juxlib/uictx.h"

HRESULT WriteObjectActionOptions(UICtx& context, const JuxLib::CJuxTransaction& transaction,
                                 const JuxLib::CJuxValue& object, const JuxLib::CJuxValue& previous,
                                 const JuxLib::CJuxValue& view, JuxLib::CJuxValue* options,
                                 std::int32_t) {
  const JuxLib::CJuxObject target = JuxLib::CJuxObject::FromValue(object);
  if (!JuxLib::HasValue(target) ||
      !ObjectGetBoolean_breadcrumbflag(target, transaction).ToBoolean()) {
    return S_OK;
  }
  if (FAILED(
          ObjectCallAction_GetObjectActionOptions(target, transaction, previous, view, *options))) {
    return S_OK;
  }
  return WriteObjectOptions(context, *options);
}
