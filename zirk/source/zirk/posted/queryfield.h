// A posted search-form field read into the view's terms record
// (viewtree/scopes/queryterms.h): the item's control turns the posted
// input into a condition of the kernel query language (IEditQuery::
// ReadQuery), filed under the item's attribute path text. A table search
// item files one condition per posted column; an object-list search field
// files stored terms; a free-text field sets the record's search text.
#pragma once

#include "com/hresult.h"

#include <string>
#include <string_view>

class Item;
struct PostedFieldList;
struct QueryTextTerms;
class VCControlWriter;
struct ViewProcessContext;
namespace JuxLib {
class CJuxValue;
}

struct QueryFieldOptions {
  // A table line read empty stays.
  bool keep_empty_lines = false;
  // The posted values are dropped: no mandatory check, no read errors.
  bool ignore_values = false;
};

// Reads `group` (the item's posted fields) as a search condition of `item`
// into `query`. A range field's second field is read with the first one's
// condition as the old one. No new condition: with a mandatory item the
// kernel error JUX.1.1.1.1056 naming it and the record unchanged, else the
// path's condition (or the free text) is cleared. A failure is recorded as
// a read error of the field (unless the values are ignored) and the read
// goes on: S_OK; with ignored values the failure. (posted/queryfield.cpp)
[[nodiscard]] HRESULT ReadQueryField(Item& item, ViewProcessContext& context,
                                     PostedFieldList& group, QueryTextTerms& query,
                                     const QueryFieldOptions& options);

// The search fields of a table search item's columns: each posted column
// group read by its column item; a column index without one fails with
// "cannot generate query on subfields: field not found: colidx <n>".
[[nodiscard]] HRESULT ReadSubfieldQueries(Item& item, ViewProcessContext& context,
                                          PostedFieldList& group, QueryTextTerms& query,
                                          const QueryFieldOptions& options);

// One posted text through the control's IEditQuery::ReadQuery (the text,
// the old condition, the new one, the name rest) or IEditValue::ReadValue;
// the control's result, or the failure of entering its scope.
[[nodiscard]] HRESULT ReadQueryThroughControl(VCControlWriter& container,
                                              ViewProcessContext& context, const char* text,
                                              const std::string& old_condition,
                                              std::string& condition, const char* name_rest);
[[nodiscard]] HRESULT ReadValueThroughControl(VCControlWriter& container,
                                              ViewProcessContext& context, const char* text,
                                              JuxLib::CJuxValue& old_value,
                                              JuxLib::CJuxValue& value, const char* name_rest);

// Changing the template-category field (the path of JUX.1.1001.1.179540)
// from one category address to another empties the conditions of the
// fields the old category lists (JUX.1.1001.1.179597, when its form
// JUX.1.1001.1.179573 is set). S_OK.
[[nodiscard]] HRESULT ResetDependentQueryConditions(const Item& item,
                                                    std::string_view old_condition,
                                                    std::string_view condition,
                                                    QueryTextTerms& query);
