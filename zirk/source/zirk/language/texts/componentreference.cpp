#include "language/texts/componentreference.h"

#include "h/juxrefs.h"
#include "juxlib/juxruntime.h"
#include "wytregex/regex.h"

#include <string>

namespace {

constexpr std::string_view kAddressPrefix = "JUX.";

const WytOssRegexCli::Regex& ReferencePattern() {
  static const WytOssRegexCli::Regex kPattern(
      "^[_A-Za-z0-9]+[@_][0-9]+[._][0-9]+[:_][_A-Za-z0-9]+$", WytOssRegexCli::kRegexFullMatch);
  return kPattern;
}

}  // namespace

bool IsComponentReference(std::string_view text) { return ReferencePattern().Match(text) == 1; }

JuxLib::CJuxObject ResolveComponentReference(const JuxLib::CJuxTransaction& transaction,
                                             std::string_view text) {
  if (text.empty()) return JuxLib::CJuxObject();
  const std::string owned(text);
  JuxLib::CJuxObject object;
  if (text.size() > 3 && text.substr(0, kAddressPrefix.size()) == kAddressPrefix) {
    object = JuxLib::CJuxRuntime::GetObject(owned.c_str(), true);
  } else if (IsComponentReference(text)) {
    object =
        JuxLib::CJuxRuntime::GetComponentObject(*JuxRef_ComponentObject(), owned.c_str(), true);
  }
  if (!JuxLib::HasValue(object) ||
      !object.HasAttribute(transaction, *JuxRef_objnames()).ToBoolean()) {
    return JuxLib::CJuxObject();
  }
  return object;
}
