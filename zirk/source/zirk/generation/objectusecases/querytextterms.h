// QueryTextTerms: the query text of a search view taken apart: the head
// before WHERE, each attribute path with its conditions, the stored terms
// and the columns that range or pattern conditions name. Least form: the
// free-text search of a search object is not read yet.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

#include <string>
#include <vector>

struct QueryTextTerms {
  explicit QueryTextTerms(const JuxLib::CJuxTransaction& transaction) : transaction(transaction) {}

  JuxLib::CJuxTransaction transaction;
  // The text before WHERE; the whole text when it has none.
  std::string base_text;
  // Attribute path texts (".JUX...") and, at the same positions, their
  // conditions with the path written " $ ", joined by " AND ".
  std::vector<std::string> attribute_texts;
  std::vector<std::string> conditions;
  // Stored term objects, each once.
  JuxLib::CJuxValueArray terms;
  // ColumnSetting aggregates (JUX.1.1.1.641), one per path compared by a
  // range or pattern operator.
  JuxLib::CJuxValueArray columns;
};

// `display_views` becomes empty, or, when `terms` has columns, the one
// display view (JUX.1.1.1.642) whose columns they are. S_OK, or the failure
// of making it, when nothing is appended.
[[nodiscard]] HRESULT GetQueryColumnsResult(const QueryTextTerms& terms,
                                            JuxLib::CJuxValueArray& display_views);
