// The cache clear the kernel calls when the model changes (dispatchers,
// themes, symbols, applications): it hands the temporary resource directory
// to the kernel, or empties every thread's engine caches at its next
// request and has the client files prepared again on the preparation
// thread (preparethread.h).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"
#include "juxlib/transaction.h"

// Hands the temporary directory holder's text to the kernel (the action
// JUX.1.1001.1.20531 on the current user, in a transaction of its own): the
// action's result, or the current user's failure (OLE_E_BLANK when nobody
// is signed in) and nothing called.
[[nodiscard]] HRESULT HandOverTmpDirectory();

// 1 (in, boolean): hand the directory over now and do nothing else; the
// caches stay valid and the hand-over's result, which the kernel is not
// told, is traced when it fails. Else the engine cache version is raised,
// and unless 2 (in, boolean; absent counts as true) is false, the
// preparation thread starts, or runs once more when it runs already. S_OK;
// E_ABORT once the library's shutdown began (no thread starts); the
// system's error when the thread cannot start. A parameter counts as true
// when it is a true boolean or a non-zero integer or enumeration.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKCacheClear(JuxLib::CJuxObject* object,
                                               JuxLib::CJuxTransaction* transaction,
                                               JuxLib::CJuxMethod* method);
