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

JuxLib::CJuxObject GetMenu(const JuxLib::CJuxTransaction& transaction, const JuxLib::CJuxValue&,
                           const JuxLib::CJuxValue& attribute, const JuxLib::CJuxValue&,
                           std::int32_t type) {
  JuxLib::ObjectId menus = 0;
  if (type == kMenuTypeBar) menus = kAttributeMenu;
  if (type == kMenuTypeRows) menus = kAttributeRowMenu;
  if (menus == 0 || !JuxLib::Store::KeyOf(attribute.Scalar())) return JuxLib::CJuxObject();
  return JuxLib::CJuxObject::FromValue(JuxLib::CJuxObject::FromValue(attribute).GetAttributeValue(
      transaction, JuxLib::Store::Get().MakeObject(menus), 0));
}

}  // namespace JuxTools
