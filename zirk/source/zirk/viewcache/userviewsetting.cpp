/*
 * Answers from a list kept in the context: the first call filters the user environment's settings
 * down to those of this view, and each call then searches that list for the shown object.
 */
#include "h/droppedresult.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "viewcache/viewprocesscontext.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

CJuxValue ViewProcessContext::FindUserViewSetting(const CJuxValue& shown) {
  if (!user_view_settings_read) {
    // Set before the read, so a user without settings for the view costs one read, not one per
    // call.
    user_view_settings_read = true;
    CJuxValueArray kept;
    const CJuxValueArray settings = ObjectGetAggregateList_envviewsettings(
        JuxLib::CJuxRuntime::GetCurrentUserEnvironment(), transaction);
    for (std::uint32_t i = 0; i < settings.GetCount(); ++i) {
      const CJuxAggregate setting = CJuxAggregate::FromValue(settings[i]);
      // A blank view keeps nothing, and the list is built once, so `view` has to be set before the
      // first call.
      if (JuxLib::HasValue(view) &&
          JuxLib::KernelValuesEqual(AggregateGetObject_viewsettingview(setting), view,
                                    transaction)) {
        DropResult("keeping a view setting of the user", kept.Append(setting));
      }
    }
    user_view_settings = kept;
  }
  for (const CJuxValue* entry = CJuxValueArray::GetData(user_view_settings);
       entry != JuxLib::ValueArrayEnd(user_view_settings); ++entry) {
    const CJuxAggregate setting = CJuxAggregate::FromValue(*entry);
    if (JuxLib::KernelValuesEqual(AggregateGetObject_viewsettingobject(setting), shown,
                                  transaction)) {
      return setting.GetAttributeValue(*JuxRef_viewsettingvalue(), 0);
    }
  }
  return CJuxValue();
}
