/*
 * Reads an option by name and turns it into a boolean or an integer. Both functions go the same
 * way: the fallback when nothing is given, the value's own conversion when it is no text, and
 * parsing when it is. The fallback thus stands for a missing option and not for an unreadable
 * text.
 */
#include "framework/optiontexts.h"

#include "framework/controlparameters.h"
#include "framework/optionreaders.h"
#include "wytgui/numbers.h"

#include <algorithm>
#include <cctype>
#include <string>

bool GetBooleanOption(UICtx& context, const char* name, bool fallback) {
  if (!context.HasParameters()) return fallback;
  JuxLib::CJuxValue option;
  GetControlParameter(context, &option, WytGuiBase::AnsiStr(name));
  if (!IsGivenParameter(option)) return fallback;
  const JuxLib::CJuxValue& scalar = option.Scalar();
  if (scalar.GetType() != JuxLib::CJuxType::STRING) return scalar.ToBoolean();
  std::string text = JuxLib::CJuxString::ToString(scalar);
  // Taking unsigned char matters: std::tolower is undefined for negative values, which bytes above
  // 127 can be as plain char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text == "1" || text == "true" || text == "yes";
}

std::int64_t GetIntegerOption(UICtx& context, const char* name, std::int64_t fallback) {
  if (!context.HasParameters()) return fallback;
  JuxLib::CJuxValue option;
  GetControlParameter(context, &option, WytGuiBase::AnsiStr(name));
  if (!IsGivenParameter(option)) return fallback;
  const JuxLib::CJuxValue& scalar = option.Scalar();
  if (scalar.GetType() != JuxLib::CJuxType::STRING) return scalar.ToInteger();
  const std::string text = JuxLib::CJuxString::ToString(scalar);
  std::int64_t number = 0;
  std::size_t stop = 0;
  // The number must fill the whole text: "3" gives 3, while "3px" gives 0 and not the fallback.
  if (WytGuiBase::Str2Hyper(text, number, true, 20, &stop) != 0 || stop != text.size()) return 0;
  return number;
}
