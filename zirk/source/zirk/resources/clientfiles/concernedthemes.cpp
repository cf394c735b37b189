/*
 * Works out which themes' folders a preparation touches and which file names in them belong to the
 * theme itself. The themes cache is filtered by theme or by dispatcher, and in dispatcher mode
 * each hit's own two lists are walked to predict the names its preparation will write. The
 * prediction holds only while it classifies and names entries as the preparation does.
 */
#include "resources/clientfiles/concernedthemes.h"

#include "h/juxrefs.h"
#include "resources/startpage/stylesheetlists.h"

namespace {

// Walks the entries of both lists of `object` as its preparation does: the
// resources first, each key once, entries without a content record left out.
template <typename Visit>
void ForEachEntry(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& object,
                  Visit visit) {
  std::set<std::string> seen_keys;
  const struct {
    EntryList kind;
    JuxLib::CJuxObjectCache* attribute;
  } lists[] = {{EntryList::kResources, JuxRef_lookscripts()},
               {EntryList::kFiles, JuxRef_lookfiles()}};
  for (const auto& [kind, attribute] : lists) {
    const JuxLib::CJuxValueArray entries =
        CollectDispatcherEntries(transaction, object, *attribute, nullptr, true);
    for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
      const FileEntry entry = ReadFileEntry(entries[i]);
      // The key counts as seen before the content check, so a resource without content still hides
      // a file entry with the same key.
      if (!seen_keys.insert(entry.Key()).second) continue;
      if (JuxLib::IsNullValue(entry.content_record)) continue;
      visit(kind, entry);
    }
  }
}

std::set<std::string> ThemeOwnFiles(const JuxLib::CJuxTransaction& transaction,
                                    const JuxLib::CJuxObject& theme) {
  std::set<std::string> names;
  ForEachEntry(transaction, theme, [&](EntryList list, const FileEntry& entry) {
    const EntryKind kind = ClassifyEntry(list, entry.Extension(), entry.file_name);
    if (kind != EntryKind::kThemeStyle && kind != EntryKind::kJoinedStyle) return;
    names.insert(StyleSourceName(kind, entry));
    if (kind != EntryKind::kJoinedStyle) return;
    // One joined style is enough for the theme to own the combined sheets, but "fonts.css" claims
    // only "ovtstyle.css".
    names.insert("ovtstyle.css");
    if (entry.file_name != "fonts.css") names.insert("ovtstylejsr.css");
  });
  return names;
}

}  // namespace

std::vector<const ThemeEntry*> ConcernedThemeEntries(const JuxLib::CJuxObject& object,
                                                     bool dispatcher_mode) {
  std::vector<const ThemeEntry*> themes;
  for (const ThemeEntry& entry : GetThemesCache().GetEntries()) {
    const JuxLib::CJuxObject& owner = dispatcher_mode ? entry.dispatcher : entry.theme;
    // A theme may have no dispatcher, so null owners are passed over before comparing.
    if (!JuxLib::IsNullValue(owner) && owner == object) themes.push_back(&entry);
  }
  return themes;
}

std::vector<ConcernedTheme> ConcernedThemes(const JuxLib::CJuxTransaction& transaction,
                                            const JuxLib::CJuxObject& object,
                                            bool dispatcher_mode) {
  std::vector<ConcernedTheme> themes;
  for (const ThemeEntry* entry : ConcernedThemeEntries(object, dispatcher_mode)) {
    ConcernedTheme theme{entry, {}};
    // In theme mode the set stays empty, so Leaves answers false and the theme writes every name.
    if (dispatcher_mode) theme.own_files = ThemeOwnFiles(transaction, entry->theme);
    themes.push_back(std::move(theme));
  }
  return themes;
}

std::string StyleSourceName(EntryKind kind, const FileEntry& entry) {
  // The owner prefix keeps equally named styles of different owners apart: "c.css" of
  // PREPTEST:dispb becomes "PREPTEST:dispb_c.css".
  if (kind != EntryKind::kJoinedStyle) return entry.file_name;
  return entry.owner_reference + "_" + entry.file_name;
}
