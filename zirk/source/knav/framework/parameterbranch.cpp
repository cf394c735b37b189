/*
 * Asks the flag word, then the current object, then the first element of the branch's path, and
 * stops at the first that settles the answer. A path that is empty or names no attribute answers
 * false.
 */
#include "framework/parameterbranch.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"

bool IsParameterBranch(UICtx& context, const JuxLib::CJuxDictionary& branch) {
  if ((context.GetFlags() & kFlagParameterBranch) != 0) return true;
  const JuxLib::CJuxValue& current = context.GetCurrentObject();
  // Has to precede the attribute check, which is made on the current object.
  if (JuxLib::IsNullValue(current.Scalar())) return true;
  const JuxLib::CJuxAggregate step =
      JuxLib::CJuxAggregate::FromValue(branch.GetEntryValue("sys_branchattr").Scalar());
  const JuxLib::CJuxValueArray elements = AggregateGetAggregateList_pathelements(step);
  if (elements.GetCount() == 0) return false;
  const JuxLib::CJuxValue attribute =
      JuxLib::CJuxAggregate::FromValue(elements[0]).GetAttributeValue(*JuxRef_pathattribute(), 0);
  if (!JuxLib::HasValue(attribute)) return false;
  // Negated, since an attribute that the object has makes this an ordinary attribute branch.
  return !JuxLib::CJuxObject::FromValue(current.Scalar())
              .HasAttribute(context.GetTransaction(), JuxLib::CJuxObject::FromValue(attribute))
              .ToBoolean();
}
