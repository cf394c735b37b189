/*
 * Groups an installation's foreign-language terms by language and serves them in two forms: as a
 * script for the browser and as marks in HTML text. The process cache is filled once from the
 * configuration, and each entry's JSON text is added when GetJSON is first asked for it. Both
 * forms leave out the languages in the reader's own fallback chain. OVTZIRKSetLanguageHTML is the
 * method entry point for the marking and works on its parameter 1 in place.
 */
#include "resources/startpage/foreignstrings.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/lazystatic.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtools.h"
#include "juxlib/method.h"
#include "juxlib/valueconvert.h"
#include "resources/languages/userlanguages.h"
#include "resources/startpage/languagespans.h"
#include "wytgui/escape.h"

#include <algorithm>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

CJuxValue ReadConfiguration(const CJuxTransaction& transaction) {
  CJuxValue terms;
  // Unreadable terms are as none: the cache stays empty.
  DropResult("reading the foreign-language terms",
             ObjectCallAction_GetConfigurationList(*JuxRef_DefaultWebConfiguration(), transaction,
                                                   *JuxRef_foreignterms(), terms, CJuxValue(),
                                                   CJuxValue(), CJuxValue(), CJuxValue()));
  return terms;
}

// The term of an aggregate as a string; a term without text is the empty
// text.
CJuxValue TermOf(const JuxLib::CJuxAggregate& item) {
  // GetJSON and the span marking read each element with GetChars, so the list holds strings only.
  // An empty one shows up as "" in the JSON text and is skipped when marking.
  const CJuxValue term = item.GetAttributeValue(*JuxRef_langstring(), 0);
  return JuxLib::CJuxString::FromCStr(JuxLib::CJuxString::GetChars(term));
}

std::string Quoted(std::string_view text) { return WytGuiBase::ExtendedQuote(text); }

}  // namespace

ForeignStringCache::ForeignStringCache(const CJuxTransaction& transaction,
                                       const CJuxValue& configuration) {
  // Terms of one language may lie apart in the configuration, so they are collected here first and
  // the entries are built from the finished lists.
  struct Gathered {
    CJuxObject language;
    JuxLib::CJuxValueArray terms;
  };
  std::vector<Gathered> gathered;
  for (std::uint32_t i = 0; i < configuration.GetValueCount(); ++i) {
    const auto item = JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(configuration, i));
    const CJuxObject language =
        CJuxObject::FromValue(item.GetAttributeValue(*JuxRef_language(), 0));
    // An element without a language marks no term as anyone's.
    if (JuxLib::IsNullValue(language)) continue;
    auto found = std::find_if(gathered.begin(), gathered.end(),
                              [&](const Gathered& known) { return known.language == language; });
    // The insertion may move the elements, so the iterator is taken anew from its result.
    if (found == gathered.end()) found = gathered.insert(gathered.end(), Gathered{language, {}});
    DropResult("adding a foreign-language term", found->terms.Append(TermOf(item)));
  }
  entries_.reserve(gathered.size());
  for (const Gathered& language : gathered) {
    const JuxLib::CJuxString tag = JuxTools::GetLanguageTag(transaction, language.language);
    entries_.emplace_back(language.language, JuxLib::CJuxString::ToAnsiStr(tag), language.terms);
  }
}

const ForeignStringCache& GetForeignStringCache() {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetForeignStringCache"), [] {
    // One transaction serves both the terms and the language tags; the finished entries keep no
    // reference to it.
    const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
    return ForeignStringCache(transaction, ReadConfiguration(transaction));
  });
}

WytGuiBase::TimedCriticalSection& ForeignStringCacheLock() {
  return LazyStatic("ForeignStringCacheLockWatcher ForeignStringCacheLockwatcher",
                    [] { return WytGuiBase::TimedCriticalSection("ForeignStringCacheLock"); });
}

WytGuiBase::AnsiStr GetJSON(const LanguageEntry& entry) {
  // An empty text means not written yet. A finished one is never empty, since even an entry
  // without terms yields at least ":[]".
  if (WytGuiBase::AnsiStr json = entry.json.Get(); !json.IsEmpty()) return json;
  const WytGuiBase::TimedLock lock(ForeignStringCacheLock(), "GetJSON");
  // A thread that waited for the lock may find the text already written by the one before it.
  if (WytGuiBase::AnsiStr json = entry.json.Get(); !json.IsEmpty()) return json;
  // The tag "en" with the terms Ruzoz and Workspace becomes "en":["Ruzoz","Workspace"], one member
  // of the script's object.
  std::string json = Quoted(entry.code.View()) + ":[";
  for (std::uint32_t i = 0; i < entry.terms.GetValueCount(); ++i) {
    if (i > 0) json += ',';
    json += Quoted(JuxLib::CJuxString::GetChars(JuxLib::GetListElement(entry.terms, i)));
  }
  json += ']';
  // The entry is shared by every thread: it changes only here, under the lock.
  const_cast<OnceText&>(entry.json).Set(WytGuiBase::AnsiStr(json));
  return entry.json.Get();
}

std::string WriteForeignStringScript(const ForeignStringCache& cache,
                                     const CJuxTransaction& transaction,
                                     const CJuxObject& language) {
  const JuxLib::CJuxValueArray own = GetLanguageChain(transaction, language);
  std::string entries;
  for (const LanguageEntry& entry : cache.GetEntries()) {
    if (JuxLib::ValueArrayFindObject(own, entry.language, 0) != JuxLib::kNotFound) continue;
    // Tests the text built so far, not the position, because skipped entries must not leave a
    // leading comma.
    if (!entries.empty()) entries += ',';
    entries += GetJSON(entry).View();
  }
  return "var OVTFOREIGNSTR = {" + entries + "};";
}

OVT_EXPORT HRESULT OVTZIRKSetLanguageHTML(CJuxObject*, CJuxTransaction* transaction,
                                          JuxLib::CJuxMethod* method) {
  if (method == nullptr || transaction == nullptr) return E_POINTER;
  // Returns before parameter 1 is read or written, so the caller's value stays exactly as passed
  // in.
  if (JuxLib::GetParameterFlag(*method, 2, false)) return S_OK;
  WytGuiBase::AnsiStr text =
      JuxLib::CJuxString::ToAnsiStr(JuxLib::GetParameterValue(*method, 1, *JuxRef_String()));
  if (text.IsEmpty()) return S_OK;
  // Without a runtime the user's language is unset: every entry is foreign.
  DropResult("starting the kernel runtime", JuxLib::CJuxRuntime::BootStatic());
  SetLanguageHtml(GetForeignStringCache().GetEntries(), *transaction,
                  JuxLib::CJuxRuntime::GetCurrentUserLanguage(), text);
  CJuxValue marked;
  if (!text.IsEmpty()) {
    JuxLib::CJuxValueArray list;
    // A failure returns before SetParameter, so that parameter 1 keeps its old text and is not
    // replaced by a list without it.
    if (const HRESULT added = list.Append(JuxLib::CJuxString::FromAnsiStr(text)); FAILED(added)) {
      return added;
    }
    marked = list;
  }
  // Also written when no term matched; the text then comes back unchanged, but as a one-element
  // list.
  return JuxLib::SetParameter(*method, 1, *JuxRef_String(), marked);
}
