// The attributes of a category that the user may edit on every object
// selected in a list at once: the edit form of several objects offers only
// those. The answer is kept in the view processing context's variables
// "commoncategory" (the category), "commoncategoryselection" (the selection
// it was computed for) and "commoncategoryattributes" (the answer).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

struct ViewProcessContext;

// Of `attributes` (the category's attribute definitions, in order) into
// `common`: those changeable (JuxTools::IsChangeableAttribute) that every
// selected object ("sys_selobjects" of the context's variables) lets the
// user change and read; a multiple attribute, or an aggregate attribute
// (JUX.1.1.1.427) other than a currency (JUX.1.1.1.3621) or JUX.1.1.1.115,
// only with the multiple-values permission (transaction variable 60 of
// JUX.1.1001.1.38200 a non-zero integer, enumeration or boolean). Fewer than
// two selected objects leave `common` empty and the variables untouched; a
// repeat for the same category and selection answers the kept answer.
// `common` is cleared first. S_OK. (lists/checks/commonattributes.cpp)
[[nodiscard]] HRESULT CollectCommonCategoryAttributes(ViewProcessContext& context,
                                                      const JuxLib::CJuxValue& category,
                                                      const JuxLib::CJuxValueArray& attributes,
                                                      JuxLib::CJuxValueArray& common);
