#include "query/queryoperatortext.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "query/queryoperator.h"

#include <array>
#include <string>

namespace {

struct OperatorEntry {
  const char* name;
  JuxLib::CJuxStringCache* (*caption)();
};

constexpr std::array<OperatorEntry, 16> kOperators = {{
    {"Equal", JuxStringRef_StrOperatorEqual},
    {"NotEqual", JuxStringRef_StrOperatorNotEqual},
    {"AnyValue", JuxStringRef_StrOperatorAnyValue},
    {"NoValue", JuxStringRef_StrOperatorNoValue},
    {"From", JuxStringRef_StrOperatorFrom},
    {"To", JuxStringRef_StrOperatorTo},
    {"Between", JuxStringRef_StrOperatorBetween},
    {"StartsWith", JuxStringRef_StrOperatorStartsWith},
    {"EndsWith", JuxStringRef_StrOperatorEndsWith},
    {"Contains", JuxStringRef_StrOperatorContains},
    {"SoundsLike", JuxStringRef_StrOperatorSoundsLike},
    {"NotBeginsWith", JuxStringRef_StrOperatorNotBeginsWith},
    {"NotEndsWith", JuxStringRef_StrOperatorNotEndsWith},
    {"NotContains", JuxStringRef_StrOperatorNotContains},
    {"NotSoundsLike", JuxStringRef_StrOperatorNotSoundsLike},
    {"FullText", JuxStringRef_StrOperatorFullText},
}};

static_assert(kOperators.size() == kQueryFullText);

}  // namespace

const char* QueryOperatorName(std::int32_t op) {
  return IsQueryOperator(op) ? kOperators[op - 1].name : nullptr;
}

HRESULT QueryOperatorText(QueryTermContext& context, std::int32_t op, WytGuiBase::AnsiStr* caption,
                          WytGuiBase::AnsiStr* symbol) {
  if (!IsQueryOperator(op)) return E_FAIL;
  const OperatorEntry& entry = kOperators[op - 1];
  *caption = WytGuiBase::AnsiStr(entry.caption()->GetChars());
  std::string reference = "DIVEREV@1.1:Symbol";
  if (op != kQueryAnyValue && op != kQueryNoValue && context.kind_text != nullptr) {
    reference += context.kind_text;
  }
  reference += entry.name;
  context.control.GetContextNumber();
  const JuxLib::CJuxObject found =
      JuxLib::CJuxRuntime::GetComponentObject(*JuxRef_SymbolObject(), reference.c_str(), true);
  const JuxLib::CJuxString address = found.GetAddress();
  *symbol =
      WytGuiBase::AnsiStr(address.GetTag() == JuxLib::JuxTag::kString ? address.GetChars() : "");
  return S_OK;
}
