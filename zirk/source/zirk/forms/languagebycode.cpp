/*
 * Finds a language by walking a list that the caller keeps, so later lookups need no new search. A
 * list that stays empty is searched for again on the next call.
 */
#include "forms/languagebycode.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"

JuxLib::CJuxObject FindLanguageByCode(JuxLib::CJuxValueArray& languages,
                                      const JuxLib::CJuxTransaction& transaction,
                                      std::string_view code) {
  if (languages.GetCount() == 0) {
    DropResult("listing the languages",
               languages.Assign(JuxLib::CJuxRuntime::SearchObjects(
                   transaction, "CACHE SELECT * FROM JUXSYSTEM@1.1:Language")));
  }
  for (std::uint32_t i = 0; i < languages.GetCount(); ++i) {
    JuxLib::CJuxObject language;
    DropResult("reading a language", language.Assign(languages[i]));
    const JuxLib::CJuxString own = ObjectGetString_langcode(language, transaction);
    // The comparison is exact, so "EN" does not find a language with the code "en".
    if (JuxLib::CJuxString::ToAnsiStr(own).View() == code) return language;
  }
  return JuxLib::CJuxObject();
}
