#include "h/menutextoption.h"

#include "h/juxvalue.h"
#include "juxlib/juxruntime.h"
#include "juxlib/transaction.h"

#include <cstdint>

namespace {

constexpr const char* kQueryOption = "JUX.1.1001.1.156511";
constexpr std::int64_t kMenuTextOption = 3;

}  // namespace

bool QueryMenuTextOption() {
  const JuxLib::CJuxTransaction transaction(JuxLib::CJuxTransaction::kCreateNew);
  JuxLib::CJuxValue option = JuxLib::CJuxEnum::FromInt64(kMenuTextOption);
  JuxLib::CJuxValue answer;
  JuxLib::CJuxValue* arguments[] = {&option, &answer};
  HRESULT hr = JuxLib::CJuxRuntime::GetCurrentUser().CallActionEx(
      transaction, JuxLib::CJuxRuntime::GetObjectA(kQueryOption, true), 2, 2, arguments);
  return SUCCEEDED(hr) && answer.ToBoolean();
}
