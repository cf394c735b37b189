#include "viewtree/inplace/inplaceedititem.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/inplace/inplaceeditform.h"
#include "viewtree/inplace/inplaceitemexpressions.h"
#include "viewtree/item/item.h"
#include "viewtree/tree/columnitem.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The edit item of `definitions` when it can be reused; an outdated one is
// removed and destroyed. Null when there is none to reuse.
Item* ReuseEditItem(Item& container, ViewProcessContext& context,
                    const CJuxValueArray& definitions) {
  ItemContainer& children = container.children;
  children.SetCursor(nullptr);
  while (children.ToNext()) {
    Item* child = children.GetCursor()->element;
    if (child->construction_kind != Item::kEditKind ||
        !(child->attribute_path.definitions == definitions)) {
      continue;
    }
    if (!JuxLib::HasValue(child->inplace_form) || !CheckInplaceEditForm(context, *child)) {
      child->active = true;
      return child;
    }
    delete children.RemoveCurrent();
    return nullptr;
  }
  return nullptr;
}

bool IsForm(const CJuxObject& object) { return object.HasClass(*JuxRef_FormPage()).ToBoolean(); }

// Searches the form pages for the entry of `attribute`; see the header.
void FindEditForm(const CJuxValue& pages, const CJuxObject& attribute, CJuxObject& edit_form,
                  CJuxObject& form, bool& found, bool& known) {
  const std::uint32_t page_count = pages.GetValueCount();
  for (std::uint32_t i = 0; i < page_count && !found; ++i) {
    const CJuxAggregate page = CJuxAggregate::FromValue(CJuxValueArray::GetData(pages)[i]);
    const CJuxValue entries = page.GetAttribute(*JuxRef_formentries());
    for (std::uint32_t k = 0; k < entries.GetValueCount() && !found; ++k) {
      const CJuxAggregate entry = CJuxAggregate::FromValue(CJuxValueArray::GetData(entries)[k]);
      if (!(AggregateGetObject_entryobject(entry) == attribute)) continue;
      const CJuxObject page_form =
          CJuxObject::FromValue(page.GetAttributeValue(*JuxRef_pageform(), 0));
      if (AggregateGetBoolean_fieldchangeable(entry).ToBoolean()) {
        found = true;
        if (IsForm(page_form)) edit_form = page_form;
      } else {
        known = true;
        if (IsForm(page_form)) form = page_form;
      }
    }
  }
}

// Sets the edit item up for `attribute` under the container, as the
// attribute editing form shows it: the edit form is what its form record
// keeps, and the attribute's own rules replace what the set-up gave it.
// The set-up's failure leaves the item as far as it came; the item still
// edits the cell.
void SetupEditItem(Item& item, Item& container, ViewProcessContext& context,
                   const CJuxObject& attribute, const CJuxObject& edit_form) {
  item.inplace_form = edit_form;
  item.definition = attribute;
  item.object = attribute;
  ItemSetupArguments arguments;
  arguments.context = &context;
  arguments.transaction = context.transaction;
  arguments.parent = &container;
  arguments.parent_identifier_path = container.identifier_path;
  arguments.parent_definition = container.definition;
  arguments.parent_properties = &container.properties;
  arguments.parent_definition_flags = container.option_word;
  arguments.flag1 = arguments.flag2 = container.settings.IsEnabled();
  DropResult("setting the in-place edit item up", item.Setup(arguments));
  LoadInplaceItemExpressions(item);
}

}  // namespace

Item* CreateInplaceEditItem(Item& container, ViewProcessContext& context, const Item& source,
                            const CJuxObject& attribute_definition, CJuxObject& form, bool& found,
                            bool& known) {
  if (Item* reused = ReuseEditItem(container, context, source.attribute_path.definitions)) {
    found = true;
    known = true;
    return reused;
  }
  auto* item = new ColumnItem(0);
  item->construction_kind = Item::kEditKind;
  item->parent = &container;
  item->attribute_path.definitions = source.attribute_path.definitions;
  if (!container.children.Append(item)) {
    delete item;
    return nullptr;
  }

  CJuxValue pages;
  CJuxValue edit_form_value;
  const CJuxValue no = JuxLib::CJuxBoolean::FromBool(false);
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  const CJuxValue kinds[] = {*JuxRef_FormPageKindEdit(), *JuxRef_FormPageKindAttributes()};
  const CJuxValue page_kinds = CJuxValueArray::FromObjects(kinds, 2);
  const CJuxValue blank;
  ObjectCallAction_GetFormPageAttributes(CJuxObject::FromValue(context.object), context.transaction,
                                         pages, no, page_kinds, blank, yes, blank, edit_form_value,
                                         blank, blank, blank, blank, blank, blank, blank);
  CJuxObject edit_form = CJuxObject::FromValue(edit_form_value);
  FindEditForm(pages, attribute_definition, edit_form, form, found, known);
  if (found) SetupEditItem(*item, container, context, attribute_definition, edit_form);
  return item;
}
