/*
 * Turns the property aggregates of a view definition into entries and later writes evaluated
 * entries into view nodes. Loading runs from LoadViewProperties through LoadPropertyEntry to
 * ParsePropertyEntry, which decides by id between a fixed flag, a compiled expression and a plain
 * text. Applying starts at ApplyPageProperty for a view and at RouteItemProperty for an item,
 * which hands on to ApplyItemProperty. Nodes keep raw pointers to entries in their settings slots
 * and property lists, so an entry must outlive the nodes it was applied to.
 */
#include "viewtree/setup/itemproperty.h"

#include "h/juxrefs.h"
#include "juxlib/expression.h"
#include "juxlib/juxtoolsexpression.h"
#include "juxlib/valueconvert.h"
#include "language/expressions/parsedexpression.h"
#include "state/expressioncache.h"
#include "viewtree/item/item.h"
#include "viewtree/item/itempredicates.h"
#include "viewtree/tree/appview.h"

#include <memory>

using JuxLib::CJuxExpression;
using JuxLib::CJuxValue;
using WytGuiBase::AnsiStr;

namespace {

// Stored flag bits that item properties set or clear with their byte.
constexpr std::uint64_t kProperty1Flag = 0x10;
constexpr std::uint64_t kProperty18Flag = 0x40;
constexpr std::uint64_t kProperty10Flag = 0x100;
constexpr std::uint64_t kProperty23Flag = 0x10000;
constexpr std::uint64_t kProperty14Flag = std::uint64_t{1} << 62;
// The mode a set property 9 gives.
constexpr std::int64_t kProperty9Mode = 3;

bool EqualsIgnoringCase(const AnsiStr& text, const char* word) {
  // Zero means equal, and the last argument ignores case, so "FALSE" matches "false".
  return AnsiStr::Compare(text.View(), word, true) == 0;
}

// The text as a one-line kernel expression, parsed once per thread.
CJuxExpression CompileText(const AnsiStr& text) {
  // The local reference lives until the result is built, so the cached parse is shared while the
  // cache is still held.
  EngineCacheRef<ExpressionCache> cache = GetExpressionCache();
  return JuxTools::ShareExpression(cache->Lookup(text.View()).Parsed());
}

// Ids whose text is a name, never an answer.
bool IsTextId(std::int32_t id) { return id == 3 || id == 4 || (id >= 15 && id <= 17); }
// Ids whose expression lines alone decide.
bool IsLinesId(std::int32_t id) { return id == 6 || id == 7 || id == 57; }
// Ids that are values: compiled, never answers.
bool IsValueId(std::int32_t id) { return id == 35 || id == 45 || id == 46 || id == 51; }

// The rule of every id without its own: no text answers true, "true" and
// "false" are fixed answers, other texts are expressions.
void ApplyGeneralRule(ItemProperty& entry, std::int32_t id) {
  // The expression is tested before the text because lines leave the text empty: id 20 with the
  // line "1 = 1" must pass on to the dynamic branch and not end here as a fixed true.
  if (!IsParsed(entry.expression) && entry.text.IsEmpty()) {
    entry.flag = true;
  } else if (EqualsIgnoringCase(entry.text, "false")) {
    entry.flag = false;
  } else if (EqualsIgnoringCase(entry.text, "true")) {
    entry.flag = true;
  } else if (id != 5) {
    // Set whether or not the text compiles. "(1 +" ends up dynamic but unparsed, and its flag
    // keeps the default true.
    entry.dynamic = true;
    if (!IsParsed(entry.expression) && !entry.text.IsEmpty()) {
      entry.expression = CompileText(entry.text);
    }
  }
}

// Reads the effective value, so an entry compiled from lines gives its evaluated result and one
// with only a text gives that text.
AnsiStr ValueText(const ItemProperty& entry) {
  const JuxLib::CJuxString text = JuxLib::CJuxString::FromValue(entry.GetEffectiveValue());
  return JuxLib::CJuxString::ToAnsiStr(text);
}

double ValueNumber(const ItemProperty& entry) {
  CJuxValue number;
  if (FAILED(JuxLib::ConvertValue(JuxLib::CJuxType::FLOAT, entry.GetEffectiveValue(), number))) {
    // A value that cannot be converted counts as 0, and `number` is read only after a successful
    // conversion.
    return 0;
  }
  return JuxLib::ReadFloat(number.Scalar());
}

void SetFlag(std::uint64_t& flags, std::uint64_t bit, bool on) {
  // Other bits stay as they are: flags 0x110 with bit 0x100 switched off become 0x10.
  flags = on ? flags | bit : flags & ~bit;
}

// The entry into the settings slot of its id; property 5 also gives base
// byte 0.
void StoreInSettings(ViewManager& node, ItemProperty& entry) {
  const std::int32_t id = entry.Id();
  // ItemSettings answers id 5 from base0 and not from the slot, and base0 is also part of the
  // fallback for id 20, so byte and slot must be written together.
  if (id == 5) node.settings.base0 = entry.flag;
  // Stores the pointer without taking ownership. A later entry of the same id replaces it, and an
  // id without a slot is dropped.
  node.settings.Set(id, &entry);
}

}  // namespace

// With duplicate ids this finds the first entry of the list, while a settings slot holds the one
// applied last.
ItemProperty* FindProperty(const WytGuiBase::LinkedList<ItemProperty*>& properties,
                           std::int32_t id) {
  for (auto* node = properties.GetHead(); node != nullptr; node = node->next) {
    if (node->element->Id() == id) return node->element;
  }
  return nullptr;
}

// The leading :: is needed because the member hides the free function of the same name.
bool ItemProperty::IsParsed() const { return ::IsParsed(expression); }

CJuxExpression ItemProperty::GetExpression() const {
  if (IsParsed()) return JuxTools::ShareExpression(expression);
  // Without a parse the flag is compiled into a constant, so callers can fill an expression slot
  // without a special case: id 12 with no text has flag false and yields "false". The flag is read
  // now, so changing it later does not alter an expression already handed out.
  const JuxLib::CJuxValueArray lines =
      JuxLib::CJuxValueArray::FromString(JuxLib::CJuxString::FromCStr(flag ? "true" : "false"));
  return JuxTools::GetKernelExpression(lines, JuxLib::kParseCompile);
}

CJuxValue ItemProperty::GetEffectiveValue() const {
  // A parsed entry that has not been evaluated yet gives a blank value here, not its text.
  if (IsParsed()) return value;
  return JuxLib::CJuxString::FromAnsiStr(text);
}

HRESULT LoadPropertyEntry(ItemProperty& entry, const CJuxValue& aggregate) {
  // Targets are loaded first so that a failure returns before id, text or expression is touched.
  const HRESULT hr = LoadBranchTargets(entry.targets, entry.target_count, aggregate);
  if (FAILED(hr)) return hr;
  const JuxLib::CJuxAggregate property = JuxLib::CJuxAggregate::FromValue(aggregate);
  const JuxLib::CJuxValueArray lines = AggregateGetStringList_propertyexpression(property);
  const AnsiStr text = JuxLib::CJuxString::ToAnsiStr(AggregateGetString_propertytext(property));
  return ParsePropertyEntry(entry, AggregateGetEnum_propertyid(property), text, lines);
}

HRESULT LoadViewProperties(const JuxLib::CJuxTransaction& transaction,
                           const JuxLib::CJuxObject& definition,
                           WytGuiBase::PtrStore<ItemProperty>& entries) {
  if (!definition.HasAttribute(transaction, *JuxRef_viewproperties()).ToBoolean()) return S_OK;
  const CJuxValue properties = definition.GetAttribute(transaction, *JuxRef_viewproperties());
  // A blank list is not reported as an error, unlike other failed reads.
  if (FAILED(properties.GetResult()) && properties.GetResult() != OLE_E_BLANK) {
    return properties.GetResult();
  }
  for (const CJuxValue* aggregate = JuxLib::CJuxValueArray::GetData(properties);
       aggregate != JuxLib::ValueArrayEnd(properties); ++aggregate) {
    // The unique_ptr owns the entry until the store has accepted it, so a failed load or append
    // frees it.
    auto entry = std::make_unique<ItemProperty>();
    if (const HRESULT hr = LoadPropertyEntry(*entry, *aggregate); FAILED(hr)) return hr;
    if (!entries.Append(entry.get())) return E_OUTOFMEMORY;
    // Ownership passes to the store only after Append succeeded; releasing earlier would leak the
    // entry on failure.
    entry.release();
  }
  return S_OK;
}

HRESULT ParsePropertyEntry(ItemProperty& entry, const CJuxValue& id, const AnsiStr& text,
                           const CJuxValue& lines) {
  // Must come before the rules below, since Id() reads this field.
  entry.id = id;
  const bool has_lines = lines.GetValueCount() > 0;
  if (has_lines) {
    entry.expression = JuxTools::GetKernelExpression(lines, JuxLib::kParseCompile);
    // A text left beside lines would still be compared in ApplyGeneralRule: "false" next to the
    // line "1 = 1" would become a fixed answer and never turn dynamic.
    entry.text.Release();
  } else {
    entry.text = text;
  }
  const std::int32_t number = entry.Id();
  // Id 6 with lines stops here with flag true and not dynamic; without lines it goes on to the
  // general rule, where "false" gives flag false.
  if (IsTextId(number) || (IsLinesId(number) && has_lines)) return S_OK;
  // Only the empty case differs for these two ids. With the text "1 = 2", id 13 takes the general
  // rule and becomes dynamic.
  if ((number == 12 || number == 13) && !IsParsed(entry.expression) && entry.text.IsEmpty()) {
    entry.flag = false;
  } else if (IsValueId(number)) {
    // The flag stays true and dynamic stays false: the text "7" of id 35 is compiled for its
    // value, not for an answer.
    if (!IsParsed(entry.expression) && !entry.text.IsEmpty()) {
      entry.expression = CompileText(entry.text);
    }
  } else {
    ApplyGeneralRule(entry, number);
  }
  return S_OK;
}

HRESULT ApplyPageProperty(AppView& view, ItemProperty& entry) {
  switch (entry.Id()) {
    case 11:
      view.property11 = entry.flag;
      break;
    // The match selects which of the two fields receives the text: an entry whose target has no
    // name fills the first, one whose target names "field" the second.
    case 15:
      // Two empty names: only the targets without a name match.
      (MatchNamedTarget(entry.targets, view.object, "", "", nullptr)
           ? view.property15_text
           : view.property15_second_text) = entry.text;
      break;
    case 18:
      view.property18 = entry.flag;
      break;
    case 45:
      view.property45 = entry.GetEffectiveValue();
      break;
    case 46:
      view.property46 = entry.GetEffectiveValue();
      break;
    case 51:
      // Stored as a number, so the string value "2.5" arrives as 2.5.
      view.property51 = ValueNumber(entry);
      break;
    case 65:
      view.property65 = entry.flag;
      break;
    default:
      StoreInSettings(view, entry);
      break;
  }
  return S_OK;
}

HRESULT ApplyItemProperty(Item& item, ItemProperty& entry) {
  std::uint64_t& flags = item.stored_flags;
  switch (entry.Id()) {
    case 1:
      item.property1 = entry.flag;
      // Byte and stored bit are written from the same flag so that they cannot disagree.
      SetFlag(flags, kProperty1Flag, entry.flag);
      break;
    case 2:
      item.property2 = entry.flag;
      break;
    case 3:
      item.property3_text = ValueText(entry);
      break;
    case 9:
      // A false flag leaves the mode alone, so it does not undo a mode set by an earlier entry.
      if (entry.flag) item.mode_value = JuxLib::CJuxEnum::FromInt64(kProperty9Mode);
      break;
    case 10: {
      // Computed once for byte and bit. While the item holds the property off, a true entry still
      // clears both.
      const bool on = entry.flag && !item.property10_held_off;
      item.property10 = on;
      SetFlag(flags, kProperty10Flag, on);
      break;
    }
    case 11:
      item.property11 = entry.flag;
      break;
    case 14:
      item.property14 = entry.flag;
      SetFlag(flags, kProperty14Flag, entry.flag);
      break;
    case 15:
      item.property15_text = ValueText(entry);
      break;
    case 18:
      item.property18 = entry.flag;
      SetFlag(flags, kProperty18Flag, entry.flag);
      break;
    case 23:
      // The guard reads what property 14 has already written, so the order of the entries matters.
      // When it blocks, the bit is neither set nor cleared.
      if (!item.property14 && !item.bit49_marker) SetFlag(flags, kProperty23Flag, entry.flag);
      break;
    case 35:
      // The value is read as a number and stored as its abbreviation, for example 7 as "co".
      item.property35_value = JuxLib::CJuxString::FromCStr(
          GetValueKindAbbreviation(entry.GetEffectiveValue().ToInteger()));
      break;
    case 65:
      item.property65 = entry.flag;
      break;
    case 66:
      item.property66 = entry.flag;
      break;
    default:
      StoreInSettings(item, entry);
      break;
  }
  return S_OK;
}

// The three expression ids leave a compiled expression in the item and are not appended, so
// applying the property list again does not reach them. A second entry of such an id overwrites
// the slot.
HRESULT RouteItemProperty(Item& item, ItemProperty& entry) {
  switch (entry.Id()) {
    case 12:
      item.expressions[Item::kChangeable] = entry.GetExpression();
      return S_OK;
    case 13:
      item.expressions[Item::kVisible] = entry.GetExpression();
      return S_OK;
    case 60:
      item.expressions[Item::kValueSetting] = entry.GetExpression();
      return S_OK;
    default:
      // Appending comes first, so when it fails the item's bytes and settings are still unchanged.
      if (!item.properties.Append(&entry)) return E_OUTOFMEMORY;
      return ApplyItemProperty(item, entry);
  }
}
