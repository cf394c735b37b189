/*
 * Writes an object condition as a null test, a keyword list or a comparison of one object, tried
 * in that order, with `src` as the left side. A keyword with fewer than two objects is cleared in
 * the caller's `cond` before the shape is chosen, so `cond` may come back changed.
 */
#include "query/objectconditionbuilder.h"

#include "h/juxvalue.h"

#include <cstdint>
#include <string>

namespace {

std::string ConditionObjectAddress(const JuxLib::CJuxValue& value) {
  return JuxLib::CJuxString::ConvertToString(
      JuxLib::CJuxObject::FromValue(value.Scalar()).GetAddress());
}

// An object, and with an attribute the objects reached through it.
std::string ObjectListEntry(const std::string& address, const std::string& attribute) {
  if (attribute.empty()) return address;
  // One object gives two entries: A with attribute B becomes A,A.GetAttributeRecursive(B)[2],
  // which is why the result fits only inside a list.
  return address + "," + address + ".GetAttributeRecursive(" + attribute + ")[2]";
}

std::string ObjectListCondition(const QueryObjectCondition& cond, std::string_view src,
                                const std::string& attribute) {
  // NotEqual negates every list keyword, as typed: "INCLUDES" or "in" left
  // alone would search for what the user excluded.
  const std::string negation = cond.op == kQueryNotEqual ? "NOT " : "";
  std::string text =
      std::string(src) + " " + negation + std::string(cond.list_keyword.View()) + " (";
  for (std::uint32_t i = 0; i < cond.objects.GetCount(); ++i) {
    if (i > 0) text += ",";
    text += ObjectListEntry(ConditionObjectAddress(cond.objects[i]), attribute);
  }
  return text + ")";
}

std::string SingleObjectCondition(const QueryObjectCondition& cond, std::string_view src,
                                  const std::string& attribute) {
  if (!JuxLib::HasValue(cond.object)) return "";
  if (cond.op != kQueryEqual && cond.op != kQueryNotEqual) return "";
  const std::string address = ConditionObjectAddress(cond.object);
  const bool equal = cond.op == kQueryEqual;
  // With an attribute even a single object makes two entries, so the test needs IN instead of =;
  // inside the list the addresses stand unquoted.
  if (!attribute.empty()) {
    return std::string(src) + (equal ? " IN (" : " NOT IN (") +
           ObjectListEntry(address, attribute) + ")";
  }
  return std::string(src) + (equal ? " = \"" : " <> \"") + address + "\"";
}

std::string ObjectConditionText(QueryObjectCondition& cond, std::string_view src) {
  // The null tests come first because they use neither objects nor keyword, whatever else `cond`
  // holds.
  if (cond.op == kQueryAnyValue) return std::string(src) + " IS NOT NULL";
  if (cond.op == kQueryNoValue) return std::string(src) + " IS NULL";
  if (!cond.list_keyword.IsEmpty()) {
    const std::uint32_t count = cond.objects.GetCount();
    if (count <= 1) cond.list_keyword = WytGuiBase::AnsiStr();
    // The one chosen object moves to `cond.object`, which SingleObjectCondition reads: IN with A
    // alone and Equal gives $ = "A" when there is no attribute.
    if (count == 1) cond.object = cond.objects[0];
  }
  const std::string attribute =
      JuxLib::HasValue(cond.attribute) ? ConditionObjectAddress(cond.attribute) : std::string();
  if (!cond.list_keyword.IsEmpty()) return ObjectListCondition(cond, src, attribute);
  return SingleObjectCondition(cond, src, attribute);
}

}  // namespace

HRESULT BuildObjectCondition(QueryObjectCondition& cond, WytGuiBase::AnsiStr& out,
                             std::string_view src) {
  out = WytGuiBase::AnsiStr(ObjectConditionText(cond, src));
  return S_OK;
}
