// The making of a list context: the rows counted, the call context entered
// for the list's lifetime, the print mode and the page size.
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "input/webconfig.h"
#include "lists/context/valuelistcontext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"

using JuxLib::CJuxValue;

namespace {

// The engine's transaction variables that render a list without
// interaction: a form rendered as XML, and the display-only switch.
constexpr std::uint32_t kXmlFormVariable = 14;
constexpr std::uint32_t kDisplayOnlyVariable = 17;

bool EngineSwitch(const JuxLib::CJuxTransaction& transaction, std::uint32_t variable) {
  return transaction.GetVariable(*JuxRef_TxVarEngine(), variable, *JuxRef_Boolean()).ToBoolean();
}

// The context's value kind as the call context's display kind; none for 0.
CJuxValue ValueKind(const ViewProcessContext& context) {
  if (context.value_kind == 0) return CJuxValue();
  return JuxLib::CJuxEnum::FromInt64(context.value_kind);
}

}  // namespace

ValueListContext::ValueListContext() : SortContext(JuxLib::CJuxTransaction()) {}

ValueListContext::ValueListContext(ViewProcessContext& view_context, Item& list_item,
                                   std::uint32_t list_level, const CJuxValue& list_values,
                                   ItemSettings* item_settings)
    : SortContext(view_context.transaction),
      context(&view_context),
      item(&list_item),
      level(list_level),
      settings(item_settings),
      list_writer(&list_item.list_view),
      menu_writer(&list_item.inplace) {
  values = list_values;
  // A list that cannot be read as one counts no rows.
  DropResult("reading the list's rows", objects.AssignOrEmpty(list_values));
  row_count = list_values.GetValueCount();
  total_count = row_count;
  // Without the call context the kernel's actions see the caller's.
  DropResult("entering the list's call context",
             CallContextScope::Enter(call_context, transaction,
                                     JuxLib::CJuxObject::FromValue(view_context.object.Scalar()),
                                     list_item.definition, JuxLib::CJuxValueArray(),
                                     ValueKind(view_context), list_item.call_context_object));
  print_mode = EngineSwitch(transaction, kXmlFormVariable) ||
               EngineSwitch(transaction, kDisplayOnlyVariable);
  const CJuxValue configured = ReadWebConfigValue(*JuxRef_rowsperpage());
  if (JuxLib::HasValue(configured)) page_size = configured;
}
