// The kernel's defaults for the actions the view tree calls while it shows
// objects, their versions and the breadcrumb trail, as built-in actions for
// every object:
//
//   1.384        the object's version at a date (1 date, 2 out version): the
//                newest version dated at or before it, else the object's
//                own state when it is older; no such object:
//                Meta::kErrNoObject
//   1001.435945  an object's default view (3 out: view, open-it flag,
//                unused): accepted, no default view
//   1001.239668  a trail the model proposes (1 out list, 2 view, 3 anchor):
//                accepted, none proposed
//   1001.439102  notice of the trail shown (2 in): accepted
//   1001.156523  decoding of a posted breadcrumb text (1 text, 2 out
//                entries, 3 out cut flag), on the current user: the text is
//                a JSON object whose "breadcrumb" lists the trail from its
//                start, each entry an object with the address of its
//                "object" and, when it has them, of its "view" and its text
//                "_". Each becomes a breadcrumb entry (kBreadcrumbEntry);
//                an entry whose object does not exist ends the trail with
//                the cut flag set. A trail of entries is also kept as the
//                transaction's (kBreadcrumbComponent, kBreadcrumbVariable).
//                An empty text decodes to nothing; a text longer than
//                kMaxClientText (listsettingsactions.h) or of another shape:
//                E_INVALIDARG, the outputs untouched.
//
// A test or model binding replaces any of them (ActionRegistry::Script).
#pragma once

#include "juxlib/action.h"

namespace JuxLib {

inline constexpr ObjectId kActionVersionAtDate = MakeId(1, 384);
inline constexpr ObjectId kActionDefaultView = MakeId(1001, 435945);
inline constexpr ObjectId kActionProposeBreadcrumb = MakeId(1001, 239668);
inline constexpr ObjectId kActionNotifyBreadcrumb = MakeId(1001, 439102);
inline constexpr ObjectId kActionDecodeBreadcrumb = MakeId(1001, 156523);
inline constexpr ObjectId kBreadcrumbEntry = MakeId(1001, 156375);
inline constexpr ObjectId kBreadcrumbEntryObject = MakeId(1001, 156288);
inline constexpr ObjectId kBreadcrumbEntryView = MakeId(1001, 156289);
inline constexpr ObjectId kBreadcrumbEntryText = MakeId(1001, 156319);
inline constexpr ObjectId kBreadcrumbComponent = MakeId(1001, 32400);
inline constexpr std::uint32_t kBreadcrumbVariable = 10;

void RegisterVersionActions(ActionRegistry& registry);

}  // namespace JuxLib
