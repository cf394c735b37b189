// The walks of an application view's pages that a control asks for through
// the engine service object. The view tree is not built yet: the least form
// knows no pages, so a walk appends nothing and the current page is blank.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

struct ViewProcessContext;

// For each visible page without a page key: its object when it is a form
// page (JUX.1.1.1.2624), and its caption rendered for `context` (so
// `captions` may be the longer list); `current` the view's current page.
[[nodiscard]] HRESULT GetAppViewOpenPages(ViewProcessContext& context,
                                          JuxLib::CJuxValueArray& objects,
                                          JuxLib::CJuxValueArray& captions,
                                          JuxLib::CJuxValue& current);
// The entries of the first special form page (JUX.1.1.1.18836) of `object`:
// their values and rendered texts, appended. An empty object gives nothing.
[[nodiscard]] HRESULT GetAppViewPageEntries(ViewProcessContext& context,
                                            const JuxLib::CJuxValue& object,
                                            JuxLib::CJuxValueArray& values,
                                            JuxLib::CJuxValueArray& texts);
