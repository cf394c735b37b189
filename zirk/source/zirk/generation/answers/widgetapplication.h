// The dashboard widget application: a dashboard control that is asked to
// fill a widget sets the write mode 6 and leaves the widget's expression in
// "sys_branchexpr"; the answer starts JUX.1.1001.1.434721 for it.
#pragma once

#include "com/hresult.h"

struct ViewProcessContext;

// Decodes `expression` (JUX.1.1001.1.145736) and, when it names an object
// and a page or an attribute, starts the widget application with
// "mosk_object", "mosk_page", "mosk_attrdef" and, when present,
// "mosk_ctrlidpfx", "mosk_ctrlwidgetsize" and "mosk_ctrlwidgetformaction".
// S_OK without starting anything for an empty expression or one that names
// too little. (generation/answers/widgetapplication.cpp)
[[nodiscard]] HRESULT ShowWidgetApplication(ViewProcessContext& context, const char* expression);
