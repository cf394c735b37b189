// The kernel's actions around a user's list settings, as built-in actions
// for every object:
//
//   ReadColumnInfo (JUX.1.1001.1.439157)   1 a type, out 2 the current
//       user's entries of that type (a list, empty when none are kept).
//   WriteColumnInfo (JUX.1.1001.1.439156)  1 a type, 2 the entries: keeps
//       them as the user's entries of that type. Both keep the lists in the
//       user settings (JUX.1.1001.1.32523 of the user environment) under
//       "entrylists" and the type's address; the reader in the caller's
//       transaction, the writer in one of its own that it commits, as the
//       other writers of the user settings do; without a user environment
//       E_INVALIDARG. The types the engine uses
//       are the named list values (JUX.1.1001.1.439266) and the display
//       view entries (JUX.1.1001.1.380848).
//   DecodeClientText (JUX.1.1001.1.145736) 1 a JSON text, out 2 its value:
//       objects become dictionaries, arrays lists, strings, numbers and
//       truth values literals; nothing is evaluated or looked up (an
//       address stays a text). A text longer than kMaxClientText, nested
//       deeper than kMaxClientDepth, an array inside an array or no JSON
//       at all: E_INVALIDARG and the output untouched.
//   ColumnSettingAction (JUX.1.1.1.17824)  1 in and out a column setting:
//       given back as it is.
//   ResolveColumnTemplate (JUX.1.1001.1.179660)  out 2 the template itself
//       (the object the action is called on).
//   ColumnValuesAction (JUX.1.1.1.17778)   decides nothing: out 3 false,
//       out 4 the empty list.
//   NoteListSettingsKey (JUX.1.1001.1.439271)  1 a list key whose stored
//       source choice changed: accepted (the stand-in keeps no caches of
//       it).
//   WriteColumnInfo and the other writers of the user settings take its
//   change lock (changelock.h) in their own transaction first.
#pragma once

#include "juxlib/action.h"

#include <cstddef>

namespace JuxLib {

inline constexpr ObjectId kActionReadUserEntries = MakeId(1001, 439157);
inline constexpr ObjectId kActionWriteUserEntries = MakeId(1001, 439156);
inline constexpr ObjectId kActionDecodeClientText = MakeId(1001, 145736);
inline constexpr ObjectId kActionColumnSetting = MakeId(1, 17824);
inline constexpr ObjectId kActionResolveColumnTemplate = MakeId(1001, 179660);
inline constexpr ObjectId kActionColumnValues = MakeId(1, 17778);
inline constexpr ObjectId kActionNoteListSettingsKey = MakeId(1001, 439271);
inline constexpr std::size_t kMaxClientText = 64 * 1024;
inline constexpr int kMaxClientDepth = 16;

void RegisterListSettingsActions(ActionRegistry& registry);

}  // namespace JuxLib
