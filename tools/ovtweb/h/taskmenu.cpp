#include "h/taskmenu.h"

#include "h/argumentrecord.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/objectversions.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsclasses.h"
#include "juxlib/juxtoolsexpression.h"
#include "juxlib/juxtoolsmenus.h"
#include "juxlib/valueconvert.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxExpression;
using JuxLib::CJuxObject;
using JuxLib::CJuxString;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The kernel expression mode of a definition's expressions.
constexpr std::uint32_t kExpressionMode = 2;
// The kinds of available classes: search and creation.
constexpr std::int32_t kSearchClasses = 3;
constexpr std::int32_t kCreateClasses = 1;
// The bits of a task text's flag number.
constexpr int kContextFlagBit = 1;
constexpr int kObjectFlagsBit = 2;
constexpr int kSearchAvailableBit = 4;
constexpr int kCreateAvailableBit = 8;
constexpr int kTaskFlagBase = 64;

CJuxObject AsObject(const CJuxValue& value) {
  return JuxLib::HasValue(value) ? CJuxObject::FromValue(value.Scalar()) : CJuxObject();
}

std::string AddressText(const CJuxValue& value) {
  if (!JuxLib::HasValue(value)) return std::string();
  return CJuxString::ToString(AsObject(value).GetAddress());
}

std::string IdentificationText(const CJuxValue& value) {
  if (!JuxLib::HasValue(value)) return std::string();
  return CJuxString::ToString(AsObject(value).GetIdentification());
}

// The definition's expression in `attribute`; an invalid handle when the
// definition holds no lines there or they do not parse.
CJuxExpression DefinitionExpression(const CJuxAggregate& definition, const CJuxObject& attribute) {
  return JuxTools::GetKernelExpression(definition.GetAttribute(attribute), kExpressionMode);
}

bool IsUsable(const CJuxExpression& expression) {
  return expression.GetStatus() == S_OK && expression.GetImp() != nullptr;
}

// The expression's answer for `this_object` with the two one-element scope
// lists.
CJuxValue EvaluateFor(const CJuxExpression& expression, const CJuxTransaction& transaction,
                      const CJuxValue& local, const CJuxValue& global,
                      const CJuxValue& this_object) {
  return expression.Evaluate(transaction, CJuxValueArray::FromValue(local),
                             CJuxValueArray::FromValue(global), 0, this_object, CJuxValue());
}

HRESULT AppendTaskObjects(const CJuxTransaction& transaction, const CJuxAggregate& definition,
                          const TaskDefinitionContext& context, CJuxValueArray& task_objects) {
  if (definition.GetAttribute(*JuxRef_taskobjectsexpression()).GetValueCount() != 0) {
    if (!JuxLib::HasValue(context.current)) return S_OK;
    const CJuxExpression expression =
        DefinitionExpression(definition, *JuxRef_taskobjectsexpression());
    if (!IsUsable(expression)) return expression.GetStatus();
    const CJuxValue answer =
        EvaluateFor(expression, transaction, context.scope, context.current, context.current);
    if (FAILED(answer.GetResult())) return answer.GetResult();
    const std::uint32_t count = answer.GetValueCount();
    for (std::uint32_t i = 0; i < count; ++i) {
      const CJuxObject task = AsObject(JuxLib::GetListElement(answer, i));
      if (JuxLib::HasValue(task)) {
        if (const HRESULT hr = task_objects.Append(task); FAILED(hr)) return hr;
      }
    }
    return S_OK;
  }
  const CJuxObject task = AsObject(definition.GetAttributeValue(*JuxRef_taskobject(), 0));
  return JuxLib::HasValue(task) ? task_objects.Append(task) : S_OK;
}

void ResolveTarget(const CJuxTransaction& transaction, const CJuxAggregate& definition,
                   const TaskDefinitionContext& context, TaskPaneObjects& pane, CJuxValue& target) {
  if (definition.GetAttribute(*JuxRef_tasktargetexpression()).GetValueCount() == 0) return;
  const CJuxExpression expression =
      DefinitionExpression(definition, *JuxRef_tasktargetexpression());
  if (!IsUsable(expression)) return;
  if (JuxLib::HasValue(context.current) && JuxLib::HasValue(pane.parent)) {
    const CJuxValue answer =
        EvaluateFor(expression, transaction, context.scope, context.current, context.current);
    if (SUCCEEDED(answer.GetResult())) target = AsObject(JuxLib::GetListElement(answer, 0));
    return;
  }
  JuxLib::CJuxDictionary own = JuxLib::CJuxRuntime::CreateDictionary();
  if (FAILED(own.Split())) return;
  const CJuxValue answer =
      EvaluateFor(expression, transaction, own, context.scope, context.current);
  if (FAILED(answer.GetResult())) return;
  pane.parent = AsObject(JuxLib::GetListElement(answer, 0));
  if (pane.selected.GetCount() == 0 && JuxLib::HasValue(pane.parent)) {
    DropResult("selecting the parent", pane.selected.Append(pane.parent));
  }
}

void VersionPaneObjects(const CJuxTransaction& transaction, const TaskDefinitionContext& context,
                        TaskPaneObjects& pane, CJuxValue& target) {
  if (!JuxLib::HasValue(context.version)) return;
  DropResult("versioning the selection",
             GetObjectVersions(transaction, context.version, context.use_version, pane.selected));
  DropResult("versioning the target",
             VersionObjectIfGiven(transaction, context.version, context.use_version, target));
  DropResult("versioning the parent",
             VersionObjectIfGiven(transaction, context.version, context.use_version, pane.parent));
}

}  // namespace

HRESULT ResolveTaskObjects(const CJuxTransaction& transaction, const CJuxValue& definition,
                           const TaskDefinitionContext& context, CJuxValueArray& task_objects,
                           TaskPaneObjects& pane, CJuxValue& target) {
  const CJuxAggregate aggregate = CJuxAggregate::FromValue(definition.Scalar());
  const HRESULT status = AppendTaskObjects(transaction, aggregate, context, task_objects);
  ResolveTarget(transaction, aggregate, context, pane, target);
  VersionPaneObjects(transaction, context, pane, target);
  if (task_objects.GetCount() == 0 && JuxLib::HasValue(AsObject(target))) {
    const CJuxObject command = JuxTools::GetCommand(
        transaction, target, context.app_view, *JuxRef_CommandMenu(), *JuxRef_CommandMenuCommand());
    if (JuxLib::HasValue(command))
      DropResult("adding the target's command", task_objects.Append(command));
  }
  return status;
}

std::string TaskMenuText(const CJuxTransaction& transaction, const CJuxValue& task,
                         const TaskPaneObjects& pane, const CJuxValue& view,
                         const TaskMenuFlags& flags, const std::string& drop_flags,
                         std::string* selection_text) {
  std::string selection;
  for (std::uint32_t i = 0; i < pane.selected.GetCount(); ++i) {
    if (i > 0) selection += ',';
    selection += IdentificationText(pane.selected[i]);
  }
  bool search_available = flags.search && flags.editable;
  bool create_available = flags.create && flags.editable;
  if (JuxLib::HasValue(pane.parent) && JuxLib::HasValue(view)) {
    search_available =
        JuxTools::HasAvailableClasses(transaction, pane.parent, view, kSearchClasses, true);
    create_available =
        JuxTools::HasAvailableClasses(transaction, pane.parent, view, kCreateClasses, true);
  }
  int flag_number = kTaskFlagBase;
  if (flags.context_flag) flag_number += kContextFlagBit;
  if (flags.object_flags) flag_number += kObjectFlagsBit;
  if (search_available) flag_number += kSearchAvailableBit;
  if (create_available) flag_number += kCreateAvailableBit;

  ArgumentRecord record;
  record.selection = WytGuiBase::AnsiStr(selection.c_str());
  record.object = WytGuiBase::AnsiStr(IdentificationText(pane.parent).c_str());
  record.view = WytGuiBase::AnsiStr(AddressText(view).c_str());
  if (!flags.editable) record.edit_mark = ArgumentRecord::kNotEditable;
  record.context_field7 = WytGuiBase::AnsiStr(drop_flags.c_str());
  record.flags = WytGuiBase::AnsiStr(std::to_string(flag_number).c_str());

  std::string text = "[task:" + AddressText(task) + "]";
  if (flags.explore) text += "[explore:1]";
  if (!flags.create) text += "[create:0]";
  if (flags.search) text += "[search:1]";
  if (selection_text != nullptr) *selection_text = selection;
  return text + std::string(JoinKeyParts(record).View());
}

HRESULT BuildTaskMenu(const CJuxTransaction& transaction, const CJuxValue& task,
                      const TaskPaneObjects& pane, const CJuxValue& view,
                      const TaskMenuFlags& flags, const std::string& drop_flags, CJuxValue& menu,
                      std::string& selection_text) {
  if (!JuxLib::HasValue(task)) return S_OK;
  const std::string text =
      TaskMenuText(transaction, task, pane, view, flags, drop_flags, &selection_text);
  const CJuxValue blank;
  CJuxValue answered;
  const HRESULT called = ObjectCallAction_GetObjectMenu(
      JuxLib::CJuxRuntime::GetCurrentUser(), transaction, CJuxString::FromCStr(text.c_str()),
      answered, blank, blank, blank);
  if (SUCCEEDED(called)) menu = answered;
  return called;
}

HRESULT VersionObjectIfGiven(const CJuxTransaction& transaction, const CJuxValue& version,
                             bool use_version, CJuxValue& object) {
  if (!JuxLib::HasValue(version)) return S_OK;
  return GetObjectVersion(transaction, version, use_version, object);
}
