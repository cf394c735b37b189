// The list settings aggregate of an object's attribute list (a column tree
// root, JuxRef_DisplayView, whose JuxRef_filterobject the explore-node
// expansion reads). Least form until list settings are stored per
// attribute: there is none.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// `settings` := the list settings of `attribute` on `object` in the view
// state `state` (`caller_data` is the caller's scratch value); blank when
// none is kept. S_OK.
[[nodiscard]] HRESULT GetListSettingsAggregate(JuxLib::CJuxAggregate& settings,
                                               const JuxLib::CJuxTransaction& transaction,
                                               const JuxLib::CJuxValue& caller_data,
                                               const JuxLib::CJuxValue& object,
                                               const JuxLib::CJuxObject& attribute,
                                               const JuxLib::CJuxValue& state);
