#include "posted/valuechecks.h"

#include "forms/grid/layoutitem.h"
#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/kernelerror.h"
#include "language/expressions/parsedexpression.h"
#include "language/texts/attributevalue.h"
#include "lists/checks/fieldaccess.h"
#include "posted/errorlinescope.h"
#include "posted/linevalues.h"
#include "viewcache/readerrors.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/scopevalidation.h"
#include "viewtree/item/item.h"
#include "viewtree/lists/valuelistchecks.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

std::vector<std::string_view> SplitParts(std::string_view text) {
  std::vector<std::string_view> parts;
  for (std::size_t end = text.find('_');; end = text.find('_')) {
    parts.push_back(text.substr(0, end));
    if (end == std::string_view::npos) return parts;
    text.remove_prefix(end + 1);
  }
}

std::string InnermostZoomPath(const ViewProcessContext& context) {
  if (!context.variables.IsDictionary()) return {};
  CJuxValueArray stack;
  if (FAILED(stack.AssignOrEmpty(
          JuxLib::CJuxDictionary::FromValue(context.variables).GetEntry("sys_zoomstack"),
          JuxLib::CJuxType::STRING)) ||
      stack.GetCount() == 0) {
    return {};
  }
  const char* top = JuxLib::CJuxString::GetChars(stack[stack.GetCount() - 1]);
  return top != nullptr ? top : "";
}

// A boolean that only list views show reads as false when it has no value.
bool IsListOnlyBoolean(const Item& item) {
  return item.definition.HasClass(*JuxRef_BooleanAttribute()).ToBoolean() &&
         !item.HasNonListViewControl();
}

void CheckMandatory(Item& item, ViewProcessContext& context, const CJuxValue& value,
                    std::string_view field, bool& failed) {
  const bool mandatory = item.mandatory || item.effective_mandatory;
  if (!mandatory || !item.shown || !JuxLib::IsEmptyValue(value) || IsListOnlyBoolean(item)) {
    return;
  }
  RecordReadError(
      context.read_errors,
      JuxLib::RaiseKernelError(JuxId_ErrMandatoryValue, {item.GetEffectiveName().View()}), field,
      std::nullopt, kReadErrorCode);
  failed = true;
}

void CheckUnique(Item& item, ViewProcessContext& context, const CJuxValue& value,
                 std::string_view field) {
  if (!item.unique) return;
  std::uint32_t first = 0;
  std::uint32_t second = 0;
  const HRESULT duplicates = CheckDuplicateValues(item, context, value, &first, &second);
  if (SUCCEEDED(duplicates)) return;
  RecordReadError(
      context.read_errors, duplicates, field,
      ReadErrorDetail{static_cast<std::int32_t>(first), static_cast<std::int32_t>(second), {}},
      kReadErrorCode);
}

// The value the scope expression refuses is the field's error.
void CheckScope(Item& item, ViewProcessContext& context, const CJuxValue& value,
                std::string_view field, bool& failed) {
  ScopeValidation validation;
  ValidateScopeExpression(validation, context, context.transaction, item, CJuxValue(), value,
                          item.definition);
  if (SUCCEEDED(validation.result)) return;
  RecordReadError(context.read_errors, validation.result, field, std::nullopt, kReadErrorCode);
  failed = true;
}

bool IsEnumeration(const Item& item) {
  return item.definition.HasClass(*JuxRef_EnumAttribute()).ToBoolean();
}

// The numbers the enumeration type of `item`'s attribute lists.
std::vector<std::int64_t> EnumerationValues(const Item& item,
                                            const JuxLib::CJuxTransaction& transaction) {
  const JuxLib::CJuxObject type = JuxLib::CJuxObject::FromValue(
      item.definition.GetAttributeValue(transaction, *JuxRef_attrtype()));
  const CJuxValueArray entries = ObjectGetAggregateList_enumentries(type, transaction);
  std::vector<std::int64_t> values;
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    values.push_back(JuxLib::CJuxAggregate::FromValue(entries[i])
                         .GetAttributeValue(*JuxRef_enumvalue(), 0)
                         .ToInteger());
  }
  return values;
}

// Every posted enumeration value must be one its type lists: a forged one
// is the field's error (JUX.1.1.1.1058 naming the attribute).
void CheckEnumeration(Item& item, ViewProcessContext& context, const CJuxValue& value,
                      std::string_view field) {
  if (!IsEnumeration(item) || JuxLib::IsEmptyValue(value)) return;
  const std::vector<std::int64_t> allowed = EnumerationValues(item, context.transaction);
  CJuxValueArray posted;
  if (FAILED(posted.AssignOrEmpty(value))) return;
  for (std::uint32_t i = 0; i < posted.GetCount(); ++i) {
    if (std::ranges::find(allowed, posted[i].ToInteger()) != allowed.end()) continue;
    const JuxLib::CJuxString name = item.definition.GetName(context.transaction);
    const char* chars = JuxLib::CJuxString::GetChars(name);
    RecordReadError(
        context.read_errors,
        JuxLib::RaiseKernelError(JuxId_ErrInvalidValue, {chars != nullptr ? chars : ""}), field,
        std::nullopt, kReadErrorCode);
    return;
  }
}

void CheckCells(Item& item, ViewProcessContext& context, const CJuxValue& value,
                std::string_view field, bool zoom_back_apply) {
  const std::vector<Item*> columns = BuildColumnTable(item, context.transaction);
  CJuxValueArray lines;
  if (columns.empty() || FAILED(lines.AssignOrEmpty(value))) return;
  for (std::uint32_t line = 0; line < lines.GetCount(); ++line) {
    for (std::uint32_t c = 0; c < columns.size(); ++c) {
      Item& column = *columns[c];
      if (!NeedsValueCheck(column, context)) continue;
      CJuxValue cell;
      if (FAILED(LoadValueAtPath(column.attribute_path, context.transaction, lines[line], cell))) {
        continue;
      }
      FieldAccess access;
      EvaluateFieldAccessSet(access, context, column, lines[line], cell);
      if (column.write) {
        DropResult("checking a cell",
                   CheckItemValue(column, context, cell, fmt::format("{}_{}_{}", field, line, c),
                                  zoom_back_apply));
      }
      EndFieldAccess(access);
    }
  }
}

}  // namespace

bool NeedsScopeCheck(const Item& item, const ViewProcessContext& context) {
  return IsParsed(item.scope_expression) && item.IsChangeable(context);
}

bool NeedsUniqueCheck(const Item& item, const ViewProcessContext& context) {
  return item.unique && item.IsChangeable(context);
}

bool NeedsValueCheck(const Item& item, const ViewProcessContext& context) {
  if (item.mandatory || item.effective_mandatory || IsParsed(item.expressions[Item::kMust]) ||
      IsParsed(item.expressions[Item::kVisible]) || NeedsScopeCheck(item, context) ||
      NeedsUniqueCheck(item, context) || IsEnumeration(item)) {
    return true;
  }
  for (auto* node = item.children.GetHead(); node != nullptr; node = node->next) {
    if (IsIncludedItem(*node->element) && NeedsValueCheck(*node->element, context)) return true;
  }
  return false;
}

bool IsInZoomScope(const ViewProcessContext& context, std::string_view field, bool zoom_back_apply,
                   std::string* zoom_path) {
  if (!zoom_back_apply) return true;
  const std::string path = InnermostZoomPath(context);
  if (path.empty()) return false;
  const std::vector<std::string_view> zoom_parts = SplitParts(path);
  const std::vector<std::string_view> field_parts = SplitParts(field);
  for (std::size_t i = 0; i < zoom_parts.size() && i < field_parts.size(); ++i) {
    if (!zoom_parts[i].empty() && !field_parts[i].empty() && zoom_parts[i] != field_parts[i]) {
      return false;
    }
  }
  if (zoom_path != nullptr) *zoom_path = path;
  return true;
}

HRESULT CheckItemValue(Item& item, ViewProcessContext& context, const CJuxValue& value,
                       std::string_view field, bool zoom_back_apply) {
  const bool in_scope = IsInZoomScope(context, field, zoom_back_apply);
  {
    const ErrorLineScope lines(context, field);
    bool failed = false;
    if (in_scope) CheckMandatory(item, context, value, field, failed);
    const bool changeable = in_scope && item.IsChangeable(context);
    if (!failed && changeable && IsParsed(item.scope_expression)) {
      CheckScope(item, context, value, field, failed);
    }
    if (!failed && changeable) CheckUnique(item, context, value, field);
    if (!failed) CheckEnumeration(item, context, value, field);
  }
  if (IsTableItem(item) && item.IsChangeable(context)) {
    CheckCells(item, context, value, field, zoom_back_apply);
  }
  return S_OK;
}

HRESULT DeleteItemEmptyLines(Item& item, ViewProcessContext& context, bool zoom_back_apply) {
  if (zoom_back_apply || (context.zoom != nullptr && !context.HasValue())) return S_OK;
  CJuxValue value;
  HRESULT result = item.LoadAttribute(context, value, nullptr, context.object, true, true);
  if (FAILED(result) || !JuxLib::HasValue(value)) return S_OK;
  CJuxValueArray lines;
  if (FAILED(lines.AssignOrEmpty(value)) || !DeleteEmptyLines(lines, item.unique_second_list)) {
    return S_OK;
  }
  bool changed = false;
  result = item.StoreAttribute(context, lines, true, 1, context.object, changed);
  if (SUCCEEDED(result)) return S_OK;
  const std::string text = JuxLib::GetKernelError().text;
  return ReportEngineError(
      WytGuiBase::AnsiStr(fmt::format("failed to delete empty aggregate lines: {}", text)));
}
