#include "juxlib/juxtoolsmenus.h"

#include "h/droppedresult.h"
#include "juxlib/store.h"

#include <deque>
#include <set>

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

namespace {

// The menu of `class_id`'s own standard menus that answers `reference`.
JuxLib::CJuxObject OwnStandardMenu(const JuxLib::CJuxTransaction& transaction,
                                   JuxLib::ObjectId class_id, JuxLib::ObjectId reference) {
  const JuxLib::Store& store = JuxLib::Store::Get();
  const JuxLib::CJuxValue menus =
      store.MakeObject(class_id).GetAttribute(transaction, store.MakeObject(kClassStandardMenus));
  const JuxLib::CJuxObject answers = store.MakeObject(kStandardMenuReference);
  const JuxLib::CJuxValue* values = JuxLib::CJuxValueArray::GetData(menus);
  for (std::uint32_t i = 0, count = menus.IsArray() ? menus.GetValueCount() : 0; i < count; ++i) {
    const JuxLib::CJuxObject menu = JuxLib::CJuxObject::FromValue(values[i]);
    if (!JuxLib::Store::KeyOf(menu)) continue;
    const JuxLib::CJuxObject named =
        JuxLib::CJuxObject::FromValue(menu.GetAttributeValue(transaction, answers, 0));
    if (JuxLib::Store::KeyOf(named) && named.GetID() == reference) return menu;
  }
  return JuxLib::CJuxObject();
}

}  // namespace

JuxLib::CJuxObject GetCommand(const JuxLib::CJuxTransaction& transaction,
                              const JuxLib::CJuxValue& object, const JuxLib::CJuxValue&,
                              const JuxLib::CJuxObject& menu_reference, const JuxLib::CJuxObject&) {
  if (!JuxLib::Store::KeyOf(object.Scalar()) || !JuxLib::Store::KeyOf(menu_reference)) {
    return JuxLib::CJuxObject();
  }
  const JuxLib::CJuxObject object_class = JuxLib::CJuxObject::FromValue(object).GetClass();
  if (!JuxLib::Store::KeyOf(object_class)) return JuxLib::CJuxObject();
  // Breadth first over the class and its bases, each class once.
  std::deque<JuxLib::ObjectId> pending{object_class.GetID()};
  std::set<JuxLib::ObjectId> seen;
  while (!pending.empty()) {
    const JuxLib::ObjectId class_id = pending.front();
    pending.pop_front();
    if (!seen.insert(class_id).second) continue;
    JuxLib::CJuxObject menu = OwnStandardMenu(transaction, class_id, menu_reference.GetID());
    if (JuxLib::Store::KeyOf(menu)) return menu;
    for (JuxLib::ObjectId base : JuxLib::Store::Get().GetBaseClasses(class_id)) {
      pending.push_back(base);
    }
  }
  return JuxLib::CJuxObject();
}

}  // namespace JuxTools
