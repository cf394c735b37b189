// The object of a page with its explanations.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

class AppView;
class Page;
struct ViewProcessContext;

// Sets the page's object and, with `with_explanations`, collects the
// object's explanations under the view's explanation roots into the page's
// set (CollectObjectExplanations) and builds their aggregates, which the
// view's definition adjusts with the view's context value
// (BuildExplanationAggregates). The collection's failure, else S_OK.
// (viewtree/records/pageobject.cpp)
[[nodiscard]] HRESULT SetupPageObject(Page& page, ViewProcessContext& context, AppView& view,
                                      const JuxLib::CJuxValue& object, bool with_explanations);
// `value` holds a form page (JUX.1.1.1.2624). (viewtree/records/pageobject.cpp)
bool IsFormPage(const JuxLib::CJuxValue& value);
