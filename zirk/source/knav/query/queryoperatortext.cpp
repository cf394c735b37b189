#include "query/queryoperatortext.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"

#include <array>
#include <string>

namespace {

struct QueryOperator {
  const char* name;
  JuxLib::CJuxStringCache* (*caption)();
};

constexpr std::array<QueryOperator, 16> kOperators = {{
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

constexpr std::int32_t kAnyValue = 3;
constexpr std::int32_t kNoValue = 4;

bool IsOperator(std::int32_t op) {
  return op >= 1 && op <= static_cast<std::int32_t>(kOperators.size());
}

}  // namespace

const char* QueryOperatorName(std::int32_t op) {
  return IsOperator(op) ? kOperators[op - 1].name : nullptr;
}

HRESULT QueryOperatorText(QueryTermContext& context, std::int32_t op, WytGuiBase::AnsiStr* caption,
                          WytGuiBase::AnsiStr* symbol) {
  if (!IsOperator(op)) return E_FAIL;
  const QueryOperator& entry = kOperators[op - 1];
  *caption = WytGuiBase::AnsiStr(entry.caption()->GetChars());
  std::string reference = "DIVEREV@1.1:Symbol";
  if (op != kAnyValue && op != kNoValue && context.kind_text != nullptr) {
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
