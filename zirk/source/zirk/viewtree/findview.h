// Finding the view an application shows an object in, for the text that
// view gives of a requested view (the breadcrumb names its entries so).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

struct ViewProcessContext;

// The text `view` gets in the view that `application` (named
// `application_name`) shows `object` in, into `text`. Until view lookup
// finds applications' views, no view is found: S_FALSE and a blank text.
HRESULT FindView(ViewProcessContext& context, const JuxLib::CJuxValue& application,
                 const char* application_name, const JuxLib::CJuxValue& object,
                 const JuxLib::CJuxValue& view, JuxLib::CJuxValue* text);
