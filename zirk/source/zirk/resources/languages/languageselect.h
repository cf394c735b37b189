// Choosing by language: the entry of a per-language list that fits a
// language best.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

// `entries` are aggregates of a language (JUX.1.1.1.75) and a payload
// (JUX.1.1.1.4567). Along the language chain of `language`, the payload of
// the first entry of the first language that has one; else the payload of
// the first entry whose language is marked as fallback (JUX.1.1.1.129),
// else that of the first entry. An empty list gives blank and OLE_E_BLANK.
[[nodiscard]] HRESULT SelectLanguageEntry(const JuxLib::CJuxTransaction& transaction,
                                          const JuxLib::CJuxObject& language,
                                          const JuxLib::CJuxValue& entries,
                                          JuxLib::CJuxValue& payload);
