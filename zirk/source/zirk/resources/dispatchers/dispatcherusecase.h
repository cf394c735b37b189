// The dispatcher of the running request or of the current user.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/ovtexport.h"
#include "juxlib/transaction.h"

// The user environment's dispatcher (JUX.1.1001.1.32533), else the
// configured one (the same key of the default web configuration), else the
// default dispatcher.
JuxLib::CJuxObject GetUserDispatcher(const JuxLib::CJuxTransaction& transaction);

// 1 (out, object): the dispatcher that the running request's control holds,
// else the user's. Without access to the running request's control the
// engine error "cannot access control" is returned and 1 stays untouched.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetDispatcher(JuxLib::CJuxObject* object,
                                                  JuxLib::CJuxTransaction* transaction,
                                                  JuxLib::CJuxMethod* method);
