// Which column setting (display view, JUX.1.1.1.642) a list shows: the
// column source cascade and the loading of a list's columns with their
// sort. The column source, kept in the list's settings dictionary as
// "columnsource", names the place a setting came from:
//
//   0  the user's settings for the object ("ox", or the user's display
//      view entry for the lists of special attribute definitions, those of
//      class JUX.1.1001.1.380785)
//   1  the user's settings for the owner's class ("oc", or the class's
//      display view entry)
//   2  the settings on the owner (JUX.1.1.1.5116)
//   3  the settings classes define (FindClassColumnSetting)
//   4  the column template (JUX.1.1.1.5118)
//   5  an owner decision (JUX.1.1.1.17778) or the user's settings for the
//      other object and that object's column definitions
//
// A blank source, 0, 5 and the personal-off flag try every source in turn
// (0, owner decision, 1, 2, second decision, 5, 3, 4) until one answers;
// 1 to 4 try that source alone.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <string_view>

struct ListColumnRequest {
  JuxLib::CJuxObject owner;
  // The list's attribute definition, and the list's name (empty: the
  // definition's JUX.1.1.1.126).
  JuxLib::CJuxValue attribute;
  std::string_view list_name;
  // The list's settings key (a text; "search_<address>" in any case for a
  // search result's list) and the other object whose settings and column
  // definitions the list may take.
  JuxLib::CJuxValue settings_key;
  JuxLib::CJuxValue other;
  // The list's column template, and the object that defines its columns.
  JuxLib::CJuxValue column_template;
  JuxLib::CJuxValue definition_object;
  // No label column is added to a setting without columns, no fuzzy
  // columns are loaded; a search result's list clears it.
  bool default_off = false;
  // With default-off, the setting's columns follow the visible attributes
  // of the list's value type (JUX.1.1.1.160, SyncColumnsWithAttributes).
  bool validate = false;
  // A setting a source handed out follows them, whatever default-off says
  // (the display view use case).
  bool check_found = false;
  // The user's own settings are skipped (the engine runs the branches of a
  // view).
  bool personal_off = false;
  // Source 5 builds the columns of the other object's definitions but
  // keeps the user's setting for the other object as it is (the list
  // controls' cascade). Otherwise a setting found there without columns
  // takes the built ones, and without a setting a new one shows them.
  bool definition_columns_off = false;
};

// The list's settings key and the other object whose columns it may take,
// as the model prepares them for a list of `owner`. The model prepares
// neither yet, so both become blank.
void PrepareListSource(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& owner,
                       const JuxLib::CJuxValue& attribute, JuxLib::CJuxValue& settings_key,
                       JuxLib::CJuxValue& other);

// The start object of the class walk for a list: the object whose address
// follows "search_" in the settings key (its lowercased form finds it) of a
// list of JUX.1.1.1.1984 or JUX.1.1.1.7864, which clears `default_off` and
// sets `search`; else the owner's class.
JuxLib::CJuxObject ResolveSearchSettingsKey(const JuxLib::CJuxObject& owner,
                                            const JuxLib::CJuxValue& attribute,
                                            std::string_view settings_key, bool& default_off,
                                            bool& search);

// The same for the list controls: the start object into `start`, and the
// lookup's result (S_OK when the key names no search object).
[[nodiscard]] HRESULT ResolveSearchSettingsClass(const JuxLib::CJuxObject& owner,
                                                 const JuxLib::CJuxValue& attribute,
                                                 std::string_view settings_key,
                                                 JuxLib::CJuxObject& start, bool& default_off,
                                                 bool& search);

// The cascade: the setting for the list from the first source that has
// one, or blank. `list_settings` (may be blank: then the user's "ox"
// dictionary of the owner) gives the stored source and template; a blank
// `column_source` becomes the source used when a setting was found, and the
// dictionary takes the user's groups when it has none. `key` files the
// user's settings (empty: the owner's address).
JuxLib::CJuxAggregate GetListColumnSetting(const JuxLib::CJuxTransaction& transaction,
                                           const ListColumnRequest& request,
                                           JuxLib::CJuxDictionary& list_settings,
                                           JuxLib::CJuxValue& column_source, std::string_view key,
                                           const JuxLib::CJuxObject& start, bool owner_action,
                                           bool search);

// The columns of the list `request` names, written back into its settings
// dictionary `list_settings` (when set): the setting of the cascade, else
// a new one for the list (with the definition object); unless default-off,
// the label column (path [JUX.1.1.1.84]) in a setting without columns and
// a search result's fuzzy columns ("columnsfuzzy"); the owner's word on it
// (JUX.1.1.1.17824); the user's stored sort entries ("sort", "sortsimple"
// with "usesimplecolumns"), else those the columns carry, stamped on the
// columns. The dictionary keeps the sort, the setting as the only one
// under its column key, the column source and the template. S_OK, or the
// first failure of making the fuzzy setting, checking or sorting; the
// dictionary is written also then.
[[nodiscard]] HRESULT LoadListColumnSettings(const JuxLib::CJuxTransaction& transaction,
                                             const ListColumnRequest& request,
                                             JuxLib::CJuxDictionary& list_settings,
                                             JuxLib::CJuxValue& column_source,
                                             JuxLib::CJuxAggregate& setting,
                                             JuxLib::CJuxValue& fuzzy_columns);
