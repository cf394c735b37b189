// The list settings a user keeps for a template category (GetTemplateCategory,
// viewtree/guards/templatecategory.h): a non-empty answer replaces the
// category's own list. Least form until user list settings are kept: the
// answer is always empty.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"
#include "h/juxvaluearray.h"

struct ViewProcessContext;

// `settings` := the user's list settings for `category` and its `list`.
// S_OK.
[[nodiscard]] HRESULT GetCategoryListSettings(ViewProcessContext& context,
                                              const JuxLib::CJuxValue& category,
                                              const JuxLib::CJuxValue& list,
                                              JuxLib::CJuxValueArray& settings);
