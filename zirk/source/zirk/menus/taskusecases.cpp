#include "menus/taskusecases.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

constexpr std::uint32_t kSelection = 1;
constexpr std::uint32_t kTasks = 2;
constexpr std::uint32_t kCallerObject = 3;
constexpr std::uint32_t kEntries = 1;
// The hint kind an application needs to stay in a task group's menu.
constexpr std::int64_t kTaskGroupHintKind = 8;

// Under the application rule an application needs the task group's hint
// kind; under the general rule an entry must be a menu.
bool Keeps(const CJuxTransaction& transaction, const CJuxObject& entry, bool application_rule) {
  if (!application_rule) return entry.HasClass(*JuxRef_Menu()).ToBoolean();
  if (!entry.HasClass(*JuxRef_WebApplication()).ToBoolean()) return true;
  const CJuxValue kinds = ObjectGetEnumList_hintkinds(entry, transaction);
  return JuxLib::ValueArrayFindInteger(kinds, JuxLib::CJuxEnum::FromInt64(kTaskGroupHintKind), 0) !=
         JuxLib::kNotFound;
}

}  // namespace

HRESULT OVTZIRKGetGlobalTasks(CJuxObject* object, CJuxTransaction* transaction,
                              JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxValue selection = JuxLib::GetParameter(*method, kSelection, *JuxRef_ObjectList());
  const CJuxValue caller_object = JuxLib::GetParameterValue(*method, kCallerObject);
  const CJuxObject target =
      selection.GetValueCount() == 1 ? CJuxObject::FromValue(selection) : *object;
  CJuxValue tasks = CJuxValueArray();
  DropResult("asking the global tasks", ObjectCallAction_GetGlobalTasks(
                                            target, *transaction, selection, tasks, caller_object));
  if (!JuxLib::HasValue(tasks)) tasks = CJuxValueArray();
  return JuxLib::SetParameter(*method, kTasks, *JuxRef_ObjectList(), tasks);
}

HRESULT OVTZIRKFilterMenuEntries(CJuxObject* object, CJuxTransaction* transaction,
                                 JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxValue entries = JuxLib::GetParameter(*method, kEntries, *JuxRef_ObjectList());
  const bool application_rule = object->HasClass(*JuxRef_TaskGroup()).ToBoolean();
  CJuxValueArray kept;
  const CJuxValue* values = CJuxValueArray::GetData(entries);
  for (std::uint32_t i = 0, count = entries.GetValueCount(); i < count; ++i) {
    if (!Keeps(*transaction, CJuxObject::FromValue(values[i]), application_rule)) continue;
    if (const HRESULT hr = kept.Append(values[i]); FAILED(hr)) return hr;
  }
  return JuxLib::SetParameter(*method, kEntries, *JuxRef_ObjectList(), kept);
}
