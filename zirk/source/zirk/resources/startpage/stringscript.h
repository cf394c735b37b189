// The client string script of a dispatcher and a language: the texts of the
// user's language that the browser-side script shows, from the string
// objects of the dispatcher's chain (JUX.1.1001.1.156214), as one inline
// script of the start page, followed by the other languages' terms
// (foreignstrings.h):
//
//   var OVTSTR = {"TITLE":"Akte \"neu\"","LOADING":"Wird geladen",};var OVTFOREIGNSTR = {...};
//
// Keys and texts are script string literals (ExtendedQuote), so no text of
// the model can end a literal or the script element, or add code. A script
// is built once per dispatcher and language and kept for the process: a
// change of the strings in the model reaches new scripts after a restart.
#pragma once

#include "h/juxvalue.h"
#include "juxlib/transaction.h"
#include "resources/languages/growonlymap.h"
#include "wytgui/ansistr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Scripts by dispatcher and language (by kernel object id). Lookups run
// without the engine's critical section ZIrkCS; a missing script is built
// and inserted under it, after a second lookup, so the first callers for a
// pair wait for one build (which reads the kernel while ZIrkCS is held).
class LangScriptCache {
 public:
  using Build = std::function<WytGuiBase::AnsiStr(const JuxLib::CJuxObject& language,
                                                  const JuxLib::CJuxObject& dispatcher)>;

  // The script of the pair, built with `build` when missing; valid for the
  // life of the cache.
  const WytGuiBase::AnsiStr& Get(const JuxLib::CJuxObject& language,
                                 const JuxLib::CJuxObject& dispatcher, const Build& build);

 private:
  using Languages = GrowOnlyMap<std::int64_t, WytGuiBase::AnsiStr>;

  Languages& LanguagesOf(std::int64_t dispatcher);

  GrowOnlyMap<std::int64_t, std::unique_ptr<Languages>> dispatchers_;
};

// The process's cache, created empty on first use.
LangScriptCache& GetLangScript();

namespace LangScript {

// The script for `language` and `dispatcher` from the process's cache,
// valid for the life of the process.
const WytGuiBase::AnsiStr& GetScript(const JuxLib::CJuxValue& language,
                                     const JuxLib::CJuxValue& dispatcher);

}  // namespace LangScript

// "var OVTSTR = {" + table body + "};" + foreign string script, read in a
// new transaction. An unset dispatcher, or one without string objects, gives
// an empty body.
WytGuiBase::AnsiStr BuildLanguageStringScript(const JuxLib::CJuxObject& language,
                                              const JuxLib::CJuxObject& dispatcher);

struct LanguageStrings {
  std::string table;    // the table body
  std::string foreign;  // WriteForeignStringScript for the language
};

// The string objects of the dispatcher and its base dispatchers
// (JUX.1.1001.1.32520; the walk ends at a dispatcher met before) in order,
// formatted for `language`.
LanguageStrings CollectLanguageStrings(const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxObject& language,
                                       const JuxLib::CJuxObject& dispatcher);

// One table body per language of `languages`, in their order: for each
// string object, an object listed again aside, that has a text in the
// language, the quoted key, ":", the quoted text and ",". The key is the
// object's JUX.1.1.1.126 upper-cased, without a leading "STRING" (when 6
// characters or more) or else "STR" (3 or more), then without a leading
// "_": StrTitle, STRING_TITLE and STR_TITLE all give TITLE. The text is the
// language's (JuxTools::GetLanguageValue) of JUX.1.1.1.148 for an object of
// the class JUX.1.1.1.407, else of JUX.1.1.1.147.
std::vector<std::string> FormatStringTable(const JuxLib::CJuxTransaction& transaction,
                                           const JuxLib::CJuxValue& languages,
                                           const JuxLib::CJuxValue& string_objects);

// The names and values of client constants, element by element.
struct ClientConstants {
  std::vector<std::string> names;
  std::vector<std::string> values;
};

// For an enumeration type (JUX.1.1.1.415) each entry (JUX.1.1.1.156) not
// among its excluded ones (JUX.1.1.1.3662, by value): its name
// JUX.1.1.1.154 and its value as a number; for any other object its
// JUX.1.1.1.126 and its address as a quoted literal.
ClientConstants CollectClientConstants(const JuxLib::CJuxTransaction& transaction,
                                       const JuxLib::CJuxValue& objects);
