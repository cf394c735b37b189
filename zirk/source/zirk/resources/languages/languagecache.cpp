#include "resources/languages/languagecache.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/lazystatic.h"
#include "h/zirkcs.h"
#include "input/configreader.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolslanguage.h"
#include "juxlib/method.h"
#include "wytgui/ansichar.h"
#include "wytgui/ansistr.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

std::string ToLower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), WytGuiBase::AnsiChar::ToLower);
  return lower;
}

GrowOnlyMap<std::int64_t, std::unique_ptr<LanguageCache>>& GetDomainLanguageCaches() {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetLanguage"),
                    [] { return GrowOnlyMap<std::int64_t, std::unique_ptr<LanguageCache>>(); });
}

}  // namespace

LanguageCache::LanguageCache() {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  DropResult("reading the offered languages",
             ReadConfigValue(transaction, *JuxRef_LanguageConfiguration(),
                             *JuxRef_offeredlanguages(), offered_));
}

JuxLib::CJuxObject LanguageCache::GetLanguage(HRESULT runtime,
                                              const JuxLib::CJuxTransaction& transaction,
                                              std::string_view text) {
  const std::string key = ToLower(text);
  if (const JuxLib::CJuxObject* cached = texts_.Find(key)) return *cached;
  const CriticalSectionGuard guard = EnterZIrkCS("LanguageCache::GetLanguage");
  if (const JuxLib::CJuxObject* cached = texts_.Find(key)) return *cached;
  JuxLib::CJuxObject found = JuxTools::FindLanguage(runtime, transaction, key, offered_);
  if (key.size() > kMaxTextLength || texts_.Size() >= kMaxTexts) return found;
  return texts_.Insert(key, std::move(found));
}

LanguageCache& GetDomainLanguageCache() {
  auto& caches = GetDomainLanguageCaches();
  const std::int64_t domain = JuxLib::CJuxRuntime::GetCurrentDomain().GetID();
  if (const auto* cache = caches.Find(domain)) return **cache;
  const CriticalSectionGuard guard = EnterZIrkCS("GetLanguage");
  if (const auto* cache = caches.Find(domain)) return **cache;
  return *caches.Insert(domain, std::make_unique<LanguageCache>());
}

JuxLib::CJuxObject GetLanguage(HRESULT runtime, const JuxLib::CJuxTransaction& transaction,
                               std::string_view text) {
  return GetDomainLanguageCache().GetLanguage(runtime, transaction, text);
}

OVT_EXPORT HRESULT OVTZIRKGetLanguage(JuxLib::CJuxObject*, JuxLib::CJuxTransaction* transaction,
                                      JuxLib::CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr) return E_POINTER;
  const HRESULT runtime = JuxLib::CJuxRuntime::BootStatic();
  // The first value of a list; anything but a text gives the empty text.
  const WytGuiBase::AnsiStr text =
      JuxLib::CJuxString::ToAnsiStr(JuxLib::GetParameterValue(*method, 1));
  const JuxLib::CJuxObject language = GetLanguage(runtime, *transaction, text.View());
  JuxLib::CJuxValue answer;
  if (!JuxLib::IsNullValue(language)) {
    JuxLib::CJuxValueArray list;
    if (const HRESULT added = list.Append(language); FAILED(added)) return added;
    answer = list;
  }
  return JuxLib::SetParameter(*method, 2, *JuxRef_ObjectRef(), answer);
}
