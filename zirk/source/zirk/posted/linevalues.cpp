#include "posted/linevalues.h"

#include "forms/grid/layoutitem.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "language/texts/attributepath.h"
#include "viewtree/item/item.h"

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;
using JuxLib::JuxTag;

namespace {

bool IsCopiedTag(JuxTag tag) {
  return tag == JuxTag::kAggregate || tag == JuxTag::kContent || tag == JuxTag::kDictionary;
}

CJuxValue CopyScalar(const CJuxValue& value) {
  switch (value.GetTag()) {
    case JuxTag::kAggregate:
      return JuxLib::CJuxAggregate::FromValue(value).Copy();
    case JuxTag::kContent:
      return JuxLib::CJuxContent::FromValue(value).Copy();
    case JuxTag::kDictionary:
      return JuxLib::CJuxDictionary::FromValue(value).Copy();
    default:
      return value;
  }
}

CJuxValueArray AsList(const CJuxValue& value) {
  CJuxValueArray list;
  if (FAILED(list.AssignOrEmpty(value))) return CJuxValueArray();
  return list;
}

}  // namespace

CJuxValue CopyValueDeep(const CJuxValue& source) {
  if (JuxLib::IsNullValue(source)) return CJuxValue();
  if (source.GetTag() != JuxTag::kArray) return CopyScalar(source);
  const CJuxValueArray elements = AsList(source);
  bool copies = false;
  for (std::uint32_t i = 0; i < elements.GetCount() && !copies; ++i) {
    copies = IsCopiedTag(elements[i].GetTag());
  }
  if (!copies) return source;
  CJuxValueArray copy;
  for (std::uint32_t i = 0; i < elements.GetCount(); ++i) {
    if (FAILED(copy.Append(CopyScalar(elements[i])))) return CJuxValue();
  }
  return copy;
}

bool ValueListsEqualUnordered(const JuxLib::CJuxTransaction& transaction, const CJuxValue& first,
                              const CJuxValue& second) {
  const CJuxValueArray a = AsList(first);
  const CJuxValueArray b = AsList(second);
  if (a.GetCount() != b.GetCount()) return false;
  std::vector<bool> matched(b.GetCount(), false);
  for (std::uint32_t i = 0; i < a.GetCount(); ++i) {
    bool found = false;
    for (std::uint32_t j = 0; j < b.GetCount() && !found; ++j) {
      found = !matched[j] && JuxLib::KernelValuesEqual(a[i], b[j], transaction);
      if (found) matched[j] = true;
    }
    if (!found) return false;
  }
  return true;
}

bool IsLineEmpty(const CJuxValue& line, const CJuxValueArray& line_attributes) {
  if (JuxLib::IsNullValue(line)) return true;
  if (line_attributes.GetCount() == 0 || line.GetTag() != JuxTag::kAggregate) return false;
  const JuxLib::CJuxAggregate aggregate = JuxLib::CJuxAggregate::FromValue(line);
  for (std::uint32_t i = 0; i < line_attributes.GetCount(); ++i) {
    const JuxLib::CJuxObject attribute = JuxLib::CJuxObject::FromValue(line_attributes[i]);
    if (!JuxLib::IsEmptyValue(aggregate.GetAttribute(attribute))) return false;
  }
  return true;
}

bool IsAggregateEmpty(const JuxLib::CJuxTransaction& transaction, const CJuxValue& line) {
  if (JuxLib::IsNullValue(line)) return true;
  if (line.GetTag() != JuxTag::kAggregate) return false;
  const JuxLib::CJuxObject type = JuxLib::CJuxAggregate::FromValue(line).GetTypeDefinition();
  return IsLineEmpty(line, ObjectGetObjectList_aggrattributes(type, transaction));
}

HRESULT CreateLineAggregate(const AttributePath& path, const JuxLib::CJuxTransaction& transaction,
                            CJuxValue& line) {
  if (path.GetCount() == 0) return S_OK;
  const JuxLib::CJuxObject last =
      JuxLib::CJuxObject::FromValue(path.definitions[path.GetCount() - 1]);
  if (!last.HasClass(*JuxRef_AggregateAttribute()).ToBoolean()) return S_OK;
  const JuxLib::CJuxObject type =
      JuxLib::CJuxObject::FromValue(last.GetAttributeValue(transaction, *JuxRef_attrtype()));
  JuxLib::CJuxAggregate created = JuxLib::CJuxAggregate::Create(type);
  if (!JuxLib::HasValue(created)) {
    return FAILED(created.GetResult()) ? created.GetResult() : E_OUTOFMEMORY;
  }
  line = std::move(created);
  return S_OK;
}

bool DeleteEmptyLines(CJuxValueArray& lines, const CJuxValueArray& line_attributes) {
  bool deleted = false;
  for (std::uint32_t i = lines.GetCount(); i > 0; --i) {
    if (!IsLineEmpty(lines[i - 1], line_attributes)) continue;
    deleted = SUCCEEDED(lines.Delete(i - 1)) || deleted;
  }
  return deleted;
}

bool IsTableItem(const Item& item) {
  return item.children.GetHead() != nullptr && item.template_text.IsEmpty();
}

bool HasExtendedColumnLimit(const Item& item, const JuxLib::CJuxTransaction& transaction) {
  if (!item.definition.HasClass(*JuxRef_AggregateAttribute()).ToBoolean()) return false;
  return ObjectGetBoolean_widecolumnlimit(item.attribute, transaction).ToBoolean();
}

std::vector<Item*> BuildColumnTable(Item& item, const JuxLib::CJuxTransaction& transaction) {
  const std::uint32_t limit =
      HasExtendedColumnLimit(item, transaction) ? kWideColumnLimit : kColumnLimit;
  std::vector<Item*> columns;
  for (auto* node = item.children.GetHead(); node != nullptr && columns.size() < limit;
       node = node->next) {
    if (IsIncludedItem(*node->element)) columns.push_back(node->element);
  }
  return columns;
}
