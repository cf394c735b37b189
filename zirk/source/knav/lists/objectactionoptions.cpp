/*
 * Asks the kernel for the action options of one object and passes them to WriteObjectOptions. The
 * definition is tested first, so a definition that turns the options off costs no kernel action;
 * after that the view part's flag and the effective owner are gathered as arguments of the call.
 */
#include "lists/objectactionoptions.h"

#include "framework/objectoptions.h"
#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/uictx.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// Only a definition whose class defines the switch is asked for it.
bool TurnsActionOptionsOff(const JuxLib::CJuxTransaction& transaction,
                           const CJuxValue& definition) {
  // The chain stops at the first test that fails: HasAttribute is asked only of a real object, and
  // the getter only after HasAttribute has confirmed the attribute.
  const CJuxObject attribute = CJuxObject::FromValue(definition);
  return JuxLib::HasValue(attribute) &&
         attribute.HasAttribute(transaction, *JuxRef_breadcrumbflag()).ToBoolean() &&
         ObjectGetBoolean_breadcrumbflag(attribute, transaction).ToBoolean();
}

// The owner the kernel is asked with: an object that owns itself stands for
// the call context's object.
CJuxValue ActionOwner(const JuxLib::CJuxTransaction& transaction, const CJuxValue& object,
                      const CJuxValue& owner) {
  if (!(CJuxObject::FromValue(owner) == CJuxObject::FromValue(object))) return owner;
  const JuxLib::CJuxAggregate call_context = JuxLib::CJuxAggregate::FromValue(
      transaction.GetVariableValue(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext()));
  const CJuxObject context_object = AggregateGetObject_ctxobject(call_context);
  // Without a context object the object stays its own owner.
  return JuxLib::HasValue(context_object) ? CJuxValue(context_object) : owner;
}

}  // namespace

HRESULT WriteObjectActionOptions(UICtx& context, const JuxLib::CJuxTransaction& transaction,
                                 const CJuxValue& object, const CJuxValue& owner,
                                 const CJuxValue& definition, const CJuxValue& further, bool flag) {
  if (TurnsActionOptionsOff(transaction, definition)) return S_OK;
  // Starts at 0 because the status of GetEngineFlag is dropped: unless that call sets the flag,
  // the kernel is given false.
  std::uint8_t part_flag = 0;
  CJuxValue part_value;
  DropResult("action options: the view part's flag",
             context.GetEngineFlag(&part_flag, &part_value));
  // The action answers through this list. Its status is dropped, so a failure that leaves the list
  // empty ends below like an object without options, with S_OK.
  CJuxValue options = JuxLib::CJuxValueArray();
  DropResult(
      "action options: asking the kernel",
      ObjectCallAction_GetObjectActionOptions(
          CJuxObject::FromValue(object), transaction, options,
          ActionOwner(transaction, object, owner), definition, JuxLib::CJuxBoolean::FromBool(flag),
          JuxLib::CJuxBoolean::FromBool(part_flag != 0), further, CJuxValue()));
  if (options.GetValueCount() == 0) return S_OK;
  return WriteObjectOptions(context, options);
}
