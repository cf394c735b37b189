#include "steps/flow/referencetexts.h"

#include "h/juxrefs.h"

using JuxLib::CJuxObject;

namespace {

constexpr std::size_t kLongText = 75;
constexpr std::size_t kShortened = 25;

}  // namespace

std::string ShortenText(std::string_view text) {
  if (text.size() <= kLongText) return std::string(text);
  return "'" + std::string(text.substr(0, kShortened)) + "...'";
}

std::string GetDispatcherReferenceText(const CJuxObject& dispatcher, bool short_default) {
  if (short_default && dispatcher == *JuxRef_DefaultDispatcher()) return "y";
  return JuxLib::CJuxString::GetChars(dispatcher.GetSimpleReference());
}

std::string GetObjectAddressText(const JuxLib::CJuxValue& object) {
  if (JuxLib::IsEmptyValue(object))
    return JuxLib::CJuxString::GetChars(JuxRef_EmptyObject()->GetAddress());
  return JuxLib::CJuxString::GetChars(CJuxObject::FromValue(object).GetAddress());
}
