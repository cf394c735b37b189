/*
 * Keeps the current user's last in-place action as one entry in a log object that the user
 * environment refers to. Recording opens its own transaction, takes or makes the log, fills a
 * complete entry and puts it in place of the old one. Reading and dropping work in the caller's
 * transaction and never make a log. PrepareForChange must have run on the log in the same
 * transaction before one of its attributes is written.
 */
#include "lists/context/inplaceactionlog.h"

#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "juxlib/juxruntime.h"
#include "lists/context/valuelistcontext.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"

using JuxLib::CJuxAggregate;
using JuxLib::CJuxObject;
using JuxLib::CJuxTransaction;
using JuxLib::CJuxValue;

namespace {

// The name of the action `command` records; null for a command that
// records none.
JuxLib::CJuxStringCache* ActionName(std::string_view command) {
  // The prefix is matched with its case, so "INPLACEEDIT_DEL_ROWS" records a delete while
  // "inplaceedit_del" records nothing.
  if (command.starts_with("INPLACEEDIT_COMMIT")) return JuxStringRef_StrInplaceEdit();
  if (command.starts_with("INPLACEEDIT_PASTE")) return JuxStringRef_StrInplacePaste();
  if (command.starts_with("INPLACEEDIT_CUT")) return JuxStringRef_StrInplaceCut();
  if (command.starts_with("INPLACEEDIT_DEL")) return JuxStringRef_StrInplaceDelete();
  return nullptr;
}

HRESULT PrepareForChange(const CJuxTransaction& transaction, const CJuxObject& object) {
  const CJuxValue yes = JuxLib::CJuxBoolean::FromBool(true);
  const CJuxValue blank;
  return ObjectCallAction_PrepareChange(object, transaction, yes, yes, blank, blank, blank, blank);
}

// A new log named after `environment` and stored in it.
HRESULT CreateLog(const CJuxTransaction& transaction, const CJuxObject& environment,
                  CJuxObject& log) {
  CJuxValue created;
  HRESULT hr = ObjectCallAction_CreateInstance(*JuxRef_InplaceActionLog(), transaction, created);
  if (FAILED(hr)) return hr;
  log = CJuxObject::FromValue(created);
  if (FAILED(hr = PrepareForChange(transaction, log))) return hr;
  if (FAILED(hr = log.SetAttributeValue(transaction, *JuxRef_objlabel(),
                                        environment.GetName(transaction)))) {
    return hr;
  }
  // Only one attribute of the environment changes, so that attribute alone is prepared, not the
  // whole object as for the log.
  if (FAILED(hr = ObjectCallAction_PrepareAttributeWrite(environment, transaction,
                                                         *JuxRef_actionlog()))) {
    return hr;
  }
  return environment.SetAttributeValue(transaction, *JuxRef_actionlog(), log);
}

// The user environment's log; blank when it holds none.
HRESULT FindLog(const CJuxTransaction& transaction, CJuxObject& log) {
  const CJuxObject environment = JuxLib::CJuxRuntime::GetCurrentUserEnvironment();
  const CJuxValue held = environment.GetAttributeValue(transaction, *JuxRef_actionlog(), 0);
  // OLE_E_BLANK means an attribute that holds nothing, hence no log. Other failures must be passed
  // on, or TakeLog would take an unreadable log for a missing one and make a second.
  if (const HRESULT read = held.GetResult(); FAILED(read) && read != OLE_E_BLANK) return read;
  log = CJuxObject::FromValue(held);
  return S_OK;
}

// The user environment's log, made when it has none.
HRESULT TakeLog(const CJuxTransaction& transaction, CJuxObject& log) {
  if (const HRESULT found = FindLog(transaction, log); FAILED(found)) return found;
  if (JuxLib::HasValue(log)) return S_OK;
  return CreateLog(transaction, JuxLib::CJuxRuntime::GetCurrentUserEnvironment(), log);
}

std::string FieldText(const CJuxAggregate& entry, JuxLib::CJuxObjectCache& field) {
  return JuxLib::CJuxString::ToString(entry.GetAttributeValue(field, 0));
}

HRESULT FillEntry(CJuxAggregate& entry, const ValueListContext& list,
                  const ViewProcessContext& context, const CJuxValue& values, std::string_view text,
                  JuxLib::CJuxStringCache& name, const CJuxValue& value) {
  // A list without an item records a blank list object instead of failing.
  const CJuxValue list_object = list.item != nullptr ? list.item->object : CJuxValue();
  const std::pair<JuxLib::CJuxObjectCache*, CJuxValue> fields[] = {
      {JuxRef_actionobject(), context.object},
      {JuxRef_actionlistobject(), list_object},
      {JuxRef_actiontext(), JuxLib::CJuxString::FromAnsiStr(WytGuiBase::AnsiStr(text))},
      {JuxRef_actionvalues(), values},
      {JuxRef_actionname(), name.GetString()},
      {JuxRef_lookchanged(), value},
  };
  // Stops at the first field that cannot be written. The half-filled entry is still local to
  // Record and reaches the log only when all six fields are set.
  for (const auto& [field, field_value] : fields) {
    if (HRESULT hr = entry.SetAttributeValue(*field, field_value); FAILED(hr)) return hr;
  }
  return S_OK;
}

HRESULT Record(const CJuxTransaction& transaction, const ValueListContext& list,
               const ViewProcessContext& context, const CJuxValue& values, std::string_view text,
               JuxLib::CJuxStringCache& name, const CJuxValue& value) {
  CJuxObject log;
  HRESULT hr = TakeLog(transaction, log);
  if (FAILED(hr) || FAILED(hr = PrepareForChange(transaction, log))) return hr;
  CJuxAggregate entry = CJuxAggregate::Create(*JuxRef_InplaceAction());
  if (FAILED(entry.GetResult())) return entry.GetResult();
  if (FAILED(hr = FillEntry(entry, list, context, values, text, name, value))) return hr;
  // SetAttribute writes the attribute's value list as a whole, so this one-element list replaces
  // the earlier entry and the log does not grow.
  return log.SetAttribute(transaction, *JuxRef_lastaction(),
                          JuxLib::CJuxValueArray::FromAggregate(entry));
}

}  // namespace

HRESULT RecordInplaceEditAction(const ValueListContext& list, const ViewProcessContext& context,
                                const CJuxValue& values, std::string_view text,
                                std::string_view command, const CJuxValue& value) {
  JuxLib::CJuxStringCache* name = ActionName(command);
  // Both tests come before the transaction is opened, so a call with nothing to record makes no
  // log either.
  if (name == nullptr || JuxLib::CJuxDictionary::FromValue(values).GetEntryCount() == 0) {
    return S_OK;
  }
  CJuxTransaction transaction(CJuxTransaction::kCreateNew);
  if (const HRESULT hr = Record(transaction, list, context, values, text, *name, value);
      FAILED(hr)) {
    // The abort also takes back a log made in this call and the environment's reference to it, so
    // the user keeps the previous entry or has no log at all.
    transaction.Abort();
    return hr;
  }
  return transaction.Commit();
}

HRESULT ReadInplaceEditAction(const CJuxTransaction& transaction, InplaceEditAction& action) {
  // Cleared before the first read, so that an early return leaves nothing of an earlier entry in
  // `action`.
  action = InplaceEditAction();
  CJuxObject log;
  if (const HRESULT found = FindLog(transaction, log); FAILED(found)) return found;
  if (!JuxLib::HasValue(log)) return S_FALSE;
  const CJuxAggregate entry =
      CJuxAggregate::FromValue(log.GetAttributeValue(transaction, *JuxRef_lastaction(), 0));
  // A log outlives its entry: after DropInplaceEditAction it is there but empty, which is answered
  // like no log.
  if (!JuxLib::HasValue(entry)) return S_FALSE;
  action.object = entry.GetAttributeValue(*JuxRef_actionobject(), 0);
  action.list_object = entry.GetAttributeValue(*JuxRef_actionlistobject(), 0);
  action.text = FieldText(entry, *JuxRef_actiontext());
  action.values = entry.GetAttributeValue(*JuxRef_actionvalues(), 0);
  action.name = FieldText(entry, *JuxRef_actionname());
  // `date` is whatever the recording call was given as `value`; both go through the lookchanged
  // field.
  action.date = entry.GetAttributeValue(*JuxRef_lookchanged(), 0);
  return S_OK;
}

HRESULT DropInplaceEditAction(const CJuxTransaction& transaction) {
  CJuxObject log;
  HRESULT hr = FindLog(transaction, log);
  // `hr` is S_OK when only the log is missing, so dropping nothing counts as success.
  if (FAILED(hr) || !JuxLib::HasValue(log)) return hr;
  if (FAILED(hr = PrepareForChange(transaction, log))) return hr;
  // The empty list clears the attribute, and the log object stays for the next action. The commit
  // is left to the caller.
  return log.SetAttribute(transaction, *JuxRef_lastaction(), JuxLib::CJuxValueArray());
}
