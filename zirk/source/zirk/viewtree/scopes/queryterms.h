// QueryTextTerms: the query text of a search view taken apart, the one
// record the posted values reader fills, the query text parser reads back
// into and the search fields read their conditions from: the head before
// WHERE, each attribute path text with its conditions, the free-text search
// of a search object, the stored terms and the columns that range or
// pattern conditions name.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

#include <string>
#include <string_view>
#include <vector>

struct QueryTextTerms {
  // Sets `dictionary` to a new private dictionary holding, per attribute
  // path text with a non-empty condition, the first constant of that
  // condition: the kernel object it names, else its value. A condition that
  // does not parse or has no constant adds no entry. Without attribute texts
  // or conditions `dictionary` becomes blank. A failure stops the entries
  // that follow; always S_OK. (viewtree/scopes/queryterms.cpp)
  [[nodiscard]] HRESULT GetFieldValues(JuxLib::CJuxValue& dictionary) const;
  // The condition filed under the attribute path text `path` (exact
  // comparison); none when the path has no entry. Least form: the
  // conditions of the path's sub-paths are not merged into it yet.
  // (viewtree/scopes/querycondition.cpp)
  const std::string* GetCondition(std::string_view path) const;

  // The text before WHERE; the whole text when it has none.
  std::string base_text;
  // Attribute path texts (".JUX..." per step) and, at the same positions,
  // their conditions with the path written "$", joined by " AND ".
  std::vector<std::string> attribute_texts;
  std::vector<std::string> conditions;
  // The status of starting the kernel runtime when the record was made.
  HRESULT status = S_OK;
  // The transaction of every kernel call of the builder and the parser.
  JuxLib::CJuxTransaction transaction;
  // The object that defines the free-text search (may be unset), the text
  // searched for, and whether it is searched in the full text too (the
  // search object's boolean JUX.1.1.1.6353).
  JuxLib::CJuxValue search_object;
  std::string search_text;
  bool full_text = false;
  // Stored term objects, each once.
  JuxLib::CJuxValueArray terms;
  // ColumnSetting aggregates (JUX.1.1.1.641), one per path compared by a
  // range or pattern operator.
  JuxLib::CJuxValueArray columns;
};

// The record of a search of `search_object` in `transaction`, empty but for
// `status` and the full-text switch: the search object's boolean
// JUX.1.1.1.6353 (a one-element list looked through; integers and
// enumerations count when non-zero). (viewtree/scopes/queryterms.cpp)
QueryTextTerms InitObjectContext(HRESULT status, const JuxLib::CJuxTransaction& transaction,
                                 const JuxLib::CJuxValue& search_object);
// Releases what `terms` holds (texts, lists, values, the transaction),
// leaving an empty record.
void FreeObjectContext(QueryTextTerms& terms);
