/*
 * Decides whether a return value may be kept, and splits a kept one into a script, a JSON callback
 * or an address. Checking and splitting trim the same blanks and try the same prefixes in the same
 * order, so they agree on what a value is; a new prefix has to reach both. Splitting checks
 * nothing itself and relies on a value that was accepted before. SecureRU works apart from this,
 * on a script text in place.
 */
#include "gate/returnurl.h"

#include "gate/corscheck.h"
#include "h/juxrefs.h"
#include "input/webconfig.h"
#include "juxlib/juxruntime.h"
#include "juxlib/transaction.h"
#include "wytgui/ansichar.h"
#include "wytgui/trace.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<std::string_view, 4> kClosingScripts = {
    "window.close()", "window.parent.close()", "zirkclosewindow(true)",
    "zirkreq.authentication.conclude();"};
constexpr std::array<std::string_view, 3> kScriptPrefixes = {"javascript:", "jscbk:", "cbk:"};
constexpr std::string_view kJsonCallbackPrefix = "jsoncbk:";
constexpr std::array<std::string_view, 6> kBlockedWords = {
    "zirk_resource", "ActiveXObject", "Components", "createElement", "write", "eval"};
constexpr std::string_view kBlanks = " \t\r\n\f\v";

bool IsIdentifierLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// Without the cast, bytes from 0x80 up would be negative where char is signed and would count as
// control characters.
bool IsControl(char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
           return WytGuiBase::AnsiChar::ToLower(a) == WytGuiBase::AnsiChar::ToLower(b);
         });
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  // Blank text has to leave here, because the length below cannot be computed from npos.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Whether `url` begins with "scheme:" as browsers read it.
bool HasScheme(std::string_view url) {
  const std::size_t colon = url.find(':');
  return colon != std::string_view::npos && IsUrlScheme(url.substr(0, colon));
}

// [A-Za-z_$][A-Za-z0-9_$]* parts joined by ".".
bool IsIdentifierPath(std::string_view text) {
  // True at the start and after each dot, when a letter, "_" or "$" must follow. "a.b1" passes,
  // "a..b" stops at the second dot, and "a." or an empty text ends with it still true and is
  // refused.
  bool part_start = true;
  for (const char c : text) {
    const bool identifier_char = IsIdentifierLetter(c) || c == '_' || c == '$';
    if (c == '.' && !part_start) {
      part_start = true;
    } else if (identifier_char || (WytGuiBase::AnsiChar::IsNumeric(c) && !part_start)) {
      part_start = false;
    } else {
      return false;
    }
  }
  return !part_start;
}

bool IsAllowedAbsoluteUrl(std::string_view url, const OriginFilter& allowed) {
  const std::optional<Origin> origin = ParseOrigin(url);
  return origin && (origin->scheme == "http" || origin->scheme == "https") && allowed(*origin);
}

}  // namespace

bool IsClosingScript(std::string_view text) {
  return std::find(kClosingScripts.begin(), kClosingScripts.end(), text) != kClosingScripts.end();
}

bool IsAllowedReturnUrl(std::string_view text, const OriginFilter& allowed) {
  const std::string_view url = Trimmed(text);
  // Runs after trimming, so a line feed at the end is dropped while one inside refuses the value.
  if (std::any_of(url.begin(), url.end(), IsControl)) return false;
  for (const std::string_view prefix : kScriptPrefixes) {
    // A matching prefix settles the answer. "JavaScript:window.close()" passes, but a blank after
    // the colon fails the exact comparison.
    if (StartsWithIgnoringCase(url, prefix)) return IsClosingScript(url.substr(prefix.size()));
  }
  if (StartsWithIgnoringCase(url, kJsonCallbackPrefix)) {
    return IsIdentifierPath(url.substr(kJsonCallbackPrefix.size()));
  }
  if (HasScheme(url)) return IsAllowedAbsoluteUrl(url, allowed);
  // Browsers read "//host" and backslashes as the start of another origin.
  return !url.starts_with("//") && url.find('\\') == std::string_view::npos;
}

bool IsAllowedScriptReturnUrl(std::string_view text) {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  return IsAllowedReturnUrl(text, [&](const Origin& origin) {
    // The white list is read only when the origin is not the server's own, and neither is read for
    // relative addresses or scripts.
    return origin == ReadOwnOrigin(transaction, JuxLib::CJuxRuntime::GetCurrentUser()) ||
           IsOriginWhitelisted(transaction, origin.ToString(), *JuxRef_DefaultWebConfiguration());
  });
}

ReturnTarget SplitReturnUrl(std::string_view text) {
  const std::string_view url = Trimmed(text);
  ReturnTarget target;
  for (const std::string_view prefix : kScriptPrefixes) {
    if (!StartsWithIgnoringCase(url, prefix)) continue;
    target.script_callback = url.substr(prefix.size());
    return target;
  }
  if (StartsWithIgnoringCase(url, kJsonCallbackPrefix)) {
    // Keeps the prefix, unlike the scripts: "jsoncbk:a.b" stays whole, while "cbk:window.close()"
    // becomes "window.close()".
    target.json_callback = url;
  } else {
    target.address = url;
  }
  return target;
}

std::string& SecureRU(std::string& text) {
  // A word counts inside longer ones too: "rewrite()" is emptied because of "write".
  const bool blocked = std::any_of(kBlockedWords.begin(), kBlockedWords.end(),
                                   [&](auto word) { return text.find(word) != std::string::npos; });
  if (blocked) {
    // Traced before the text is cleared, or the message would show an empty value.
    WytGuiTrace::TraceMsg(WytGuiTrace::kTraceAlways, 1, "ovtzirk",
                          "SecureRU: return url [%s] blocked", text.c_str());
    text.clear();
  }
  return text;
}
