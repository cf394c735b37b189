// The current value, the call-context mode and the focus of a page.
#include "generation/pagesupport/focusmode.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "h/juxvaluearray.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/setup/itemproperty.h"
#include "viewtree/setup/itemsettings.h"

#include <cstring>

namespace {

// The focus mode of a page that takes no focus.
constexpr std::int64_t kNoFocusMode = 10;

// The reference text of `value` in the focus modes (JUX.1.1001.1.156361);
// empty for a value the enumeration does not have.
WytGuiBase::AnsiStr FocusModeReference(const JuxLib::CJuxTransaction& transaction,
                                       std::int64_t value) {
  // The entries are read from the enumeration at each call and compared by number; the first match
  // wins. Mode 10, for example, gives the reference text of the entry whose value is 10.
  const JuxLib::CJuxValueArray entries =
      ObjectGetAggregateList_enumentries(*JuxRef_FocusMode(), transaction);
  for (std::uint32_t i = 0; i < entries.GetCount(); ++i) {
    const JuxLib::CJuxAggregate entry = JuxLib::CJuxAggregate::FromValue(entries[i]);
    if (entry.GetAttributeValue(*JuxRef_enumvalue(), 0).ToInteger() == value) {
      return JuxLib::CJuxString::ToAnsiStr(AggregateGetString_enumreference(entry));
    }
  }
  return WytGuiBase::AnsiStr();
}

}  // namespace

void SetCallContextMode(const JuxLib::CJuxTransaction& transaction,
                        const JuxLib::CJuxValue& value) {
  const JuxLib::CJuxValue held =
      transaction.GetVariableValue(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext());
  // A transaction without a call context is left without one: the aggregate is changed here but
  // not created.
  if (held.GetTag() != JuxLib::JuxTag::kAggregate || !JuxLib::HasValue(held)) return;
  JuxLib::CJuxAggregate context = JuxLib::CJuxAggregate::FromValue(held);
  // An equal mode ends here, which spares the transaction a write that changes nothing.
  if (AggregateGetEnum_ctxdisplaykind(context).ToInteger() == value.ToInteger()) return;
  AggregateSet_ctxdisplaykind(context, value);
  // The parameter is const, so the write goes through a copy of the handle. The copy stands for
  // the same transaction, so whoever holds the original sees the new mode.
  JuxLib::CJuxTransaction writable = transaction;
  writable.SetVariableValue(*JuxRef_TxVarCallContext(), 1, *JuxRef_CallContext(), context);
}

void ViewProcessContext::SetCurrentValue(const JuxLib::CJuxValue& value) {
  // The caller may pass current_value itself; then the assignment is skipped, but the call-context
  // mode is still brought into line with it.
  if (&value != &current_value) current_value = value;
  SetCallContextMode(transaction, value);
}

HRESULT ViewProcessContext::SetFocusMode(bool enabled, const JuxLib::CJuxValue& focus_value) {
  std::int64_t mode = kNoFocusMode;
  if (enabled) {
    const JuxLib::CJuxValue field = GetStringVariable(*this, "sys_focusfield");
    // A text replaces the focus field and any other value empties it. With the variable unset,
    // neither branch runs and the field keeps its earlier text, which the comparison below then
    // uses.
    if (field.GetTag() == JuxLib::JuxTag::kString) {
      focus_field = JuxLib::CJuxString::ToAnsiStr(field);
    } else if (JuxLib::HasValue(field)) {
      focus_field = WytGuiBase::AnsiStr();
    }
    // The whole text has to match: "nofocus" keeps mode 10, while "nofocus2" counts as a field and
    // takes its mode from focus_value.
    if (std::strcmp(focus_field.GetChars(), "nofocus") != 0) {
      // Without a focus value the earlier focus_mode stays, although focus_field may already have
      // changed above.
      if (!JuxLib::HasValue(focus_value)) return S_OK;
      mode = focus_value.ToInteger();
    }
  }
  focus_mode = FocusModeReference(transaction, mode);
  return S_OK;
}

JuxLib::CJuxValue ItemSettings::GetFocusValue() const {
  const ItemProperty* entry = Get(57);
  // Without property 57 the answer is a blank value, which SetFocusMode takes as no focus value.
  if (entry == nullptr) return JuxLib::CJuxValue();
  JuxLib::CJuxEnum value;
  DropResult("reading the focus value", value.Assign(entry->GetEffectiveValue()));
  return value;
}
