// The language for a browser language list (the request's
// HTTP_ACCEPT_LANGUAGE), per domain: the kernel is asked once per distinct
// text (letter case aside) and its answer, a language or blank, is kept for
// the process.
//
// Lookups run on any request thread; insertions happen under the engine's
// critical section ZIrkCS, as a second lookup and an insertion when the key
// is still missing (growonlymap.h makes the first lookup safe).
#pragma once

#include "h/juxvalue.h"
#include "h/ovtexport.h"
#include "juxlib/transaction.h"
#include "resources/languages/growonlymap.h"

#include <cstddef>
#include <string>
#include <string_view>

class LanguageCache {
 public:
  // Texts kept per domain; beyond, the kernel is asked on each request for
  // a new text, so that clients sending ever new texts cannot grow the map.
  static constexpr std::size_t kMaxTexts = 512;
  // Longer texts are not kept either.
  static constexpr std::size_t kMaxTextLength = 256;

  // Reads the languages the current domain offers (action
  // JUX.1.1001.1.66503 on JUX.1.1001.1.66523, key JUX.1.1001.1.240105) in a
  // transaction of its own.
  LanguageCache();

  // The language the kernel finds for `text` among the offered ones;
  // blank when none.
  JuxLib::CJuxObject GetLanguage(HRESULT runtime, const JuxLib::CJuxTransaction& transaction,
                                 std::string_view text);

  std::size_t GetTextCount() const { return texts_.Size(); }
  const JuxLib::CJuxValue& GetOfferedLanguages() const { return offered_; }

 private:
  JuxLib::CJuxValue offered_;
  GrowOnlyMap<std::string, JuxLib::CJuxObject> texts_;
};

// The cache of the current domain, created on its first use.
LanguageCache& GetDomainLanguageCache();

// GetDomainLanguageCache().GetLanguage.
JuxLib::CJuxObject GetLanguage(HRESULT runtime, const JuxLib::CJuxTransaction& transaction,
                               std::string_view text);

// 1 (in, string): the language list (a list gives its first value, anything
// else the empty text). 2 (out, object): the language as a one-element
// list, blank when none.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKGetLanguage(JuxLib::CJuxObject* object,
                                                JuxLib::CJuxTransaction* transaction,
                                                JuxLib::CJuxMethod* method);
