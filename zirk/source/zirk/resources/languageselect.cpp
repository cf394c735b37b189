/*
 * Picks from a list of language and payload pairs the payload that suits a language best. The
 * nearest language of the fallback chain wins over the order of the entries; when no chain
 * language has an entry, a flagged entry or else the first one is used.
 */
#include "resources/languageselect.h"

#include "h/juxrefs.h"
#include "resources/userlanguages.h"

#include <vector>

namespace {

struct ChoosableEntry {
  JuxLib::CJuxObject language;
  JuxLib::CJuxValue payload;
};

std::vector<ChoosableEntry> ReadEntries(const JuxLib::CJuxValue& entries) {
  std::vector<ChoosableEntry> read;
  const JuxLib::CJuxValue* data = JuxLib::CJuxValueArray::GetData(entries);
  for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
    const auto entry = JuxLib::CJuxAggregate::FromValue(data[i]);
    ChoosableEntry item;
    item.language = JuxLib::CJuxObject::FromValue(entry.GetAttributeValue(*JuxRef_language(), 0));
    item.payload = AggregateGetAggregate_langcontent(entry);
    read.push_back(std::move(item));
  }
  return read;
}

}  // namespace

HRESULT SelectLanguageEntry(const JuxLib::CJuxTransaction& transaction,
                            const JuxLib::CJuxObject& language, const JuxLib::CJuxValue& entries,
                            JuxLib::CJuxValue& payload) {
  const std::vector<ChoosableEntry> read = ReadEntries(entries);
  // Cleared only after the entries are read, and before the first return, so that a blank result
  // never carries an old payload.
  payload = JuxLib::CJuxValue();
  if (read.empty()) return OLE_E_BLANK;
  const ChoosableEntry* fallback = nullptr;
  const JuxLib::CJuxValueArray chain = GetLanguageChain(transaction, language);
  // With the chain Austrian, German and entries for English and German, the first pass finds
  // nothing and the second returns the German payload.
  for (std::uint32_t i = 0; i < chain.GetCount(); ++i) {
    const auto wanted = JuxLib::CJuxObject::FromValue(chain[i]);
    for (const ChoosableEntry& entry : read) {
      if (entry.language == wanted) {
        payload = entry.payload;
        return S_OK;
      }
      if (fallback == nullptr &&
          entry.language.GetAttributeValue(transaction, *JuxRef_langfallbackentry()).ToBoolean()) {
        fallback = &entry;
      }
    }
  }
  // An unset language has an empty chain and ends here with the first entry.
  payload = (fallback != nullptr ? fallback : &read.front())->payload;
  return S_OK;
}
