/*
 * Matches the languages a browser asks for with those on offer, and picks the fitting entry from
 * multilingual lists. FindLanguage reads the offered codes once, then compares normalized texts
 * item by item. FindAggregateLanguage is GetLanguageValue with the language as its field, so both
 * choose the same entry.
 */
#include "juxlib/juxtoolslanguage.h"

#include "h/juxvaluearray.h"
#include "juxlib/metamodel.h"
#include "juxlib/store.h"

#include <cctype>
#include <string>
#include <vector>

namespace JuxTools {
namespace {

using JuxLib::CJuxObject;

// " de_CH " becomes "de-ch". The casts to unsigned char are needed because isspace and tolower are
// undefined for negative values other than EOF.
std::string Normalize(std::string_view tag) {
  while (!tag.empty() && std::isspace(static_cast<unsigned char>(tag.front())))
    tag.remove_prefix(1);
  while (!tag.empty() && std::isspace(static_cast<unsigned char>(tag.back()))) tag.remove_suffix(1);
  std::string normal;
  for (const char c : tag) {
    normal += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return normal;
}

// Without a "-", find gives npos and substr keeps the whole tag, so "de-ch" and "de" both give
// "de".
std::string_view PrimarySubtag(std::string_view tag) { return tag.substr(0, tag.find('-')); }

struct Offered {
  CJuxObject language;
  std::string code;
};

std::vector<Offered> ReadOffered(const JuxLib::CJuxTransaction& transaction,
                                 const JuxLib::CJuxValue& languages) {
  std::vector<Offered> offered;
  const CJuxObject code_attribute = JuxLib::Store::Get().MakeObject(JuxLib::Meta::kLanguageCode);
  const JuxLib::CJuxValue* data = JuxLib::CJuxValueArray::GetData(languages);
  for (std::uint32_t i = 0; i < languages.GetValueCount(); ++i) {
    CJuxObject language;
    if (FAILED(language.Assign(data[i])) || JuxLib::IsNullValue(language)) continue;
    const JuxLib::CJuxValue code = language.GetAttributeValue(transaction, code_attribute);
    // A language without a code stays in the list with an empty one. It can never be chosen, since
    // empty items are skipped and the subtag pass leaves empty codes out.
    offered.push_back({language, Normalize(JuxLib::CJuxString::GetChars(code))});
  }
  return offered;
}

}  // namespace

CJuxObject FindLanguage(HRESULT, const JuxLib::CJuxTransaction& transaction, std::string_view text,
                        const JuxLib::CJuxValue& languages) {
  const std::vector<Offered> offered = ReadOffered(transaction, languages);
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view item_text = text.substr(0, comma);
    // The test for npos is needed: npos + 1 wraps to 0, substr would return the same text again
    // and the loop would not end.
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    // What follows the ";" is dropped, so a weight such as q=0.9 does not change the order; only
    // the position in the text counts.
    const std::string item = Normalize(item_text.substr(0, item_text.find(';')));
    if (item.empty()) continue;
    // Both passes run for one item before the next is looked at. A subtag match of an earlier item
    // thus beats an exact match of a later one: "de-AT,en" gives German when "en" and "de" are
    // offered.
    for (const Offered& language : offered) {
      if (language.code == item) return language.language;
    }
    for (const Offered& language : offered) {
      if (!language.code.empty() && PrimarySubtag(language.code) == PrimarySubtag(item)) {
        return language.language;
      }
    }
  }
  return CJuxObject();
}

CJuxObject FindAggregateLanguage(const JuxLib::CJuxTransaction& transaction,
                                 const JuxLib::CJuxValue& aggregates, const CJuxObject& language) {
  const CJuxObject attribute = JuxLib::Store::Get().MakeObject(JuxLib::Meta::kLangLanguage);
  return CJuxObject::FromValue(GetLanguageValue(transaction, aggregates, language, attribute));
}

JuxLib::CJuxValue GetLanguageValue(const JuxLib::CJuxTransaction&, const JuxLib::CJuxValue& list,
                                   const CJuxObject& language, const CJuxObject& field) {
  const std::int64_t entry = JuxLib::Store::Get().PickLanguageEntry(list, language.GetID());
  // A negative index means that no entry was picked and must not reach the array access below.
  if (entry < 0) return JuxLib::CJuxValue();
  const JuxLib::CJuxAggregate chosen =
      JuxLib::CJuxAggregate::FromValue(JuxLib::CJuxValueArray::GetData(list)[entry]);
  return chosen.GetAttributeValue(field, 0);
}

}  // namespace JuxTools
