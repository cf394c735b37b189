// The target of a view call (the form of an object, or an application) and
// the switch that marks object-search and attribute-editing calls.
#pragma once

#include "com/hresult.h"
#include "h/juxvalue.h"

#include <cstdint>
#include <string_view>

struct ViewSetup;

enum ViewCallKind : std::int64_t {
  kViewCallForm = 5,
  kViewCallApplication = 0x10,
  kViewCallEditTarget = 0x11,
};

// Resolves the target of a call of `kind` into `target` and sets
// `search_or_edit` when:
//   - the reference names one of the search or attribute-editing use cases;
//   - kind 5: the form of `alternative` (with `object` as a fallback taken
//     once), else of `object`, asked up the JUX.1.1.1.217 chain until a form
//     answers; an object met again ends the walk;
//   - kind 0x10: the object of a "JUX." address or the view definition of a
//     reference; an empty reference leaves the target (with set-up flag 4 it
//     becomes the owner's JUX.1.1.1.6351);
//   - kind 0x11: an address naming JUX.1.1.1.17691 sets the switch;
// then a target's own JUX.1.1.1.17662 decides the switch, else its form
// list (JUX.1.1.1.2638) sets it for a search or edit call or one listing
// JUX.1.1.1.17691. Answers the form action's failure (kind 5), the kernel's
// error of an address or reference that names nothing, OLE_E_BLANK for a
// kind-0x10 reference without a target, else S_OK.
// (viewtree/scopes/viewcalltarget.cpp)
[[nodiscard]] HRESULT ResolveViewCallTarget(ViewSetup& setup, std::int64_t kind,
                                            const JuxLib::CJuxValue& object,
                                            const JuxLib::CJuxValue& alternative,
                                            std::string_view reference, JuxLib::CJuxValue* target,
                                            bool* search_or_edit);
