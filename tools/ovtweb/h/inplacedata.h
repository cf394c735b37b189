// The argument a client sends with an in-place edit:
// "INPLACEDATA|<a>|<b>|<c>|..." where parts 1 and 3 (the leading
// "INPLACEDATA" is part 0) are flags, set exactly when the part is "1".
// The engine and the controls library both read it, so it lives here.
#pragma once

#include <string_view>

// Reads both flags from `text` when it begins with "INPLACEDATA" (so is
// longer than 10 characters): each becomes false unless its part is "1".
// Any other text leaves them as they were.
void ParseInplaceData(std::string_view text, bool& first_flag, bool& second_flag);
