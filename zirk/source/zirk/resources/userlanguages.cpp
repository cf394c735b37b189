#include "resources/userlanguages.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/lazystatic.h"
#include "h/zirkcs.h"
#include "juxlib/juxruntime.h"
#include "resources/growonlymap.h"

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
  JuxLib::CJuxObject language;
  language.Assign(JuxLib::CJuxRuntime::SearchObjects(
      transaction, "CACHE SELECT * FROM JUXSYSTEM@1.1:Language WHERE .JUXSYSTEM@1.1:langdefault"));
  return language;
}

UserLanguageLists BuildLists(const JuxLib::CJuxTransaction& transaction,
                             const JuxLib::CJuxObject& language) {
  UserLanguageLists lists;
  JuxLib::CJuxValueArray single;
  single.Append(language);
  lists.single = single;
  JuxLib::CJuxValueArray full;
  if (!JuxLib::IsNullValue(language)) {
    full = GetLanguageChain(transaction, language);
    const JuxLib::CJuxObject fallback = RAZLang::GetDefaultLanguage(transaction);
    if (!JuxLib::IsNullValue(fallback) &&
        JuxLib::ValueArrayFindObject(full, fallback, 0) == JuxLib::kNotFound) {
      full.Append(fallback);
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
  const std::int64_t key = language.GetID();
  const UserLanguageLists* found = lists.Find(key);
  if (found == nullptr) {
    const CriticalSectionGuard guard = EnterZIrkCS("RAZLang::GetLanguages");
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
  while (!JuxLib::IsNullValue(current) &&
         JuxLib::ValueArrayFindObject(chain, current, 0) == JuxLib::kNotFound) {
    chain.Append(current);
    JuxLib::CJuxObject next;
    next.Assign(current.GetAttributeValue(transaction, *JuxRef_langfallback()));
    current = next;
  }
  return chain;
}
