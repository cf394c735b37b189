// Where the current user's list settings live, and the lookups that find
// the one column setting (a display view, JUX.1.1.1.642, whose columns
// JUX.1.1.1.678 are aggregates JUX.1.1.1.641) that applies to a list.
//
// The stores: the user settings dictionary (JUX.1.1001.1.32523 of the user
// environment), settings[scope][identification][list name] or, for the
// scope "ad", settings["ad"][list name], whose value is the list's settings
// dictionary ("columns", "columnssimple", "columnsfuzzy", "groups",
// "columnsource", "columntempl", "sort", ...); the user's entries of the
// named list values (JUX.1.1001.1.439266) and of the display view entries
// (JUX.1.1001.1.380848) through the kernel action JUX.1.1001.1.439157; the
// settings on an object (JUX.1.1.1.5116), on a template (JUX.1.1.1.5118),
// on classes (JUX.1.1.1.679 up the base classes JUX.1.1.1.217), and the
// column definitions of another object (JUX.1.1001.1.32311).
//
// The list controls call the same lookups: the user's list dictionary is
// LoadListSettingsDictionary, the stored columns and settings are
// LoadUserColumns and LoadUserColumnSetting, the user's view entries
// SelectDisplayViewColumnSetting, an object's or a template's settings
// SelectColumnSettingFromAttribute, the classes' FindClassColumnSetting,
// and the choice among settings SelectColumnSetting; GetColumnSettings and
// ReadFuzzyColumns below are their readers of a list's own dictionary.
//
// Every lookup reads in the caller's transaction. A missing level or entry
// is a blank answer, after which the caller tries the next source. Only
// LoadUserColumnSetting and SelectDisplayViewColumnSetting write, and only
// to drop columns whose path names an object gone, in a kernel transaction
// of their own.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <cstdint>
#include <string_view>

// The user settings dictionary of the current user; blank without one.
JuxLib::CJuxDictionary ReadUserSettings(const JuxLib::CJuxTransaction& transaction);

// The list's settings dictionary in `settings`: settings[scope]
// [identification][list name], or for "ad" settings["ad"][list name].
// Blank when a level is missing.
JuxLib::CJuxDictionary LoadListSettingsDictionary(const JuxLib::CJuxValue& settings,
                                                  std::string_view list_name,
                                                  std::string_view identification,
                                                  std::string_view scope);

// Copies the "tablebased" entry of the list's dictionary in the user
// settings (settings[scope][identification][list name]) into
// `list_settings`; nothing when either is missing.
void CopyStoredTableBasedFlag(const JuxLib::CJuxTransaction& transaction,
                              JuxLib::CJuxDictionary& list_settings, std::string_view list_name,
                              std::string_view identification, std::string_view scope);

// The column source ("columnsource") and template ("columntempl") stored
// for the list under "ox" and `identification`; both become blank where
// the list's dictionary lacks them, and stay as they are without one.
void ReadStoredColumnSource(const JuxLib::CJuxTransaction& transaction, std::string_view list_name,
                            std::string_view identification, JuxLib::CJuxValue& column_source,
                            JuxLib::CJuxValue& column_template);

// The values of the user's first named list value (JUX.1.1001.1.439266)
// whose setting name, list name and settings key are these texts (byte for
// byte), and whose texts and values are all set. `values` is untouched when
// none matches or `list_name` or `settings_key` is empty.
void FindUserListSetting(const JuxLib::CJuxTransaction& transaction, std::string_view list_name,
                         std::string_view settings_key, std::string_view setting_name,
                         JuxLib::CJuxValue& values);

// The user's display view entry (JUX.1.1001.1.380848) of `owner` and
// `attribute` and its index; without one a new, unstored entry of the two
// with the index -1. Blank when the owner is not set.
JuxLib::CJuxAggregate FindDisplayViewEntry(const JuxLib::CJuxTransaction& transaction,
                                           const JuxLib::CJuxObject& owner,
                                           const JuxLib::CJuxValue& attribute, std::int64_t& index);

// The column source and template of that entry (0 and blank where it keeps
// none); nothing when owner or attribute is not set.
void GetDisplayViewColumnSource(const JuxLib::CJuxTransaction& transaction,
                                const JuxLib::CJuxObject& owner, const JuxLib::CJuxValue& attribute,
                                JuxLib::CJuxValue& column_source,
                                JuxLib::CJuxValue& column_template);

// A new column setting (JUX.1.1.1.641), the kernel started on the thread
// first.
JuxLib::CJuxAggregate CreateColumnAggregate();

// Drops the columns whose path holds an object that no longer exists, and
// with them those whose path is empty, but only when such an object was met
// (`found_ghost` raised); otherwise `columns` stays as it is, empty paths
// included. E_OUTOFMEMORY when the kept list cannot be made, else S_OK.
// The portal's cleaning of a column's path list is this function too.
[[nodiscard]] HRESULT RemoveGhostColumns(const JuxLib::CJuxTransaction& transaction,
                                         bool& found_ghost, JuxLib::CJuxValue& columns);

// The setting of `settings_list` for the list attribute `attribute`. With a
// set `key`, the settings made for that key object (JUX.1.1.1.17766) are
// looked at first, then those without a key: among them the first whose
// JUX.1.1.1.674 is `attribute`, else the last that applies to any list
// attribute (JUX.1.1.1.5893). Else, with `take_single`, a list's only
// setting whatever it is for, unchanged. A chosen setting is a copy whose
// key is cleared: it reads as no key, as the list controls and the
// environment library expect of every chosen setting, and changing it
// leaves the stored list as it was. Columns whose path names an object gone
// are dropped from the answer (RemoveGhostColumns), and `*changed` (when
// given) is raised. Blank when none applies. The portal's choice among a
// list's settings aggregates is this function too.
JuxLib::CJuxAggregate SelectColumnSetting(const JuxLib::CJuxTransaction& transaction,
                                          const JuxLib::CJuxValue& settings_list,
                                          const JuxLib::CJuxValue& attribute, bool take_single,
                                          const JuxLib::CJuxValue& key = JuxLib::CJuxValue(),
                                          bool* changed = nullptr);

// The setting for `attribute` among the settings `object` keeps in
// `list_attribute` (no single setting taken, no key).
JuxLib::CJuxAggregate SelectColumnSettingFromAttribute(const JuxLib::CJuxTransaction& transaction,
                                                       const JuxLib::CJuxObject& object,
                                                       const JuxLib::CJuxObject& list_attribute,
                                                       const JuxLib::CJuxValue& attribute);

// The column key a list's dictionary shows: "columnssimple" when it has
// "usesimplecolumns", else "columns".
const char* DefaultColumnKey(const JuxLib::CJuxDictionary& list_settings);

// The setting for `attribute` under `column_key` of a list's dictionary
// (an empty key: DefaultColumnKey), a single setting taken.
JuxLib::CJuxAggregate SelectStoredColumnSetting(const JuxLib::CJuxTransaction& transaction,
                                                const JuxLib::CJuxDictionary& list_settings,
                                                std::string_view column_key,
                                                const JuxLib::CJuxValue& attribute);

// The columns of that setting; `columns` is untouched without one.
void GetStoredColumns(const JuxLib::CJuxTransaction& transaction,
                      const JuxLib::CJuxDictionary& list_settings, std::string_view column_key,
                      const JuxLib::CJuxValue& attribute, JuxLib::CJuxValue& columns);

// The list controls' readers of the same: the setting for `attribute`
// into `setting`, and the columns (the column menu asks for
// "columnsfuzzy") into `columns`; each untouched without one. S_OK.
HRESULT GetColumnSettings(const JuxLib::CJuxTransaction& transaction,
                          const JuxLib::CJuxDictionary& list_settings, std::string_view column_key,
                          const JuxLib::CJuxValue& attribute, JuxLib::CJuxAggregate& setting);
HRESULT ReadFuzzyColumns(const JuxLib::CJuxTransaction& transaction,
                         const JuxLib::CJuxDictionary& list_settings, std::string_view column_key,
                         const JuxLib::CJuxValue& attribute, JuxLib::CJuxValue& columns);

// Where a list's settings are filed in the user settings dictionary.
struct UserListPlace {
  std::string_view list_name;
  std::string_view identification;
  std::string_view scope;
  std::string_view column_key;
};

// The setting for `attribute` under `place` of the user settings, a single
// setting taken, and the list's "groups" (untouched without them). When
// dropped columns changed it, outside "ad", the cleaned setting is written
// back as the only one under the column key, in a kernel transaction of
// its own (JUX.1.1.1.12521, then JUX.1.1.1.10368 on the user environment),
// committed when both succeed. The failing action's result, else S_OK; the
// cleaned setting is answered either way.
[[nodiscard]] HRESULT LoadUserColumnSetting(const JuxLib::CJuxTransaction& transaction,
                                            const UserListPlace& place,
                                            const JuxLib::CJuxValue& attribute,
                                            JuxLib::CJuxAggregate& setting,
                                            JuxLib::CJuxValue* groups = nullptr);

// The columns of that setting; `columns` is untouched without one.
[[nodiscard]] HRESULT LoadUserColumns(const JuxLib::CJuxTransaction& transaction,
                                      const UserListPlace& place,
                                      const JuxLib::CJuxValue& attribute,
                                      JuxLib::CJuxValue& columns);

// The setting of the user's display view entry of `owner` and `attribute`
// (a single setting taken); when columns were dropped, the entry keeps the
// cleaned setting alone and is stored again (UpdateDisplayViewList). Blank
// when the owner is not set or the entry keeps no setting.
JuxLib::CJuxAggregate SelectDisplayViewColumnSetting(const JuxLib::CJuxTransaction& transaction,
                                                     const JuxLib::CJuxObject& owner,
                                                     const JuxLib::CJuxValue& attribute);

// The setting classes define (JUX.1.1.1.679) for `attribute`: from the
// start object itself when `search` is set, else from the owner's aspect
// (then once more from its class) or its class, up the base classes
// (JUX.1.1.1.217) until one is found. A setting made for the object the
// transaction's scoping rule gives for the owner (its values expression,
// JUX.1.1.1.6605, with the owner as the object) comes before the keyless
// ones; without a rule, or when it gives no object, only keyless settings
// apply. Blank when none.
JuxLib::CJuxAggregate FindClassColumnSetting(const JuxLib::CJuxTransaction& transaction,
                                             const JuxLib::CJuxObject& owner,
                                             const JuxLib::CJuxObject& start,
                                             const JuxLib::CJuxValue& attribute, bool search);

// Rebuilds the columns (JUX.1.1.1.678) of `view` from the visible
// attributes of `object` (its JUX.1.1.1.157), one column each in order,
// when their number differs from the columns' or the one column is the
// label (JUX.1.1.1.84) the object lacks; columns that fit stay. S_OK or the
// first failure of making a column (E_FAIL for a failed append), after
// which no further column is made.
[[nodiscard]] HRESULT SyncColumnsWithAttributes(const JuxLib::CJuxTransaction& transaction,
                                                const JuxLib::CJuxObject& object,
                                                JuxLib::CJuxAggregate& view);

// Columns from the column definitions (JUX.1.1001.1.32311) of `other`: the
// first definition named `list_name` (byte for byte) with a target gives
// the target, whose own definitions are put in order (an entry naming
// another by JUX.1.1001.1.32323 moves to that entry's position, each entry
// at most once, so that a cycle ends) and become columns of their path and
// caption, into `columns`, replaced. Those naming an object gone are
// dropped. S_OK with `columns` untouched when there is no target; E_FAIL
// when the list cannot be written; else the first failure of making a
// column.
[[nodiscard]] HRESULT BuildColumnsFromDefinitions(const JuxLib::CJuxTransaction& transaction,
                                                  std::string_view list_name,
                                                  const JuxLib::CJuxObject& other,
                                                  JuxLib::CJuxValueArray& columns);
