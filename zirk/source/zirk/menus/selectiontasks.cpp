#include "menus/selectiontasks.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxtoolsmenus.h"
#include "juxlib/juxtoolsmethod.h"
#include "menus/menuwalker.h"

namespace {

using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

constexpr std::uint32_t kSelectedObjects = 1;
constexpr std::uint32_t kCommonTasks = 2;
// The parameters of a group's members method.
constexpr std::uint32_t kMethodMembers = 2;
constexpr std::uint32_t kMethodGroup = 3;

// The members a group's method computes for `object`; none when it fails.
CJuxValue ComputedMembers(const CJuxTransaction& transaction, const CJuxObject& object,
                          const CJuxObject& group) {
  const CJuxObject method =
      CJuxObject::FromValue(group.GetAttributeValue(transaction, *JuxRef_menuentriesmethod()));
  if (!JuxLib::HasValue(method)) return CJuxValue();
  JuxTools::JuxMethodEngineCall call(transaction, method, object);
  HRESULT hr = call.SetParameter(kMethodGroup, *JuxRef_ObjectRef(), group);
  if (SUCCEEDED(hr)) hr = call.Run();
  if (FAILED(hr)) return CJuxValue();
  return call.GetParameterValue(kMethodMembers, *JuxRef_ObjectList());
}

// The tasks of `object`'s command tree, walked in place: a group's members
// are walked right after it.
CJuxValueArray ObjectTasks(const CJuxTransaction& transaction, const CJuxObject& object) {
  const CJuxObject root = JuxTools::GetCommand(transaction, object, CJuxValue(), *JuxRef_TaskMenu(),
                                               *JuxRef_TaskMenuCommand());
  CJuxValueArray work;
  if (JuxLib::HasValue(root)) DropResult("starting the command tree", work.Append(root));
  CJuxValueArray tasks;
  CJuxValueArray expanded;
  bool first = true;
  for (std::uint32_t i = 0; i < work.GetCount(); ++i) {
    const CJuxObject entry = CJuxObject::FromValue(work[i]);
    const bool group =
        first || entry.GetAttributeValue(transaction, *JuxRef_menuinline()).ToBoolean();
    if (!group) {
      DropResult("keeping a task", tasks.Append(entry));
      continue;
    }
    first = false;
    if (JuxLib::ValueArrayFindObject(expanded, entry, 0) != JuxLib::kNotFound) continue;
    DropResult("marking a group", expanded.Append(entry));
    CJuxValueArray members;
    AppendObjects(members, ComputedMembers(transaction, object, entry));
    AppendObjects(members, entry.GetAttribute(transaction, *JuxRef_menuentries()));
    for (std::uint32_t k = 0; k < members.GetCount(); ++k) {
      DropResult("walking a group's members", work.Insert(i + 1 + k, members[k]));
    }
  }
  return tasks;
}

// The tasks of `common` that `tasks` holds too, in their order.
CJuxValueArray KeepCommon(const CJuxValueArray& common, const CJuxValueArray& tasks) {
  CJuxValueArray kept;
  for (std::uint32_t i = 0; i < common.GetCount(); ++i) {
    if (JuxLib::ValueArrayFindObject(tasks, common[i], 0) != JuxLib::kNotFound)
      DropResult("keeping a common task", kept.Append(common[i]));
  }
  return kept;
}

}  // namespace

HRESULT OVTZIRKGetSelDependentTasks(CJuxObject* object, CJuxTransaction* transaction,
                                    JuxLib::CJuxMethod* method) {
  if (object == nullptr || transaction == nullptr || method == nullptr) return E_POINTER;
  const CJuxValue selection = JuxLib::GetParameter(*method, kSelectedObjects, *JuxRef_ObjectList());
  const CJuxValue* selected = CJuxValueArray::GetData(selection);
  CJuxValueArray common;
  for (std::uint32_t i = 0, count = selection.GetValueCount(); i < count; ++i) {
    const CJuxValueArray tasks = ObjectTasks(*transaction, CJuxObject::FromValue(selected[i]));
    common = i == 0 ? tasks : KeepCommon(common, tasks);
    if (common.GetCount() == 0) break;
  }
  return JuxLib::SetParameter(*method, kCommonTasks, *JuxRef_ObjectList(), common);
}
