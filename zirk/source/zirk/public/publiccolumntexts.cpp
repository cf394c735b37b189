#include "h/datetimetext.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "public/publicui.h"
#include "wytgui/datetime.h"

#include <cstdint>

namespace {

// Columns of a list, or one column given as a single value; none for an
// unset or error value.
std::uint32_t CountColumns(const JuxLib::CJuxValue& columns) {
  if (columns.IsArray()) return columns.GetValueCount();
  return JuxLib::HasValue(columns) ? 1 : 0;
}

// Element `index` of a list, or the single value at index 0; blank past the end.
JuxLib::CJuxValue ElementAt(const JuxLib::CJuxValue& values, std::uint32_t index) {
  if (values.IsArray()) {
    return index < values.GetValueCount() ? JuxLib::CJuxValueArray::GetData(values)[index]
                                          : JuxLib::CJuxValue();
  }
  return index == 0 ? values : JuxLib::CJuxValue();
}

// The cell text of an attribute value; false for an empty value.
bool ValueText(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue& values,
               JuxLib::CJuxValue& text) {
  const JuxLib::CJuxValue& value = values.Scalar();
  if (JuxLib::IsEmptyValue(values)) return false;
  switch (value.GetTag()) {
    case JuxLib::JuxTag::kDateTime: {
      WytGuiBase::DateTime date_time;
      JuxLib::CJuxDateTime::Unpack(value, date_time);
      WytGuiBase::AnsiStr shown;
      if (WytGuiBase::IsValidDateTime(date_time)) {
        DropResult("formatting a date cell",
                   FormatDateTimeText(shown, date_time, kDateTimeFormatDefault, false));
      }
      text = JuxLib::CJuxString::FromAnsiStr(shown);
      return true;
    }
    case JuxLib::JuxTag::kObject: {
      text = JuxLib::CJuxObject::FromValue(value).GetName(transaction);
      return true;
    }
    default:
      text = JuxLib::CJuxString::FromValue(values);
      return true;
  }
}

// Appends the cell `text` and its `key`; the first failure.
HRESULT AppendCell(JuxLib::CJuxValueArray& texts, JuxLib::CJuxValueArray& keys,
                   const JuxLib::CJuxValue& text, const JuxLib::CJuxValue& key) {
  const HRESULT added = texts.Append(text);
  return FAILED(added) ? added : keys.Append(key);
}

}  // namespace

HRESULT PublicUI::GetColumnTexts(const JuxLib::CJuxObject& object, const JuxLib::CJuxValue& columns,
                                 const JuxLib::CJuxValue& column_keys,
                                 JuxLib::CJuxValueArray& texts,
                                 JuxLib::CJuxValueArray& keys) const {
  const std::uint32_t count = CountColumns(columns);
  for (std::uint32_t i = 0; i < count; ++i) {
    const auto column = JuxLib::CJuxObject::FromValue(ElementAt(columns, i));
    const JuxLib::CJuxValue key = ElementAt(column_keys, i);
    JuxLib::CJuxValue text;
    HRESULT hr = S_OK;
    if (column.GetID() == JuxId_objcontent) {
      if (!filter_text.IsEmpty()) continue;
      const JuxLib::CJuxAggregate content = ObjectGetAggregate_objcontent(object, transaction);
      const JuxLib::CJuxInteger size = AggregateGetInteger_contsize(content);
      if (!JuxLib::HasValue(content) || !JuxLib::HasValue(size)) continue;
      hr = ObjectCallAction_GetSizeText(object, transaction, size, text);
      const HRESULT added = AppendCell(texts, keys, text, key);
      if (SUCCEEDED(hr)) hr = added;
    } else if (column.GetID() == JuxId_childcount) {
      const JuxLib::CJuxValue children = GetChildCount(object);
      if (!JuxLib::HasValue(children)) continue;
      hr = ObjectCallAction_GetChildCountText(object, transaction, children, children, text);
      const HRESULT added = AppendCell(texts, keys, text, JuxLib::CJuxValue());
      if (SUCCEEDED(hr)) hr = added;
    } else if (ValueText(transaction, object.GetAttribute(transaction, column), text)) {
      hr = AppendCell(texts, keys, text, key);
    }
    if (FAILED(hr)) return hr;
  }
  return S_OK;
}
