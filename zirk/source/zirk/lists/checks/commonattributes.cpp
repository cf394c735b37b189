// The attributes every selected object lets the user edit.
#include "lists/checks/commonattributes.h"

#include "h/droppedresult.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "juxlib/juxtools.h"
#include "viewcache/viewprocesscontext.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;
using JuxLib::CJuxValueArray;

namespace {

// The transaction variable of the controls that permits multiple values.
constexpr std::uint32_t kMultipleValuesVariable = 60;

CJuxValue SelectedObjects(const ViewProcessContext& context) {
  if (context.parameters.IsDictionary()) {
    const JuxLib::CJuxDictionary parameters = JuxLib::CJuxDictionary::FromValue(context.parameters);
    if (parameters.HasEntry("sys_selobjects")) return parameters.GetEntry("sys_selobjects");
  }
  CJuxValue selected;
  DropResult("the selected objects", context.GetVariable("sys_selobjects", &selected));
  return selected;
}

bool MultipleValuesPermitted(const JuxLib::CJuxTransaction& transaction) {
  const CJuxValue permission =
      transaction.GetVariable(*JuxRef_TxVarControls(), kMultipleValuesVariable, *JuxRef_Boolean())
          .Scalar();
  const JuxLib::JuxTag tag = permission.GetTag();
  const bool counts = tag == JuxLib::JuxTag::kInteger || tag == JuxLib::JuxTag::kEnum ||
                      tag == JuxLib::JuxTag::kBoolean;
  return counts && permission.ToInteger() != 0;
}

// The attribute needs the multiple-values permission.
bool NeedsPermission(const JuxLib::CJuxTransaction& transaction, const CJuxObject& attribute) {
  if (JuxTools::IsMultipleAttribute(transaction, attribute)) return true;
  return attribute.HasClass(*JuxRef_AggregateAttribute()).ToBoolean() &&
         !attribute.HasClass(*JuxRef_CurrencyAttribute()).ToBoolean() &&
         attribute.GetID() != JuxId_exemptaggregate;
}

bool EveryObjectAllows(const JuxLib::CJuxTransaction& transaction, const CJuxValue& selected,
                       const CJuxObject& attribute) {
  const CJuxValue* objects = CJuxValueArray::GetData(selected);
  for (std::uint32_t i = 0; objects != nullptr && i < selected.GetValueCount(); ++i) {
    const CJuxObject object = CJuxObject::FromValue(objects[i]);
    if (!object.CheckSetAccess(transaction, attribute) ||
        !object.CheckGetAccess(transaction, attribute)) {
      return false;
    }
  }
  return true;
}

bool SameKept(const ViewProcessContext& context, const char* name, const CJuxValue& value) {
  CJuxValue kept;
  if (FAILED(context.GetVariable(name, &kept)) || !JuxLib::HasValue(kept)) return false;
  return JuxLib::KernelValuesEqual(kept, value, context.transaction);
}

}  // namespace

HRESULT CollectCommonCategoryAttributes(ViewProcessContext& context, const CJuxValue& category,
                                        const CJuxValueArray& attributes, CJuxValueArray& common) {
  common.Clear();
  const CJuxValue selected = SelectedObjects(context);
  if (selected.GetValueCount() < 2) return S_OK;
  if (SameKept(context, "commoncategory", category) &&
      SameKept(context, "commoncategoryselection", selected)) {
    CJuxValue kept;
    DropResult("the kept common attributes",
               context.GetVariable("commoncategoryattributes", &kept));
    return common.AssignOrEmpty(kept);
  }
  const JuxLib::CJuxTransaction& transaction = context.transaction;
  const bool permitted = MultipleValuesPermitted(transaction);
  for (std::uint32_t i = 0; i < attributes.GetCount(); ++i) {
    const CJuxObject attribute = CJuxObject::FromValue(attributes[i]);
    if (!JuxTools::IsChangeableAttribute(transaction, attribute)) continue;
    if (!permitted && NeedsPermission(transaction, attribute)) continue;
    if (!EveryObjectAllows(transaction, selected, attribute)) continue;
    if (const HRESULT taken = common.Append(attributes[i]); FAILED(taken)) return taken;
  }
  DropResult("the common category", context.SetVariable("commoncategory", category));
  DropResult("the common category's selection",
             context.SetVariable("commoncategoryselection", selected));
  DropResult("the common attributes", context.SetVariable("commoncategoryattributes", common));
  return S_OK;
}
