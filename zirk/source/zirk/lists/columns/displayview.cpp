/*
 * Settles what a list shows before it is written: its columns, its definition object and the
 * display kind of its item. PrepareDisplayView picks the stored setting, replaces it with the
 * simple definition in a widget, and hands the result to PrepareDisplayKind. That function fixes
 * the item's value kind first, because the in-place state and the kind's text are both derived
 * from it. Failures on the way are dropped rather than returned, so the list is still shown with
 * what could be read.
 */
#include "lists/columns/displayview.h"

#include "h/droppedresult.h"
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/listcolumnsettings.h"
#include "h/viewkind.h"
#include "juxlib/valueconvert.h"
#include "lists/columns/searchresultview.h"
#include "lists/context/valuelistcontext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxValue;

namespace {

constexpr std::int64_t kInplaceOption = 18;

bool IsDisplayWidget(const ViewProcessContext& context) {
  return context.value_kind == 7 || IsControlIdPrefixed(context);
}

// The kind the item asks for, else the kind of the setting's selected
// display mode (0: a plain list).
std::int64_t ChosenKind(const Item& item, const CJuxAggregate& setting) {
  // A requested kind ends the choice, even if it is not permitted later. An unknown text such as
  // "xx" parses to 1 and does not fall back to the selected mode.
  if (JuxLib::HasValue(item.requested_display_kind)) {
    return ParseViewKind(JuxLib::CJuxString::ConvertToString(item.requested_display_kind.Scalar()));
  }
  const CJuxAggregate mode =
      SelectDisplayMode(setting.GetAttribute(*JuxRef_displaymodes()), nullptr);
  const std::int64_t kind = mode.GetAttributeValue(*JuxRef_modekind(), 0).ToInteger();
  // A kind without an abbreviation has no display of its own and counts as the plain list, 0.
  return *GetValueKindAbbreviation(kind) != '\0' ? kind : 0;
}

// An empty list of permitted kinds permits none, which leaves the item plain.
bool IsPermitted(const ViewProcessContext& context, std::int64_t kind) {
  return JuxLib::ValueArrayFindInteger(context.permitted_display_kinds,
                                       JuxLib::CJuxInteger::FromInt64(kind),
                                       0) != JuxLib::kNotFound;
}

void PrepareInplaceState(const Item& item, ViewProcessContext& context) {
  // The check stands first because it also sets the context's two search-result flags anew, which
  // must happen for each kind of view.
  if (CheckSearchResultView(context) &&
      !(HasOption31(item.settings) && ReadUserFlagSetting(context))) {
    context.inplace_permitted = false;
    return;
  }
  const std::string_view kind = GetValueKindAbbreviation(item.value_kind);
  context.inplace_state = context.HasDispatcherOption(kInplaceOption) && item.inplace_option &&
                          item.IsWritable() && kind != "cv" && kind != "tn";
}

}  // namespace

void PrepareDisplayKind(Item& item, ViewProcessContext& context, const CJuxAggregate& setting) {
  // An item that offers no display kinds keeps its value kind, and the context's in-place state is
  // left alone as well.
  if (!item.display_kinds) return;
  if (IsDisplayWidget(context)) {
    item.value_kind = 0;
  } else {
    CJuxValue state;
    DropResult("computing the list's state", item.GetState(&context, &state));
    const std::int64_t kind = ChosenKind(item, setting);
    // With 2 and 6 permitted, a chosen 6 stays 6; with only 2 permitted it becomes 0, not the next
    // best mode.
    item.value_kind = kind != 0 && IsPermitted(context, kind) ? kind : 0;
  }
  PrepareInplaceState(item, context);
  item.current_value_reference =
      JuxLib::CJuxString::FromCStr(GetValueKindAbbreviation(item.value_kind));
}

HRESULT ValueListContext::PrepareDisplayView(ViewProcessContext& view_context) {
  TimedEvent timed = TimeEngineOperation<kEventValueListContextPrepareDisplayView>();
  if (timed.Wanted() && item != nullptr) {
    const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(view_context.object.Scalar());
    timed.BeginObjects({object.GetID(), object.GetClass().GetID(), item->definition.GetID()});
  }
  if (item == nullptr) return S_OK;
  // Settings that are already there are used as they are; the item is asked only when there are
  // none.
  if (!JuxLib::HasValue(list_settings)) {
    DropResult("reading the list's settings", item->GetState(&view_context, &list_settings));
  }
  const JuxLib::CJuxDictionary stored = JuxLib::CJuxDictionary::FromValue(list_settings.Scalar());
  CJuxAggregate setting = SelectStoredColumnSetting(transaction, stored, {}, item->definition);
  CJuxValue fuzzy = fuzzy_column_settings;
  GetStoredColumns(transaction, stored, "columnsfuzzy", item->definition, fuzzy);
  DropResult("keeping the fuzzy columns", fuzzy_column_settings.AssignOrEmpty(fuzzy));
  DropResult("keeping the columns",
             column_settings.AssignOrEmpty(setting.GetAttribute(*JuxRef_viewcolumns())));
  if (!item->column_items) definition_object = setting.GetAttributeValue(*JuxRef_filterobject(), 0);
  if (IsDisplayWidget(view_context) && JuxLib::HasValue(item->simple_column_definition)) {
    // From here on `setting` is the simple definition, so its object is the one compared below,
    // against the stored setting's object kept above.
    setting = item->simple_column_definition;
    DropResult("keeping the simple columns",
               column_settings.AssignOrEmpty(setting.GetAttribute(*JuxRef_viewcolumns())));
    const CJuxValue defined = setting.GetAttributeValue(*JuxRef_filterobject(), 0);
    if (!item->column_items && JuxLib::HasValue(defined) &&
        !(JuxLib::CJuxObject::FromValue(defined) ==
          JuxLib::CJuxObject::FromValue(definition_object.Scalar()))) {
      // Another definition object replaces the stored one, so the change is flagged and the row
      // count is taken anew from the objects at hand.
      definition_changed = true;
      definition_object = defined;
      row_count = objects.GetCount();
    }
  }
  // A list whose attribute is marked as filtered is plain whatever was requested or selected, and
  // the in-place state is not worked out for it.
  if (ObjectGetBoolean_listfiltered(item->definition, transaction).ToBoolean()) {
    item->value_kind = 0;
  } else {
    PrepareDisplayKind(*item, view_context, setting);
  }
  return S_OK;
}
