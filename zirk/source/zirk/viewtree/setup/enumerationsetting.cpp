/*
 * Finds the enumeration setting of an item's value and then fetches the two texts that belong to
 * it. The customisation is looked up first, and the rule is evaluated only when that lookup gives
 * nothing. Both results pass through AsEnumeration, so the texts are always looked up by an
 * integer. The record is reset before any of this, so an early return leaves no setting or text
 * from a previous use.
 */
#include "viewtree/setup/enumerationsetting.h"

#include "h/droppedresult.h"
#include "h/juxrefs.h"
#include "juxlib/enumtext.h"
#include "language/expressions/parsedexpression.h"
#include "viewcache/viewprocesscontext.h"
#include "viewtree/evaluation/attributepathguard.h"
#include "viewtree/evaluation/controlscope.h"
#include "viewtree/item/item.h"

using JuxLib::CJuxValue;

namespace {

// An enumeration, or an integer taken as one; blank for anything else.
CJuxValue AsEnumeration(const CJuxValue& value) {
  const CJuxValue& scalar = value.Scalar();
  const JuxLib::JuxTag tag = scalar.GetTag();
  // Texts are not converted: the integer 2 becomes the enumeration 2, but "High" gives a blank
  // value.
  if (tag != JuxLib::JuxTag::kEnum && tag != JuxLib::JuxTag::kInteger) return CJuxValue();
  return JuxLib::CJuxEnum::FromInt64(scalar.ToInteger());
}

CJuxValue EvaluateRule(ViewProcessContext& context, Item& item, const CJuxValue& value) {
  if (!IsParsed(item.enumeration_expression)) return CJuxValue();
  AttributePathGuard guard;
  // The rule still answers without the path; it then reads an empty one.
  DropResult("publishing the attribute path", SetAttributePathVariables(guard, context, item));
  CJuxValue scope;
  BuildControlScope(context, scope, &item, CJuxValue(), value, CJuxValue(), {.with_value = true});
  // The entry below needs a dictionary; without one the rule is not evaluated and there is no
  // setting.
  if (scope.GetTag() != JuxLib::JuxTag::kDictionary) return CJuxValue();
  SetControlScopeEntry(scope, "isedit", JuxLib::CJuxBoolean::FromBool(true));
  return AsEnumeration(EvaluateInControlScope(context, item.enumeration_expression, scope,
                                              context.variables, context.object, CJuxValue()));
}

}  // namespace

void ReadItemEnumerationSetting(EnumerationSetting& record, ViewProcessContext& context, Item& item,
                                const CJuxValue& value) {
  record.transaction = context.transaction;
  record.value = CJuxValue();
  record.configured_text = CJuxValue();
  record.enumeration_text = CJuxValue();
  CJuxValue customised;
  DropResult("reading a customisation", item.FindCustomization(context, *JuxRef_custenumlines(),
                                                               *JuxRef_custenum(), &customised));
  // A customisation that has a value but is no enumeration or integer gives a blank setting, and
  // the rule is not tried in its place.
  record.value =
      JuxLib::HasValue(customised) ? AsEnumeration(customised) : EvaluateRule(context, item, value);
  if (!JuxLib::HasValue(record.value)) return;
  const std::int64_t setting = record.value.ToInteger();
  record.configured_text = context.FindTargetText(setting);
  record.enumeration_text =
      JuxLib::GetEnumStr(context.transaction, *JuxRef_SettingLevels(), setting);
}
