// A list request's edited columns written into the list view's own column
// settings (JUX.1.1.1.642, found with FindOrAddColumnSettings) among those
// under the columns key, before the list is stored there again.
#pragma once

#include "h/juxvaluearray.h"
#include "juxlib/uictx.h"

#include <cstdint>

// `columns` become the columns (JUX.1.1.1.678) of element `own` of
// `settings_list`; the context's current object may then adjust the
// settings (JUX.1.1.1.17824 with the bound attribute), and its answer
// replaces them unless the call fails. Nothing when `own` is past the end.
void KeepOwnColumns(UICtx& context, JuxLib::CJuxValueArray& settings_list, std::uint32_t own,
                    const JuxLib::CJuxValueArray& columns);
