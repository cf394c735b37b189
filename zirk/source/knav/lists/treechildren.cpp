// The children of a tree node: produced by "Action" or "ApplicationView",
// recognised as the values of a common value object in a structure tree,
// filtered by the configured classes and cached for the walk; and the sort
// mode the tree passes on.
#include "framework/optionreaders.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/action.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "lists/xmltreecontrol.h"

#include <algorithm>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The common value object is looked for among this many first children.
constexpr std::uint32_t kCommonValueChildren = 20;

// The value object a child stands for, from its entry "vx"; the common value search and the class
// filter both compare children by it.
CJuxObject TreeChildValueObject(const CJuxValue& child) {
  return CJuxObject::FromValue(JuxLib::CJuxDictionary::FromValue(child).GetEntry("vx"));
}

// Both producing methods and the cache hand their lists over here, typed as dictionaries. A failed
// assignment is dropped, so the caller goes on with whatever the array then holds.
void TakeTreeChildren(const CJuxValue& list, CJuxValueArray* children) {
  DropResult("taking a node's children", children->Assign(list, JuxLib::CJuxType::DICTIONARY));
}

// The classes of the configured filter list (aggregates with the field
// JUX.1.1001.1.432261).
CJuxValueArray ConfiguredTreeFilterClasses(const JuxLib::CJuxTransaction& transaction) {
  CJuxValue configured;
  ObjectCallAction_GetConfigurationValue(*JuxRef_FriendlyUrlConfiguration(), transaction,
                                         *JuxRef_treefilterclasses(), configured);
  CJuxValueArray classes;
  const CJuxValue* entries = CJuxValueArray::GetData(configured);
  for (std::uint32_t i = 0; i < configured.GetValueCount(); ++i) {
    const CJuxObject filter_class =
        AggregateGetObject_filterclass(JuxLib::CJuxAggregate::FromValue(entries[i]));
    // Entries that name no class are skipped. With nothing configured the loop does not run, and
    // the empty list is what the children are tested against.
    if (JuxLib::HasValue(filter_class)) {
      DropResult("collecting the filter classes", classes.Append(filter_class));
    }
  }
  return classes;
}

}  // namespace

// Looks in the walk's cache first, then asks "Action" or, without one, "ApplicationView", and
// filters and stores the result. more_children is only ever set to true here, so the caller's
// starting value stands in every other case, a cache hit included.
HRESULT CXMLTree::GetNodeChildren(const CJuxValue& child_cache, CJuxValueArray* children,
                                  const CJuxObject& node_object, const CJuxObject& value_object,
                                  CJuxObject* filter, JuxLib::CJuxBoolean* more_children,
                                  bool top_level) {
  const std::string key = ChildCacheKey(node_object, value_object);
  const JuxLib::CJuxDictionary cache = JuxLib::CJuxDictionary::FromValue(child_cache);
  const JuxLib::CJuxDictionary cached =
      JuxLib::CJuxDictionary::FromValue(cache.GetEntryValue(key.c_str()));
  // The stored list was filtered before it was kept, so a hit needs neither the producing method
  // nor the filter again. The node's filter object comes back with it.
  if (cached.IsDictionary()) {
    TakeTreeChildren(cached.GetEntry("children"), children);
    *filter = CJuxObject::FromValue(cached.GetEntryValue("filter"));
    return S_OK;
  }
  // "Action" wins when both options are set. With neither, the children the caller passed in go on
  // to the filter and the cache.
  if (const CJuxObject action = GetActionOption(); JuxLib::HasValue(action)) {
    CallActionMethod(action, node_object, value_object, filter, children);
    if (GetIsCTLStructureOption(*this).ToBoolean()) {
      CJuxObject common = value_object;
      // Only the top level derives the value object from the children; a deeper node given none
      // leaves it blank, and HasMoreValues then answers false.
      if (top_level && !JuxLib::HasValue(common)) common = FindCommonValueObject(*children);
      if (HasMoreValues(node_object, common, *children)) {
        *more_children = JuxLib::CJuxBoolean::FromBool(true);
      }
    }
  } else if (const CJuxObject view = GetApplicationViewOption(*this); JuxLib::HasValue(view)) {
    CallApplicationViewMethod(view, node_object, value_object, filter, children);
  }
  // This has to follow the check for more values: that check compares the number of children with
  // the number of values, and children filtered out earlier would look like values still to come.
  if (JuxLib::CJuxBoolean::FromValue(ControlParameter("FilterAttrDefs")).ToBoolean()) {
    FilterChildren(children);
  }
  return StoreChildren(cache, key, *children, *filter);
}

// The object's own mode is the fallback handed along with the control parameter "SortMode".
JuxLib::CJuxEnum CXMLTree::GetSortMode(const CJuxObject& object) {
  CJuxValue mode;
  GetControlParameterOr(*this, &mode, WytGuiBase::AnsiStr("SortMode"), GetObjectSortMode(object));
  return JuxLib::CJuxEnum::FromValue(mode);
}

JuxLib::CJuxEnum CXMLTree::GetObjectSortMode(const CJuxObject& object) {
  const JuxLib::CJuxEnum mode = ObjectGetEnum_attrsortorder(object, GetTransaction());
  // An object that holds no sort order counts as mode 1, so the result is never blank.
  return JuxLib::HasValue(mode) ? mode : JuxLib::CJuxEnum::FromInt64(1);
}

// One node can be shown under several value objects with different children, so the value object's
// address is part of the key: node N alone gives "N", under value V it gives "N-V".
std::string CXMLTree::ChildCacheKey(const CJuxObject& node_object, const CJuxObject& value_object) {
  std::string key = JuxLib::CJuxString::ToString(node_object.GetAddress());
  if (JuxLib::HasValue(value_object)) {
    key += "-" + JuxLib::CJuxString::ToString(value_object.GetAddress());
  }
  return key;
}

// Calls the method on the node itself: value object and filter go in as parameters 2 and 3, the
// children come out of parameter 1. The filter is not read back, so the caller's stays as it was.
void CXMLTree::CallActionMethod(const CJuxObject& action, const CJuxObject& node_object,
                                const CJuxObject& value_object, CJuxObject* filter,
                                CJuxValueArray* children) {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  JuxLib::CJuxMethod call = JuxLib::GetMethod(node_object, transaction, action);
  // A node without an implementation of the action leaves children and filter untouched.
  if (call.GetImp() == nullptr) return;
  // What the method leaves in its parameters is the answer, whatever it
  // returns.
  DropResult("passing the value object",
             JuxLib::SetParameter(call, 2, *JuxRef_ObjectRef(), value_object));
  DropResult("passing the filter", JuxLib::SetParameter(call, 3, *JuxRef_ObjectRef(), *filter));
  DropResult("producing a node's children", JuxLib::CallMethod(node_object, transaction, call));
  TakeTreeChildren(JuxLib::GetParameter(call, 1, *JuxRef_DictionaryList()), children);
}

// Unlike "Action", the method is called on the view, with the node as parameter 3. The children
// come back in parameter 4 and a new filter in 10. The value object is not passed on; it only
// influences the sort mode.
void CXMLTree::CallApplicationViewMethod(const CJuxObject& application_view,
                                         const CJuxObject& node_object,
                                         const CJuxObject& value_object, CJuxObject* filter,
                                         CJuxValueArray* children) {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  JuxLib::CJuxMethod call =
      JuxLib::GetMethod(application_view, transaction, *JuxRef_GetViewChildren());
  if (call.GetImp() == nullptr) return;
  CJuxValue sort_mode;
  if (JuxLib::HasValue(value_object)) {
    sort_mode = GetSortMode(value_object);
  } else {
    // Without a value object there is no mode to fall back on, so this may stay blank.
    sort_mode = JuxLib::CJuxEnum::FromValue(ControlParameter("SortMode"));
  }
  const struct {
    std::uint32_t index;
    const CJuxObject& type;
    CJuxValue value;
  } parameters[] = {
      {1, *JuxRef_Interface(), GetRequestValue()}, {2, *JuxRef_ObjectRef(), *GetCurrentRequest()},
      {3, *JuxRef_ObjectRef(), node_object},       {6, *JuxRef_Enumeration(), sort_mode},
      {8, *JuxRef_Dictionary(), peek_value2},      {9, *JuxRef_Dictionary(), peek_value3},
  };
  for (const auto& parameter : parameters) {
    // A blank sort mode is not set at all, rather than passed as an empty enumeration.
    if (parameter.index == 6 && !JuxLib::HasValue(parameter.value)) continue;
    DropResult("passing a parameter of the view's children",
               JuxLib::SetParameter(call, parameter.index, parameter.type, parameter.value));
  }
  DropResult("producing a node's children",
             JuxLib::CallMethod(application_view, transaction, call));
  TakeTreeChildren(JuxLib::GetParameter(call, 4, *JuxRef_DictionaryList()), children);
  *filter = CJuxObject::FromValue(JuxLib::GetParameterValue(call, 10, *JuxRef_ObjectRef()));
}

// Gives the value object that the leading children share, or a blank one as soon as two differ or
// the first has none. A single child's value object counts as common.
CJuxObject CXMLTree::FindCommonValueObject(const CJuxValueArray& children) {
  const CJuxObject common = TreeChildValueObject(children[0]);
  if (!JuxLib::HasValue(common)) return {};
  // With 50 children only indexes 0 to 19 are compared; a different value object at index 20 goes
  // unnoticed.
  const std::uint32_t count = std::min(children.GetCount(), kCommonValueChildren);
  for (std::uint32_t i = 1; i < count; ++i) {
    if (!(TreeChildValueObject(children[i]) == common)) return {};
  }
  return common;
}

// True when the node's attribute holds more values than there are children: 5 values and 3
// children give true, 5 and 5 give false. The attribute must also have a preparation object.
bool CXMLTree::HasMoreValues(const CJuxObject& node_object, const CJuxObject& common,
                             const CJuxValueArray& children) {
  if (!JuxLib::HasValue(common)) return false;
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  if (!JuxLib::HasValue(ObjectGetObject_preparationobject(common, transaction))) return false;
  return children.GetCount() < node_object.GetAttribute(transaction, common).GetValueCount();
}

void CXMLTree::FilterChildren(CJuxValueArray* children) {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const CJuxValueArray classes = ConfiguredTreeFilterClasses(transaction);
  std::uint32_t index = 0;
  while (index < children->GetCount()) {
    JuxLib::CJuxDictionary child = JuxLib::CJuxDictionary::FromValue((*children)[index]);
    // The number is the position among the children kept so far. If the second of three is left
    // out, the third moves up to index 1 and is numbered 1.
    DropResult("numbering a child",
               child.SetEntryValue("ix", JuxLib::CJuxInteger::FromInt64(index)));
    const CJuxObject value_object = TreeChildValueObject(child);
    if (JuxLib::HasValue(value_object) && value_object.HasClass(classes).ToBoolean()) {
      // The index stays put after a deletion because the next child has moved into this place;
      // advancing would skip it.
      DropResult("leaving out a filtered child", children->Delete(index));
    } else {
      ++index;
    }
  }
}

// Packs children and filter into one entry under the key that GetNodeChildren looks up. Without a
// cache dictionary nothing is kept, and the result is still that of the entry.
HRESULT CXMLTree::StoreChildren(const CJuxValue& child_cache, const std::string& key,
                                const CJuxValueArray& children, const CJuxObject& filter) {
  GetContextNumber();
  JuxLib::CJuxDictionary entry = JuxLib::CJuxRuntime::CreateDictionary();
  DropResult("keeping the children", entry.SetEntry("children", children));
  DropResult("keeping the filter", entry.SetEntryToValue(JuxLib::CJuxEntryKey("filter"), filter));
  if (child_cache.IsDictionary()) {
    JuxLib::CJuxDictionary cache = JuxLib::CJuxDictionary::FromValue(child_cache);
    DropResult("caching a node's children",
               cache.SetEntryToValue(JuxLib::CJuxEntryKey(key), entry));
  }
  return entry.GetResult();
}
