/*
 * Works out the branch entries for a context object and tells whether they still equal a recorded
 * list. Check calls Evaluate, which starts from the recorded entries, lets the filter method
 * replace them, and has BuildBranchFilterExpression append the additional ones. That order
 * matters: the method never gets to see the additional branches. The same caller object receives
 * the method call and is asked for the additional branches.
 */
#include "viewtree/guards/branchfilterguard.h"

#include "h/droppedresult.h"
#include "h/juxequal.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "juxlib/method.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/guards/filtermethod.h"

#include <string>

namespace {

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

// The branch fields an additional branch takes from its source object.
JuxLib::CJuxObjectCache* (*const kBranchFields[])() = {
    JuxRef_objcaption,  JuxRef_captionobject, JuxRef_descriptiontext, JuxRef_descriptionobject,
    JuxRef_iconobject,  JuxRef_steps,         JuxRef_startmode,       JuxRef_parameters,
    JuxRef_branchkind,  JuxRef_branchdefault, JuxRef_branchoptions,   JuxRef_templatetext,
    JuxRef_branchhints,
};

// The tag alone does not decide: a null object also falls back to the current user.
CJuxObject CallerOf(const ViewProcessContext& context) {
  const CJuxValue& object = context.object.Scalar();
  if (object.GetTag() == JuxLib::JuxTag::kObject && !JuxLib::IsNullValue(object)) {
    return CJuxObject::FromValue(object);
  }
  return JuxLib::CJuxRuntime::GetCurrentUser();
}

// The local dictionary counts only with at least one entry; otherwise the second choice is
// returned even if it is empty. The reference points into `context` and must not outlive it.
const CJuxValue& LocalOrParameters(const ViewProcessContext& context) {
  const CJuxValue& local = context.caller_values[1];
  if (JuxLib::CJuxDictionary::FromValue(local).GetEntryCount() > 0) return local;
  return context.caller_values[2];
}

std::string ConditionText(const CJuxAggregate& branch, const CJuxObject& source) {
  const bool active = branch.GetAttributeValue(*JuxRef_viewsettingvalue(), 0).ToBoolean();
  std::string text = active ? "true || zirkoptbranch == " : "false && zirkoptbranch == ";
  const JuxLib::CJuxString address = source.GetAddress();
  // Appending a null pointer to a std::string is undefined, so an address without characters adds
  // nothing.
  if (address.GetChars() != nullptr) text += address.GetChars();
  return text;
}

// The additional branch itself supplies only its source object and its active setting; the other
// fields are read from that source. A field that cannot be set does not stop the rest.
CJuxAggregate MakeBranchEntry(const JuxLib::CJuxTransaction& transaction,
                              const CJuxAggregate& branch) {
  const CJuxObject source = AggregateGetObject_viewsettingobject(branch);
  CJuxAggregate entry = CJuxAggregate::Create(*JuxRef_BranchDefinition());
  for (JuxLib::CJuxObjectCache* (*field)() : kBranchFields) {
    DropResult("copying a branch field",
               entry.SetAttribute(*field(), source.GetAttribute(transaction, *field())));
  }
  const std::string condition = ConditionText(branch, source);
  DropResult("setting the branch condition",
             entry.SetAttribute(*JuxRef_conditiontext(),
                                OneElementList(JuxLib::CJuxString::FromCStr(condition.c_str()))));
  // The condition text has the address written into it, so the entry gets an empty argument list.
  DropResult("clearing the branch condition arguments",
             entry.SetAttribute(*JuxRef_conditionarguments(), JuxLib::CJuxValueArray()));
  return entry;
}

}  // namespace

HRESULT BuildBranchFilterExpression(const JuxLib::CJuxTransaction& transaction,
                                    const CJuxObject& context_object, const CJuxObject& caller,
                                    CJuxValue& entries) {
  // Starts as an empty list, so the loop below adds nothing if the call leaves it that way.
  CJuxValue branches = JuxLib::CJuxValueArray();
  ObjectCallAction_GetAdditionalBranches(caller, transaction, context_object, branches);
  // Entries are gathered in a separate list and handed over only at the end, so a failed append
  // leaves `entries` as it was.
  JuxLib::CJuxValueArray list;
  if (const HRESULT hr = list.Assign(entries); FAILED(hr)) return hr;
  for (const CJuxValue* branch = JuxLib::CJuxValueArray::GetData(branches);
       branch != JuxLib::ValueArrayEnd(branches); ++branch) {
    const CJuxAggregate entry = MakeBranchEntry(transaction, CJuxAggregate::FromValue(*branch));
    if (const HRESULT hr = list.Append(entry); FAILED(hr)) return hr;
  }
  entries = list;
  return S_OK;
}

HRESULT CheckBranchFilterGuard::Evaluate(ViewProcessContext& context, CJuxValue* out) const {
  const CJuxObject caller = CallerOf(context);
  *out = entries;
  if (!JuxLib::IsNullValue(method_definition.Scalar())) {
    JuxLib::CJuxMethod method;
    // Parameter 2 goes both ways: it carries the recorded entries in, and the filtered ones are
    // read back from it after a successful call.
    const HRESULT called =
        CallFilterMethod(caller, context.transaction, method_definition,
                         {{1, *JuxRef_ObjectRef(), OneElementList(context_object)},
                          {2, *JuxRef_BranchDefinition(), entries},
                          {3, *JuxRef_Dictionary(), LocalOrParameters(context)}},
                         &method);
    if (FAILED(called)) return called;
    *out = JuxLib::GetParameter(method, 2);
  }
  return BuildBranchFilterExpression(context.transaction, context_object, caller, *out);
}

HRESULT CheckBranchFilterGuard::Check(ViewProcessContext& context, Item*) {
  CJuxValue current;
  const HRESULT evaluated = Evaluate(context, &current);
  if (FAILED(evaluated)) return evaluated;
  // Additional branches are part of the comparison: if `result` holds two entries and the caller
  // now names one more, three are compared with two and the answer is S_FALSE.
  return JuxLib::KernelValuesEqual(current, result, context.transaction) ? S_OK : S_FALSE;
}
