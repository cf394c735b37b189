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

#include <optional>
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
  // The condition of the attribute path text `path` with the conditions of
  // its sub-paths merged in: what the path's entry
  // holds once MergePathConditions has run, without changing the record;
  // none when no entry belongs to the path. (posted/querypaths.cpp)
  std::optional<std::string> GetCondition(std::string_view path) const;
  // The conditions of `path` and of its sub-paths (".a" and ".a.b", not
  // ".ab") joined into the first such entry, in list order with " AND ",
  // each sub-path's "$" followed by the rest of its path (RebaseCondition);
  // the other such entries become empty. Nothing changes unless two entries
  // belong to the path or one is a sub-path.
  void MergePathConditions(std::string_view path);
  // Merges the path's conditions, then replaces the condition of the path's
  // entry with `condition` (even an empty one), or, without an entry,
  // appends the path and a non-empty condition. S_OK.
  [[nodiscard]] HRESULT SetCondition(std::string_view path, const std::string& condition);
  // Replaces the stored terms the search configuration maps to
  // `field_object` (CollectMappedObjects, viewtree/scopes/mappedobjects.h)
  // by `new_terms`, appended after the others. The result of collecting
  // the mapped terms.
  [[nodiscard]] HRESULT ReplaceFieldTerms(const JuxLib::CJuxObject& field_object,
                                          const JuxLib::CJuxValue& new_terms);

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
