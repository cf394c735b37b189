// What the list writers read of a prepared list's item and columns.
#include "forms/listoutput/listoutput.h"
#include "h/juxrefs.h"
#include "lists/context/valuelistcontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/tree/columnitem.h"

using WytGuiBase::AnsiStr;

namespace {

const AnsiStr& CaptionOf(const Item& item) {
  return item.alternative_caption.IsEmpty() ? item.caption : item.alternative_caption;
}

ListColumnOutput ColumnOutputOf(ColumnItem& column) {
  ListColumnOutput output;
  output.item = &column;
  output.shown = column.shown;
  output.value_mode = column.value_mode;
  output.layout_word = column.layout_word;
  output.title = CaptionOf(column);
  output.name = column.GetColumnName();
  output.key = column.column_reference;
  output.reference_path = column.column_reference;
  output.name_path = column.caption_path;
  output.path_steps = column.attribute_path.definitions.GetCount();
  output.multiple_path = column.multiple_path;
  output.changeable = column.changeable;
  output.inline_editable = column.edit;
  output.mandatory = column.mandatory;
  output.card_name = output.title;
  return output;
}

}  // namespace

ListOutput ListOutputOf(const ValueListContext& list, const ViewProcessContext& context) {
  ListOutput output;
  // A column left out keeps its position, not shown.
  for (ColumnItem* column : list.columns) {
    output.columns.push_back(column != nullptr ? ColumnOutputOf(*column)
                                               : ListColumnOutput{.shown = false});
  }
  if (list.item == nullptr) return output;
  const Item& item = *list.item;
  output.editable = item.IsWritable();
  output.inline_editable = item.edit;
  output.aggregate_attribute = item.definition.GetID() != 0 &&
                               item.definition.HasClass(*JuxRef_AggregateAttribute()).ToBoolean();
  output.allows_streaming = item.AllowsStreaming(context);
  output.display_kind = WytGuiBase::AnsiStr(GetValueKindAbbreviation(item.value_kind));
  return output;
}
