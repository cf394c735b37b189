// What the page tells the client of the object the user works on: the
// kernel's information on the object and the action options of the context
// object for the selected object, written through the page control's
// object information once the trail leads anywhere.
#pragma once

#include "h/juxvalue.h"

class AppView;
struct ViewProcessContext;

// Writes the object information of `object` (blank: the context object)
// with the selected object `selected`: nothing while the context's trail is
// empty. The information action (JUX.1.1001.1.156517) answers an
// information value, a list, a text and a number for the object; with two
// or more trail entries the entry before the last names the previous object
// and makes its form view, else its view, the selected object (so `selected`
// changes). The action options (JUX.1.1001.1.439149) of the context object
// for the previous and the selected object give the option aggregate. When
// the list, the option aggregate or the text holds something, the page
// control writes them as the object's information. A failed kernel action
// or writer call is traced and leaves the rest to the page.
// (generation/pipeline/selectedobjectinfo.cpp)
void WriteSelectedObjectInfo(AppView& view, ViewProcessContext& context,
                             const JuxLib::CJuxValue& object, JuxLib::CJuxValue& selected);
