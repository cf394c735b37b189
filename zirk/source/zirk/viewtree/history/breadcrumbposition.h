// Tests of positions in a breadcrumb trail, for the kernel's own walks of
// a trail (the breadcrumb use cases). Positions are 1-based; a position
// outside the trail has no entry, and a test on a missing entry is false.
#pragma once

#include "h/juxvalue.h"

#include <cstdint>

// Whether entry `position` of `trail` shows `object` (through `target`,
// when set: the entry's attribute, else its view). Both given, the test
// looks one entry back unless the entry continues its predecessor (the same
// object, the predecessor without view, attribute or form page), and
// `position` moves back with it; an entry that narrows its predecessor's
// object to a target moves `position` on and tests again. `special_form` is
// set when the entry tested leads to a special form page (JUX.1.1.1.18836).
bool IsInBreadcrumbStep(std::int64_t& position, const JuxLib::CJuxValue& object,
                        const JuxLib::CJuxValue& target, const JuxLib::CJuxValue& trail,
                        bool& special_form);

// Whether element `position` of `addresses` (object address texts) names
// `object`.
bool IsInSearchPath(std::int64_t position, const JuxLib::CJuxValue& object,
                    const JuxLib::CJuxValue& addresses);
