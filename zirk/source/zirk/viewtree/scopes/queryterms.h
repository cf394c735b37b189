// The terms of a parsed list query: each term's name and its condition (a
// kernel expression text), read into a dictionary of term values when the
// view's query ("sys_query" with "sys_queryconfig") is read.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

struct QueryTerms {
  // Sets `dictionary` to a new private dictionary holding, per term, the
  // first constant of its condition: the kernel object it names, else its
  // value. A condition that does not parse or has no constant adds no
  // entry. Without names or conditions `dictionary` becomes blank. A failure
  // stops the entries that follow; always S_OK.
  // (viewtree/scopes/queryterms.cpp)
  [[nodiscard]] HRESULT GetTermValues(JuxLib::CJuxValue& dictionary) const;

  // Term names and their condition texts, at the same positions (strings).
  JuxLib::CJuxValueArray names;
  JuxLib::CJuxValueArray conditions;
  // The transaction of the parse.
  JuxLib::CJuxTransaction transaction;
};
