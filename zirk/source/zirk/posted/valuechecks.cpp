#include "posted/valuechecks.h"

#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/kernelerror.h"
#include "language/texts/attributevalue.h"
#include "lists/checks/fieldaccess.h"
#include "posted/errorlinescope.h"
#include "posted/linevalues.h"
#include "viewcache/readerrors.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/lists/valuelistchecks.h"

#include <fmt/format.h>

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

void CheckCells(Item& item, ViewProcessContext& context, const CJuxValue& value,
                std::string_view field, bool zoom_back_apply) {
  const std::vector<Item*> columns = BuildColumnTable(item, context.transaction);
  CJuxValueArray lines;
  if (columns.empty() || FAILED(lines.AssignOrEmpty(value))) return;
  for (std::uint32_t line = 0; line < lines.GetCount(); ++line) {
    for (std::uint32_t c = 0; c < columns.size(); ++c) {
      Item& column = *columns[c];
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
    if (in_scope && !failed && item.IsChangeable(context)) CheckUnique(item, context, value, field);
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
