// The page objects of an object's explore-object forms ("DIVEREV@1.1:
// ExploreObject", class JUX.1.1.1.2641) along its chain (JUX.1.1.1.217):
// each form's page objects the user may see (JUX.1.1.1.2638), an object
// listed once, objects of class JUX.1.1.1.18836 never; the pages inherited
// from further up the chain (an object of class JUX.1.1.1.19114, or the
// search aspect of a form that holds the placeholder) go where a form's
// placeholder JUX.1.1.1.23102 stands, once, else in front. An object met
// again ends the walk, traced.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"
#include "viewtree/viewsetup.h"

// `pages` receives the page objects of the explore-object forms of
// `object`, whose own form is `form`. The first failure of a filter or a
// lookup; what was collected before stays.
[[nodiscard]] HRESULT CollectExploreObjectForms(ViewSetup& setup, const JuxLib::CJuxObject& form,
                                                JuxLib::CJuxValueArray& pages,
                                                const JuxLib::CJuxObject& object);

// Appends the page objects of `form` the user may see to `out`, the whole
// of `inherited` at its first placeholder unless `inserted` was set (which
// the placeholder then sets). The filter's result.
[[nodiscard]] HRESULT MergeExploreEntries(ViewSetup& setup, const JuxLib::CJuxObject& form,
                                          JuxLib::CJuxValueArray& out,
                                          const JuxLib::CJuxValueArray& inherited, bool& inserted);

// The page objects of `form` the user may see hold the placeholder.
bool HasInheritPlaceholder(ViewSetup& setup, const JuxLib::CJuxObject& form);
