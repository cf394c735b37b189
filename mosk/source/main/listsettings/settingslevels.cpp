#include "listsettings/settingslevels.h"

#include "envshared/kernelcalls.h"
#include "envshared/kernelvalues.h"
#include "juxlib/juxruntime.h"

#include <string>

using JuxLib::CJuxDictionary;

namespace MoskListSettings {

CJuxDictionary OwnLevel(const CJuxDictionary& holder, std::string_view key, HRESULT& hr) {
  const CJuxDictionary found =
      JuxLib::HasValue(holder)
          ? CJuxDictionary::FromValue(holder.GetEntryValue(std::string(key).c_str()))
          : CJuxDictionary();
  if (JuxLib::HasValue(found)) return found.Copy();
  CJuxDictionary created;
  const HRESULT made = EnvShared::NewDictionary(created);
  if (SUCCEEDED(hr)) hr = made;
  return created;
}

void StoreLevel(CJuxDictionary& holder, std::string_view key, const CJuxDictionary& level,
                HRESULT& hr) {
  if (SUCCEEDED(hr)) hr = holder.SetEntryValue(std::string(key).c_str(), level);
}

std::string ListKey(const JuxLib::CJuxString& given, const JuxLib::CJuxObject& object) {
  const std::string text = JuxLib::CJuxString::ConvertToString(given);
  if (!text.empty() || !JuxLib::HasValue(object)) return text;
  return JuxLib::CJuxString::ConvertToString(object.GetIdentification());
}

HRESULT CheckListTexts(std::string_view list_name, std::string_view key) {
  return list_name.size() > kMaxListText || key.size() > kMaxListText ? E_INVALIDARG : S_OK;
}

HRESULT CheckColumnSource(const JuxLib::CJuxValue& source,
                          const JuxLib::CJuxValue& column_template) {
  constexpr std::int64_t kLastColumnSource = 5;
  if (EnvShared::IsPresent(source)) {
    const JuxLib::JuxTag tag = source.GetTag();
    if (tag != JuxLib::JuxTag::kInteger && tag != JuxLib::JuxTag::kEnum) return E_INVALIDARG;
    const std::int64_t number = EnvShared::ReadNumber(source);
    if (number < 0 || number > kLastColumnSource) return E_INVALIDARG;
  }
  if (EnvShared::IsPresent(column_template) &&
      column_template.GetTag() != JuxLib::JuxTag::kObject) {
    return E_INVALIDARG;
  }
  return S_OK;
}

}  // namespace MoskListSettings
