#include "menus/commandchecks.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/juxtools.h"
#include "menus/menutreebuilder.h"
#include "menus/unwantedhints.h"
#include "state/classappvalue.h"

#include <vector>

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

constexpr std::int64_t kSelectionRequired = 1;
constexpr std::int64_t kSelectionOptional = 2;

const CJuxValue* Elements(const CJuxValue& list) {
  return list.IsArray() ? CJuxValueArray::GetData(list) : &list;
}

bool EveryObjectGrants(const MenuTreeBuilder& builder, const CJuxObject& right) {
  const CJuxValue* selected = Elements(builder.selection);
  for (std::uint32_t i = 0, count = CountSelected(builder.selection); i < count; ++i) {
    const JuxLib::CJuxBoolean granted =
        CJuxObject::FromValue(selected[i]).CheckAccess(builder.transaction, right);
    if (FAILED(granted.GetResult()) || !granted.ToBoolean()) return false;
  }
  return true;
}

CJuxValueArray Without(const CJuxValue& hints, std::int64_t hint) {
  CJuxValueArray kept;
  const CJuxValue* values = Elements(hints);
  for (std::uint32_t i = 0, count = hints.GetValueCount(); i < count; ++i) {
    if (values[i].ToInteger() == hint) continue;
    DropResult("keeping an unwanted hint", kept.Append(values[i]));
  }
  return kept;
}

// Hint `hint` let go when the selection grants `right` in every object.
void RelaxHint(const MenuTreeBuilder& builder, CJuxValueArray& hints, std::int64_t hint,
               const CJuxObject& right) {
  if (!HasHint(hints, hint) || CountSelected(builder.selection) == 0) return;
  if (EveryObjectGrants(builder, right)) hints = Without(hints, hint);
}

// The fallback command may run for objects of `class_object`: through the
// application found, else as a method of the class.
bool FallbackRuns(const MenuTreeBuilder& builder, const CJuxObject& application,
                  const CJuxObject& fallback, const CJuxObject& class_object,
                  const CJuxValueArray& hints, bool& show) {
  if (JuxLib::HasValue(application)) {
    return IsApplicationAllowed(builder, application, hints, show);
  }
  CJuxValueArray with_method_hint = hints;
  DropResult("adding the method hint",
             with_method_hint.Append(JuxLib::CJuxEnum::FromInt64(kHintNoMethod)));
  return SUCCEEDED(
      JuxTools::CheckMethod(builder.transaction, fallback, class_object, with_method_hint, true));
}

bool Contains(const std::vector<CJuxObject>& tested, const CJuxObject& object) {
  for (const CJuxObject& seen : tested) {
    if (seen == object) return true;
  }
  return false;
}

bool FallbackRunsForSelection(const MenuTreeBuilder& builder, const CJuxObject& fallback,
                              const CJuxValueArray& hints, bool& show) {
  std::vector<CJuxObject> tested;
  const CJuxValue* selected = Elements(builder.selection);
  for (std::uint32_t i = 0, count = CountSelected(builder.selection); i < count; ++i) {
    const CJuxObject object = CJuxObject::FromValue(selected[i]);
    const CJuxObject class_object = object.GetClass();
    const CJuxObject aspect = object.GetAspect();
    const bool has_aspect = JuxLib::HasValue(aspect);
    if (Contains(tested, class_object) || (has_aspect && Contains(tested, aspect))) continue;
    CJuxObject application;
    if (has_aspect) {
      tested.push_back(aspect);
      application = FindClassApplication(builder, aspect, fallback);
    }
    if (!JuxLib::HasValue(application) && (!has_aspect || JuxLib::HasValue(class_object))) {
      tested.push_back(class_object);
      application = FindClassApplication(builder, class_object, fallback);
    }
    if (!FallbackRuns(builder, application, fallback, class_object, hints, show)) return false;
  }
  return true;
}

bool FallbackRunsForMenuObject(const MenuTreeBuilder& builder, const CJuxObject& fallback,
                               const CJuxValueArray& hints, bool& show) {
  if (!JuxLib::HasValue(builder.menu_class) && !JuxLib::HasValue(builder.menu_aspect)) return true;
  CJuxObject application = FindClassApplication(builder, builder.menu_aspect, fallback);
  if (!JuxLib::HasValue(application) && JuxLib::HasValue(builder.menu_class)) {
    application = FindClassApplication(builder, builder.menu_class, fallback);
  }
  return FallbackRuns(builder, application, fallback, builder.menu_class, hints, show);
}

}  // namespace

CJuxObject FindClassApplication(const MenuBuilder& builder, const CJuxObject& class_or_aspect,
                                const CJuxObject& key) {
  if (!JuxLib::HasValue(class_or_aspect)) return CJuxObject();
  CJuxValue application;
  DropResult("looking up a class application",
             GetClassAppValue(application, builder.transaction, class_or_aspect, key));
  return CJuxObject::FromValue(application);
}

bool CheckMenuCommand(const MenuTreeBuilder& builder, const CJuxObject& command,
                      const CJuxObject& application, bool alternative_target,
                      bool& selection_required, bool& show) {
  // Without an application nothing below can allow the command or touch
  // the two flags: its selection mode is not read.
  if (!JuxLib::HasValue(application)) return false;
  CJuxValueArray hints = builder.unwanted_hints;
  const std::int64_t mode =
      command.GetAttributeValue(builder.transaction, *JuxRef_selectionmode()).ToInteger();
  const bool selection_aware = mode == kSelectionRequired || mode == kSelectionOptional;
  if (selection_aware) {
    RelaxHint(builder, hints, kHintNoChangeAccess, *JuxRef_AccessChange());
    RelaxHint(builder, hints, kHintNoManageAccess, *JuxRef_AccessManage());
  }
  if (!IsApplicationAllowed(builder, application, hints, show)) return false;
  if (alternative_target || !selection_aware) return true;
  if (!application.GetAttributeValue(builder.transaction, *JuxRef_selectiontests()).ToBoolean()) {
    return true;
  }
  if (CountSelected(builder.selection) == 0 && mode != kSelectionOptional) {
    selection_required = true;
    return false;
  }
  const CJuxObject fallback = ObjectGetObject_fallbackcommand(command, builder.transaction);
  if (!JuxLib::HasValue(fallback)) return true;
  if (CountSelected(builder.selection) > 0) {
    return FallbackRunsForSelection(builder, fallback, hints, show);
  }
  return FallbackRunsForMenuObject(builder, fallback, hints, show);
}

bool IsApplicationAllowed(const MenuTreeBuilder& builder, const CJuxObject& application,
                          const CJuxValue& hints, bool& show) {
  // No application has no hint kinds either: nothing to hide.
  if (!JuxLib::HasValue(application)) return false;
  if (application == *JuxRef_ApplicationNeverInMenus()) return false;
  bool allowed = true;
  const CJuxValue kinds = application.GetAttribute(builder.transaction, *JuxRef_hintkinds());
  const CJuxValue* values = Elements(kinds);
  for (std::uint32_t i = 0, count = kinds.IsArray() ? kinds.GetValueCount() : 0; i < count; ++i) {
    const std::int64_t kind = values[i].ToInteger();
    if (!HasHint(hints, kind)) continue;
    allowed = false;
    if (HintHidesEntry(kind)) show = false;
  }
  return allowed;
}
