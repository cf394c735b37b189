// The view a page of an application view was opened from, recorded on the
// last entry of the breadcrumb trail.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

struct ViewProcessContext;

// The last entry of the context's trail is shown through `view`, with the
// form page `page` and the text `name` when they are set, and the trail is
// stored with the transaction. An empty trail stores nothing. S_OK.
[[nodiscard]] HRESULT RecordOpenedView(ViewProcessContext& context, const JuxLib::CJuxValue& view,
                                       const JuxLib::CJuxValue& page,
                                       const JuxLib::CJuxValue& name);
