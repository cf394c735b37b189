// The value view of one object. Least form: the page that names the object.
#include "viewcache/valueview.h"

#include "request/appcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/lookup/valueviewwriter.h"

HRESULT WriteValueView(AppView&, ViewProcessContext& context,
                       const JuxLib::CJuxValue& second_object,
                       const WytGuiBase::AnsiStr& first_text,
                       const WytGuiBase::AnsiStr& second_text, const JuxLib::CJuxValue& values) {
  if (context.adapter == nullptr) return E_POINTER;
  return GetValueViewHelper(context.transaction, context.object, *context.adapter, second_object,
                            first_text.View(), second_text.View(), values);
}
