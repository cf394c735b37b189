/*
 * Resolves a browser's language list to a locale object. The constructor reads the locales into
 * two maps, and Find walks the list in its given order, asking the region map before the language
 * map for each item. Both sides lower-case their keys with the same helper, so a difference in
 * case never hides a match. The maps stay unchanged after construction, which keeps the pointers
 * from Lookup valid.
 */
#include "resources/languages/localecache.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/lazystatic.h"
#include "juxlib/juxruntime.h"
#include "juxlib/transaction.h"
#include "wytgui/ansichar.h"

#include <algorithm>

namespace {

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), WytGuiBase::AnsiChar::ToLower);
  return lower;
}

template <class Map>
const JuxLib::CJuxObject* Lookup(const Map& map, std::string_view key) {
  const auto found = map.find(key);
  return found != map.end() ? &found->second : nullptr;
}

}  // namespace

LocaleCache::LocaleCache() {
  JuxLib::CJuxRuntime::BootStatic();
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  const JuxLib::CJuxValue locales =
      JuxLib::CJuxRuntime::SearchLocalObjects(transaction, *JuxRef_Locale());
  const JuxLib::CJuxValue* data = JuxLib::CJuxValueArray::GetData(locales);
  for (std::uint32_t i = 0; i < locales.GetValueCount(); ++i) {
    const auto locale = JuxLib::CJuxObject::FromValue(data[i]);
    const std::string language = JuxLib::CJuxString::GetChars(
        locale.GetAttributeValue(transaction, *JuxRef_localelanguage()));
    const std::string region =
        JuxLib::CJuxString::GetChars(locale.GetAttributeValue(transaction, *JuxRef_localeregion()));
    if (language.empty()) continue;
    if (!region.empty()) by_region_[Lower(language + "-" + region)] = locale;
    // Locales with a region land here too: de-AT read after de-DE becomes the answer for plain
    // "de".
    by_language_[Lower(language)] = locale;
  }
}

JuxLib::CJuxObject LocaleCache::Find(std::string_view text) const {
  std::string_view items = text.substr(0, text.find(';'));
  while (!items.empty()) {
    const std::size_t comma = items.find(',');
    const std::string item = Lower(items.substr(0, comma));
    // Moves on before the empty check, so that skipping an empty item still brings the loop nearer
    // to its end.
    items = comma == std::string_view::npos ? std::string_view() : items.substr(comma + 1);
    if (item.empty()) continue;
    if (const JuxLib::CJuxObject* locale = Lookup(by_region_, item)) return *locale;
    // An item's language alone is tried before the next item: with de-AT and fr-FR cached,
    // "de-CH,fr-FR" gives de-AT.
    const std::string_view language = std::string_view(item).substr(0, item.find('-'));
    if (const JuxLib::CJuxObject* locale = Lookup(by_language_, language)) return *locale;
  }
  return JuxLib::CJuxObject();
}

const LocaleCache& GetLocale() {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetLocale"), [] { return LocaleCache(); });
}

JuxLib::CJuxObject FindLocale(std::string_view text) { return GetLocale().Find(text); }
