// The list controls' column model: which column settings (a display view,
// JUX.1.1.1.642, whose columns JUX.1.1.1.678 are JUX.1.1.1.641) a list
// shows, completed and written into the list's customisation dictionary so
// that the list writer and the list requests work on one copy. These are
// the list controls' entries to the foundation's cascade
// (h/listcolumnsource.h), which the engine's lists share: the user's own
// settings are never skipped, nothing is checked against the value type,
// and the columns the container's layout would give are built and dropped.
//
// `request` names the list: `owner` is the request's object, `attribute`
// the bound attribute, `list_name` the branch field (empty: the bound
// attribute's name), `settings_key` the list's key (a text, "search_" and
// an address for a search result's list), `other` the item's container and
// `column_template` the template. The customisation dictionary may be
// blank; the entries read and written are the columns key ("columns", or
// "columnssimple" when it has "usesimplecolumns"), the sort key ("sort",
// "sortsimple"), "columnsource", "columntempl", "columnsfuzzy" and
// "groups". The column source is an integer: blank for the automatic
// cascade, then the source that answered (0 the user's for the object, 1
// the user's for its class, 2 the object's own, 3 the classes', 4 the
// template's, 5 the container's or the owner's decision).
//
//   CJuxValueArray columns;
//   HRESULT hr = GetPreparedColumns(transaction, request, list_settings, source, columns,
//                                   fuzzy, list_view.is_object_list != 0);
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "h/listcolumnsource.h"

// A new column settings record owned by `attribute` (JUX.1.1.1.674, not set
// when blank); the kernel runtime's static part is started first. Blank
// when the record cannot be made.
JuxLib::CJuxAggregate CreateColumnSettings(const JuxLib::CJuxValue& attribute);

// The column settings of the first source that has them, or blank; a blank
// `column_source` becomes the source that answered, and "groups" is taken
// from the user's settings into a dictionary without any. `cls` starts the
// classes' walk (with `search`, from that object itself); with `finish`
// the owner adjusts the answer (JUX.1.1.1.17824). An owner decision
// (JUX.1.1.1.17778) that reports itself found skips the class's user
// settings, the owner's own and its second call, but not the container,
// the classes and the template.
JuxLib::CJuxAggregate ResolveColumnSettings(const JuxLib::CJuxTransaction& transaction,
                                            const ListColumnRequest& request,
                                            JuxLib::CJuxDictionary& list_settings,
                                            JuxLib::CJuxValue& column_source,
                                            const JuxLib::CJuxObject& cls, bool finish,
                                            bool search);

// The list's column settings into `settings`: resolved (a search key of a
// list of JUX.1.1.1.1984 or 7864 starts the classes' walk at its object and
// makes the list an object list), else new ones of the bound attribute; on
// an object list the label column (JUX.1.1.1.84) in settings without
// columns and a search result's fuzzy columns (`fuzzy_columns`, also under
// "columnsfuzzy"); the owner's word (JUX.1.1.1.17824); the user's stored
// sort, else the columns' own, stamped on the columns. The dictionary
// keeps the sort, the settings as the only ones under the columns key, the
// column source and the given template. S_OK or the first failure.
[[nodiscard]] HRESULT PrepareColumnSettings(const JuxLib::CJuxTransaction& transaction,
                                            const ListColumnRequest& request,
                                            JuxLib::CJuxDictionary& list_settings,
                                            JuxLib::CJuxValue& column_source,
                                            JuxLib::CJuxAggregate& settings,
                                            JuxLib::CJuxValue& fuzzy_columns, bool object_list);

// The columns of the prepared settings into `columns` (left as given when
// none came out); PrepareColumnSettings's result.
[[nodiscard]] HRESULT GetPreparedColumns(const JuxLib::CJuxTransaction& transaction,
                                         const ListColumnRequest& request,
                                         JuxLib::CJuxDictionary& list_settings,
                                         JuxLib::CJuxValue& column_source,
                                         JuxLib::CJuxValueArray& columns,
                                         JuxLib::CJuxValue& fuzzy_columns, bool object_list);
