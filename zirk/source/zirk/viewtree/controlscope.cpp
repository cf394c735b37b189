/*
 * Hands back the caller's `scope` as it came in, reading none of the other arguments.
 */
#include "viewtree/controlscope.h"

JuxLib::CJuxValue BuildControlScope(ViewProcessContext&, JuxLib::CJuxValue& scope, const Item*,
                                    const JuxLib::CJuxValue&, const JuxLib::CJuxValue&,
                                    const JuxLib::CJuxValue&, const ControlScopeOptions&) {
  return scope;
}
