#include "posted/checkwalk.h"

#include "forms/grid/layoutitem.h"
#include "h/juxrefs.h"
#include "lists/checks/fieldaccess.h"
#include "posted/linevalues.h"
#include "posted/memberscope.h"
#include "posted/numbereditems.h"
#include "posted/valuechecks.h"
#include "viewcache/readerrors.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/tree/page.h"

#include <string>

using JuxLib::CJuxValue;

namespace {

bool ShowsAggregates(const Item& item) {
  return item.definition.HasClass(*JuxRef_AggregateAttribute()).ToBoolean();
}

HRESULT CheckMembers(Item& item, ViewProcessContext& context, const ItemPreparation& preparation,
                     const std::string& field, bool zoom_back_apply) {
  CJuxValue value;
  if (FAILED(item.LoadAttribute(context, value, nullptr, context.object, true, false))) {
    return S_OK;
  }
  const MemberScope members(context, value.Scalar());
  return CheckItemValues(*item.form_page, context, preparation, field, zoom_back_apply);
}

// The reader's inputs are the items it edits; the access set narrows that
// for the object.
HRESULT CheckValue(Item& item, ViewProcessContext& context, const std::string& field,
                   bool zoom_back_apply) {
  CJuxValue value;
  // A value that cannot be loaded leaves nothing to check.
  if (FAILED(item.LoadAttribute(context, value, nullptr, context.object, true, false))) {
    return S_OK;
  }
  const bool writes = item.write;
  item.write = true;
  FieldAccess access;
  EvaluateFieldAccessSet(access, context, item, context.object, value);
  HRESULT checked = S_OK;
  if (item.write) checked = CheckItemValue(item, context, value, field, zoom_back_apply);
  EndFieldAccess(access);
  item.write = writes;
  return checked;
}

HRESULT CheckItem(Item& item, ViewProcessContext& context, const ItemPreparation& preparation,
                  const std::string& field, bool zoom_back_apply) {
  if (ShowsAggregates(item) && item.IsChangeable(context) &&
      !HasReadErrorFor(context.read_errors, field)) {
    if (const HRESULT deleted = DeleteItemEmptyLines(item, context, zoom_back_apply);
        FAILED(deleted)) {
      return deleted;
    }
  }
  if (item.form_page != nullptr) {
    return CheckMembers(item, context, preparation, field, zoom_back_apply);
  }
  // A field whose posted text was refused still holds its old value: that
  // is not the user's to be told about.
  if (!NeedsValueCheck(item, context) || HasReadErrorFor(context.read_errors, field)) return S_OK;
  return CheckValue(item, context, field, zoom_back_apply);
}

}  // namespace

HRESULT CheckItemValues(Page& page, ViewProcessContext& context, const ItemPreparation& preparation,
                        std::string_view path, bool zoom_back_apply) {
  std::uint32_t position = 0;
  for (auto* node = page.items.GetHead(); node != nullptr; node = node->next) {
    Item& item = *node->element;
    if (!item.active || item.excluded) continue;
    if (const HRESULT prepared = item.PrepareItem(context, preparation, false); FAILED(prepared)) {
      return prepared;
    }
    if (!NumberedItems::IsNumbered(item)) continue;
    const std::string field = std::string(path) + "_" + std::to_string(position++);
    // A label placed above its field is a cell of its own: the field's
    // message goes beside the field's input, not the label.
    if (!item.edit || !item.shown || IsLabelHalf(item)) continue;
    if (const HRESULT checked = CheckItem(item, context, preparation, field, zoom_back_apply);
        FAILED(checked)) {
      return checked;
    }
  }
  return S_OK;
}
