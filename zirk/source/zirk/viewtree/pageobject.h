// The object of a page with its explanations.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

class AppView;
class Page;
struct ViewProcessContext;

// Sets the page's object and, when asked, collects its explanations and
// builds their aggregates. The first failure of the explanation steps.
// (viewtree/pageobject.cpp)
HRESULT SetupPageObject(Page& page, ViewProcessContext& context, AppView& view,
                        const JuxLib::CJuxValue& object, bool with_explanations);
