// Whether the current user may write a default view of a list into a
// holder: an object's views (JUX.1.1.1.5116), a class's (JUX.1.1.1.679) or
// a column template's (JUX.1.1.1.5118). The save states a list's column
// menu offers and the saving itself ask the same question.
#pragma once

#include "h/juxvalue.h"

namespace MoskListSettings {

// Read access to `holder` (JUX.1.1.1.336; a true boolean or a non-zero
// number grants it), then write access to its `attribute`.
bool MayWriteDefaultView(const JuxLib::CJuxTransaction& transaction,
                         const JuxLib::CJuxObject& holder, const JuxLib::CJuxObject& attribute);

}  // namespace MoskListSettings
