#include "resources/startpage/stringscript.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "h/lazystatic.h"
#include "h/zirkcs.h"
#include "juxlib/juxtoolslanguage.h"
#include "juxlib/valueconvert.h"
#include "resources/startpage/foreignstrings.h"
#include "resources/startpage/stylesheetlists.h"
#include "wytgui/ansichar.h"
#include "wytgui/escape.h"

#include <algorithm>
#include <set>
#include <string_view>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

std::int64_t CacheKeyOf(const CJuxObject& object) {
  return JuxLib::IsNullValue(object) ? 0 : object.GetID();
}

std::string StringKey(std::string_view text) {
  std::string key(text);
  std::transform(key.begin(), key.end(), key.begin(), WytGuiBase::AnsiChar::ToUpper);
  std::string_view rest = key;
  if (rest.size() >= 6 && rest.starts_with("STRING")) {
    rest.remove_prefix(6);
  } else if (rest.size() >= 3 && rest.starts_with("STR")) {
    rest.remove_prefix(3);
  }
  if (rest.starts_with('_')) rest.remove_prefix(1);
  return std::string(rest);
}

const CJuxObject& TextList(const CJuxObject& string_object) {
  return string_object.HasClass(*JuxRef_ErrorMessage()).ToBoolean() ? *JuxRef_stringtexts()
                                                                    : *JuxRef_objnames();
}

std::string StringText(const CJuxValue& value) { return JuxLib::CJuxString::GetChars(value); }

}  // namespace

LangScriptCache::Languages& LangScriptCache::LanguagesOf(std::int64_t dispatcher) {
  if (const auto* languages = dispatchers_.Find(dispatcher)) return **languages;
  const CriticalSectionGuard guard = EnterZIrkCS("GetLangScript");
  if (const auto* languages = dispatchers_.Find(dispatcher)) return **languages;
  return *dispatchers_.Insert(dispatcher, std::make_unique<Languages>());
}

const WytGuiBase::AnsiStr& LangScriptCache::Get(const CJuxObject& language,
                                                const CJuxObject& dispatcher, const Build& build) {
  Languages& languages = LanguagesOf(CacheKeyOf(dispatcher));
  const std::int64_t key = CacheKeyOf(language);
  if (const auto* script = languages.Find(key)) return *script;
  const CriticalSectionGuard guard = EnterZIrkCS("LangScript::GetScript");
  if (const auto* script = languages.Find(key)) return *script;
  return languages.Insert(key, build(language, dispatcher));
}

LangScriptCache& GetLangScript() {
  return LazyStatic(OVTZIRK_LOCK_SITE("GetLangScript"), [] { return LangScriptCache(); });
}

namespace LangScript {

const WytGuiBase::AnsiStr& GetScript(const CJuxValue& language, const CJuxValue& dispatcher) {
  return GetLangScript().Get(CJuxObject::FromValue(language), CJuxObject::FromValue(dispatcher),
                             BuildLanguageStringScript);
}

}  // namespace LangScript

WytGuiBase::AnsiStr BuildLanguageStringScript(const CJuxObject& language,
                                              const CJuxObject& dispatcher) {
  const CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  const LanguageStrings strings = CollectLanguageStrings(transaction, language, dispatcher);
  return WytGuiBase::AnsiStr("var OVTSTR = {" + strings.table + "};" + strings.foreign);
}

LanguageStrings CollectLanguageStrings(const CJuxTransaction& transaction,
                                       const CJuxObject& language, const CJuxObject& dispatcher) {
  JuxLib::CJuxValueArray string_objects;
  if (!JuxLib::IsNullValue(dispatcher)) {
    CollectDispatcherEntries(transaction, dispatcher, *JuxRef_lookfiles(), nullptr, false, nullptr,
                             &string_objects);
  }
  JuxLib::CJuxValueArray languages;
  DropResult("listing the script's language", languages.Append(language));
  std::vector<std::string> tables = FormatStringTable(transaction, languages, string_objects);
  return {tables.empty() ? std::string() : std::move(tables.front()),
          WriteForeignStringScript(GetForeignStringCache(), transaction, language)};
}

std::vector<std::string> FormatStringTable(const CJuxTransaction& transaction,
                                           const CJuxValue& languages,
                                           const CJuxValue& string_objects) {
  std::vector<std::string> tables(languages.GetValueCount());
  std::set<std::int64_t> handled;
  for (std::uint32_t i = 0; i < string_objects.GetValueCount(); ++i) {
    const auto object = CJuxObject::FromValue(JuxLib::GetListElement(string_objects, i));
    if (JuxLib::IsNullValue(object) || !handled.insert(object.GetID()).second) continue;
    const CJuxValue texts = object.GetAttribute(transaction, TextList(object));
    const std::string key = WytGuiBase::ExtendedQuote(
        StringKey(StringText(object.GetAttributeValue(transaction, *JuxRef_langcode()))));
    for (std::uint32_t l = 0; l < tables.size(); ++l) {
      const auto language = CJuxObject::FromValue(JuxLib::GetListElement(languages, l));
      const std::string text = StringText(
          JuxTools::GetLanguageValue(transaction, texts, language, *JuxRef_langstring()));
      if (text.empty()) continue;
      tables[l] += key;
      tables[l] += ':';
      tables[l] += WytGuiBase::ExtendedQuote(text);
      tables[l] += ',';
    }
  }
  return tables;
}

namespace {

// The values of the entries of `enumeration` (JUX.1.1.1.153 of each
// aggregate of `list`).
std::set<std::int64_t> EntryValues(const CJuxTransaction& transaction,
                                   const CJuxObject& enumeration, const CJuxObject& list) {
  std::set<std::int64_t> values;
  const CJuxValue entries = enumeration.GetAttribute(transaction, list);
  for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
    const auto entry = JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(entries, i));
    values.insert(entry.GetAttributeValue(*JuxRef_enumvalue(), 0).ToInteger());
  }
  return values;
}

void AddEnumerationConstants(const CJuxTransaction& transaction, const CJuxObject& enumeration,
                             ClientConstants& constants) {
  const std::set<std::int64_t> excluded =
      EntryValues(transaction, enumeration, *JuxRef_enumexcluded());
  const CJuxValue entries = enumeration.GetAttribute(transaction, *JuxRef_enumentries());
  for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
    const auto entry = JuxLib::CJuxAggregate::FromValue(JuxLib::GetListElement(entries, i));
    const std::int64_t value = entry.GetAttributeValue(*JuxRef_enumvalue(), 0).ToInteger();
    if (excluded.contains(value)) continue;
    constants.names.push_back(AggregateGetString_enumreference(entry).GetChars());
    constants.values.push_back(std::to_string(value));
  }
}

}  // namespace

ClientConstants CollectClientConstants(const CJuxTransaction& transaction,
                                       const CJuxValue& objects) {
  ClientConstants constants;
  for (std::uint32_t i = 0; i < objects.GetValueCount(); ++i) {
    const auto object = CJuxObject::FromValue(JuxLib::GetListElement(objects, i));
    if (object.HasClass(*JuxRef_EnumerationType()).ToBoolean()) {
      AddEnumerationConstants(transaction, object, constants);
      continue;
    }
    constants.names.push_back(
        StringText(object.GetAttributeValue(transaction, *JuxRef_langcode())));
    constants.values.push_back(
        WytGuiBase::ExtendedQuote(JuxLib::CJuxString::GetChars(object.GetAddress())));
  }
  return constants;
}
