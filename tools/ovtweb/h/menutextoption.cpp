#include "h/menutextoption.h"

#include "h/juxvalue.h"
#include "juxlib/juxruntime.h"

#include <cstdint>

namespace {

constexpr const char* kQueryOption = "JUX.1.1001.1.156511";
constexpr std::int64_t kMenuTextOption = 3;

}  // namespace

MenuTextOption ReadMenuTextOption(const JuxLib::CJuxTransaction& transaction) {
  JuxLib::CJuxValue option = JuxLib::CJuxEnum::FromInt64(kMenuTextOption);
  JuxLib::CJuxValue answer;
  JuxLib::CJuxValue* arguments[] = {&option, &answer};
  const HRESULT hr = JuxLib::CJuxRuntime::GetCurrentUser().CallActionEx(
      transaction, JuxLib::CJuxRuntime::GetObjectA(kQueryOption, true), 2, 2, arguments);
  if (FAILED(hr) || !JuxLib::HasValue(answer)) return MenuTextOption::kUnset;
  return answer.ToBoolean() ? MenuTextOption::kOn : MenuTextOption::kOff;
}

bool QueryMenuTextOption() {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  return ReadMenuTextOption(transaction) == MenuTextOption::kOn;
}
