/*
 * Turns the request context and the view object into a text key and searches a list of lines for
 * one that can answer; a miss fills a new line and puts it at the head. The engine cache version
 * is compared before the search, so a change drops the old lines first. Views belong to their
 * lines, so destroying a line also ends what GetAppView returned from it.
 */
#include "viewcache/cacheappviews.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "request/zirkcontrol.h"
#include "state/cachelimitsetting.h"
#include "state/mostrecentfirst.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

constexpr std::uint32_t kDefaultLimit = 10;

std::uint32_t CurrentVersion() { return EngineCacheVersion().load(std::memory_order_acquire); }

// The object's address; empty for a value that is no object.
std::string AddressOf(const CJuxValue& value) {
  CJuxObject object;
  DropResult("reading the value as an object", object.Assign(value));
  if (JuxLib::IsEmptyValue(object)) return std::string();
  return JuxLib::CJuxString::GetChars(object.GetAddress());
}

CJuxObject WebConfigurationOf(const JuxLib::CJuxTransaction& transaction) {
  CJuxObject configuration =
      ObjectGetObject_domwebconfiguration(JuxLib::CJuxRuntime::GetCurrentDomain(), transaction);
  if (JuxLib::IsEmptyValue(configuration)) return *JuxRef_DefaultWebConfiguration();
  return configuration;
}

}  // namespace

CacheAppViews::CacheAppViews() : version_(CurrentVersion()) {}

std::string CacheAppViews::LineKey(const ViewProcessContext& context, const CJuxObject& view) {
  std::string key;
  key.reserve(80);
  key += AddressOf(view);
  key += '-';
  // Without a control this part is empty but both dashes stay, so the later parts keep their
  // places.
  if (context.control != nullptr) key += AddressOf(context.control->GetProfileObject());
  key += '-';
  key += AddressOf(JuxLib::CJuxRuntime::GetCurrentUserLanguage());
  key += '-';
  key += AddressOf(WebConfigurationOf(context.transaction));
  return key;
}

AppViewLine::~AppViewLine() { CacheAppViews::FreeEntries(*this); }

HRESULT CacheAppViews::GetAppView(ViewProcessContext& context, const CJuxObject& view,
                                  std::string_view node_text, std::string* reference_text,
                                  CacheAppViewGuard** result) {
  if (const std::uint32_t current = CurrentVersion(); version_ != current) {
    // Stored along with the trim, so one version change empties the list once.
    version_ = current;
    Trim(0);
  }
  context.request_serial = ++request_serial_;
  const std::string key = LineKey(context, view);
  // The key test comes first, so a view is looked up or built just in lines of this key; a failure
  // there counts as no match and the search goes on.
  const AppViewLine* hit = FindAndMoveToFront(lines_, [&](AppViewLine& line) {
    return line.key == key &&
           SUCCEEDED(FindOrBuildEntryView(line, context, reference_text, result, node_text));
  });
  if (hit != nullptr) return S_OK;
  // A list of one lets splice relink the node without copying the line; when InitLine fails, the
  // node dies here and lines_ is unchanged.
  std::list<AppViewLine> added(1);
  if (const HRESULT hr = InitLine(added.front(), context, key, view); FAILED(hr)) return hr;
  lines_.splice(lines_.begin(), added);
  return FindOrBuildEntryView(lines_.front(), context, reference_text, result, node_text);
}

void CacheAppViews::Trim(std::uint32_t count) {
  // Also keeps std::next within the list: with 5 lines and a count of 3, the two at the tail go.
  if (lines_.size() <= count) return;
  lines_.erase(std::next(lines_.begin(), count), lines_.end());
}

EngineCacheRef<CacheAppViews> GetCacheAppViews() { return GetEngineCache<CacheAppViews>(); }

std::uint32_t GetCacheLimit_AppView() {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetCacheLimit_AppView"), [] {
    return ReadCacheLimitSetting("OVTZIRK_CACHELIMIT_APPVIEW", kDefaultLimit);
  });
}
