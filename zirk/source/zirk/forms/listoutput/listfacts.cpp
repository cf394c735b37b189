// What the list writers read of a prepared list's item and columns.
#include "forms/listoutput/listoutput.h"
#include "h/juxrefs.h"
#include "lists/context/valuelistcontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/setup/itemsettings.h"
#include "viewtree/tree/columnitem.h"

using WytGuiBase::AnsiStr;

namespace {

// Copies facts from the list's item, columns and settings into a ListOutput, so that the writers
// need not ask for them again. ListOutputOf makes one entry per column, then adds the item's facts
// and last the setting options, since one option depends on an item fact. What has no source here
// keeps the default of the output structs.
const AnsiStr& CaptionOf(const Item& item) {
  return item.alternative_caption.IsEmpty() ? item.caption : item.alternative_caption;
}

ListColumnOutput ColumnOutputOf(ColumnItem& column) {
  ListColumnOutput output;
  // Only the pointer is kept, so the column item must outlive the output.
  output.item = &column;
  output.shown = column.shown;
  output.value_mode = column.value_mode;
  output.layout_word = column.layout_word;
  output.title = CaptionOf(column);
  output.name = column.GetColumnName();
  output.definition = column.definition;
  output.key = column.column_reference;
  output.reference_path = column.column_reference;
  output.name_path = column.caption_path;
  output.path_steps = column.attribute_path.definitions.GetCount();
  output.multiple_path = column.multiple_path;
  output.changeable = column.changeable;
  output.inline_editable = column.edit;
  output.mandatory = column.mandatory;
  output.card_name = output.title;
  // The aggregation, group writer and value writer are still null here. WriteAggregationLines
  // skips such a column until a definition is set on it.
  return output;
}

// The options the settings' option list gives the list: 4, 5, 6, 10, 25
// and 29, and option 11, which an aggregate list with a selection column
// forces unless the settings decide it.
void TakeSettingOptions(const ItemSettings& settings, const ValueListContext& list,
                        ListOutput& output) {
  output.option4 = settings.HasOption(4);
  output.option5 = settings.HasOption(5);
  output.option6 = settings.HasOption(6);
  output.option10 = settings.HasOption(10);
  output.option25 = settings.HasOption(25);
  output.option29 = settings.HasOption(29);
  // Reads aggregate_attribute, so the caller must have set it before; at its default of false the
  // selection column would force nothing.
  output.option11 = settings.HasOption11(output.aggregate_attribute && list.selection_column);
}

}  // namespace

ListOutput ListOutputOf(const ValueListContext& list, const ViewProcessContext& context) {
  ListOutput output;
  // A column left out keeps its position, not shown.
  for (ColumnItem* column : list.columns) {
    // The empty entry keeps later indexes aligned: sort_columns and column_values address columns
    // by position, so dropping a null second column would make the third answer for it.
    output.columns.push_back(column != nullptr ? ColumnOutputOf(*column)
                                               : ListColumnOutput{.shown = false});
  }
  // Without an item the columns are still returned, while the list stays not editable and its
  // settings are not read.
  if (list.item == nullptr) return output;
  const Item& item = *list.item;
  output.editable = item.IsWritable();
  output.inline_editable = item.edit;
  // The ID test comes first, so a blank definition is never asked for its class.
  output.aggregate_attribute = item.definition.GetID() != 0 &&
                               item.definition.HasClass(*JuxRef_AggregateAttribute()).ToBoolean();
  output.allows_streaming = item.AllowsStreaming(context);
  output.display_kind = WytGuiBase::AnsiStr(GetValueKindAbbreviation(item.value_kind));
  output.list_setting = item.list_setting;
  if (list.settings != nullptr) TakeSettingOptions(*list.settings, list, output);
  return output;
}
