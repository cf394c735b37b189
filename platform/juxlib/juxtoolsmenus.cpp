#include "juxlib/juxtoolsmenus.h"

#include "h/droppedresult.h"
#include "juxlib/store.h"

namespace JuxTools {

JuxLib::CJuxValueArray GetUnwantedHints(const JuxLib::CJuxTransaction& transaction,
                                        const JuxLib::CJuxValue&, const JuxLib::CJuxValue& view,
                                        bool, bool) {
  JuxLib::CJuxValueArray hints;
  if (!JuxLib::Store::KeyOf(view.Scalar())) return hints;
  const JuxLib::CJuxValue given = JuxLib::CJuxObject::FromValue(view).GetAttribute(
      transaction, JuxLib::Store::Get().MakeObject(kViewUnwantedHints));
  const JuxLib::CJuxValue* values = JuxLib::CJuxValueArray::GetData(given);
  for (std::uint32_t i = 0, count = given.IsArray() ? given.GetValueCount() : 0; i < count; ++i) {
    if (values[i].GetTag() != JuxLib::JuxTag::kEnum) continue;
    DropResult("appending an unwanted hint", hints.Append(values[i]));
  }
  return hints;
}

}  // namespace JuxTools
