// The two use cases the kernel calls around an application it runs for a
// request outside the engine's own request entry. Both get the request
// object as parameter 1 (an interface value) and the run's start
// dictionary, whose entries are one-element lists, as parameter 5.
//
// OVTZIRKStarting (entry/startstop/applicationstart.cpp) fills the start dictionary
// from the request, unless the request writes no page output (kind 0):
//   "ru"   the request's return address, when it passes the return-URL
//          checks (gate/returnurl.h); an unsafe one is traced and left out
//   "cm"   the request's close mode as an integer (0 when no number)
//   then every other query argument and posted value (CopyStartArguments:
//   reserved and engine names are skipped, a name the dictionary holds
//   keeps its value).
//
// OVTZIRKStopping (entry/startstop/applicationstop.cpp) ends the run:
//   1. the dictionary's "commit" (true, or a non-zero integer or
//      enumeration) commits the transaction, anything else aborts it; a
//      commit of changes asks the client to refresh and plays sound 1
//      unless a sound is set; the engine's transaction variable 2, when
//      set, decides the refresh;
//   2. "sys_postcommitui" becomes the request's post-commit UI entry;
//   3. an application queued for after the commit
//      (viewcache/postcommitapplication.h) runs in its own engine state and
//      transaction and writes the page; "cm" and "cm0" go to its arguments;
//   4. otherwise the answer is written (entry/startstop/stopanswer.h), unless the
//      commit failed, whose code is then the answer;
//   5. each object of "sys_objectstodelete" is deleted (kernel action
//      JUX.1.1.1.381) in a transaction of its own, committed when the
//      deletion succeeds and aborted otherwise; a failed deletion changes
//      neither the result nor the other deletions.
// The "ru" of the dictionary is checked again: the dictionary may come from
// anywhere.
#pragma once

#include "h/juxvalue.h"
#include "h/ovtexport.h"
#include "juxlib/method.h"
#include "juxlib/transaction.h"

OVT_EXPORT_NODISCARD HRESULT OVTZIRKStarting(JuxLib::CJuxObject* object,
                                             JuxLib::CJuxTransaction* transaction,
                                             JuxLib::CJuxMethod* method);
OVT_EXPORT_NODISCARD HRESULT OVTZIRKStopping(JuxLib::CJuxObject* object,
                                             JuxLib::CJuxTransaction* transaction,
                                             JuxLib::CJuxMethod* method);

// Parameter 5 of both: the start dictionary into `dictionary`; an error
// value answers its code, any other value that is no dictionary OLE_E_BLANK.
[[nodiscard]] HRESULT ReadStartDictionary(const JuxLib::CJuxMethod& method,
                                          JuxLib::CJuxDictionary& dictionary);
