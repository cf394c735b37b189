#include "steps/engineutilities/accessmode.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "language/expressions/callcontextscope.h"
#include "viewtree/guards/contextright.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

constexpr std::int64_t kClassMode = 2;
constexpr std::int64_t kEditableList = 8;

// The right check runs in a call context of the object, for the kernel's
// rules that read it; without one (the user may not set it) it runs all
// the same.
bool Refused(ViewProcessContext& context, const CJuxObject& object, const CJuxObject& checked) {
  TransactionVariableGuard guard;
  DropResult(
      "entering the object's call context",
      CallContextScope::Enter(guard, context.transaction, object, CJuxObject(), CJuxValue()));
  return !CheckRight(context, object, *JuxRef_AccessEditMode(), checked);
}

bool Holds(const JuxLib::CJuxTransaction& transaction, const CJuxObject& object,
           const CJuxObject& attribute) {
  return object.HasAttributeValue(transaction, attribute).ToBoolean();
}

std::int64_t ClassMode(ViewProcessContext& context, const CJuxObject& object) {
  const CJuxObject object_class = object.GetClass();
  if (!JuxLib::HasValue(object_class) || JuxLib::IsEmptyValue(object_class)) return 0;
  const auto [mode, added] = context.class_access_modes.try_emplace(object_class.GetID(), 0);
  if (added) {
    mode->second = kClassMode +
                   (Holds(context.transaction, object_class, *JuxRef_classchangemode()) ? 1 : 0) +
                   (Holds(context.transaction, object_class, *JuxRef_classcreatemode()) ? 4 : 0);
  }
  return mode->second;
}

// A multiple object attribute whose list the kernel lets the user edit.
bool IsEditableList(const JuxLib::CJuxTransaction& transaction, const CJuxObject& object,
                    const CJuxObject& attribute) {
  if (!attribute.HasClass(*JuxRef_ObjectAttribute()).ToBoolean() ||
      !ObjectGetBoolean_attrmultiple(attribute, transaction).GetBooleanOr(false)) {
    return false;
  }
  CJuxValue editable;
  return SUCCEEDED(ObjectCallAction_IsEditableList(object, transaction, attribute, editable)) &&
         editable.GetBooleanOr(false);
}

}  // namespace

std::string GetClassAccessMode(ViewProcessContext& context, const CJuxObject& object,
                               bool check_right) {
  if (check_right && Refused(context, object, CJuxObject())) return "0";
  return std::to_string(ClassMode(context, object));
}

std::string GetAccessMode(ViewProcessContext& context, const CJuxObject& object,
                          const CJuxObject& attribute, bool check_right) {
  if (check_right && Refused(context, object, attribute)) return "0";
  const JuxLib::CJuxTransaction& transaction = context.transaction;
  std::int64_t mode = 0;
  if (Holds(transaction, attribute, *JuxRef_attrmodechange())) mode |= 1;
  if (Holds(transaction, attribute, *JuxRef_attrmodeselect())) mode |= 2;
  if (Holds(transaction, attribute, *JuxRef_attrmodecreate())) mode |= 4;
  if (!ObjectGetBoolean_attrownmode(attribute, transaction).GetBooleanOr(false)) {
    mode += ClassMode(context, object);
  }
  if (IsEditableList(transaction, object, attribute)) mode |= kEditableList;
  return std::to_string(mode);
}

std::string GetValueAccessMode(ViewProcessContext& context, const CJuxValue& object,
                               const CJuxObject& attribute) {
  const CJuxObject shown = CJuxObject::FromValue(object);
  if (!JuxLib::HasValue(shown) || JuxLib::IsEmptyValue(shown)) return "0";
  if (JuxLib::HasValue(attribute)) return GetAccessMode(context, shown, attribute, false);
  return GetClassAccessMode(context, shown, false);
}
