// The kernel tools' answer to the menus: which commands a menu should not
// offer.
//
//   GetUnwantedHints(tx, menu, view, no_access, view_settings)
//       the initial unwanted hints of a menu in `view`: the enumeration
//       values the model gives the view in kViewUnwantedHints, in order; an
//       empty list when the view is no object or gives none. The menu
//       object and the two flags narrow nothing here.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "juxlib/address.h"
#include "juxlib/transaction.h"

namespace JuxTools {

// An enumeration list of a view: the hints its menus start with.
inline constexpr JuxLib::ObjectId kViewUnwantedHints = JuxLib::MakeId(1, 3839);

JuxLib::CJuxValueArray GetUnwantedHints(const JuxLib::CJuxTransaction& transaction,
                                        const JuxLib::CJuxValue& menu,
                                        const JuxLib::CJuxValue& view, bool no_access,
                                        bool view_settings);

}  // namespace JuxTools
