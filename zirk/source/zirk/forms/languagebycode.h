// The language a form layout names by its code.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

#include <string_view>

// The list of all languages, read once per holder (one per set-up or layout
// record) on the first lookup that needs it.
struct LanguageListHolder {
  JuxLib::CJuxValueArray languages;
};

// The first language whose code (JUX.1.1.1.126, its first value) equals
// `code` byte for byte; blank when none. An empty `languages` is filled
// with all languages first.
JuxLib::CJuxObject FindLanguageByCode(JuxLib::CJuxValueArray& languages,
                                      const JuxLib::CJuxTransaction& transaction,
                                      std::string_view code);
inline JuxLib::CJuxObject FindLanguageByCode(LanguageListHolder& holder,
                                             const JuxLib::CJuxTransaction& transaction,
                                             std::string_view code) {
  return FindLanguageByCode(holder.languages, transaction, code);
}
