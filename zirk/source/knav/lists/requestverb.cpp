/*
 * Splits the branch expression through ReadBranchExpression, then answers an empty verb and
 * argument when the read failed or the raw text holds no colon.
 */
#include "lists/requestverb.h"

#include "framework/controlparameters.h"

RequestVerb ReadRequestVerb(const JuxLib::CJuxDictionary& request, HRESULT* hr) {
  WytGuiBase::AnsiStr verb;
  WytGuiBase::AnsiStr argument;
  *hr = ReadBranchExpression(request, verb, argument);
  const std::string expression =
      JuxLib::CJuxString::ConvertToString(request.GetEntryValue("sys_branchexpr"));
  if (FAILED(*hr) || expression.find(':') == std::string::npos) return {};
  return {std::string(verb.View()), std::string(argument.View())};
}
