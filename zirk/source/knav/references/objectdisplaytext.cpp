#include "references/objectdisplaytext.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"

#include <string>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxValue;

std::string DisplayLines(const JuxLib::CJuxTransaction& transaction, const CJuxObject& object,
                         const CJuxValue& attribute) {
  CJuxValue lines;
  if (FAILED(ObjectCallAction_GetObjectDisplayLines(object, transaction, attribute, CJuxValue(),
                                                    CJuxValue(), CJuxValue(), lines))) {
    return {};
  }
  std::string joined;
  const std::uint32_t count = lines.GetValueCount();
  for (std::uint32_t i = 0; i < count; ++i) {
    if (i > 0) joined += '\n';
    joined +=
        CJuxString::ToString(lines.IsArray() ? JuxLib::CJuxValueArray::GetData(lines)[i] : lines);
  }
  return joined;
}

std::string OptionText(const JuxLib::CJuxTransaction& transaction, const CJuxObject& object,
                       const CJuxValue& attribute, const CJuxValue& reference) {
  CJuxValue text;
  if (FAILED(ObjectCallAction_GetObjectOptionText(object, transaction, attribute, text))) {
    return {};
  }
  std::string shown = CJuxString::ToString(text);
  const std::string reference_text = CJuxString::ToString(reference);
  if (!reference_text.empty()) shown += " " + reference_text;
  return shown;
}

}  // namespace

CJuxValue GetObjectDisplayText(const std::int32_t* /*requester*/,
                               const JuxLib::CJuxTransaction& transaction, const CJuxValue& object,
                               const CJuxValue& attribute, const CJuxValue& reference,
                               const CJuxValue& appearance) {
  const CJuxObject shown = CJuxObject::FromValue(object);
  if (!JuxLib::HasValue(shown)) return {};
  const std::string text = appearance.ToInteger() == kMultiLineAppearance
                               ? DisplayLines(transaction, shown, attribute)
                               : OptionText(transaction, shown, attribute, reference);
  return CJuxString::FromCStr(text.c_str());
}
