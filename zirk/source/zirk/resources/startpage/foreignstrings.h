// Foreign-language terms: terms an installation configures for a language
// (the list JUX.1.1001.1.156305 of the web configuration, aggregates of a
// language JUX.1.1.1.75 and a term JUX.1.1.1.76), so that a text of another
// language can mark them with the language they are written in. One entry
// per language, in the order each language first occurs, its terms in
// configuration order. The cache is built once per process and read without
// locks; only an entry's JSON text is written later, once (GetJSON).
//
// The browser gets the entries of every language but the user's and its
// chain as
//   var OVTFOREIGNSTR = {"en":["Ruzoz","Workspace"],"fr":["Dossier"]};
// tag and terms quoted as script string literals (ExtendedQuote), so that no
// configured text can end the literal or the script element.
#pragma once

#include "h/juxvalue.h"
#include "h/ovtexport.h"
#include "juxlib/transaction.h"
#include "resources/startpage/languageentry.h"
#include "wytgui/ansistr.h"
#include "wytgui/timedlock.h"

#include <string>
#include <vector>

class ForeignStringCache {
 public:
  // The entries of `configuration`, a list of (language, term) aggregates;
  // elements without a language are left out.
  ForeignStringCache(const JuxLib::CJuxTransaction& transaction,
                     const JuxLib::CJuxValue& configuration);

  const std::vector<LanguageEntry>& GetEntries() const { return entries_; }

 private:
  std::vector<LanguageEntry> entries_;
};

// The process's cache, built on first use from the configuration read with
// the action JUX.1.1001.1.66507 on JUX.1.1001.1.32597 in a transaction of
// its own; an empty or unreadable configuration gives no entry.
const ForeignStringCache& GetForeignStringCache();

// The lock under which JSON texts are written, named
// "ForeignStringCacheLock". Taken while ZIrkCS may be held, never the other
// way round.
WytGuiBase::TimedCriticalSection& ForeignStringCacheLock();

// The entry's JSON text: the quoted tag, ":[", the quoted terms separated
// by ",", "]". Built on the first call, then shared.
WytGuiBase::AnsiStr GetJSON(const LanguageEntry& entry);

// "var OVTFOREIGNSTR = {" + the JSON texts of the entries whose language is
// neither `language` nor one of its chain, separated by "," + "};". An unset
// language excludes none.
std::string WriteForeignStringScript(const ForeignStringCache& cache,
                                     const JuxLib::CJuxTransaction& transaction,
                                     const JuxLib::CJuxObject& language);

// 1 (in/out, string): the HTML text, marked with SetLanguageHtml for the
// current user's language over the whole cache (a one-element list; blank
// when the marked text is empty). 2 (in, boolean): true leaves 1 as it is.
// An empty text is left too.
OVT_EXPORT_NODISCARD HRESULT OVTZIRKSetLanguageHTML(JuxLib::CJuxObject* object,
                                                    JuxLib::CJuxTransaction* transaction,
                                                    JuxLib::CJuxMethod* method);
