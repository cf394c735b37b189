// Whether a browser's user agent text names a mobile device; the request
// front and the page's role area both ask it.
#pragma once

#include <string_view>

// "ipad", "iphone", "android" or "iemobile", in any letter case.
bool IsMobileUserAgent(std::string_view user_agent);
