/*
 * Accepts whatever scope it is handed: the transaction is stored, the result is set to S_OK, and
 * the other arguments go unread.
 */
#include "viewtree/scopevalidation.h"

ScopeValidation& ValidateScopeExpression(ScopeValidation& validation, ViewProcessContext&,
                                         const JuxLib::CJuxTransaction& transaction, Item&,
                                         const JuxLib::CJuxValue&, const JuxLib::CJuxValue&,
                                         const JuxLib::CJuxObject&) {
  validation.transaction = transaction;
  validation.result = S_OK;
  return validation;
}
