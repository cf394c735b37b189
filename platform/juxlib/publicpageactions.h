// What the kernel answers the public pages of shares when the model says
// nothing else: their look, as built-in actions for every object.
//
//   GetPortalLook (JUX.1.1001.1.156512)    five arguments, outs 2 to 5 left
//       blank: no portal markup, no logo;
//   GetPortalButtons (JUX.1.1001.1.435902) 1 out, left blank: no buttons;
//   GetPublicWidget (JUX.1.1001.1.512235)  2 out, left blank: no widget;
//   GetPortalLogo (JUX.1.1001.1.238859)    outs 1 and 2 left blank;
//   GetShareLook (JUX.1.1001.1.244659)     outs 2 and 4 left blank: no
//       logo, the caller's own colours;
//   GetNotFoundText (JUX.1.1001.1.156513)  1 out: kNotFoundText;
//   GetHeaderColours (JUX.1.1001.1.434593) 2 out: a dictionary whose
//       "bgcolor" is kHeaderColour.
#pragma once

#include "juxlib/action.h"

#include <string_view>

namespace JuxLib {

inline constexpr ObjectId kActionGetPortalLook = MakeId(1001, 156512);
inline constexpr ObjectId kActionGetPortalButtons = MakeId(1001, 435902);
inline constexpr ObjectId kActionGetPublicWidget = MakeId(1001, 512235);
inline constexpr ObjectId kActionGetPortalLogo = MakeId(1001, 238859);
inline constexpr ObjectId kActionGetShareLook = MakeId(1001, 244659);
inline constexpr ObjectId kActionGetNotFoundText = MakeId(1001, 156513);
inline constexpr ObjectId kActionGetHeaderColours = MakeId(1001, 434593);

inline constexpr std::string_view kNotFoundText =
    "Nothing is shared under this link, or the share has ended.";
inline constexpr std::string_view kHeaderColour = "#f2f4f7";

void RegisterPublicPageActions(ActionRegistry& registry);

}  // namespace JuxLib
