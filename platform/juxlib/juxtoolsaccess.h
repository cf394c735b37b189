// The kernel tools' questions about what the user may do in a transaction.
//
//   CheckAttrSetAccess(tx, object, attribute)
//       S_OK when the current user may change `attribute` of `object` in
//       `tx`: the change right on the object, an attribute its class
//       defines and the kernel does not compute, and for a version one that
//       may change in versions. Otherwise the kernel error of the refusal
//       (Meta::kErrNoChangeAccess, kErrNoAttribute, kErrVersionReadOnly,
//       kErrNoObject), raised so that the caller can pass it on; a value
//       that is no object or attribute gives E_INVALIDARG.
//
//   GetScopingRule(tx)
//       the rule that scopes what the transaction's user sees (menus,
//       column settings keyed by the owner's scope): the object a caller
//       set as the kernel's transaction variable kScopingRuleVariable; a
//       blank object while none is set, as in a fresh transaction.
//
//   SetScopingRule(tx, rule)
//       sets it (a blank rule clears it); the result of the write.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"

#include <cstdint>

namespace JuxTools {

inline constexpr std::uint32_t kScopingRuleVariable = 31;

HRESULT CheckAttrSetAccess(const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxValue& object, const JuxLib::CJuxValue& attribute);

JuxLib::CJuxObject GetScopingRule(const JuxLib::CJuxTransaction& transaction);
HRESULT SetScopingRule(JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxObject& rule);

}  // namespace JuxTools
