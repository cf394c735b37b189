#include "h/juxrefs.h"
#include "public/publicui.h"

#include <cstdint>

namespace {

JuxLib::CJuxValue ErrorValue(HRESULT result) {
  JuxLib::CJuxValue value;
  JuxLib::SetStatusValue(value, result);
  return value;
}

}  // namespace

void PublicUI::ReadShareFilter() {
  const JuxLib::CJuxAggregate record = JuxLib::CJuxAggregate::FromValue(
      transaction.GetVariable(*JuxRef_TxVarKernel(), kShareRecordVariable, JuxLib::CJuxObject()));
  share = record;
  const JuxLib::CJuxAggregate entry = AggregateGetAggregate_sharedentry(record);
  if (!JuxLib::HasValue(entry)) return;
  const JuxLib::CJuxObject filter = AggregateGetObject_sharedobject(entry);
  if (!JuxLib::HasValue(filter) || filter.GetClass() != *JuxRef_ShareFilter()) return;
  filter_text = JuxLib::CJuxString::ToAnsiStr(ObjectGetString_sharefiltertext(filter, transaction));
  if (!filter_text.IsEmpty()) filter_object = filter;
}

JuxLib::CJuxValue PublicUI::GetChildren(const JuxLib::CJuxObject& object) const {
  JuxLib::CJuxValue children = object.GetAttribute(transaction, *JuxRef_sharechildren());
  if (!children.IsArray() || children.GetValueCount() == 0 || !JuxLib::HasValue(filter_object)) {
    return children;
  }
  JuxLib::CJuxValueArray kept;
  if (const HRESULT copied = kept.Assign(children); FAILED(copied)) return ErrorValue(copied);
  for (std::uint32_t i = 0; i < kept.GetCount();) {
    const auto child = JuxLib::CJuxObject::FromValue(kept[i]);
    JuxLib::CJuxValue passes;
    if (SUCCEEDED(ObjectCallAction_PassesShareFilter(child, transaction, filter_object, passes)) &&
        passes.ToBoolean()) {
      ++i;
    } else if (const HRESULT deleted = kept.Delete(i); FAILED(deleted)) {
      // A child the filter refuses must not be shown.
      return ErrorValue(deleted);
    }
  }
  return kept;
}

JuxLib::CJuxValue PublicUI::GetChildCount(const JuxLib::CJuxObject& object) const {
  if (!JuxLib::HasValue(filter_object)) {
    return JuxLib::CJuxInteger::FromInt64(
        object.GetAttributeValueCount(transaction, *JuxRef_sharechildren()));
  }
  JuxLib::CJuxValue children = GetChildren(object);
  if (children.IsArray() || JuxLib::HasValue(children)) {
    return JuxLib::CJuxInteger::FromInt64(children.GetValueCount());
  }
  return children;
}
