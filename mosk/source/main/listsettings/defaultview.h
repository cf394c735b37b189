// Storing a view as a list's default in a holder: the views an object
// (JUX.1.1.1.5116), a class (JUX.1.1.1.679) or a column template
// (JUX.1.1.1.5118) keeps, each a view for one list attribute
// (JUX.1.1.1.674) or for any list (the marker JUX.1.1.1.5893).
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

namespace MoskListSettings {

// Puts `view` (a copy, its qualifier JUX.1.1.1.17766 cleared) in place of
// the holder's view for `list_attribute`, else of its last view for any
// list, which it then stays; else appends it for `list_attribute` (for any
// list without one). Views with a qualifier are never replaced. Written in
// `transaction` when the holder is locked by it or new in it, else in an
// own transaction committed here, after the holder is prepared for the
// change (JUX.1.1.1.382). E_ACCESSDENIED and nothing written without read
// access to the holder or write access to `default_attribute`.
[[nodiscard]] HRESULT SaveDefaultView(const JuxLib::CJuxTransaction& transaction,
                                      const JuxLib::CJuxObject& holder,
                                      const JuxLib::CJuxObject& default_attribute,
                                      const JuxLib::CJuxObject& list_attribute,
                                      const JuxLib::CJuxAggregate& view);

}  // namespace MoskListSettings
