// The editor of a list cell edited in place, as the model names it: an
// application, a view, a form, or the whole answer for an attribute
// definition. The model's answer comes from the expression
//   juxobj.OVTMOSKUI@1.1001:CPGetCellEditApplication(<class>,<attribute>[,[<path>]])
// whose arguments are the addresses of kernel objects, so that the text
// holds nothing but addresses.
#pragma once

#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

#include <string>

struct InplaceEditor {
  bool found = false;
  JuxLib::CJuxObject application;
  JuxLib::CJuxObject view;
  JuxLib::CJuxObject form;
  JuxLib::CJuxValue method;
};

// (viewtree/inplace/inplaceeditor.cpp)
// The expression text for the editor of `attributeDefinition` of
// `objectClass` along `path` (",[" and the path's addresses joined by ","
// and "]" when the path has elements). False, with `text` empty, when an
// argument is no existing kernel object.
bool BuildInplaceEditorExpression(const JuxLib::CJuxValue& object_class,
                                  const JuxLib::CJuxValue& attribute_definition,
                                  const JuxLib::CJuxValueArray& path, std::string& text);

// Reads the model's answer: the first object decides the editor by its
// class. A blank answer, an untyped list and an answer that is no object
// (DISP_E_TYPEMISMATCH) find none.
InplaceEditor ReadInplaceEditorAnswer(const JuxLib::CJuxValue& answer);
