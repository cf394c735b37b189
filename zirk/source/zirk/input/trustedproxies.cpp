/*
 * Keeps one parsed list of proxy networks for the process. GetTrustedReverseProxies reads the
 * setting inside the cache's section, so callers that arrive together wait while one reads, and
 * each gets a shared reference. A null list means the setting could not be read, while an empty
 * setting gives an empty list that is kept.
 */
#include "input/trustedproxies.h"

#include "h/csguard.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/lazystatic.h"
#include "input/webconfig.h"

#include <string_view>
#include <utility>
#include <vector>

namespace {

struct TrustedProxyCache {
  WytGuiBase::NamedCriticalSection section{"GetTrustedReverseProxiesCidr"};
  std::shared_ptr<const TrustedProxyList> kept;  // under section
};

TrustedProxyCache& GetCache() {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetTrustedReverseProxiesCidr"),
                    [] { return TrustedProxyCache(); });
}

std::shared_ptr<const TrustedProxyList> BuildList(const JuxLib::CJuxValue& texts) {
  // The entries only point into texts, which must outlive the parsing.
  std::vector<std::string_view> entries;
  const JuxLib::CJuxValue* end = JuxLib::ValueArrayEnd(texts);
  for (const JuxLib::CJuxValue* text = JuxLib::CJuxValueArray::GetData(texts); text != end;
       ++text) {
    entries.emplace_back(JuxLib::CJuxString::GetChars(*text));
  }
  return std::make_shared<const TrustedProxyList>(ParseTrustedProxies(entries));
}

}  // namespace

JuxLib::CJuxValue ReadTrustedReverseProxies() {
  return ReadWebConfigList(*JuxRef_trustedproxies());
}

std::shared_ptr<const TrustedProxyList> GetTrustedReverseProxies() {
  TrustedProxyCache& cache = GetCache();
  const CriticalSectionGuard guard =
      CriticalSectionGuard::Enter(cache.section, "GetTrustedReverseProxiesCidr");
  if (!cache.kept) {
    const JuxLib::CJuxValue texts = ReadTrustedReverseProxies();
    if (SUCCEEDED(texts.GetResult())) cache.kept = BuildList(texts);
  }
  return cache.kept;
}

void ResetTrustedReverseProxies() {
  TrustedProxyCache& cache = GetCache();
  // Declared before the guard and so destroyed after it: when this was the last reference, the
  // list is freed outside the section.
  std::shared_ptr<const TrustedProxyList> dropped;
  const CriticalSectionGuard guard =
      CriticalSectionGuard::Enter(cache.section, "GetTrustedReverseProxiesCidr");
  dropped = std::exchange(cache.kept, nullptr);
}
