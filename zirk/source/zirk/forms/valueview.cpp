// The value view of one object. Least form: the value's container is taken
// from the view's bounded cache (made on first use), and the page names the
// object.
#include "viewcache/valueview.h"

#include "request/appcontrol.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/lookup/valueviewwriter.h"
#include "viewtree/tree/appview.h"

HRESULT WriteValueView(AppView& view, ViewProcessContext& context,
                       const JuxLib::CJuxValue& second_object,
                       const WytGuiBase::AnsiStr& first_text,
                       const WytGuiBase::AnsiStr& second_text, const JuxLib::CJuxValue& values) {
  if (context.adapter == nullptr) return E_POINTER;
  if (view.value_views.Find(second_object, first_text.View(), second_text.View()) == nullptr) {
    return E_OUTOFMEMORY;
  }
  return GetValueViewHelper(context.transaction, context.object, *context.adapter, second_object,
                            first_text.View(), second_text.View(), values);
}
