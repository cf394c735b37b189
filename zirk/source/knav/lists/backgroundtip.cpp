#include "lists/backgroundtip.h"

#include "h/droppedresult.h"
#include "h/elementvalue.h"
#include "h/juxvaluearray.h"

using ListAttr = CmGen::OVTZIRK_1_1001_List::Attribute;
using ListElem = CmGen::OVTZIRK_1_1001_List::Element;

void WriteBackgroundTip(const CmGen::OVTZIRK_1_1001_List& schema, const JuxLib::CJuxValue& title,
                        const JuxLib::CJuxValue& lines) {
  const std::uint32_t count = lines.GetValueCount();
  if (!JuxLib::HasValue(title) && count == 0) return;
  if (FAILED(schema.WriteElement(ListElem::kBackgroundTip, nullptr,
                                 {{ListAttr::kTitle, ElementValue::FromString(title)}}))) {
    return;
  }
  const JuxLib::CJuxValue* line = JuxLib::CJuxValueArray::GetData(lines);
  for (std::uint32_t i = 0; i < count; ++i) {
    const ElementValue text = ElementValue::FromString(line[i]);
    if (SUCCEEDED(schema.WriteElement(ListElem::kDescription, &text, {}))) {
      DropResult("list view: tip line", CmGen::CloseSchemaElement(schema));
    }
  }
  DropResult("list view: background tip", CmGen::CloseSchemaElement(schema));
}
