// The one way the current user's settings dictionary (JUX.1.1001.1.32523 of
// the user environment) is rewritten by the engine, the list controls and
// the environment library: in a kernel transaction of its own, after the
// attribute's change lock is taken (JUX.1.1.1.12521), so that the copy that
// is changed is the one last committed and two writers in one process are
// ordered; the change goes back with JUX.1.1.1.10368 and is committed only
// when both actions and the change succeeded, else the own transaction is
// aborted and the stored settings stay as they were.
//
//   HRESULT hr = UpdateUserSettings([&](const JuxLib::CJuxTransaction& own,
//                                       JuxLib::CJuxDictionary& settings) {
//     return settings.SetEntryValue("ox", ox);
//   });
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <functional>

// Changes `settings`, a copy of the stored dictionary (a new one when none
// is stored) that belongs to the writer, read in `own`.
using UserSettingsChange =
    std::function<HRESULT(const JuxLib::CJuxTransaction& own, JuxLib::CJuxDictionary& settings)>;
// Runs in `own` once the change was written back (or failed on the way),
// before the commit or abort; its result is not looked at.
using UserSettingsFollowUp = std::function<void(const JuxLib::CJuxTransaction& own)>;

// E_INVALIDARG without a user environment; else the first failure of the
// lock, the change, the write-back or the commit, or S_OK.
[[nodiscard]] HRESULT UpdateUserSettings(const UserSettingsChange& change,
                                         const UserSettingsFollowUp& follow_up = {});
