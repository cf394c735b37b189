// The user-profile filter: which of a list of objects the current user may
// see or use, as the kernel decides through the filter action on the user
// environment. Within a request the request object remembers each answer,
// per question (access type, object and place of the call), so that the
// kernel is asked about an object once per question.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

class APPControl;
class CZIRKControl;

// Filters `objects` in place. Through the request object the adapter
// reaches, with its remembered answers; without one (outside a request) the
// kernel is asked directly. The kernel's failure is returned.
[[nodiscard]] HRESULT FilterByUserProfile(APPControl* adapter,
                                          const JuxLib::CJuxTransaction& transaction,
                                          JuxLib::CJuxValue& objects,
                                          const JuxLib::CJuxValue& access_type,
                                          const JuxLib::CJuxValue& object,
                                          const JuxLib::CJuxValue& place);

// The remembered form: objects refused before are removed, objects allowed
// before stay, and only the undecided ones go to the kernel, whose answer
// is remembered. When the kernel call fails, its failure is returned,
// nothing is remembered and the undecided objects are removed: what was
// not allowed is not shown. A refused object loses every occurrence.
[[nodiscard]] HRESULT FilterByUserProfileCached(CZIRKControl& request,
                                                const JuxLib::CJuxTransaction& transaction,
                                                JuxLib::CJuxValue& objects,
                                                const JuxLib::CJuxValue& access_type,
                                                const JuxLib::CJuxValue& object,
                                                const JuxLib::CJuxValue& place);
