// Checks of the return value "ru" that an application is started with and
// that the engine hands back to the client when the application ends.
//
// A return value is kept only when it is one of:
//   - a relative address: no scheme, not "//..." and no backslash;
//   - an http or https address of the server's own origin or of an origin
//     the CORS white list allows;
//   - "javascript:", "jscbk:" or "cbk:" (prefix in any case) followed by one
//     of the closing scripts exactly;
//   - "jsoncbk:" followed by a dotted path of identifiers
//     ([A-Za-z_$][A-Za-z0-9_$]* joined by ".").
// Blanks around the value are ignored; a control character anywhere refuses
// it. The empty value is kept (there is nothing to return to).
#pragma once

#include "gate/origin.h"

#include <functional>
#include <string>
#include <string_view>

// Whether `origin` may be the origin of an absolute return address.
using OriginFilter = std::function<bool(const Origin& origin)>;

// The rules above, with `allowed` deciding the origins of absolute
// addresses.
bool IsAllowedReturnUrl(std::string_view text, const OriginFilter& allowed);

// The rules above with the server's own origin (for the current user) and
// the CORS white list of the default web configuration.
bool IsAllowedScriptReturnUrl(std::string_view text);

// "window.close()", "window.parent.close()", "zirkclosewindow(true)" or
// "zirkreq.authentication.conclude();" exactly.
bool IsClosingScript(std::string_view text);

// What a kept return value asks of the end of an application: the script
// after "javascript:", "jscbk:" or "cbk:", the whole "jsoncbk:" text, or
// else the address to go to. Blanks around the value are dropped and the
// prefixes read in any case, as the checks above read them.
struct ReturnTarget {
  std::string script_callback;
  std::string json_callback;
  std::string address;
};
ReturnTarget SplitReturnUrl(std::string_view text);

// Empties a script that holds one of the blocked words ("zirk_resource",
// "ActiveXObject", "Components", "createElement", "write", "eval") and
// traces "SecureRU: return url [%s] blocked". Answers `text`.
std::string& SecureRU(std::string& text);
