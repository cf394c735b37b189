// The switches of the list's frame as the client reads them: the "ovtargs"
// record of an object list's commands, the "flags" and "behavior" bits, and
// whether the frame carries its rows' context menus.
#include "framework/controlparameters.h"
#include "h/flagsrecord.h"
#include "h/juxrefs.h"
#include "h/objectbooleanmethods.h"
#include "juxlib/expression.h"
#include "juxlib/juxruntime.h"
#include "juxlib/juxtoolsclasses.h"
#include "juxlib/juxtoolsexpression.h"
#include "lists/xmllistview.h"

#include <string>

using JuxLib::CJuxObject;
using JuxLib::CJuxValue;

namespace {

// Bits of the control's flag word (bit n is 1 << n).
constexpr std::uint64_t Bit(int n) { return 1ull << n; }

constexpr std::int32_t kOptionRowMenus = 3;
constexpr std::int32_t kSearchClasses = 3;
constexpr std::int32_t kCreateClasses = 1;
constexpr std::uint32_t kExpressionMode = 2;

// n must lie in 0 to 63, as Bit shifts a 64-bit one by it.
bool Has(std::uint64_t flags, int n) { return (flags & Bit(n)) != 0; }

// Yields the whole weight or 0, so the terms can be joined with "|". Each weight joined that way
// must be a power of two of its own, or two switches would run together.
std::int32_t If(bool on, std::int32_t value) { return on ? value : 0; }

bool ParameterIsTrue(UICtx& context, const char* name) {
  return GetParameterEntry(context.GetCombinedParameters(), name).ToBoolean();
}

// Wraps a single value as a one-element list, the form in which EvaluateListExpression hands over
// the arguments and the current object.
CJuxValue FrameExpressionList(const CJuxValue& value) {
  JuxLib::CJuxValueArray list;
  // A list left empty reads as nothing given.
  DropResult("list frame: one-element list", list.Append(value));
  return list;
}

}  // namespace

// Joins fields that each end in a semicolon, apart from the last. With bit 53 clear and drop flags
// "7", an object list gives "0;7;" followed by the record's number. A list of values gives "0;;"
// or, with bit 53 set, ";;".
WytGuiBase::AnsiStr CXMLListView::ListArguments(bool args_flag) {
  const std::uint64_t flags = GetFlags();
  std::string text = Has(flags, 53) ? ";" : "0;";
  if (is_object_list != 0) {
    const JuxLib::CJuxTransaction& transaction = GetTransaction();
    const CJuxValue& current = GetCurrentObject();
    text += std::string(GetDropFlags(current, attribute_definition).View()) + ";";
    // Captures by reference and is called only inside this method. It stands behind the flag tests
    // below, so a cleared bit 21 or 17 spares the class lookup.
    const auto classes_for = [&](std::int32_t mode) {
      return JuxTools::HasAvailableClasses(transaction, current, attribute_definition, mode, true);
    };
    FlagsRecord record;
    // The switches count by position, so the constant false and true entries must stay to keep the
    // later ones in place. The leading number is 1 only with bit 31 set and bit 61 clear.
    record.SetFlags(
        Has(flags, 31) && !Has(flags, 61) ? 1 : 0,
        {Has(flags, 34) && Has(flags, 32), Has(flags, 21) && classes_for(kSearchClasses),
         Has(flags, 17) && Has(flags, 53) && classes_for(kCreateClasses), false, Has(flags, 22),
         true, QueryObjectBooleanMethods(transaction, CJuxObject::FromValue(current)),
         Has(flags, 2), args_flag, false});
    text += std::string(record.flags_number_text.View());
  } else {
    // The drop flags' field stays empty but keeps its semicolon.
    text += ";";
  }
  return WytGuiBase::AnsiStr(text.c_str());
}

// Adds up one weight per switch. A list of values with bits 59 and 40 set and all else off gives 1
// + 2 + 4 = 7. Weight 8 needs bits 53 and 15 set and bit 61 clear.
std::int32_t CXMLListView::ListFlags(const ListFrameSwitches& switches, bool table_based) {
  const std::uint64_t flags = GetFlags();
  return If(Has(flags, 59), 1) | If(is_object_list == 0, 2) | If(Has(flags, 40), 4) |
         If(Has(flags, 53) && !Has(flags, 61) && Has(flags, 15), 8) | If(switches.option11, 16) |
         If(show_icon != 0, 32) | If(switches.option25, 64) | If(Has(flags, 57), 128) |
         If(Has(flags, 50), 256) | If(table_based, 512) | If(switches.allow_empty_tip, 1024) |
         If(switches.streaming, 2048) | If(switches.streaming_large, 4096);
}

// Bit 55 switches on weights 4 and 8 whatever the parameter and option say, so with nothing else
// on the result is 12.
std::int32_t CXMLListView::ListBehavior(const ListFrameSwitches& switches) {
  const bool wide = Has(GetFlags(), 55);
  const auto definition = CJuxObject::FromValue(attribute_definition);
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  // The attribute's presence is tested first, so a definition without it counts as not filtered
  // and the getter is not called.
  const bool filtered = definition.HasAttribute(transaction, *JuxRef_listfiltered()).ToBoolean() &&
                        ObjectGetBoolean_listfiltered(definition, transaction).ToBoolean();
  // C++ leaves the order in which the operands of "|" are evaluated open, so no term may rely on
  // another having run, the expression included.
  return If(ParameterIsTrue(*this, "HideAddButton"), 1) |
         If(ParameterIsTrue(*this, "HideSearchButton"), 2) |
         If(wide || ParameterIsTrue(*this, "HideShowDetails"), 4) |
         If(wide || switches.option4, 8) | If(ParameterIsTrue(*this, "WrapColumns"), 16) |
         If(ParameterIsTrue(*this, "DisableSingleClickOpen"), 32) | If(filtered, 64) |
         If(EvaluateListExpression(), 128);
}

// Gives false when the attribute holds no expression lines or they yield no usable expression.
// Otherwise the answer is the evaluation's result read as a boolean.
bool CXMLListView::EvaluateListExpression() {
  const JuxLib::CJuxTransaction& transaction = GetTransaction();
  const CJuxValue lines = CJuxObject::FromValue(attribute_definition)
                              .GetAttribute(transaction, *JuxRef_listbehaviorexpression());
  if (lines.GetValueCount() == 0) return false;
  const JuxLib::CJuxExpression expression = JuxTools::GetKernelExpression(lines, kExpressionMode);
  if (expression.GetImp() == nullptr || FAILED(expression.GetStatus())) return false;
  GetContextNumber();
  // Holds two named entries, each a one-element list: the bound attribute, and "isvalue", which is
  // true when the list is not read-only. The dictionary is then itself wrapped as the expression's
  // argument list.
  JuxLib::CJuxDictionary arguments = JuxLib::CJuxRuntime::CreateDictionary();
  const CJuxValue& current = GetCurrentObject();
  // An argument left out reads as not given to the expression.
  DropResult("list expression: attribute",
             arguments.SetEntry("attribute", FrameExpressionList(attribute_definition)));
  DropResult("list expression: is value",
             arguments.SetEntry("isvalue",
                                FrameExpressionList(JuxLib::CJuxBoolean::FromBool(!IsReadOnly()))));
  return expression
      .Evaluate(transaction, FrameExpressionList(arguments), FrameExpressionList(current), 0,
                current, CJuxValue())
      .ToBoolean();
}

// The tests run from the general to the particular. "cv" needs only an object list with bit 18.
// "pg", "co" and no kind need the dispatcher option too, and any other kind passes with that
// option only when there are no rows.
bool CXMLListView::HasRowContextMenus(const char* view_kind, std::int32_t row_count) {
  if (is_object_list == 0 || !Has(GetFlags(), 18)) return false;
  // A null kind becomes "", because a string_view must not be built from a null pointer. It then
  // passes the last test as an empty kind.
  const std::string_view kind = view_kind != nullptr ? view_kind : "";
  // Must stay ahead of the dispatcher option, which has no say for this kind.
  if (kind == "cv") return true;
  if (!HasDispatcherOption(kOptionRowMenus).ToBoolean()) return false;
  return kind.empty() || kind == "pg" || kind == "co" || row_count == 0;
}
