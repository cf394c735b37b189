// The roles a user may switch to: the active substitutions of other users
// and the domain a substituted role is worked in.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/transaction.h"

// The substituted-role aggregates that name `user` among their substitutes
// and are valid today, with the substituted user of each at the same index
// in `substituted_users`. A substitution is valid from its from-date to its
// to-date, each by date only and open when unset; with no valid current
// date no substitution is active.
JuxLib::CJuxValueArray GetUserSubstitutions(const JuxLib::CJuxTransaction& transaction,
                                            const JuxLib::CJuxObject& user,
                                            JuxLib::CJuxValueArray* substituted_users);

// Whether the substituted-role aggregate `role` is valid on the date of
// `now` (a date-time): from its from-date to its to-date, each by date only
// and open when not a valid date. Not valid when `now` is not.
bool IsSubstitutionActive(const JuxLib::CJuxAggregate& role, const JuxLib::CJuxValue& now);

// The query that finds the substitutions naming `user`.
WytGuiBase::AnsiStr UserSubstitutionQuery(const JuxLib::CJuxObject& user);

// The domain of the substituted user's role with `position` and `group`;
// else the user's default domain, else the user's first domain, else the
// current domain.
JuxLib::CJuxObject FindSubstituteDomain(const JuxLib::CJuxTransaction& transaction,
                                        const JuxLib::CJuxObject& substituted_user,
                                        const JuxLib::CJuxObject& position,
                                        const JuxLib::CJuxObject& group);
