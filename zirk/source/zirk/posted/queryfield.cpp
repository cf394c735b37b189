/*
 * Turns the posted fields of an item into terms of a query. ReadQueryField chooses the way: a
 * table item has its children prepared and is split into columns, each going through
 * ReadQueryField again; an object list is read as one value; any other item is read as condition
 * text through its control. The results gather in the QueryTextTerms that is handed through all
 * calls. Unless values are ignored, a failure is recorded in the context's read errors and
 * answered with S_OK, so the remaining columns are still read.
 */
#include "posted/queryfield.h"

#include "h/droppedresult.h"
#include "h/engineerror.h"
#include "h/juxrefs.h"
#include "h/kerneltokenreader.h"
#include "juxlib/juxruntime.h"
#include "juxlib/kernelerror.h"
#include "lists/query/querytextbuilder.h"
#include "lists/query/querytextparser.h"
#include "posted/linevalues.h"
#include "posted/postedindex.h"
#include "posted/publishedfields.h"
#include "viewcache/readerrors.h"
#include "viewcache/viewpagescope.h"
#include "viewcache/viewprocesscontext.h"
#include "viewcache/zoomstate.h"
#include "viewtree/inplace/postedfieldlist.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempreparation.h"
#include "viewtree/scopes/queryterms.h"
#include "viewtree/vc.h"

#include <fmt/format.h>

#include <vector>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

constexpr std::uint32_t kConditionParseOptions = 10;

// The field a read error names: the group's name without its letter.
std::string_view ErrorField(const PostedFieldList& group) {
  // "f3_0" gives "3_0". The empty name is returned as it is, because substr(1) on it would throw.
  const std::string_view name = group.current_name.View();
  return name.empty() ? name : name.substr(1);
}

bool IsObjectListField(const Item& item) { return item.value_kind == Item::kObjectListKind; }

// A column of a search on an object or aggregate attribute is read as an
// edited field when the item is not zoomed into.
bool EditsColumns(const Item& item, const ViewProcessContext& context) {
  if (item.candidate) return true;
  return item.definition.HasClass(*JuxRef_AggregateAttribute()).ToBoolean() &&
         !HasUnreadZoomEntry(context.zoom);
}

// A value the control refuses names the field as the user knows it.
HRESULT NameTheField(const Item& item, HRESULT failure) {
  // The kernel error is shared state and may stem from another call, so it counts only when its
  // code is the failure at hand. Any other failure passes unchanged.
  const JuxLib::KernelError& error = JuxLib::GetKernelError();
  if (error.code != failure || error.error != JuxId_ErrInvalidValue) return failure;
  return JuxLib::RaiseKernelError(error.error, {item.GetEffectiveName().View()});
}

// Each field of the group through the control, the condition read so far
// being the old one of the next field.
HRESULT ReadConditions(Item& item, ViewProcessContext& context, PostedFieldList& group,
                       std::string old_condition, std::string& condition) {
  group.Rewind();
  // Without fields the condition stays as the caller passed it, empty in ReadConditionField, which
  // then treats the item as one with an empty condition.
  if (!group.Next()) return S_OK;
  // Must live as long as the loop: its destructor takes the group back from the item on leaving,
  // and the loop asks it whether a control has read the fields itself.
  const PublishedFields published(item, group);
  group.prefix_length = group.offset;
  HRESULT result = S_OK;
  while (true) {
    const std::string name(group.GetCurrentName());
    const std::string text(group.GetStoredText());
    // Each field starts from an empty result, so the condition handed back is that of the last
    // field read. With two fields, the first one's condition reaches the second only as
    // `old_condition`.
    condition.clear();
    result = ReadQueryThroughControl(item.control_writer, context, text.c_str(), old_condition,
                                     condition, name.c_str());
    // The stop flag is tested before Next(), so the walk does not move on once a control has taken
    // the fields itself.
    if (FAILED(result) || published.Stopped() || !group.Next()) break;
    old_condition = condition;
  }
  return result;
}

// The free text of a text-search field's condition into the record.
HRESULT FileTextSearch(QueryTextTerms& query, const std::string& condition) {
  if (condition.empty()) {
    query.search_text.clear();
    return S_OK;
  }
  KernelTokenReader reader;
  // A parse failure is not returned from here; the answer is that of ParseTextSearchCondition
  // alone.
  DropResult("parsing the free-text condition",
             ParseKernelExpression(reader, query.transaction, WytGuiBase::AnsiStr(condition),
                                   kConditionParseOptions));
  bool found = true;
  return ParseTextSearchCondition(query, reader, found);
}

HRESULT ReadConditionField(Item& item, ViewProcessContext& context, PostedFieldList& group,
                           QueryTextTerms& query, const QueryFieldOptions& options) {
  const std::string_view path = item.reference_path.View();
  // Remains empty when nothing is filed under the path, and ResetDependentQueryConditions then
  // does nothing.
  std::string old_condition;
  if (item.text_search) {
    if (const HRESULT built = BuildTextSearchCondition(query, old_condition); FAILED(built)) {
      return built;
    }
  } else if (const std::optional<std::string> filed = query.GetCondition(path)) {
    old_condition = *filed;
  }
  std::string condition;
  if (const HRESULT read = ReadConditions(item, context, group, old_condition, condition);
      FAILED(read)) {
    return NameTheField(item, read);
  }
  // Tested before the query is changed, so a missing mandatory value leaves the filed condition as
  // it was. With `ignore_values` an empty condition is accepted.
  if (condition.empty() && (item.mandatory || item.effective_mandatory) && !options.ignore_values) {
    return JuxLib::RaiseKernelError(JuxId_ErrMandatoryValue, {item.GetEffectiveName().View()});
  }
  if (item.text_search) return FileTextSearch(query, condition);
  // Its result is not passed on: the item's own condition is filed in any case.
  DropResult("resetting the category's fields",
             ResetDependentQueryConditions(item, old_condition, condition, query));
  return query.SetCondition(path, condition);
}

HRESULT ReadObjectListField(Item& item, ViewProcessContext& context, PostedFieldList& group,
                            QueryTextTerms& query) {
  group.Rewind();
  // No field leaves the filed terms untouched, unlike ReadConditionField, which files an empty
  // condition for an optional item.
  if (!group.Next()) return S_OK;
  group.prefix_length = group.offset;
  const std::string name(group.GetCurrentName());
  const std::string text(group.GetStoredText());
  CJuxValue old_value;
  CJuxValue value = JuxLib::CJuxValueArray();
  // Only the first field of the group goes to the control, with a null old value; there is no walk
  // over further fields.
  if (const HRESULT read = ReadValueThroughControl(item.control_writer, context, text.c_str(),
                                                   old_value, value, name.c_str());
      FAILED(read)) {
    return read;
  }
  return query.ReplaceFieldTerms(CJuxObject::FromValue(item.object), value);
}

// The address in a condition: from its first "JUX." to the next quote.
std::string_view ConditionAddress(std::string_view condition) {
  const std::size_t start = condition.find("JUX.");
  // The text `.a = "JUX.1.500.1.7"` gives JUX.1.500.1.7; without a closing quote the address runs
  // to the end, and without "JUX." it is empty. The view points into the argument and must not
  // outlive it.
  if (start == std::string_view::npos) return {};
  const std::size_t end = condition.find('"', start);
  return condition.substr(start, end == std::string_view::npos ? end : end - start);
}

std::string PathOf(const CJuxObject& attribute, const JuxLib::CJuxTransaction& transaction) {
  return "." + std::string(JuxLib::CJuxString::GetChars(attribute.GetName(transaction)));
}

}  // namespace

HRESULT ReadQueryThroughControl(VCControlWriter& container, ViewProcessContext& context,
                                const char* text, const std::string& old_condition,
                                std::string& condition, const char* name_rest) {
  const WriterScope<IEditQuery> scope = VC::EnterEditQueryScope(context, container);
  if (FAILED(scope.Result())) return scope.Result();
  WytGuiBase::AnsiStr read;
  const HRESULT answer = scope->ReadQuery(text, old_condition.c_str(), &read, name_rest);
  // Copied before the answer is looked at, so after a failure `condition` holds what the control
  // left in `read`, not its former text.
  condition = std::string(read.View());
  return answer;
}

HRESULT ReadValueThroughControl(VCControlWriter& container, ViewProcessContext& context,
                                const char* text, CJuxValue& old_value, CJuxValue& value,
                                const char* name_rest) {
  const WriterScope<IEditValue> scope = VC::EnterEditValueScope(context, container);
  if (FAILED(scope.Result())) return scope.Result();
  return scope->ReadValue(text, &old_value, &value, name_rest);
}

// Acts only on the item whose path is that of the template category, and only when an equality
// with one object was filed and is now gone or names another. It then empties the filed conditions
// on the fields listed by the old category, provided that category has a form. Every way out
// returns S_OK; failures on the way are dropped.
HRESULT ResetDependentQueryConditions(const Item& item, std::string_view old_condition,
                                      std::string_view condition, QueryTextTerms& query) {
  if (old_condition.empty() ||
      item.reference_path.View() != PathOf(*JuxRef_templatecategory(), query.transaction)) {
    return S_OK;
  }
  constexpr std::string_view kEquals = " = ";
  if (old_condition.find(kEquals) == std::string_view::npos) return S_OK;
  const std::string old_address(ConditionAddress(old_condition));
  if (old_address.empty()) return S_OK;
  // Both tests are needed: the same address under another operator than " = " counts as a change
  // and resets the fields.
  if (condition.find(kEquals) != std::string_view::npos &&
      ConditionAddress(condition) == old_address) {
    return S_OK;
  }
  const CJuxObject category = JuxLib::CJuxRuntime::GetObject(old_address.c_str(), true);
  if (!JuxLib::HasValue(category)) return S_OK;
  const CJuxValue form = category.GetAttributeValue(query.transaction, *JuxRef_categoryform(), 0);
  if (!JuxLib::HasValue(CJuxObject::FromValue(form))) return S_OK;
  JuxLib::CJuxValueArray fields;
  DropResult("reading the category's fields", fields.AssignOrEmpty(category.GetAttribute(
                                                  query.transaction, *JuxRef_categorylist())));
  for (std::uint32_t i = 0; i < fields.GetCount(); ++i) {
    const std::string path = PathOf(CJuxObject::FromValue(fields[i]), query.transaction);
    const std::optional<std::string> filed = query.GetCondition(path);
    // Paths without a filed condition are passed over, so no empty ones are added for them.
    if (!filed || filed->empty()) continue;
    DropResult("emptying a category field", query.SetCondition(path, std::string()));
  }
  return S_OK;
}

HRESULT ReadSubfieldQueries(Item& item, ViewProcessContext& context, PostedFieldList& group,
                            QueryTextTerms& query, const QueryFieldOptions& options) {
  const std::vector<Item*> columns = BuildColumnTable(item, context.transaction);
  PostedFieldList column_group;
  // Starts at the group's first field wherever its cursor stands, and checks the order, so column
  // indices may skip but not fall: 0 then 2 is read, 2 then 0 fails.
  HRESULT read = ReadPostedIndex(group, column_group, true, true);
  for (; read == S_OK; read = ReadPostedIndex(group, column_group, false, true)) {
    // The index comes from a posted name, so it is compared with the table before it serves as a
    // subscript: with three columns, 3 is an error.
    if (group.index >= columns.size()) {
      return ReportEngineError(WytGuiBase::AnsiStr(fmt::format(
          "cannot generate query on subfields: field not found: colidx {}", group.index)));
    }
    // Fails only with `ignore_values`, which ends the loop; otherwise the column has recorded its
    // own error and the next one follows.
    if (const HRESULT column =
            ReadQueryField(*columns[group.index], context, column_group, query, options);
        FAILED(column)) {
      return column;
    }
  }
  // S_FALSE, the normal end of the columns, becomes S_OK.
  return FAILED(read) ? read : S_OK;
}

HRESULT ReadQueryField(Item& item, ViewProcessContext& context, PostedFieldList& group,
                       QueryTextTerms& query, const QueryFieldOptions& options) {
  // Controls that call back into the engine meet the item as their scope.
  const ViewPageScope current(context, &item);
  HRESULT result = S_OK;
  if (IsTableItem(item)) {
    ItemPreparation preparation;
    preparation.output = false;
    preparation.edit = preparation.inline_edit = EditsColumns(item, context);
    // Stops at the first child that cannot be prepared; the columns are then not read and the
    // failure is handled below like a read error.
    for (auto* node = item.children.GetHead(); node != nullptr && SUCCEEDED(result);
         node = node->next) {
      result = node->element->PrepareItem(context, preparation, false);
    }
    if (SUCCEEDED(result)) result = ReadSubfieldQueries(item, context, group, query, options);
  } else if (IsObjectListField(item)) {
    result = ReadObjectListField(item, context, group, query);
  } else {
    result = ReadConditionField(item, context, group, query, options);
  }
  if (options.ignore_values || SUCCEEDED(result)) return result;
  // A failed column is recorded in its own call, which returns S_OK, so the enclosing table does
  // not record it again. The group "f3_12_2" is filed as "3_12_2".
  RecordReadError(context.read_errors, result, ErrorField(group), std::nullopt, kReadErrorCode);
  return S_OK;
}
