// The list settings aggregate of an object's attribute list: the column
// setting (a display view, JUX.1.1.1.642) the list's column source cascade
// finds for it (h/listcolumnsource.h), whose filter object JUX.1.1.1.7241
// the explore-node expansion takes as the node's tree object.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "juxlib/transaction.h"

// `settings` := the column setting of `attribute` on `object` that the
// cascade finds, starting from the list's settings dictionary `state` (the
// item's state; read, never written) and the class walk at the object's
// class; blank when no source has one. `caller_data` is the caller's
// scratch value. S_OK.
[[nodiscard]] HRESULT GetListSettingsAggregate(JuxLib::CJuxAggregate& settings,
                                               const JuxLib::CJuxTransaction& transaction,
                                               const JuxLib::CJuxValue& caller_data,
                                               const JuxLib::CJuxValue& object,
                                               const JuxLib::CJuxObject& attribute,
                                               const JuxLib::CJuxValue& state);
