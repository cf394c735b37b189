// State tokens: the form in which a key of the state service travels through
// the page instead of the state it names:
//   "AppState:" <RFC 1123 date of storing, universal time> "|" <key>
// A text is a token when it is longer than 8 characters and begins with
// "AppState:"; any other non-empty state text is serialised state. The date
// only tells an expired state (stored more than two days ago) from other
// restore failures.
#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kStateTokenPrefix = "AppState:";

// The token of `key`, dated now (the kernel's time of the current user, as
// universal time). An empty key, or one that already is a token, comes back
// unchanged.
std::string MakeStateToken(std::string_view key, std::string_view prefix = kStateTokenPrefix);

// The key of a token; `date` gets the date when the token has one ("GMT|"
// ends it) and is emptied otherwise. A text that is not a token, or does not
// begin with `prefix`, comes back unchanged.
std::string SplitStateToken(std::string_view text, std::string& date,
                            std::string_view prefix = kStateTokenPrefix);

bool IsAppStateKey(std::string_view text);

// An optionally braced GUID "8-4-4-4-12" of hexadecimal digits that is not
// all zeros: a bare key the state cleanup accepts besides tokens.
bool IsGuidText(std::string_view text);
