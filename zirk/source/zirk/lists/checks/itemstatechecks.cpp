// Item state checks asked for without preparing the whole item: the state
// an expression reads, whether a list must not be left empty, and what the
// item's controls make of it (a list view, its kind).
#include "h/enginetelemetry.h"
#include "h/juxrefs.h"
#include "juxlib/juxtools.h"
#include "lists/context/controloption.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itemstate.h"

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// Compared as a whole string with a control's reference, so any other spelling of the reference
// does not match.
constexpr char kFeededListReference[] = "OVTSCM@1.1001:CTRLQuellbrookFeededList";
// The list view kinds of a plain list and of a content list.
constexpr std::int32_t kPlainListKind = 380;
constexpr std::int32_t kContentListKind = 382;

// The answer of a rule that gave one: its customised value when it has one.
bool RuleAnswer(const BooleanItemState& state) {
  // The customised result replaces the expression's: true from the expression and false customised
  // gives false. Callers check has_result first, as neither field is an answer without it.
  return state.customised ? state.customised_result : state.expression_result;
}

// The current object stops an edit: it is read-only (JUX.1.1.1.3765), or it
// is checked out (JUX.1.1.1.3763) and the item shows a content or
// dictionary attribute.
bool CurrentObjectStopsEdit(const Item& item, const ViewProcessContext& context) {
  const CJuxObject current = CJuxObject::FromValue(context.object.Scalar());
  if (ObjectGetBoolean_objectreadonly(current, context.transaction).ToBoolean()) return true;
  const CJuxValue checkout =
      current.GetAttributeValue(context.transaction, *JuxRef_objectcheckout(), 0);
  // A checkout alone does not stop the edit; an item showing another kind of attribute stays
  // changeable on a checked-out object.
  return checkout.Scalar().GetTag() == JuxLib::JuxTag::kObject &&
         JuxTools::IsContentOrDictionaryAttribute(context.transaction, item.definition);
}

bool AccessGranted(const Item& item, const ViewProcessContext& context) {
  // A fixed value that carries a failed result does not count as fixed, so such an item still goes
  // through the access check.
  const bool fixed = JuxLib::HasValue(item.fixed_value) && item.fixed_value.GetResult() == S_OK;
  if (fixed || item.property14 || !item.property11) return true;
  return CJuxObject::FromValue(context.object.Scalar())
      .CheckSetAccess(context.transaction, item.definition);
}

}  // namespace

// Without evaluate, the change state is the item's plain flag and must is false; only visibility
// still asks its rule. With evaluate, access, the current object and the rules are consulted in
// that order, each able to change what the earlier step left.
HRESULT Item::PrepareItemExprOnly(ViewProcessContext& context, JuxLib::CJuxDictionary& dictionary,
                                  bool evaluate, const CJuxValue& scope) {
  TimedEvent timed = TimeEngineOperation<kEventItemPrepareItemExprOnly>();
  if (timed.Wanted()) {
    const CJuxObject shown = CJuxObject::FromValue(object);
    timed.BeginParams({shown.GetClass().GetID(), shown.GetID(), name.GetChars()});
  }
  bool may_change = changeable;
  bool must = false;
  if (evaluate) {
    // Kept apart from may_change because the rule below depends on access alone. An item that is
    // not changeable, or whose object is read-only, becomes changeable when its rule answers true;
    // with access refused the rule is not asked and the answer stays false.
    const bool access = AccessGranted(*this, context);
    may_change = may_change && access;
    if (may_change && CurrentObjectStopsEdit(*this, context)) may_change = false;
    if (access) {
      BooleanItemState rule;
      if (SUCCEEDED(EvaluateItemChangeable(rule, context, *this, true, false, scope)) &&
          rule.has_result) {
        may_change = RuleAnswer(rule);
      }
    }
    // An item the user cannot change is never reported as must, whatever its mandatory flag or
    // rule says.
    if (may_change) {
      must = mandatory;
      BooleanItemState rule;
      if (SUCCEEDED(EvaluateItemMust(rule, context, *this, true, false, scope)) &&
          rule.has_result) {
        must = RuleAnswer(rule);
      }
    }
  }
  bool visible = true;
  BooleanItemState rule;
  if (SUCCEEDED(EvaluateItemVisible(rule, context, *this, evaluate, false, object, scope)) &&
      rule.has_result) {
    // Unlike RuleAnswer, both results must agree to show the item: a customised true cannot bring
    // back what the expression hid.
    visible = rule.expression_result && (!rule.customised || rule.customised_result);
  }
  // The entries are written in turn and the first failure ends the writing, so after a failed
  // result the dictionary may hold only some of them.
  HRESULT result = dictionary.SetEntryValue("isvisible", JuxLib::CJuxBoolean::FromBool(visible));
  if (SUCCEEDED(result)) {
    result = dictionary.SetEntryValue("ischangeable", JuxLib::CJuxBoolean::FromBool(may_change));
  }
  if (SUCCEEDED(result)) {
    result = dictionary.SetEntryValue("ismust", JuxLib::CJuxBoolean::FromBool(must));
  }
  return result;
}

bool Item::MayBeMandatoryList() const {
  return definition.HasClass(*JuxRef_BooleanAttribute()).ToBoolean() && !cell;
}

bool Item::IsMandatoryList(ViewProcessContext& context) {
  return IsMandatoryList(context, ItemLoadChecks{.may_be_mandatory_list = MayBeMandatoryList()});
}

// The stored check comes first and spares the option lookup for items that cannot qualify. The
// edit flag is read from the item itself, so checks read earlier still serve after it changes.
bool Item::IsMandatoryList(ViewProcessContext& context, const ItemLoadChecks& checks) {
  if (!checks.may_be_mandatory_list) return false;
  if (!ReadOptionSwitch(GetControlOption(*this, context, "NotNull"))) return false;
  return HasNonListViewControl() && edit;
}

// An item without controls answers false, the same as one with list views only.
bool Item::HasNonListViewControl() const {
  for (auto* node = control_definitions.GetHead(); node != nullptr; node = node->next) {
    if (node->element->prog_id.View() != kListViewWriterProgId) return true;
  }
  return false;
}

std::int32_t Item::GetListViewKind(bool derive) const {
  // A stored kind is returned as it stands, ahead of derive and list_flag, and is not limited to
  // the two kinds above.
  if (list_kind.GetTag() == JuxLib::JuxTag::kInteger ||
      list_kind.GetTag() == JuxLib::JuxTag::kEnum) {
    return static_cast<std::int32_t>(list_kind.ToInteger());
  }
  if (!derive) return kPlainListKind;
  if (list_flag) return kContentListKind;
  const bool content =
      definition.HasClass(*JuxRef_ContentAttribute()).ToBoolean() ||
      (attribute.GetID() != 0 && attribute.GetID() == JuxRef_ContentAggregate()->GetID());
  // A content attribute with no controls gives 382; one control other than the list view turns it
  // into 380.
  return content && !HasNonListViewControl() ? kContentListKind : kPlainListKind;
}

const WytGuiBase::AnsiStr& Item::GetColumnName() const {
  return column_name.IsEmpty() ? name : column_name;
}

bool Item::HasFeededListControl() const {
  for (auto* node = control_definitions.GetHead(); node != nullptr; node = node->next) {
    const CJuxObject control = CJuxObject::FromValue(node->element->control_object);
    if (JuxLib::HasValue(control) && std::string_view(JuxLib::CJuxString::GetChars(
                                         control.GetReference(true))) == kFeededListReference) {
      return true;
    }
  }
  return false;
}
