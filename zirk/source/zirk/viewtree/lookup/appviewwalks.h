// The walks of an application view's pages that a control asks for through
// the engine service object (the context's view): the pages it may open as
// tabs, and the entries a special form page offers.
//
// A walk goes on past a page that fails and answers the first failure; the
// lists then hold what the other pages gave.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

struct ViewProcessContext;

// For each page without a key that is visible for `context`: its object
// when it is a form page (JUX.1.1.1.2624), and its caption rendered for
// `context` (so `captions` may be the longer list; an empty caption is
// blank, the kernel's empty text); `current` the view's current page.
// E_UNEXPECTED when the context has no view.
[[nodiscard]] HRESULT GetAppViewOpenPages(ViewProcessContext& context,
                                          JuxLib::CJuxValueArray& objects,
                                          JuxLib::CJuxValueArray& captions,
                                          JuxLib::CJuxValue& current);
// The entries of the first special form page (JUX.1.1.1.18836) of `object`:
// their values and rendered captions (blank when empty), appended. An empty
// object, or no such page, gives nothing. E_UNEXPECTED when the context has
// no view.
[[nodiscard]] HRESULT GetAppViewPageEntries(ViewProcessContext& context,
                                            const JuxLib::CJuxValue& object,
                                            JuxLib::CJuxValueArray& values,
                                            JuxLib::CJuxValueArray& texts);
