/*
 * Strips content values from a value, looking at the value itself or, for an array, at its direct
 * elements.
 */
#include "juxlib/juxtoolscontents.h"

#include "h/droppedresult.h"
#include "h/juxvaluearray.h"

namespace JuxTools {

JuxLib::CJuxValue RemoveContentsFromValue(const JuxLib::CJuxTransaction&,
                                          const JuxLib::CJuxValue& value) {
  if (!value.IsArray()) {
    return value.GetTag() == JuxLib::JuxTag::kContent ? JuxLib::CJuxValue() : value;
  }
  // An array made up of contents alone comes back as an empty array, not as a blank value.
  JuxLib::CJuxValueArray kept;
  const JuxLib::CJuxValue* elements = JuxLib::CJuxValueArray::GetData(value);
  for (std::uint32_t i = 0; i < value.GetValueCount(); ++i) {
    if (elements[i].GetTag() != JuxLib::JuxTag::kContent)
      DropResult("appending to kept", kept.Append(elements[i]));
  }
  return kept;
}

}  // namespace JuxTools
