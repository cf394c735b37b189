// The kernel tools' choice of a language for a browser language list (the
// text of an Accept-Language header) among the languages a domain offers.
//
//   FindLanguage(runtime, tx, text, languages)
//       the items of `text` (split at ',', each up to its ';', blanks
//       around it dropped, letter case and '_' against '-' ignored) are
//       tried in order: the first offered language whose code
//       (Meta::kLanguageCode) equals the item, else the first whose code's
//       primary subtag equals the item's. Blank when no item matches, and
//       for an empty text or no offered language. `runtime` (the caller's
//       start result) is accepted as callers pass it.
//   FindAggregateLanguage(tx, aggregates, language)
//       of a list of per-language aggregates (Meta::kLangLanguage), the
//       language of the one serving `language`: the language itself, its
//       fallbacks (Meta::kLanguageFallback), the default language, else the
//       first aggregate. Blank for an empty list.
//   GetLanguageValue(tx, list, language, field)
//       the value of `field` (Meta::kLangText for the text) of the
//       aggregate that FindAggregateLanguage chooses; blank for an empty
//       list.
#pragma once

#include "com/types.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <string_view>

namespace JuxTools {

JuxLib::CJuxObject FindLanguage(HRESULT runtime, const JuxLib::CJuxTransaction& transaction,
                                std::string_view text, const JuxLib::CJuxValue& languages);
JuxLib::CJuxObject FindAggregateLanguage(const JuxLib::CJuxTransaction& transaction,
                                         const JuxLib::CJuxValue& aggregates,
                                         const JuxLib::CJuxObject& language);
JuxLib::CJuxValue GetLanguageValue(const JuxLib::CJuxTransaction& transaction,
                                   const JuxLib::CJuxValue& list,
                                   const JuxLib::CJuxObject& language,
                                   const JuxLib::CJuxObject& field);

}  // namespace JuxTools
