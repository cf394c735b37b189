/*
 * Peeks at a numbered value of the view's scope and passes it on only when it is tagged as a
 * dictionary. Each failure on the way gives a blank dictionary instead of an error, so callers
 * test the result with HasValue.
 */
#include "references/scopedictionary.h"

#include "h/contract/engineservices.h"

JuxLib::CJuxDictionary GetScopeDictionary(UICtx& context, std::int32_t number) {
  ComPtr<IPeekService> peek;
  if (FAILED(context.GetPeekService(peek)) || !peek) return {};
  JuxLib::CJuxValue scope;
  if (FAILED(peek->PeekValue(number, &scope))) return {};
  const JuxLib::CJuxDictionary dictionary = JuxLib::CJuxDictionary::FromValue(scope.Scalar());
  if (dictionary.GetTag() != JuxLib::JuxTag::kDictionary) return {};
  return dictionary;
}

std::string ObjectAddressText(const JuxLib::CJuxValue& value) {
  const JuxLib::CJuxObject object = JuxLib::CJuxObject::FromValue(value);
  return JuxLib::HasValue(object) ? JuxLib::CJuxString::ToString(object.GetAddress())
                                  : std::string();
}
