/*
 * Works out which languages count as the current user's own and keeps the answer per user
 * language. GetLanguages looks the language up by its object ID and, on a miss, has BuildLists
 * join the fallback chain and the default language under ZIrkCS. GetLanguageChain keeps nothing
 * and follows the fallback attribute anew on each call.
 */
#include "resources/languages/userlanguages.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/lazystatic.h"
#include "h/zirkcs.h"
#include "juxlib/juxruntime.h"
#include "resources/languages/growonlymap.h"

#include <cstdint>

namespace {

struct UserLanguageLists {
  JuxLib::CJuxValue single;
  JuxLib::CJuxValue full;
};

GrowOnlyMap<std::int64_t, UserLanguageLists>& GetUserLanguageLists() {
  return LazyStatic(OVTZIRK_LOCK_SITE("RAZLang::GetLanguages"),
                    [] { return GrowOnlyMap<std::int64_t, UserLanguageLists>(); });
}

JuxLib::CJuxObject SearchDefaultLanguage(const JuxLib::CJuxTransaction& transaction) {
  return JuxLib::CJuxObject::FromValue(JuxLib::CJuxRuntime::SearchObjects(
      transaction, "CACHE SELECT * FROM JUXSYSTEM@1.1:Language WHERE .JUXSYSTEM@1.1:langdefault"));
}

UserLanguageLists BuildLists(const JuxLib::CJuxTransaction& transaction,
                             const JuxLib::CJuxObject& language) {
  UserLanguageLists lists;
  // Filled without a null check, unlike the full list, which stays empty for a user without a
  // language.
  JuxLib::CJuxValueArray single;
  DropResult("listing the user's language", single.Append(language));
  lists.single = single;
  JuxLib::CJuxValueArray full;
  if (!JuxLib::IsNullValue(language)) {
    full = GetLanguageChain(transaction, language);
    const JuxLib::CJuxObject fallback = RAZLang::GetDefaultLanguage(transaction);
    // The default goes last and only when the chain lacks it: Austrian falling back to German
    // gives Austrian, German, English with English as default, but just Austrian, German with
    // German as default.
    if (!JuxLib::IsNullValue(fallback) &&
        JuxLib::ValueArrayFindObject(full, fallback, 0) == JuxLib::kNotFound) {
      DropResult("adding the default language", full.Append(fallback));
    }
  }
  lists.full = full;
  return lists;
}

}  // namespace

namespace RAZLang {

JuxLib::CJuxObject GetDefaultLanguage(const JuxLib::CJuxTransaction& transaction) {
  return LazyStatic(OVTZIRK_LOCK_SITE("RAZLang::GetDefaultLanguage"),
                    [&transaction] { return SearchDefaultLanguage(transaction); });
}

const JuxLib::CJuxValue& GetLanguages(const JuxLib::CJuxTransaction& transaction, bool single) {
  auto& lists = GetUserLanguageLists();
  const JuxLib::CJuxObject language = JuxLib::CJuxRuntime::GetCurrentUserLanguage();
  // Users with the same language share one pair of lists.
  const std::int64_t key = language.GetID();
  const UserLanguageLists* found = lists.Find(key);
  if (found == nullptr) {
    const CriticalSectionGuard guard = EnterZIrkCS("RAZLang::GetLanguages");
    // Another thread may have inserted the lists between the first look and the lock; looking
    // again avoids building them twice.
    found = lists.Find(key);
    if (found == nullptr) found = &lists.Insert(key, BuildLists(transaction, language));
  }
  return single ? found->single : found->full;
}

}  // namespace RAZLang

JuxLib::CJuxValueArray GetLanguageChain(const JuxLib::CJuxTransaction& transaction,
                                        const JuxLib::CJuxObject& language) {
  JuxLib::CJuxValueArray chain;
  JuxLib::CJuxObject current = language;
  // The check against the languages collected so far ends a circle: A falling back to B and B to A
  // gives A, B.
  while (!JuxLib::IsNullValue(current) &&
         JuxLib::ValueArrayFindObject(chain, current, 0) == JuxLib::kNotFound) {
    // A chain that cannot be tracked could run in a circle: it ends.
    if (FAILED(chain.Append(current))) break;
    current = JuxLib::CJuxObject::FromValue(
        current.GetAttributeValue(transaction, *JuxRef_langfallback()));
  }
  return chain;
}
