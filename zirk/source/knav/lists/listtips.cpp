/*
 * Writes the tips of a list, each as an element with an optional title and one Description per
 * line, into the element open on the list's stack. Both public functions differ only in the
 * element they pass to WriteTip. Failures are dropped or skipped, so a caller learns nothing of
 * them.
 */
#include "lists/listtips.h"

#include "h/droppedresult.h"
#include "h/elementvalue.h"
#include "h/juxvaluearray.h"

using ListSchema = CmGen::OVTZIRK_1_1001_List;
using JuxLib::CJuxValue;

namespace {

std::uint32_t CountLines(const CJuxValue& lines) {
  if (lines.IsArray()) return lines.GetValueCount();
  return JuxLib::HasValue(lines) ? 1 : 0;
}

// A scalar counts as one line, so for it the index can only be 0 and the value itself is returned.
const CJuxValue& LineAt(const CJuxValue& lines, std::uint32_t index) {
  return lines.IsArray() ? JuxLib::CJuxValueArray::GetData(lines)[index] : lines;
}

void WriteTip(const ListSchema& list, std::uint8_t element, const CJuxValue& title,
              const CJuxValue& lines) {
  const std::uint32_t count = CountLines(lines);
  if (!JuxLib::HasValue(title) && count == 0) return;
  // A tip is an aside of the list: what fails in it does not fail the list,
  // but a tip that did not open must not close the List around it.
  if (FAILED(list.WriteElement(element, nullptr, {}))) return;
  const ElementValue title_text = ElementValue::FromString(title);
  if (title_text.kind != ElementValue::kAbsent) {
    DropResult("list tip: title",
               list.GetElementStack()->SetAttribute(ListSchema::Attribute::kTitle, title_text));
  }
  for (std::uint32_t i = 0; i < count; ++i) {
    const ElementValue text = ElementValue::FromString(LineAt(lines, i));
    // A Description that did not open is skipped without closing, because the close would end the
    // tip element instead.
    if (FAILED(list.WriteElement(ListSchema::Element::kDescription, &text, {}))) continue;
    DropResult("list tip: closing a line", CmGen::CloseSchemaElement(list));
  }
  DropResult("list tip: closing", CmGen::CloseSchemaElement(list));
}

}  // namespace

void WriteBackgroundTip(const ListSchema& list, const CJuxValue& title, const CJuxValue& lines) {
  WriteTip(list, ListSchema::Element::kBackgroundTip, title, lines);
}

void WriteHeadTip(const ListSchema& list, const CJuxValue& title, const CJuxValue& lines) {
  WriteTip(list, ListSchema::Element::kHeadTip, title, lines);
}
