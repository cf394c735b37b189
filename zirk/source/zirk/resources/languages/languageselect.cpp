#include "resources/languages/languageselect.h"

#include "h/juxrefs.h"
#include "resources/languages/userlanguages.h"

#include <vector>

namespace {

struct LanguagePayload {
  JuxLib::CJuxObject language;
  JuxLib::CJuxValue payload;
};

std::vector<LanguagePayload> ReadEntries(const JuxLib::CJuxValue& entries) {
  std::vector<LanguagePayload> read;
  const JuxLib::CJuxValue* data = JuxLib::CJuxValueArray::GetData(entries);
  for (std::uint32_t i = 0; i < entries.GetValueCount(); ++i) {
    const auto entry = JuxLib::CJuxAggregate::FromValue(data[i]);
    LanguagePayload item;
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
  const std::vector<LanguagePayload> read = ReadEntries(entries);
  payload = JuxLib::CJuxValue();
  if (read.empty()) return OLE_E_BLANK;
  const LanguagePayload* fallback = nullptr;
  const JuxLib::CJuxValueArray chain = GetLanguageChain(transaction, language);
  for (std::uint32_t i = 0; i < chain.GetCount(); ++i) {
    const auto wanted = JuxLib::CJuxObject::FromValue(chain[i]);
    for (const LanguagePayload& entry : read) {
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
  payload = (fallback != nullptr ? fallback : &read.front())->payload;
  return S_OK;
}
