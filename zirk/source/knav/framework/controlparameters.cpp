#include "framework/controlparameters.h"

#include <string>

using JuxLib::CJuxValue;

CJuxValue GetParameterEntry(const JuxLib::CJuxDictionary& parameters, std::string_view name) {
  return parameters.GetEntry(std::string(name).c_str());
}

bool IsGivenParameter(const CJuxValue& entry) {
  return entry.IsArray() ? entry.GetValueCount() > 0 : JuxLib::HasValue(entry);
}

CJuxValue GetParameterEntryOr(const JuxLib::CJuxDictionary& parameters, std::string_view name,
                              const CJuxValue& fallback) {
  CJuxValue entry = GetParameterEntry(parameters, name);
  return IsGivenParameter(entry) ? entry : fallback;
}

HRESULT SplitAtColon(std::string_view text, WytGuiBase::AnsiStr& first,
                     WytGuiBase::AnsiStr& second) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) {
    first.Copy(text);
    return S_OK;
  }
  first.Copy(text.substr(0, colon));
  second.Copy(text.substr(colon + 1));
  return S_OK;
}

HRESULT ReadBranchExpression(const JuxLib::CJuxDictionary& request, WytGuiBase::AnsiStr& verb,
                             WytGuiBase::AnsiStr& argument) {
  const WytGuiBase::AnsiStr expression =
      JuxLib::CJuxString::ToAnsiStr(request.GetEntryValue("sys_branchexpr"));
  return SplitAtColon(expression.View(), verb, argument);
}
