/*
 * Builds a sorted list of the offered themes once and gives each a short letter identifier from
 * its position. The constructor lists the themes, drops the unusable ones, adds the built-in theme
 * if the list lacks it, sorts by creation date and only then names them. GetThemesCache hands out
 * the one shared list, Find looks a theme up in it, and GetThemeIdent goes through both, using the
 * user's default for a blank theme. Nothing the constructor calls may ask for the cache, which is
 * still being built.
 */
#include "resources/themes/themescache.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/lazystatic.h"
#include "juxlib/juxruntime.h"
#include "resources/themes/themechoice.h"
#include "wytgui/datetime.h"

#include <algorithm>

namespace {

JuxLib::CJuxObject ReadObject(const JuxLib::CJuxTransaction& transaction,
                              const JuxLib::CJuxObject& object,
                              const JuxLib::CJuxObject& attribute) {
  return JuxLib::CJuxObject::FromValue(object.GetAttributeValue(transaction, attribute));
}

// The first dispatcher along the base themes; a chain that comes back to a
// theme met before ends there.
JuxLib::CJuxObject FindThemeDispatcher(const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxObject& theme) {
  // With A based on B and B on A, the third round finds A in here and stops.
  JuxLib::CJuxValueArray visited;
  for (JuxLib::CJuxObject current = theme;
       !JuxLib::IsNullValue(current) &&
       JuxLib::ValueArrayFindObject(visited, current, 0) == JuxLib::kNotFound;
       current = ReadObject(transaction, current, *JuxRef_basetheme())) {
    // A chain whose themes cannot be tracked could run in a circle: it ends.
    if (FAILED(visited.Append(current))) break;
    // Looked up before moving on to the base, so a theme's own dispatcher wins over an inherited
    // one.
    JuxLib::CJuxObject dispatcher = ReadObject(transaction, current, *JuxRef_dispatcher());
    if (!JuxLib::IsNullValue(dispatcher)) return dispatcher;
  }
  return JuxLib::CJuxObject();
}

// `ident` is left empty: it depends on the position, which is known only after sorting.
ThemeEntry MakeEntry(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& theme) {
  ThemeEntry entry;
  entry.theme = theme;
  entry.dispatcher = FindThemeDispatcher(transaction, theme);
  entry.changed = ObjectGetDateTime_aspectchanged(theme, transaction);
  return entry;
}

}  // namespace

ThemesCache::ThemesCache() {
  JuxLib::CJuxRuntime::BootStatic();
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  JuxLib::CJuxValue themes = JuxLib::CJuxValueArray();
  // Listed for whichever user is current when the cache is first needed.
  if (FAILED(ObjectCallAction_ListAllThemes(JuxLib::CJuxRuntime::GetCurrentUser(), transaction,
                                            themes))) {
    // Discards whatever a failed call left behind; the cache then holds the built-in theme alone.
    themes = JuxLib::CJuxValueArray();
  }
  for (const JuxLib::CJuxValue* it = JuxLib::CJuxValueArray::GetData(themes);
       it != JuxLib::ValueArrayEnd(themes); ++it) {
    const auto theme = JuxLib::CJuxObject::FromValue(*it);
    if (IsThemeOffered(transaction, theme)) entries_.push_back(MakeEntry(transaction, theme));
  }
  const JuxLib::CJuxObject& built_in = *JuxRef_BuiltInTheme();
  // Searches the full list, not the entries. A built-in theme that was listed but marked unusable
  // therefore stays out, and one that was listed and kept is not added twice.
  if (JuxLib::ValueArrayFindObject(themes, built_in, 0) == JuxLib::kNotFound) {
    entries_.push_back(MakeEntry(transaction, built_in));
  }
  std::stable_sort(entries_.begin(), entries_.end(),
                   [&transaction](const ThemeEntry& a, const ThemeEntry& b) {
                     return CompareThemes(a.theme, b.theme, transaction) < 0;
                   });
  // Must follow the sort: the identifier is the position, so another order would give the themes
  // other identifiers.
  for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i].ident = MakeThemeIdent(i);
}

// The result points into `entries_`, so it is valid only while the cache lives; it is null for a
// theme not cached.
const ThemeEntry* ThemesCache::Find(const JuxLib::CJuxObject& theme) const {
  const auto found =
      std::find_if(entries_.begin(), entries_.end(),
                   [&theme](const ThemeEntry& entry) { return entry.theme == theme; });
  return found != entries_.end() ? &*found : nullptr;
}

const ThemesCache& GetThemesCache() {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetThemesCache"), [] { return ThemesCache(); });
}

WytGuiBase::TimedCriticalSection& GetThemesCacheLock() {
  return LazyStatic("ThemesCacheLockWatcher ThemesCacheLockwatcher",
                    [] { return WytGuiBase::TimedCriticalSection("ThemesCacheLock"); });
}

// The first letter is one of 23, a to w; the following ones count through a to z without a zero
// digit, which is why 1 is subtracted. So 0 gives "a", 22 "w", 23 "aa", 24 "ba", 598 "az" and 621
// "aaa", and no two positions share an identifier.
std::string MakeThemeIdent(std::size_t position) {
  std::string ident(1, static_cast<char>('a' + position % 23));
  for (std::size_t c = position / 23; c != 0; c = (c - 1) / 26) {
    ident += static_cast<char>('a' + (c - 1) % 26);
  }
  return ident;
}

int CompareThemes(const JuxLib::CJuxObject& a, const JuxLib::CJuxObject& b,
                  const JuxLib::CJuxTransaction& transaction) {
  WytGuiBase::DateTime date_a;
  WytGuiBase::DateTime date_b;
  JuxLib::CJuxDateTime::Unpack(a.GetAttributeValue(transaction, *JuxRef_objcreatedat()), date_a);
  JuxLib::CJuxDateTime::Unpack(b.GetAttributeValue(transaction, *JuxRef_objcreatedat()), date_b);
  if (const int by_date = WytGuiBase::CompareDateTime(date_a, date_b); by_date != 0) {
    return by_date;
  }
  // Themes created at the same time are ordered by address, so their order, and with it their
  // identifiers, does not depend on how they were listed.
  return JuxLib::CJuxString::ToAnsiStr(a.GetAddress())
      .View()
      .compare(JuxLib::CJuxString::ToAnsiStr(b.GetAddress()).View());
}

bool IsThemeOffered(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& theme) {
  if (JuxLib::IsNullValue(theme)) return false;
  return !theme.GetAttributeValue(transaction, *JuxRef_objunusable()).ToBoolean();
}

std::string GetThemeIdent(const JuxLib::CJuxObject& theme) {
  JuxLib::CJuxObject wanted = theme;
  if (JuxLib::IsNullValue(wanted)) {
    const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
    wanted = GetDefaultTheme(transaction);
  }
  const ThemeEntry* entry = GetThemesCache().Find(wanted);
  // Empty when the theme is not cached, which can also happen to the default theme, as
  // GetDefaultTheme does not look in the cache.
  return entry != nullptr ? entry->ident : std::string();
}
